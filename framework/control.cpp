#include "framework/control.h"

#include "framework/window.h"

#include <QWidget>

namespace fw {

namespace {

QString& systemFamily()
{
    static QString family;
    return family;
}

} // namespace

QFont SystemFont(int size, bool bold)
{
    QFont font;
    if (!systemFamily().isEmpty())
        font.setFamily(systemFamily());
    font.setPixelSize(size > 0 ? size : 12);
    font.setBold(bold);
    return font;
}

void SetSystemFontFamily(const QString& family)
{
    systemFamily() = family;
}

QColor ColorFromHex(const char* hex, QColor fallback)
{
    if (!hex || !*hex)
        return fallback;
    QColor color(QString::fromLatin1(hex));
    return color.isValid() ? color : fallback;
}

QString HexFromColor(const QColor& color)
{
    return color.name(QColor::HexRgb);
}

// ---------------------------------------------------------------- Control

Control::Control(Window* window, const QString& name, int index)
    : window_(window), name_(name), index_(index)
{
}

Control::~Control() = default;

void Control::setWidget(QWidget* widget, Kind kind)
{
    widget_ = widget;
    kind_ = kind;
    widget_->setParent(window_->content());
    widget_->setObjectName(index_ == NoIndex ? name_ : QString("%1$%2").arg(name_).arg(index_));
    widget_->setAttribute(Qt::WA_MacShowFocusRect, true);
    widget_->hide();
}

void Control::setLeft(int value) { setBounds(value, top_, width_, height_); }
void Control::setTop(int value) { setBounds(left_, value, width_, height_); }
void Control::setWidth(int value) { setBounds(left_, top_, value, height_); }
void Control::setHeight(int value) { setBounds(left_, top_, width_, value); }

void Control::setBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    geometryChanged();
}

void Control::geometryChanged()
{
    if (widget_)
        widget_->setGeometry(left_, top_, qMax(width_, 0), qMax(height_, 0));
}

void Control::setPage(int page)
{
    page_ = page;
    updateShown();
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    updateShown();
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (widget_)
        widget_->setEnabled(enabled);
}

void Control::updateShown()
{
    if (!widget_)
        return;
    bool onShownPage = page_ == OnWindow || page_ == window_->shownPage();
    widget_->setVisible(visible_ && onShownPage);
}

void Control::refresh()
{
    if (widget_)
        widget_->update();
}

void Control::apply(const ControlSpec& record)
{
    page_ = record.page;
    setBounds(record.left, record.top, record.width, record.height);
    setEnabled(record.enabled);
    setVisible(record.visible);
}

// ---------------------------------------------------------------- TextStyled

void TextStyled::setTextSize(int size)
{
    textSize_ = size;
    styleChanged();
}

void TextStyled::setBold(bool bold)
{
    bold_ = bold;
    styleChanged();
}

void TextStyled::setTextColor(const QColor& color)
{
    textColor_ = color;
    styleChanged();
}

void TextStyled::apply(const ControlSpec& record)
{
    if (record.textSize > 0)
        textSize_ = record.textSize;
    if (record.bold != Default)
        bold_ = record.bold != 0;
    textColor_ = ColorFromHex(record.textColor, textColor_);
    Control::apply(record);
    styleChanged();
}

void TextStyled::styleChanged()
{
    if (widget())
        widget()->setFont(SystemFont(textSize_, bold_));
}

} // namespace fw
