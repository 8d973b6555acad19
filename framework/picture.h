#pragma once
// Pictures of the application, loaded once by number from the compiled-in
// resources and kept for the whole run.
#include "framework/graphics.h"

#include <QPixmap>
#include <QString>
#include <functional>

namespace fw {

class Picture {
public:
    explicit Picture(QPixmap pixmap) : pixmap_(std::move(pixmap)) {}
    const QPixmap& pixmap() const { return pixmap_; }
    int width() const { return pixmap_.width(); }
    int height() const { return pixmap_.height(); }

private:
    QPixmap pixmap_;
};

// The picture resource with this number, or nullptr when there is none. A
// white-transparent picture leaves its pure-white pixels undrawn. The same
// object is returned on every request with the same number and flag.
const Picture* LoadPicture(int number, bool whiteTransparent);

// Pictures by name: the program registers how names map to pictures.
void SetPictureResolver(std::function<const Picture*(const QString& name)> resolver);
const Picture* PictureByName(const QString& name);

} // namespace fw
