#include "framework/separator.h"

#include "framework/window.h"

#include <QFrame>

namespace fw {

Separator::Separator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    auto* frame = new QFrame(home());
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    setWidget(frame, Kind::Separator);
}

} // namespace fw
