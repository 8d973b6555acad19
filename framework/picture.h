#pragma once
// Pictures of the application, loaded once by number from the compiled-in
// resources and kept for the whole run.
#include "framework/graphics.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

namespace fw {

// A picture's size is known at once; its pixels are decoded when first
// asked for, so pictures of pages never shown cost no memory.
class Picture {
public:
    explicit Picture(QPixmap pixmap) : pixmap_(std::move(pixmap)), size_(pixmap_.size()), decoded_(true) {}
    Picture(QString path, QSize size, bool whiteTransparent)
        : path_(std::move(path)), size_(size), whiteTransparent_(whiteTransparent)
    {
    }
    const QPixmap& pixmap() const;
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

private:
    mutable QPixmap pixmap_;
    QString path_;
    QSize size_;
    bool whiteTransparent_ = false;
    mutable bool decoded_ = false;
};

// The picture resource with this number, or nullptr when there is none. A
// white-transparent picture leaves its pure-white pixels undrawn. The same
// object is returned on every request with the same number and flag.
const Picture* LoadPicture(int number, bool whiteTransparent);

// Pictures by name: the program registers how names map to pictures.
void SetPictureResolver(std::function<const Picture*(const QString& name)> resolver);
const Picture* PictureByName(const QString& name);

} // namespace fw
