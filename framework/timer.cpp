#include "framework/timer.h"

#include "framework/guard.h"

#include <QTimer>

namespace fw {

Timer::Timer() : timer_(new QTimer)
{
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        if (mode_ == 1)
            mode_ = 0;
        call(onAction);
    });
}

Timer::~Timer()
{
    delete timer_;
}

void Timer::setPeriod(int milliseconds)
{
    period_ = milliseconds;
    if (mode_ != 0)
        restart();
}

void Timer::setMode(int mode)
{
    mode_ = mode;
    restart();
}

void Timer::restart()
{
    timer_->stop();
    if (mode_ == 0)
        return;
    timer_->setSingleShot(mode_ == 1);
    timer_->start(period_);
}

} // namespace fw
