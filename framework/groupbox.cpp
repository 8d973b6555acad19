#include "framework/groupbox.h"

#include "framework/window.h"

#include <QGroupBox>

namespace fw {

GroupBox::GroupBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), box_(new QGroupBox(window->content()))
{
    bold_ = true;
    setWidget(box_, Kind::GroupBox);
}

QString GroupBox::caption() const { return box_->title(); }
void GroupBox::setCaption(const QString& caption) { box_->setTitle(caption); }

void GroupBox::apply(const ControlSpec& record)
{
    if (record.text)
        box_->setTitle(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void GroupBox::styleChanged()
{
    TextStyled::styleChanged();
    // The same for every group box, and set once.
    static const QString frame("QGroupBox { border: 1px solid #b4b4b4; border-radius: 4px; margin-top: 8px; }"
                               " QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }");
    if (box_->styleSheet() != frame)
        box_->setStyleSheet(frame);
}

} // namespace fw
