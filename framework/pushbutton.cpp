#include "framework/pushbutton.h"

#include "framework/guard.h"
#include "framework/pressable.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QPushButton>
#include <QStyleOptionButton>

namespace fw {

using Button = PressableButton<QPushButton, QStyleOptionButton>;

PushButton::PushButton(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), button_(new Button(home()))
{
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Guarded(onAction); });
    setWidget(button_, Kind::PushButton);
}

QString PushButton::caption() const { return button_->text(); }
void PushButton::setCaption(const QString& caption) { button_->setText(caption); }

void PushButton::setDefault(bool isDefault)
{
    button_->setDefault(isDefault);
    button_->setAutoDefault(isDefault);
}

bool PushButton::isDefault() const { return button_->isDefault(); }

void PushButton::apply(const ControlSpec& record)
{
    if (record.text)
        button_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void PushButton::push() { button_->click(); }

} // namespace fw
