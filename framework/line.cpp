#include "framework/line.h"

#include "framework/graphics.h"
#include "framework/window.h"

#include <QPainter>
#include <QPen>
#include <QWidget>

namespace fw {

class Line::Surface : public QWidget {
public:
    Surface(Line* line, QWidget* parent) : QWidget(parent), line_(line) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int dx = qAbs(line_->x2_ - line_->x1_), dy = qAbs(line_->y2_ - line_->y1_);
        // On whole pixels, a one-pixel flat-cap pen along an axis covers the
        // segment without its last pixel: filled, without stroking it.
        if (line_->lineWidth_ == 1 && (dx == 0) != (dy == 0) && line_->color_.alpha() == 255) {
            if (PaintsWholePixels(painter)) {
                painter.fillRect(0, 0, qMax(dx, 1), qMax(dy, 1), line_->color_);
                return;
            }
            // On a scaled display the stroke can fall just outside the
            // widget's own pixels, and the line vanish.
            if (FillLineOnDevicePixels(painter, 0, 0, dx, dy, false, line_->color_))
                return;
        }
        QPen pen(line_->color_);
        pen.setWidth(line_->lineWidth_);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const int ox = qMin(line_->x1_, line_->x2_), oy = qMin(line_->y1_, line_->y2_);
        painter.drawLine(line_->x1_ - ox, line_->y1_ - oy, line_->x2_ - ox, line_->y2_ - oy);
    }

private:
    Line* line_;
};

Line::Line(Window* window, const QString& name, int index) : Control(window, name, index)
{
    makeOrPutOff(Kind::Line);
}

QWidget* Line::makeWidget()
{
    auto* surface = new Surface(this, home());
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    return surface;
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    placedByPoints_ = true;
    // The widget covers the end points, at least one pixel each way.
    if (QWidget* made = madeWidget())
        made->setGeometry(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1) + lineWidth_, qAbs(y2 - y1) + lineWidth_);
}

void Line::geometryChanged()
{
    placedByPoints_ = false;
    Control::geometryChanged();
}

void Line::catchUp()
{
    const bool byPoints = placedByPoints_;
    Control::catchUp();
    if (byPoints)
        setPoints(x1_, y1_, x2_, y2_);
}

void Line::apply(const ControlSpec& record)
{
    color_ = ColorFromHex(record.borderColor, color_);
    if (record.borderWidth != Default)
        lineWidth_ = record.borderWidth;
    Control::apply(record);
    setPoints(record.x1, record.y1, record.x2, record.y2);
}

} // namespace fw
