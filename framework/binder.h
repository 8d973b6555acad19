#pragma once
// Binding a window's handlers to the events of its controls. A window keeps a
// table of its handlers, each named <Control>_<Event>:
//
//     static const fw::Handler handlers[] = {
//         FW_HANDLER(FinestraProxy, ProxyChk_Open),
//         FW_HANDLER(FinestraProxy, ProxyChk_Action),
//     };
//
// Once its controls are made, every event its layout names for a control is
// bound to the handler of that name; a handler that serves a control array
// takes the element's index before the event's arguments. A handler whose
// name names no control goes to the object the window owns under that name
// (an HTTP client, a child QObject with that object name).
//
// A window whose layout and table disagree is refused with BindingError
// before any of its handlers runs. The event a name ends in, and whether the
// handler takes that event's arguments, are checked when the table compiles.
#include "framework/controls.h"
#include "framework/http.h"
#include "framework/listbox.h"

#include <QString>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class QObject;

namespace fw {

class Window;

// A window bound wrong: an event its control does not raise, an event with
// no handler, a handler for a control (or an event of it) the window does not
// have, or a handler that does not fit its control (an array element's index).
class BindingError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One row of a window's handler table; written with FW_HANDLER.
struct Handler {
    const char* name; // <Control>_<Event>
    // Sets the hook of the event on the control (or, without one, on the
    // object) to call the handler on the window; the reason when it cannot.
    QString (*bind)(Window& window, Control* control, QObject* object);
};
using HandlerTable = std::span<const Handler>;

// One event a layout names: the control and the event's name.
struct LayoutEvent {
    Control* control;
    QString event;
};

// Binds the layouts' events in creation order, then the handlers of the
// window's named objects. Throws BindingError.
void BindHandlers(Window& window, HandlerTable table, const std::vector<LayoutEvent>& events);

// Test seam: sees every bound handler just before it runs, with its window,
// its name and the element's index (NoIndex for a single control).
using HandlerObserver = std::function<void(const Window& window, const QString& handler, int index)>;
void SetHandlerObserver(HandlerObserver seen); // empty: none

namespace binding {

void Observe(const Window& window, const char* handler, int index);

// A name known when the table compiles.
template <std::size_t N>
struct Name {
    char text[N]{};
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
    // What follows the last '_': the event.
    constexpr std::string_view event() const { return view().substr(view().rfind('_') + 1); }
};

template <class Member>
struct MemberOf;
template <class Class, class Type>
struct MemberOf<Type Class::*> {
    using Owner = Class;
    using Hook = Type;
};

// An event: its name, and the hook it sets on the class that raises it.
template <Name EventName, auto HookMember>
struct Event {
    static constexpr std::string_view name = EventName.view();
    static constexpr auto member = HookMember;
    using Target = typename MemberOf<decltype(HookMember)>::Owner;
    using Hook = typename MemberOf<decltype(HookMember)>::Hook;
};

// clang-format off
using Events = std::tuple<
    Event<"Open", &Control::onOpen>,
    Event<"Change", &TabPanel::onChange>,
    Event<"Change", &PopupMenu::onChange>,
    Event<"Action", &PushButton::onAction>,
    Event<"Action", &BevelButton::onAction>,
    Event<"Action", &CheckBox::onAction>,
    Event<"Action", &Timer::onAction>,
    Event<"Paint", &Canvas::onPaint>,
    Event<"MouseDown", &Canvas::onMouseDown>,
    Event<"TextChange", &EditField::onTextChange>,
    Event<"GotFocus", &EditField::onGotFocus>,
    Event<"LostFocus", &EditField::onLostFocus>,
    Event<"KeyDown", &EditField::onKeyDown>,
    Event<"MouseDown", &EditField::onMouseDown>,
    Event<"MouseUp", &EditField::onMouseUp>,
    Event<"CompareRows", &ListBox::onCompareRows>,
    Event<"CellBackgroundPaint", &ListBox::onCellBackgroundPaint>,
    Event<"CellTextPaint", &ListBox::onCellTextPaint>,
    Event<"CellClick", &ListBox::onCellClick>,
    Event<"Connected", &HttpClient::onConnected>,
    Event<"ReceiveProgress", &HttpClient::onReceiveProgress>,
    Event<"Error", &HttpClient::onError>,
    Event<"PageReceived", &HttpClient::onPageReceived>>;
// clang-format on

// True when some class raises an event of that name.
bool IsEvent(const QString& event);

// How a window's handler fits a hook: called with the element's index first,
// or with the event's arguments only.
template <class Hook>
struct Fit;
template <class Result, class... Args>
struct Fit<std::function<Result(Args...)>> {
    template <class W, auto Handler>
    static constexpr bool withIndex = std::is_invocable_r_v<Result, decltype(Handler), W&, int, Args...>;
    template <class W, auto Handler>
    static constexpr bool withoutIndex = std::is_invocable_r_v<Result, decltype(Handler), W&, Args...>;

    template <class W, auto Handler, bool TakesIndex>
    static std::function<Result(Args...)> call(W& window, int index, const char* name)
    {
        return [&window, index, name](Args... args) -> Result {
            Observe(window, name, index);
            if constexpr (TakesIndex)
                return static_cast<Result>(std::invoke(Handler, window, index, std::forward<Args>(args)...));
            else
                return static_cast<Result>(std::invoke(Handler, window, std::forward<Args>(args)...));
        };
    }

    // Sets the hook; the reason when the handler does not fit the control.
    template <class W, auto Handler>
    static QString install(std::function<Result(Args...)>& hook, W& window, int index, const char* name)
    {
        if (index != NoIndex) {
            if constexpr (withIndex<W, Handler>) {
                hook = call<W, Handler, true>(window, index, name);
                return {};
            }
            return QStringLiteral("takes no index, and its control is an array's element");
        }
        if constexpr (withoutIndex<W, Handler>) {
            hook = call<W, Handler, false>(window, index, name);
            return {};
        }
        return QStringLiteral("takes an index, and its control is no array's element");
    }
};

template <class E, class W, auto Handler>
constexpr bool fits =
    Fit<typename E::Hook>::template withIndex<W, Handler> || Fit<typename E::Hook>::template withoutIndex<W, Handler>;

// How many events bear the handler's event name, and how many of them the
// handler fits.
struct Matches {
    int named = 0;
    int fitting = 0;
};

template <Name HandlerName, class W, auto Handler>
constexpr Matches matches()
{
    return std::apply(
        [](auto... events) {
            Matches m;
            ((decltype(events)::name == HandlerName.event()
                  ? (++m.named, m.fitting += fits<decltype(events), W, Handler> ? 1 : 0)
                  : 0),
             ...);
            return m;
        },
        Events{});
}

template <class W, Name HandlerName, auto Handler>
QString bind(Window& window, Control* control, QObject* object)
{
    auto* self = dynamic_cast<W*>(&window);
    if (!self)
        return QStringLiteral("belongs to another window");
    QString refusal = QStringLiteral("names an event its control does not raise");
    bool found = false;
    auto tryOne = [&]<class E>(E) {
        if constexpr (E::name == HandlerName.event()) {
            using Target = typename E::Target;
            Target* target = nullptr;
            if constexpr (std::is_base_of_v<Control, Target>)
                target = dynamic_cast<Target*>(control);
            else if (!control)
                target = dynamic_cast<Target*>(object);
            if (found || !target)
                return;
            found = true;
            if constexpr (fits<E, W, Handler>)
                refusal = Fit<typename E::Hook>::template install<W, Handler>(
                    target->*E::member, *self, control ? control->index() : NoIndex, HandlerName.text);
            else
                refusal = QStringLiteral("does not take the arguments of its control's event");
        }
    };
    std::apply([&](auto... events) { (tryOne(events), ...); }, Events{});
    return refusal;
}

template <class W, Name HandlerName, auto Handler>
constexpr fw::Handler row()
{
    constexpr Matches count = matches<HandlerName, W, Handler>();
    static_assert(count.named > 0, "a handler's name must end in an event some control raises");
    static_assert(count.named == 0 || count.fitting > 0,
                  "a handler must take its event's arguments, after an index or without");
    return {HandlerName.text, &bind<W, HandlerName, Handler>};
}

} // namespace binding
} // namespace fw

// A row of Window's handler table: the handler's name and the handler come
// from one identifier, so that they cannot disagree.
#define FW_HANDLER(Window, handler) (::fw::binding::row<Window, #handler, &Window::handler>())
