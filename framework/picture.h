#pragma once
// Pictures of the application, loaded once by number from the compiled-in
// resources and kept for the whole run.
#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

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
// object is returned on every request.
const Picture* LoadPicture(int number, bool whiteTransparent);

// Pictures by name: the program registers how names map to pictures.
void SetPictureResolver(std::function<const Picture*(const QString& name)> resolver);
const Picture* PictureByName(const QString& name);

// Drawing into a canvas.
class Graphics {
public:
    explicit Graphics(QPainter& painter) : painter_(painter) {}
    // Draws the picture at its own size; no picture draws nothing.
    void DrawPicture(const Picture* picture, int x, int y);
    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
};

} // namespace fw
