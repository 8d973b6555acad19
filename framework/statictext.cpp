#include "framework/statictext.h"

#include <QLabel>

namespace fw {

StaticText::StaticText(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), label_(new QLabel)
{
    label_->setTextFormat(Qt::PlainText); // names come from downloaded files
    label_->setWordWrap(false);
    // Static texts bind no mouse event: a caption laid over part of another
    // control must not take its clicks.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(label_, Kind::StaticText);
    styleChanged();
}

QString StaticText::text() const { return text_; }

void StaticText::setText(const QString& text)
{
    text_ = text;
    // A CR breaks the line too, alone or before an LF.
    QString shown = text;
    shown.replace("\r\n", "\n").replace('\r', '\n');
    label_->setText(shown);
}

void StaticText::setTextAlign(int align)
{
    textAlign_ = align;
    styleChanged();
}

void StaticText::apply(const ControlSpec& record)
{
    if (record.textAlign != Default)
        textAlign_ = record.textAlign;
    label_->setWordWrap(record.multiline);
    if (record.text)
        setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void StaticText::styleChanged()
{
    TextStyled::styleChanged();
    Qt::Alignment horizontal = textAlign_ == 0 ? Qt::AlignLeft : textAlign_ == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    label_->setAlignment(horizontal | (label_->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, textColor_);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textColor_.lighter(160));
    label_->setPalette(palette);
}

} // namespace fw
