#pragma once
// One style object of a kind, shared by every control drawn with it and kept
// as long as the application: a style sheet per widget would be parsed and
// kept once per widget.
#include <QApplication>
#include <QColor>
#include <QPointer>
#include <QStyle>
#include <QWidget>

class QPainter;
class QRect;

namespace fw {

template <class Style>
Style* SharedStyle()
{
    static QPointer<Style> style;
    if (!style) {
        style = new Style;
        style->setParent(qApp);
    }
    return style;
}

} // namespace fw

namespace fw {

// The keyboard focus shows on a control however it came there: by Tab, a
// click or a page switch. The style shows it only after the keyboard moved
// it, unless told otherwise.
template <class Option>
void ShowFocusAlways(Option* option, const QWidget* widget)
{
    if (widget->hasFocus())
        option->state |= QStyle::State_KeyboardFocusChange;
}

// The keyboard focus on a field, list, table, canvas or button: two pixels
// of this blue along its edge.
constexpr QColor kFocusColor(0x5b, 0x93, 0xd6);
constexpr int kFocusWidth = 2;

// A frame inside the rectangle's edge, width pixels wide, in one colour:
// the focus unless told otherwise.
void DrawFocusFrame(QPainter& painter, const QRect& r, int width = kFocusWidth, const QColor& color = kFocusColor);

} // namespace fw
