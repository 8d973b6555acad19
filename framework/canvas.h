#pragma once
// A canvas: a backdrop picture and the program's own painting. Made a Tab
// stop of its window, a canvas that answers the mouse is a button.
#include "framework/control.h"

class QAccessibleInterface;
class QObject;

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
    class Accessible;
    friend class Surface;
    static QAccessibleInterface* accessible(const QString& className, QObject* object);
    const Picture* backdrop_ = nullptr;
};

} // namespace fw
