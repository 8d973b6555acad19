#include "framework/bevelbutton.h"

#include "framework/guard.h"
#include "framework/picture.h"
#include "framework/pressable.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QIcon>
#include <QStyleOptionToolButton>
#include <QToolButton>

namespace fw {

using Bevel = PressableButton<QToolButton, QStyleOptionToolButton>;

BevelButton::BevelButton(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), button_(new Bevel(home()))
{
    // The keyboard reaches it by Tab; a click leaves the focus where it was.
    button_->setFocusPolicy(Qt::TabFocus);
    button_->setAutoRaise(false);
    QObject::connect(button_, &QToolButton::clicked, button_, [this] { Guarded(onAction); });
    setWidget(button_, Kind::BevelButton);
}

QString BevelButton::caption() const
{
    return button_->text();
}

void BevelButton::setCaption(const QString& caption)
{
    button_->setText(caption);
    arrange();
}

void BevelButton::setIcon(const Picture* picture)
{
    icon_ = picture;
    QIcon icon;
    if (picture) {
        icon.addPixmap(picture->pixmap());
        if (picture->hasDouble())
            icon.addPixmap(picture->pixmapFor(2.0));
    }
    button_->setIcon(icon);
    if (picture)
        button_->setIconSize(picture->pixmap().size());
    arrange();
}

void BevelButton::apply(const ControlSpec& record)
{
    if (record.text)
        button_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
    arrange();
}

void BevelButton::push()
{
    button_->click();
}

void BevelButton::styleChanged()
{
    TextStyled::styleChanged();
    // The caption colour must not hide the disabled state: a disabled
    // caption keeps the style's own colour.
    SetSharedPalette(button_, {{QPalette::Active, QPalette::ButtonText, textColor_},
                               {QPalette::Inactive, QPalette::ButtonText, textColor_}});
    arrange();
}

void BevelButton::arrange()
{
    // A tall button puts its caption under the picture; a short one beside it.
    if (icon_ && !button_->text().isEmpty())
        button_->setToolButtonStyle(height() >= icon_->height() + textSize_ + 6 ? Qt::ToolButtonTextUnderIcon
                                                                                : Qt::ToolButtonTextBesideIcon);
    else
        button_->setToolButtonStyle(icon_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

} // namespace fw
