/*
 * Draws a Rectangle control: the Rectangle holds the fill, border colours and width, and its
 * Surface widget reads those private fields through friendship each time it paints.
 */
#include "framework/rectangle.h"

#include "framework/window.h"

#include <QPainter>
#include <QWidget>

namespace fw {

class Rectangle::Surface : public QWidget {
public:
    Surface(Rectangle* rectangle, QWidget* parent) : QWidget(parent), rectangle_(rectangle) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The whole widget is filled first; then the top and left bands of width b take the first
        // border colour and the bottom and right bands the second, which win at the shared
        // corners, so with w=10, h=6, b=1 the pixels (9,0) and (0,5) get the second colour.
        const int w = width(), h = height(), b = rectangle_->borderWidth_;
        painter.fillRect(rect(), rectangle_->fill_);
        if (b <= 0)
            return;
        painter.fillRect(0, 0, w, b, rectangle_->topLeft_);
        painter.fillRect(0, 0, b, h, rectangle_->topLeft_);
        painter.fillRect(0, h - b, w, b, rectangle_->bottomRight_);
        painter.fillRect(w - b, 0, b, h, rectangle_->bottomRight_);
    }

private:
    Rectangle* rectangle_;
};

Rectangle::Rectangle(Window* window, const QString& name, int index) : Control(window, name, index)
{
    makeOrPutOff(Kind::Rectangle);
}

QWidget* Rectangle::makeWidget()
{
    auto* surface = new Surface(this, home());
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    return surface;
}

void Rectangle::setFillColor(const QColor& color)
{
    fill_ = color;
    refresh();
}

void Rectangle::apply(const ControlSpec& record)
{
    // The current colour is passed to ColorFromHex as the fallback.
    fill_ = ColorFromHex(record.fillColor, fill_);
    topLeft_ = ColorFromHex(record.borderColor, topLeft_);
    bottomRight_ = ColorFromHex(record.borderColor2, bottomRight_);
    // Only a width other than the Default value replaces the current one.
    if (record.borderWidth != Default)
        borderWidth_ = record.borderWidth;
    Control::apply(record);
}

} // namespace fw
