#pragma once
// A canvas: a backdrop picture and the program's own painting.
#include "framework/control.h"

namespace fw {

class Canvas : public Control {
public:
    Canvas(Window* window, const QString& name, int index);
    const Picture* backdrop() const { return backdrop_; }
    void setBackdrop(const Picture* picture);

    std::function<void(Graphics& g)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;

private:
    QWidget* makeWidget() override;
    class Surface;
    friend class Surface;
    const Picture* backdrop_ = nullptr;
};

} // namespace fw
