#include "framework/progressbar.h"

#include <QProgressBar>

namespace fw {

ProgressBar::ProgressBar(Window* window, const QString& name, int index)
    : Control(window, name, index), bar_(new QProgressBar)
{
    bar_->setTextVisible(false);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    setWidget(bar_, Kind::ProgressBar);
}

int ProgressBar::maximum() const { return bar_->maximum(); }

void ProgressBar::setMaximum(int maximum)
{
    // A maximum of 0 shows an indeterminate bar.
    bar_->setRange(0, qMax(maximum, 0));
}

int ProgressBar::value() const { return bar_->value(); }
void ProgressBar::setValue(int value) { bar_->setValue(value); }

} // namespace fw
