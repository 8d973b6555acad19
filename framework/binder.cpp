/*
 * Binds a window's handler table to its layout in two passes, and throws BindingError on the first
 * mismatch, naming the window's class. A name-to-row hash is built first, and any name that
 * appears twice is refused. Each layout event is bound to the row named control_event, and that
 * row is marked. Each unmarked row is then bound to the window's direct child QObject named by its
 * text before the last '_'. The process-wide observer is consulted from the hooks built in
 * binder.h each time a bound handler runs.
 */
#include "framework/binder.h"

#include "framework/window.h"

#include <QHash>
#include <QObject>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace fw {

namespace {

HandlerObserver& observer()
{
    // A function-local static, so one observer serves every window; an empty std::function means
    // none, which Observe checks before calling.
    static HandlerObserver seen;
    return seen;
}

// The window's class, as the program names it.
QString className(const Window& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    // __cxa_demangle returns malloc'd memory, which std::free releases; when status is nonzero or
    // the result is null, the mangled name is shown instead.
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          std::free);
    return QString::fromLatin1(status == 0 && readable ? readable.get() : mangled);
}

[[noreturn]] void refuse(const Window& window, const QString& handler, const QString& reason)
{
    throw BindingError(QStringLiteral("%1: %2 %3").arg(className(window), handler, reason).toStdString());
}

bool hasControl(const Window& window, const QString& name)
{
    const std::vector<Control*>& controls = window.controls();
    return std::any_of(controls.begin(), controls.end(), [&](const Control* c) { return c->name() == name; });
}

} // namespace

void SetHandlerObserver(HandlerObserver seen)
{
    observer() = std::move(seen);
}

void binding::Observe(const Window& window, const char* handler, int index)
{
    if (observer())
        observer()(window, QString::fromLatin1(handler), index);
}

bool binding::IsEvent(const QString& event)
{
    return std::apply(
        [&](auto... events) {
            // Folds over every entry of Events; names such as "Action" that several classes raise
            // simply match more than once.
            return ((event == QLatin1String(events.name.data(), qsizetype(events.name.size()))) || ...);
        },
        Events{});
}

void BindHandlers(Window& window, HandlerTable table, const std::vector<LayoutEvent>& events)
{
    // Handler names are the layouts' identifiers: matched exactly.
    QHash<QString, std::size_t> rows;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const QString name = QString::fromLatin1(table[i].name);
        // Duplicates are refused before anything is bound, so a bad table binds nothing at all.
        if (rows.contains(name))
            refuse(window, name, QStringLiteral("stands twice in the handler table"));
        rows.insert(name, i);
    }
    std::vector<bool> bound(table.size(), false);

    for (const LayoutEvent& layout : events) {
        // For example, control "ProxyChk" with event "Open" looks up the row "ProxyChk_Open".
        const QString name = layout.control->name() + '_' + layout.event;
        if (!binding::IsEvent(layout.event))
            refuse(window, name, QStringLiteral("names an event no control raises"));
        const auto row = rows.constFind(name);
        if (row == rows.cend())
            refuse(window, name, QStringLiteral("is named by the layout, and the window has no such handler"));
        const QString refusal = table[*row].bind(window, layout.control, nullptr);
        if (!refusal.isEmpty())
            refuse(window, name, refusal);
        bound[*row] = true;
    }

    // The rest serve the objects the window owns by name.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (bound[i])
            continue;
        const QString name = QString::fromLatin1(table[i].name);
        const QString target = name.left(name.lastIndexOf('_'));
        // A control with this name exists, but the layout never named this event for it, so the
        // row is refused rather than bound to an object.
        if (hasControl(window, target))
            refuse(window, name, QStringLiteral("handles an event the layout does not name for ") + target);
        // Only direct children are searched, by object name.
        QObject* object = window.findChild<QObject*>(target, Qt::FindDirectChildrenOnly);
        if (!object)
            refuse(window, name, QStringLiteral("names no control or object of the window"));
        const QString refusal = table[i].bind(window, nullptr, object);
        if (!refusal.isEmpty())
            refuse(window, name, refusal);
    }
}

} // namespace fw
