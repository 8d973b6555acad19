// The filter every accessibility event of the program passes before Qt's
// platform bridge (framework/accessibility_filter.h says what it keeps off).
// Qt calls one update handler in place of the bridge; the handler passes an
// event on by calling Qt again with itself taken off for that call.
// QAccessible::installUpdateHandler is documented as internal: how Qt calls
// it, and what its AT-SPI bridge makes of each event, was read from Qt 6.4.2
// (Debian 12). On another Qt, check with a reader by hand: a password typed,
// pasted and refilled from the store heard as masks only; a start's few
// dozen events; a failed update right after the start heard.
#include "framework/accessibility_filter.h"

#include "framework/accessible_line_edit.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QWidget>

namespace fw {

namespace {

// Set on a widget a reader may have seen: shown, or on screen, while
// assistive technology listened.
const char* const kSeenByReaders = "fwSeenByReaders";

QAccessible::UpdateHandler previousHandler = nullptr;

void filter(QAccessibleEvent* event);

// Hands the event to what would have had it without the filter.
void pass(QAccessibleEvent* event)
{
    if (previousHandler) {
        previousHandler(event);
        return;
    }
    // Qt has already let a table's interface follow its model before the
    // handler, and would do it again; the bridge makes nothing of it.
    if (event->type() == QAccessible::TableModelChanged)
        return;
    QAccessible::installUpdateHandler(nullptr);
    const auto back = qScopeGuard([] { QAccessible::installUpdateHandler(filter); });
    QAccessible::updateAccessibility(event);
}

// The object an event tells of: its own, or the nearest one above an item
// that has none (a popup's row, a table's cell).
QObject* objectOf(QAccessibleEvent* event)
{
    if (QObject* object = event->object())
        return object;
    QAccessibleInterface* item = event->accessibleInterface();
    for (int depth = 0; item && !item->object() && depth < 8; ++depth)
        item = item->parent();
    return item ? item->object() : nullptr;
}

// The widget a reader finds the object in: a popup's list, or a menu,
// counts as the widget that opens it.
QWidget* placeOf(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    while (widget) {
        QWidget* top = widget->window();
        if (top->windowType() != Qt::Popup || !top->parentWidget())
            return widget;
        widget = top->parentWidget();
    }
    return nullptr;
}

bool seen(const QWidget& widget)
{
    return widget.property(kSeenByReaders).toBool();
}

void markSeen(QWidget& widget)
{
    if (!seen(widget))
        widget.setProperty(kSeenByReaders, true);
}

// Whether a widget shows with its window's first show, which tells it: a
// reader reads the new window as a whole. A popup's list is no window of
// its own to a reader.
bool showsWithItsWindow(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || widget->isWindow())
        return false;
    const QWidget* top = widget->window();
    return top->windowType() != Qt::Popup && !seen(*top);
}

// Whether the event tells a change of a widget no reader can have seen.
bool unseenChange(QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::ObjectShow: return showsWithItsWindow(event->object());
    case QAccessible::Focus:
    case QAccessible::ObjectCreated:
    case QAccessible::ObjectDestroyed:
    case QAccessible::ObjectReorder:
    case QAccessible::ParentChanged: return false;
    default: break;
    }
    QWidget* place = placeOf(objectOf(event));
    if (!place)
        return false;
    if (place->isVisible()) {
        markSeen(*place);
        return false;
    }
    return !seen(*place);
}

// A field that hides what is typed; nullptr for any other object.
QLineEdit* hidingField(QAccessibleEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(event->object());
    return field && field->echoMode() != QLineEdit::Normal ? field : nullptr;
}

// A hiding field's text change, told with mask characters in place of the
// text (nothing at all by a field that shows nothing); its other events
// (caret, selection, focus, name, states) carry no text and go as they are.
void passHidden(QLineEdit& field, QAccessibleEvent* event)
{
    const bool showsNothing = field.echoMode() == QLineEdit::NoEcho;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        if (showsNothing)
            return;
        const auto* told = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent safe(&field, told->changePosition(), ShownText(field, told->textInserted()));
        safe.setCursorPosition(told->cursorPosition());
        pass(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        if (showsNothing)
            return;
        const auto* told = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent safe(&field, told->changePosition(), ShownText(field, told->textRemoved()));
        safe.setCursorPosition(told->cursorPosition());
        pass(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        if (showsNothing)
            return;
        const auto* told = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent safe(&field, told->changePosition(), ShownText(field, told->textRemoved()),
                                        ShownText(field, told->textInserted()));
        safe.setCursorPosition(told->cursorPosition());
        pass(&safe);
        return;
    }
    case QAccessible::ValueChanged: return; // a value would be the text
    default: pass(event); return;
    }
}

void filter(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::ObjectShow)
        if (auto* widget = qobject_cast<QWidget*>(event->object()))
            markSeen(*widget);
    if (unseenChange(event))
        return;
    if (QLineEdit* field = hidingField(event)) {
        passHidden(*field, event);
        return;
    }
    pass(event);
}

// The widgets on screen when a reader starts listening may be in its
// hearing from then on.
void markWidgetsOnScreen()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->isVisible())
            markSeen(*widget);
}

class ReaderStart : public QAccessible::ActivationObserver {
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (active)
            markWidgetsOnScreen();
    }
};

} // namespace

void FilterAccessibilityEvents()
{
    // Lives as long as the program; Qt forgets its observers at the end.
    static ReaderStart* const readerStart = [] {
        previousHandler = QAccessible::installUpdateHandler(filter);
        auto* observer = new ReaderStart;
        QAccessible::installActivationObserver(observer);
        if (QAccessible::isActive())
            markWidgetsOnScreen();
        return observer;
    }();
    (void)readerStart;
}

} // namespace fw
