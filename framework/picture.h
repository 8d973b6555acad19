#pragma once
// Pictures of the application, loaded once by number from the compiled-in
// resources and kept for the whole run.
#include "framework/graphics.h"

#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QPainter;

namespace fw {

// A picture's size is known at once; its pixels are decoded when first
// asked for, so pictures of pages never shown cost no memory. A picture may
// also be drawn at twice its size, for displays of more device pixels per
// unit than one: the drawing at doublePath, when there is one there of
// exactly twice the size, looked for when first needed.
class Picture {
public:
    explicit Picture(QPixmap pixmap) : pixmap_(std::move(pixmap)), size_(pixmap_.size()), decoded_(true) {}
    Picture(QString path, QSize size, bool whiteTransparent, QString doublePath = {})
        : path_(std::move(path)), doublePath_(std::move(doublePath)), size_(size), whiteTransparent_(whiteTransparent)
    {
    }
    // The pixels at the picture's own size.
    const QPixmap& pixmap() const;
    // The pixels for a device of that many pixels per unit: on more than
    // one, the drawing at twice the size where there is one (its device
    // pixel ratio 2, so that it covers the same units); else pixmap().
    const QPixmap& pixmapFor(qreal devicePixelRatio) const;
    // Whether there is a drawing at twice the size (decoded on first asking).
    bool hasDouble() const { return !doublePixmap().isNull(); }
    // Draws the picture at its own size with its top-left corner at x, y,
    // in the pixels the painter's device has per unit.
    void draw(QPainter& painter, int x, int y) const;
    int width() const { return size_.width(); }
    int height() const { return size_.height(); }

private:
    // The drawing at twice the size; null when there is none.
    const QPixmap& doublePixmap() const;

    mutable QPixmap pixmap_;
    mutable QPixmap double_;
    QString path_;
    QString doublePath_;
    QSize size_;
    bool whiteTransparent_ = false;
    mutable bool decoded_ = false;
    mutable bool doubleDecoded_ = false;
};

// The picture resource with this number, or nullptr when there is none. A
// white-transparent picture leaves its pure-white pixels undrawn. The same
// object is returned on every request with the same number and flag. A
// resource <number>@2x beside it is the same picture at twice the size.
const Picture* LoadPicture(int number, bool whiteTransparent);

// Pictures by name: the program registers how names map to pictures.
void SetPictureResolver(std::function<const Picture*(const QString& name)> resolver);
const Picture* PictureByName(const QString& name);

} // namespace fw
