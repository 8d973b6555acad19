#pragma once
// A progress bar.
#include "framework/control.h"

class QProgressBar;

namespace fw {

class ProgressBar : public Control {
public:
    ProgressBar(Window* window, const QString& name, int index);
    int maximum() const;
    void setMaximum(int maximum);
    int value() const;
    // Kept within 0 to the maximum.
    void setValue(int value);

private:
    QProgressBar* bar_;
    int maximum_ = 100;
    int value_ = 0;
};

} // namespace fw
