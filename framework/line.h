#pragma once
// A straight line between two points; lets the mouse through.
#include "framework/control.h"

namespace fw {

class Line : public Control {
public:
    Line(Window* window, const QString& name, int index);
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    QColor color() const { return color_; }
    void apply(const ControlSpec& record) override;

private:
    QWidget* makeWidget() override;
    void geometryChanged() override;
    void catchUp() override;
    class Surface;
    friend class Surface;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int lineWidth_ = 1;
    // Placed by its end points since its bounds were last set.
    bool placedByPoints_ = false;
    QColor color_ = Qt::black;
};

} // namespace fw
