#pragma once
// One style object of a kind, shared by every control drawn with it and kept
// as long as the application: a style sheet per widget would be parsed and
// kept once per widget.
#include <QApplication>
#include <QPointer>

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
