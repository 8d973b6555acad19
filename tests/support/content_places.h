#pragma once
// Where a control's widget stands and how it stacks, seen from its window's
// content area, wherever the widget lies: on the content area itself or on
// a page's surface inside the tab panel.
#include <QRect>
#include <QWidget>
#include <vector>

namespace testsupport {

// The content area's widgets in the order they are painted, bottom first:
// each widget before its children, siblings from the bottom up.
inline void AppendPaintOrder(const QWidget* parent, std::vector<const QWidget*>& widgets)
{
    for (QObject* child : parent->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            widgets.push_back(widget);
            AppendPaintOrder(widget, widgets);
        }
    }
}

inline std::vector<const QWidget*> PaintOrder(const QWidget* content)
{
    std::vector<const QWidget*> widgets;
    AppendPaintOrder(content, widgets);
    return widgets;
}

// A widget's rectangle in the content area's coordinates.
inline QRect InContent(const QWidget* widget, const QWidget* content)
{
    return QRect(widget->mapTo(content, QPoint(0, 0)), widget->size());
}

} // namespace testsupport
