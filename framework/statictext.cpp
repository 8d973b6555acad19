#include "framework/statictext.h"

#include "framework/accessible_items.h"
#include "framework/window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>

namespace fw {

namespace {

// Marks the label of a caption read with another control.
constexpr char kReadWithAnother[] = "fwCaptionReadWithAnother";

// Such a caption as assistive technology reads it: a label with no name
// (its text is not its name, nor is anything else).
QAccessibleInterface* captionAccessible(const QString&, QObject* object)
{
    auto* label = qobject_cast<QLabel*>(object);
    if (!label || !label->property(kReadWithAnother).toBool())
        return nullptr;
    return new QAccessibleWidget(label, QAccessible::StaticText);
}

} // namespace

StaticText::StaticText(Window* window, const QString& name, int index) : TextStyled(window, name, index)
{
    makeOrPutOff(Kind::StaticText);
}

QWidget* StaticText::makeWidget()
{
    label_ = new QLabel(home());
    label_->setTextFormat(Qt::PlainText); // names come from downloaded files
    // Static texts bind no mouse event: a caption laid over another control
    // must not take its clicks.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (readWithAnother_)
        label_->setProperty(kReadWithAnother, true);
    return label_;
}

void StaticText::catchUp()
{
    if (multiline_)
        label_->setWordWrap(true);
    showText();
    TextStyled::catchUp();
}

QString StaticText::text() const
{
    return text_;
}

void StaticText::setText(const QString& text)
{
    text_ = text;
    showText();
    // Other controls may be named after this text.
    if (window())
        window()->textsChanged();
}

void StaticText::setCaptionReadWithAnother()
{
    readWithAnother_ = true;
    QAccessible::installFactory(captionAccessible); // Qt keeps one of each
    if (!label_)
        return;
    label_->setProperty(kReadWithAnother, true);
    // A label's interface is made and kept at its first text, whether
    // anything listens or not: the next one asked for comes from the factory.
    if (QAccessibleInterface* kept = QAccessible::queryAccessibleInterface(label_))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(kept));
}

// Named by its text, unless a place in it is said otherwise; a caption read
// with another has no name.
QString StaticText::defaultAccessibleName() const
{
    const QString spoken = readWithAnother_ ? QString() : SpokenText(text_);
    return spoken == text_ ? QString() : spoken;
}

void StaticText::showText()
{
    if (!label_)
        return;
    // A CR breaks the line too, alone or before an LF.
    QString shown = text_;
    shown.replace("\r\n", "\n").replace('\r', '\n');
    label_->setText(shown);
}

void StaticText::apply(const ControlSpec& record)
{
    if (record.textAlign != Default)
        textAlign_ = record.textAlign;
    multiline_ = record.multiline;
    if (label_ && label_->wordWrap() != multiline_)
        label_->setWordWrap(multiline_);
    if (record.text)
        setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void StaticText::styleChanged()
{
    if (!label_)
        return;
    TextStyled::styleChanged();
    Qt::Alignment horizontal = textAlign_ == 0 ? Qt::AlignLeft : textAlign_ == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    label_->setAlignment(horizontal | (multiline_ ? Qt::AlignTop : Qt::AlignVCenter));
    // Disabled, the text is lighter; black, which lightens to itself, greys
    // as the style's disabled texts do.
    QColor disabled = textColor_.lighter(160);
    if (disabled == textColor_)
        disabled = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    SetSharedPalette(label_, {{QPalette::Active, QPalette::WindowText, textColor_},
                              {QPalette::Inactive, QPalette::WindowText, textColor_},
                              {QPalette::Disabled, QPalette::WindowText, disabled}});
}

} // namespace fw
