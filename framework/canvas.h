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

    // A button showing one of several choices (the group shown) tells
    // assistive technology whether its choice is on: a check box, checked
    // while it is. What it shows, it tells: each paint tells a listening
    // reader when the state has changed since.
    void setAccessibleChecked(std::function<bool()> checked);

    std::function<void(Graphics& g)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;

private:
    void tellCheckedState();
    QWidget* makeWidget() override;
    class Surface;
    class Accessible;
    friend class Surface;
    static QAccessibleInterface* accessible(const QString& className, QObject* object);
    const Picture* backdrop_ = nullptr;
    std::function<bool()> checked_;
    int checkedTold_ = -1; // -1 never told
};

} // namespace fw
