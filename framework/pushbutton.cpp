#include "framework/pushbutton.h"

#include "framework/guard.h"
#include "framework/pressable.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionButton>

namespace fw {

namespace {

class ButtonStyle : public QProxyStyle {
public:
    ButtonStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (element != CE_PushButton || !button)
            return QProxyStyle::drawControl(element, option, painter, widget);
        // The style's own default and focus looks are both a blue outline:
        // the button is drawn without them, then each is added its own way.
        QStyleOptionButton plain(*button);
        plain.features &= ~(QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton);
        plain.state &= ~(State_HasFocus | State_KeyboardFocusChange);
        const bool isDefault =
            (button->features & QStyleOptionButton::DefaultButton) && (button->state & State_Enabled);
        if (isDefault)
            drawDefaultFace(plain, *painter);
        else
            QProxyStyle::drawControl(CE_PushButtonBevel, &plain, painter, widget);
        QStyleOptionButton label(plain);
        label.rect = subElementRect(SE_PushButtonContents, &plain, widget);
        if (isDefault)
            label.palette.setColor(QPalette::ButtonText, label.palette.color(QPalette::HighlightedText));
        QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
        if (button->state & State_HasFocus)
            drawFocusRing(plain, *painter, isDefault);
    }

private:
    static void drawDefaultFace(const QStyleOptionButton& option, QPainter& painter)
    {
        QColor face = option.palette.color(QPalette::Highlight);
        if (option.state & (State_Sunken | State_On))
            face = face.darker(115);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(face.darker(140), 1));
        painter.setBrush(face);
        painter.drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter.restore();
    }

    // Two pixels of blue along the edge; on the filled default button a
    // line of the window's base colour inside them keeps them apart from it.
    static void drawFocusRing(const QStyleOptionButton& option, QPainter& painter, bool onDefault)
    {
        DrawFocusFrame(painter, option.rect);
        if (onDefault) {
            const int in = kFocusWidth;
            DrawFocusFrame(painter, option.rect.adjusted(in, in, -in, -in), 1, option.palette.color(QPalette::Base));
        }
    }
};

} // namespace

QStyle* PushButtonStyle()
{
    return SharedStyle<ButtonStyle>();
}

using Button = PressableButton<QPushButton, QStyleOptionButton>;

PushButton::PushButton(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), button_(new Button(home()))
{
    button_->setStyle(PushButtonStyle());
    // Never auto-default: such a button becomes the default as it takes the
    // focus, and stops being it as soon as the focus leaves.
    button_->setAutoDefault(false);
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { Guarded(onAction); });
    setWidget(button_, Kind::PushButton);
}

QString PushButton::caption() const
{
    return button_->text();
}
void PushButton::setCaption(const QString& caption)
{
    button_->setText(caption);
}

void PushButton::setDefault(bool isDefault)
{
    button_->setDefault(isDefault);
}

bool PushButton::isDefault() const
{
    return button_->isDefault();
}

void PushButton::apply(const ControlSpec& record)
{
    if (record.text)
        button_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void PushButton::push()
{
    button_->click();
}

} // namespace fw
