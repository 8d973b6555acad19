#pragma once
// Drawing into a canvas or a list cell.
class QPainter;

namespace fw {

class Picture;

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
