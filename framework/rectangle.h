/*
 * Declares the Rectangle control, whose painting widget comes from makeWidget and reads the colour
 * and width fields below through friendship.
 */
#pragma once
// A filled rectangle with a two-colour border; lets the mouse through.
#include "framework/control.h"

namespace fw {

class Rectangle : public Control {
public:
    Rectangle(Window* window, const QString& name, int index);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return topLeft_; }
    QColor borderColor2() const { return bottomRight_; }
    int borderWidth() const { return borderWidth_; }
    void apply(const ControlSpec& record) override;

private:
    QWidget* makeWidget() override;
    class Surface;
    friend class Surface;
    QColor fill_ = Qt::white;
    // Returned as borderColor(); paints the top and left edges.
    QColor topLeft_ = Qt::black;
    // Returned as borderColor2(); paints the bottom and right edges.
    QColor bottomRight_ = Qt::black;
    int borderWidth_ = 1;
};

} // namespace fw
