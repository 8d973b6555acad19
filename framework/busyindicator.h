#pragma once
#include "framework/control.h"

namespace fw {

// Chasing arrows: spins while visible.
class BusyIndicator : public Control {
public:
    BusyIndicator(Window* window, const QString& name, int index);
};

} // namespace fw
