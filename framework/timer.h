#pragma once
#include <functional>

class QTimer;

namespace fw {

// A one-shot or repeating timer; not a widget.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    int period() const { return period_; }
    void setPeriod(int milliseconds);
    // 0 off, 1 fires once, 2 fires repeatedly. Setting a mode restarts it.
    int mode() const { return mode_; }
    void setMode(int mode);

    std::function<void()> onAction;

private:
    void restart();
    QTimer* timer_;
    int period_ = 1000;
    int mode_ = 0;
};

} // namespace fw
