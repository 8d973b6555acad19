#pragma once
// Drawing into a canvas or a list cell: a fore colour, text settings, and the
// operations the program paints with, in the area's own pixel coordinates.
#include <QColor>
#include <QFont>
#include <QString>

class QPainter;

namespace fw {

class Picture;

// Whether the painter lands each unit on one whole device pixel: unscaled,
// moved by whole pixels, on a device of one pixel per unit. Only then are a
// line or a frame filled as rectangles the same pixels as when stroked.
bool PaintsWholePixels(const QPainter& painter);

// A one-pixel line along an axis, painted at more than one device pixel per
// unit (on a scaled display), drawn one device pixel thick on the first device
// row (or column) of its logical one, from the first device pixel of one end
// to the first of the other, that one included when `endIncluded`. There it
// lies within the logical pixel the widget owns, which a stroke of a
// one-unit pen may miss at 1.25 or 1.5 pixels per unit; at two it shows the
// very pixels such a stroke shows. False, drawing nothing, when the painter
// is not scaled up alike both ways (or is turned), or the line is slanted.
bool FillLineOnDevicePixels(QPainter& painter, int x1, int y1, int x2, int y2, bool endIncluded, const QColor& color);

class Graphics {
public:
    // The area is width x height pixels; the painter's origin is its corner.
    Graphics(QPainter& painter, int width, int height);
    // The area is the painter's whole device.
    explicit Graphics(QPainter& painter);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Colour of fills, lines and text; black unless set.
    QColor ForeColor() const { return foreColor_; }
    void SetForeColor(const QColor& color) { foreColor_ = color; }
    // Text settings: points at 72 dpi (one point is one pixel).
    bool Bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    int TextSize() const { return textSize_; }
    void SetTextSize(int size) { textSize_ = size; }

    void FillRect(int x, int y, int width, int height);
    // Both end points are drawn.
    void DrawLine(int x1, int y1, int x2, int y2);
    // Draws the picture at its own size; no picture draws nothing.
    void DrawPicture(const Picture* picture, int x, int y);
    // y is the text's baseline.
    void DrawString(const QString& text, int x, int y);

    // Measures in the current text settings.
    int StringWidth(const QString& text) const;
    int StringHeight() const; // one line
    QFont Font() const;

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    int width_;
    int height_;
    QColor foreColor_ = Qt::black;
    bool bold_ = false;
    int textSize_ = 12;
};

} // namespace fw
