#include "framework/checkbox.h"

#include "framework/guard.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QStyleOptionButton>

namespace fw {

namespace {

// Its focus always shows.
class Box : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    void initStyleOption(QStyleOptionButton* option) const override
    {
        QCheckBox::initStyleOption(option);
        ShowFocusAlways(option, this);
    }
};

} // namespace

CheckBox::CheckBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), box_(new Box(home()))
{
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] { Guarded(onAction); });
    // A check box often stands as the caption on a group box's top edge:
    // it hides the frame line behind it, as a caption does.
    box_->setAutoFillBackground(true);
    setWidget(box_, Kind::CheckBox);
}

QString CheckBox::caption() const
{
    return box_->text();
}
void CheckBox::setCaption(const QString& caption)
{
    box_->setText(caption);
}
bool CheckBox::value() const
{
    return box_->isChecked();
}

void CheckBox::setValue(bool checked)
{
    {
        QSignalBlocker block(box_);
        box_->setChecked(checked);
    }
    Guarded(onAction);
}

void CheckBox::apply(const ControlSpec& record)
{
    if (record.text)
        box_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

} // namespace fw
