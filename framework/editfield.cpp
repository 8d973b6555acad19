#include "framework/editfield.h"

#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QTimer>
#include <QValidator>

namespace fw {

namespace {

// Limits what the user types; text set by the program is never validated.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, const int* limit) : QValidator(edit), edit_(edit), limit_(limit) {}
    State validate(QString& input, int&) const override
    {
        if (*limit_ <= 0 || input.size() <= *limit_ || input.size() < edit_->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit* edit_;
    const int* limit_;
};

// The look of every edit field, one style object for all of them: the
// background colour, a one-pixel grey border round the text, two pixels of
// blue while the field has the focus; disabled, a lighter border.
class FieldStyle : public QProxyStyle {
public:
    FieldStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameLineEdit)
            return; // drawn with the panel
        if (element != PE_PanelLineEdit)
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        const QRect& r = option->rect;
        const int b = borderWidth(*option);
        const QColor border = !(option->state & State_Enabled) ? QColor(0xc8, 0xc8, 0xc8)
                              : option->state & State_HasFocus ? kFocusColor
                                                               : QColor(0x8e, 0x8e, 0x8e);
        painter->fillRect(r, option->palette.base());
        DrawFocusFrame(*painter, r, b, border);
    }

    QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override
    {
        if (element != SE_LineEditContents)
            return QProxyStyle::subElementRect(element, option, widget);
        const int b = borderWidth(*option);
        QRect inside = option->rect.adjusted(b, b, -b, -b); // no padding
        // The field keeps a margin of its own inside this rectangle. A centred
        // text keeps its place without it and gains the room: two digits fit
        // the narrow bracket fields instead of scrolling out of sight.
        const auto* edit = qobject_cast<const QLineEdit*>(widget);
        if (edit && (edit->alignment() & Qt::AlignHCenter))
            inside.adjust(-kFieldMargin, 0, kFieldMargin, 0);
        return inside;
    }

private:
    static constexpr int kFieldMargin = 2; // QLineEdit's own, on either side
    static int borderWidth(const QStyleOption& option) { return option.state & State_HasFocus ? kFocusWidth : 1; }
};

class EditEvents : public QObject {
public:
    explicit EditEvents(EditField* field) : QObject(field->lineEdit()), field_(field) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (field_->window()->destroying())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            userHasIt_ = true;
            // A command is no typing: Ctrl keys go on to the menus and to the
            // field's own commands (copy, paste); Alt keys never type.
            if (IsCommandKey(*key)) {
                if (!(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
                    return false;
                key->ignore();
                return true;
            }
            const QString text = KeyText(*key);
            if (text.isEmpty())
                return false; // modifiers alone and keys without a code
            return Guarded(field_->onKeyDown, text);
        }
        case QEvent::FocusIn: {
            // The user gives the focus by a click or the keyboard; the window
            // and a page switch give it too, but the user has yet to take it.
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::MouseFocusReason:
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason: userHasIt_ = true; break;
            case Qt::ActiveWindowFocusReason: // back to the window: as it was
            case Qt::PopupFocusReason: break;
            default: userHasIt_ = false; break;
            }
            Guarded(field_->onGotFocus);
            return false;
        }
        case QEvent::FocusOut: Guarded(field_->onLostFocus); return false;
        case QEvent::MouseButtonPress: {
            // The first click into a field holding the focus the window gave
            // it is the one that takes the focus, as a click into any other.
            if (!userHasIt_ && field_->lineEdit()->hasFocus()) {
                userHasIt_ = true;
                Guarded(field_->onGotFocus);
            }
            auto* mouse = static_cast<QMouseEvent*>(event);
            QPoint at = mouse->position().toPoint();
            return Guarded(field_->onMouseDown, at.x(), at.y());
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QPoint at = mouse->position().toPoint();
            Guarded(field_->onMouseUp, at.x(), at.y());
            return false;
        }
        default: return false;
        }
    }

private:
    EditField* field_;
    bool userHasIt_ = false;
};

} // namespace

EditField::EditField(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), edit_(new QLineEdit(home())), events_(nullptr)
{
    bold_ = true;
    edit_->setStyle(SharedStyle<FieldStyle>());
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setValidator(new TypingLimit(edit_, &limitText_));
    events_ = new EditEvents(this);
    edit_->installEventFilter(events_);
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { Guarded(onTextChange); });
    setWidget(edit_, Kind::EditField);
}

// The widget outlives this object by a little: its filter must not.
EditField::~EditField()
{
    delete events_;
}

QString EditField::text() const
{
    return edit_->text();
}

void EditField::setText(const QString& text)
{
    // The same text again leaves the field as it is: Qt would take the
    // selection away and tell a reader the text was replaced. The handler
    // runs all the same.
    if (text != edit_->text()) {
        QSignalBlocker block(edit_);
        edit_->setText(text);
    }
    Guarded(onTextChange);
}

bool EditField::password() const
{
    return edit_->echoMode() == QLineEdit::Password;
}

void EditField::setPassword(bool password)
{
    edit_->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
}

void EditField::selectAll()
{
    // After a click the focus arrives before the press places the cursor:
    // select once the event has been handled, too.
    edit_->selectAll();
    QTimer::singleShot(0, edit_, [edit = edit_] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void EditField::setFocus()
{
    edit_->setFocus(Qt::OtherFocusReason);
}

void EditField::apply(const ControlSpec& record)
{
    if (record.limitText != Default)
        limitText_ = record.limitText;
    setPassword(record.password);
    backColor_ = ColorFromHex(record.fillColor, backColor_);
    if (record.text)
        edit_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void EditField::styleChanged()
{
    TextStyled::styleChanged();
    // Disabled, a field looks it: the window's grey behind a greyed text.
    const QPalette& application = QApplication::palette();
    const QColor greyedText = application.color(QPalette::Disabled, QPalette::Text);
    const QColor greyedBack = application.color(QPalette::Disabled, QPalette::Window);
    SetSharedPalette(edit_, {{QPalette::Active, QPalette::Text, textColor_},
                             {QPalette::Inactive, QPalette::Text, textColor_},
                             {QPalette::Disabled, QPalette::Text, greyedText},
                             {QPalette::Active, QPalette::Base, backColor_},
                             {QPalette::Inactive, QPalette::Base, backColor_},
                             {QPalette::Disabled, QPalette::Base, greyedBack}});
}

} // namespace fw
