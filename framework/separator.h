#pragma once
// A horizontal separator line.
#include "framework/control.h"

namespace fw {

class Separator : public Control {
public:
    Separator(Window* window, const QString& name, int index);

private:
    QWidget* makeWidget() override;
    class Surface;
};

} // namespace fw
