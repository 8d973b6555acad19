#pragma once
// A one-shot or repeating timer; not a widget. Declared in a window's layout
// table (Kind::Timer, period, mode, events "Action") it belongs to that
// window and stops when the window closes; a program may also own one.
#include "framework/control.h"

#include <functional>
#include <memory>

class QTimer;

namespace fw {

class Timer : public Control {
public:
    Timer();
    Timer(Window* window, const QString& name, int index);
    ~Timer() override;
    int period() const { return period_; }
    void setPeriod(int milliseconds);
    // 0 off, 1 fires once, 2 fires repeatedly. Setting a mode restarts it.
    int mode() const { return mode_; }
    void setMode(int mode);
    // Period and mode from the layout; a mode other than 0 starts it.
    void apply(const ControlSpec& record) override;

    std::function<void()> onAction;

private:
    void restart();
    std::unique_ptr<QTimer> timer_;
    int period_ = 1000;
    int mode_ = 0;
};

} // namespace fw
