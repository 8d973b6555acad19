#include "framework/progressbar.h"

#include "framework/window.h"

#include <QProgressBar>

namespace fw {

ProgressBar::ProgressBar(Window* window, const QString& name, int index)
    : Control(window, name, index), bar_(new QProgressBar(home()))
{
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    setWidget(bar_, Kind::ProgressBar);
}

int ProgressBar::maximum() const
{
    return maximum_;
}

void ProgressBar::setMaximum(int maximum)
{
    // A maximum of 0 shows an indeterminate bar.
    maximum_ = qMax(maximum, 0);
    bar_->setRange(0, maximum_);
    setValue(value_);
}

int ProgressBar::value() const
{
    return value_;
}

void ProgressBar::setValue(int value)
{
    // Out of range, Qt would keep the old value rather than fill or empty.
    value_ = qBound(0, value, maximum_);
    bar_->setValue(value_);
}

} // namespace fw
