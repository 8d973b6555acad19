#include "framework/timer.h"

#include "framework/guard.h"

#include <QTimer>

namespace fw {

Timer::Timer() : Timer(nullptr, QString(), NoIndex)
{
}

Timer::Timer(Window* window, const QString& name, int index)
    : Control(window, name, index), timer_(std::make_unique<QTimer>())
{
    setKind(Kind::Timer);
    // A coarse timer may fire 5% early: 125 ms on a 2500 ms splash.
    timer_->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] {
        if (mode_ == 1)
            mode_ = 0;
        Guarded(onAction);
    });
}

// The QTimer goes with it, and with the QTimer the connection into this object.
Timer::~Timer() = default;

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

void Timer::apply(const ControlSpec& record)
{
    if (record.period > 0)
        period_ = record.period;
    setMode(record.mode);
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
