// Binding the layout's events to Window1's handlers: one table from
// "<Control>_<Event>" to the binder that installs the handler on the control.
#include "main_window/window1.h"

#include <QHash>
#include <QtGlobal>
#include <functional>
#include <type_traits>
#include <utility>

namespace {

// The control class and the std::function type of a control's event hook.
template <class Member>
struct HookOf;
// Matches only a pointer to a data member, so the control class and the hook's type are both read
// off one constant: for &fw::Canvas::onPaint, ControlType is fw::Canvas. For &fw::Control::onOpen,
// ControlType is the base fw::Control itself.
template <class Control, class Function>
struct HookOf<Function Control::*> {
    using ControlType = Control;
    using FunctionType = Function;
};

// Wraps a Window1 handler in the hook's own signature. A handler that serves
// a control array takes the element's index before the event's arguments.
template <class Function>
struct HandlerCall;
// Only hooks declared as std::function are covered. The primary template has no body, so a hook of
// any other type fails to compile in Bind.
template <class Result, class... Args>
struct HandlerCall<std::function<Result(Args...)>> {
    // True when the handler can be called on a Window1 with an int before the hook's own
    // arguments. For a hook std::function<void(int)>, a handler void(int, int) gives true and a
    // handler void(int) gives false.
    template <auto Handler>
    static constexpr bool takesIndex = std::is_invocable_r_v<Result, decltype(Handler), Window1&, int, Args...>;

    // The returned function holds a reference to window, so the window must outlive every control
    // it binds. The index and name are copied in when the hook is bound, not read at each call.
    template <auto Handler>
    static std::function<Result(Args...)> make(Window1& window, int index, const QString& name)
    {
        return [&window, index, name](Args... args) -> Result {
            // Checked on every call, so a trace set or cleared after binding still takes effect.
            if (Window1::handlerTrace)
                Window1::handlerTrace(name, index);
            // Chosen at compile time, so only the call that matches the handler's signature is
            // instantiated.
            if constexpr (takesIndex<Handler>)
                return (window.*Handler)(index, std::forward<Args>(args)...);
            else
                return (window.*Handler)(std::forward<Args>(args)...);
        };
    }
};

using Binder = void (*)(Window1& window, fw::Control& control, const QString& name);

// Runs its checks in order: the control must be of the hook's class, then the handler's use of an
// index must match the control. A handler taking an index on a single control, or one without an
// index on an array element, stops the program here at bind time, not when the event first fires.
template <auto Hook, auto Handler>
void Bind(Window1& window, fw::Control& control, const QString& name)
{
    using Target = HookOf<decltype(Hook)>;
    using Call = HandlerCall<typename Target::FunctionType>;
    // For Open the target class is fw::Control, so this cast succeeds for any control.
    auto* target = dynamic_cast<typename Target::ControlType*>(&control);
    // qFatal does not return, so the dereference below only runs with a valid target.
    if (!target)
        qFatal("Window1: %s is bound to a control of another kind", qPrintable(name));
    // An array's handler needs the index; a single control has none to give.
    if (Call::template takesIndex<Handler> == (control.index() == fw::NoIndex))
        qFatal("Window1: %s does not match %s control", qPrintable(name),
               control.index() == fw::NoIndex ? "a single" : "an array's");
    // Replaces whatever function the hook held before.
    target->*Hook = Call::template make<Handler>(window, control.index(), name);
}

// The events, by the hook each one sets.
constexpr auto Open = &fw::Control::onOpen;
// TabPanel and PopupMenu each declare their own onChange, so each needs its own constant.
constexpr auto TabChange = &fw::TabPanel::onChange;
constexpr auto PopupChange = &fw::PopupMenu::onChange;
constexpr auto Paint = &fw::Canvas::onPaint;
// Canvas and EditField have separate onMouseDown members, hence the two names.
constexpr auto CanvasMouseDown = &fw::Canvas::onMouseDown;
constexpr auto MouseDown = &fw::EditField::onMouseDown;
constexpr auto MouseUp = &fw::EditField::onMouseUp;
constexpr auto GotFocus = &fw::EditField::onGotFocus;
constexpr auto KeyDown = &fw::EditField::onKeyDown;
constexpr auto TextChange = &fw::EditField::onTextChange;
constexpr auto Action = &fw::BevelButton::onAction;
constexpr auto CompareRows = &fw::ListBox::onCompareRows;
constexpr auto CellTextPaint = &fw::ListBox::onCellTextPaint;
constexpr auto CellClick = &fw::ListBox::onCellClick;
constexpr auto CellBackgroundPaint = &fw::ListBox::onCellBackgroundPaint;

// The table's key and the handler come from one name, so they cannot disagree.
#define HANDLER(event, handler) {QStringLiteral(#handler), Bind<event, &Window1::handler>}

// Built on the first call and kept for the program's life. Each key is the handler's own name,
// which bindEvent rebuilds from the control and the event.
const QHash<QString, Binder>& Binders()
{
    // Only the events listed here are covered; every other name falls through to
    // fw::Window::bindEvent.
    static const QHash<QString, Binder> binders = {
        HANDLER(Open, TabPanel1_Open),
        HANDLER(TabChange, TabPanel1_Change),
        HANDLER(Open, GroupBox2_Open),
        HANDLER(Open, MenuTipoStat_Open),
        HANDLER(PopupChange, MenuTipoStat_Change),
        HANDLER(Open, StaticText22_Open),
        HANDLER(Open, TestoPrimo_Open),
        HANDLER(Open, TestoSecondo_Open),
        HANDLER(Open, MenuClassifica_Open),
        HANDLER(PopupChange, MenuClassifica_Change),
        HANDLER(Open, TestoTerzo_Open),
        HANDLER(Open, TestoQuarto_Open),
        HANDLER(Paint, BandieraStat_Paint),
        HANDLER(Open, TestoSquadraStat_Open),
        HANDLER(Open, GroupBox3_Open),
        HANDLER(Open, ColoreLegenda_Open),
        HANDLER(Open, GroupBox1_Open),
        HANDLER(CanvasMouseDown, TastoGruppo_MouseDown),
        HANDLER(Paint, TastoGruppo_Paint),
        HANDLER(GotFocus, Risultato_GotFocus),
        HANDLER(MouseDown, Risultato_MouseDown),
        HANDLER(MouseUp, Risultato_MouseUp),
        HANDLER(Open, Risultato_Open),
        HANDLER(KeyDown, Risultato_KeyDown),
        HANDLER(Open, Testo_Open),
        HANDLER(Paint, Bandiera_Paint),
        HANDLER(Paint, ImmaginePallone_Paint),
        HANDLER(Open, Sfondo_Open),
        HANDLER(Paint, BandieraQuarti_Paint),
        HANDLER(Open, QuartiSquadra_Open),
        HANDLER(Open, RisultatoQuarti_Open),
        HANDLER(GotFocus, RisultatoQuarti_GotFocus),
        HANDLER(MouseUp, RisultatoQuarti_MouseUp),
        HANDLER(MouseDown, RisultatoQuarti_MouseDown),
        HANDLER(TextChange, RisultatoQuarti_TextChange),
        HANDLER(Open, TestoDatatabellone_Open),
        HANDLER(Paint, BandieraSemiFinali_Paint),
        HANDLER(Open, SemifinaleSquadra_Open),
        HANDLER(Open, RisultatoSemiFinali_Open),
        HANDLER(GotFocus, RisultatoSemiFinali_GotFocus),
        HANDLER(MouseDown, RisultatoSemiFinali_MouseDown),
        HANDLER(MouseUp, RisultatoSemiFinali_MouseUp),
        HANDLER(TextChange, RisultatoSemiFinali_TextChange),
        HANDLER(Paint, BandieraFinale_Paint),
        HANDLER(Open, FinaleSquadra_Open),
        HANDLER(Open, RisultatoFinale_Open),
        HANDLER(GotFocus, RisultatoFinale_GotFocus),
        HANDLER(MouseDown, RisultatoFinale_MouseDown),
        HANDLER(MouseUp, RisultatoFinale_MouseUp),
        HANDLER(TextChange, RisultatoFinale_TextChange),
        HANDLER(Paint, Canvas2_Paint),
        HANDLER(Paint, Canvas3_Paint),
        HANDLER(Open, StaticText8_Open),
        HANDLER(Paint, BandieraClassifica_Paint),
        HANDLER(Open, ClassificaSquadra_Open),
        HANDLER(Open, StaticText3_Open),
        HANDLER(Open, StaticText2_Open),
        HANDLER(Open, StaticText18_Open),
        HANDLER(Open, StaticText19_Open),
        HANDLER(Open, StaticText26_Open),
        HANDLER(Open, StaticText27_Open),
        HANDLER(Open, StaticText28_Open),
        HANDLER(Open, StaticText56_Open),
        HANDLER(Paint, Canvas4_Paint),
        HANDLER(Open, StaticText11_Open),
        HANDLER(TextChange, CampoDiffFuso_TextChange),
        HANDLER(Open, CampoDiffFuso_Open),
        HANDLER(Open, tastoImpostaFuso_Open),
        HANDLER(Action, tastoImpostaFuso_Action),
        HANDLER(Open, TestoDifferenzaFuso_Open),
        HANDLER(Open, Legenda_Open),
        HANDLER(Open, BevelButton1_Open),
        HANDLER(Action, BevelButton1_Action),
        HANDLER(Open, StaticText4_Open),
        HANDLER(CompareRows, ListBoxCalendario_CompareRows),
        HANDLER(CellTextPaint, ListBoxCalendario_CellTextPaint),
        HANDLER(CellClick, ListBoxCalendario_CellClick),
        HANDLER(CellBackgroundPaint, ListBoxCalendario_CellBackgroundPaint),
        HANDLER(Open, ListBoxCalendario_Open),
        HANDLER(Open, PopupMenuFiltroCalendario_Open),
        HANDLER(PopupChange, PopupMenuFiltroCalendario_Change),
        HANDLER(Open, GroupBox4_Open),
        HANDLER(Open, TastoEsportaTXT_Open),
        HANDLER(Action, TastoEsportaTXT_Action),
        HANDLER(Open, TastoEsportaHTML_Open),
        HANDLER(Action, TastoEsportaHTML_Action),
    };
    // Returned by reference, so each lookup reads the one shared table without copying it.
    return binders;
}

#undef HANDLER

} // namespace

// Installs one layout event on one control by building its handler name. Control "Risultato" with
// event "KeyDown" gives "Risultato_KeyDown", which Binders maps to Bind<KeyDown,
// &Window1::Risultato_KeyDown>.
void Window1::bindEvent(fw::Control& control, const QString& event)
{
    // Handler names are the layout's identifiers: matched exactly.
    const QString name = control.name() + '_' + event;
    // Finds the binder once and keeps the iterator, so the table is searched a single time per
    // event.
    const auto binder = Binders().constFind(name);
    if (binder == Binders().constEnd())
        return fw::Window::bindEvent(control, event); // no such handler: stops the program
    (*binder)(*this, control, name);
}
