#include "framework/separator.h"

#include <QFrame>

namespace fw {

Separator::Separator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    setWidget(frame, Kind::Separator);
}

} // namespace fw
