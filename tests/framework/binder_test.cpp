// The handler binder on real windows: handlers reach their controls' events
// and the window's named HTTP client, every call can be observed, and a
// window whose layout and handler table disagree is refused before any of
// its handlers runs.
#include "framework/binder.h"
#include "framework/window.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <vector>

using namespace fw;

namespace {

// One observed handler call: the window it ran on, the handler's name and the index the binder
// passed. The defaulted equality compares all three, so whole vectors of calls can be checked with
// a single EXPECT_EQ.
struct Call {
    const Window* window;
    QString handler;
    int index;
    bool operator==(const Call&) const = default;
};

// Found by googletest through argument-dependent lookup, so a failed comparison prints calls as,
// for example, Field_Open(2) rather than raw bytes.
void PrintTo(const Call& call, std::ostream* out)
{
    *out << call.handler.toStdString() << "(" << call.index << ")";
}

// A window whose layout and handler table each test chooses.
class BoundWindow : public Window {
public:
    // Static because Windows::get constructs the window with no arguments. Each test assigns the
    // layout and table first, and CreateControls and EventHandlers read them back.
    static inline std::vector<ControlSpec> layout;
    // A span only views the handler array, so every table a test assigns is a static array that
    // outlives the window.
    static inline std::span<const Handler> table;

    // The client and the plain object are named so that handler names can refer to them.
    // Client_Error reaches the client's own event, while Other_Connected names an object that has
    // no such event.
    BoundWindow() : Client(this, "Client") { other.setObjectName("Other"); }

    HttpClient Client;
    QObject other{this};
    // Every handler appends to this in the order it runs, which lets tests check both which
    // handlers ran and their order.
    std::vector<QString> journal;

    void Label_Open() { journal.push_back("Label_Open"); }
    void Label_Change() { journal.push_back("Label_Change"); }
    void Field_Open(int index) { journal.push_back("Field_Open " + QString::number(index)); }
    void Field_TextChange(int index) { journal.push_back("Field_TextChange " + QString::number(index)); }
    // Returns true so the test can see that the handler's result comes back through the canvas's
    // onMouseDown.
    bool Pic_MouseDown(int x, int y)
    {
        journal.push_back(QString("Pic_MouseDown %1,%2").arg(x).arg(y));
        return true;
    }
    void Go_Action() { journal.push_back("Go_Action"); }
    void Client_Error(int code) { journal.push_back("Client_Error " + QString::number(code)); }
    void Other_Connected() { journal.push_back("Other_Connected"); }
    // No control or object is named Ghost; only the refusal case that lists this handler uses it.
    void Ghost_Open() {}
    // The window's own open event. It runs after the controls' Open handlers, and it never shows
    // up among the observer's calls.
    void Event_Open() override { journal.push_back("Event_Open"); }

protected:
    void CreateControls() override { buildControls(layout); }
    std::span<const Handler> EventHandlers() const override { return table; }
};

// A single label with no index that raises only Open, shared by the layouts of both tests.
const ControlSpec kLabel = {.name = "Label", .kind = Kind::StaticText, .width = 80, .height = 20, .events = "Open"};

class Binder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The observer is installed fresh for each test and records every handler call it is told
        // about, so each test can compare the calls with its journal.
        SetHandlerObserver([this](const Window& window, const QString& handler, int index) {
            calls.push_back({&window, handler, index});
        });
    }
    // Closing every window and then flushing deferred deletions destroys the closed windows before
    // the next test opens a fresh one.
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<Call> calls;
};

} // namespace

TEST_F(Binder, HandlersReachTheirEventsWithTheElementsIndexAndEveryCallIsSeen)
{
    // Static so the span kept in BoundWindow::table stays valid for the window's whole life.
    static const Handler table[] = {
        FW_HANDLER(BoundWindow, Label_Open),       FW_HANDLER(BoundWindow, Field_Open),
        FW_HANDLER(BoundWindow, Field_TextChange), FW_HANDLER(BoundWindow, Pic_MouseDown),
        FW_HANDLER(BoundWindow, Go_Action),        FW_HANDLER(BoundWindow, Client_Error),
    };
    BoundWindow::table = table;
    // clang-format off
    BoundWindow::layout = {
        {.name = "Field", .index = 2, .kind = Kind::EditField, .width = 40, .height = 22, .events = "Open,TextChange"},
        kLabel,
        {.name = "Field", .index = 0, .kind = Kind::EditField, .top = 30, .width = 40, .height = 22,
         .events = " TextChange , Open "},
        {.name = "Pic", .kind = Kind::Canvas, .top = 60, .width = 20, .height = 20, .events = "MouseDown"},
        {.name = "Go", .kind = Kind::PushButton, .top = 90, .width = 60, .height = 20, .events = "Action"},
    };
    // clang-format on
    BoundWindow* window = Windows::get<BoundWindow>();

    // Open handlers in creation order, then the window's own.
    EXPECT_EQ(window->journal, (std::vector<QString>{"Field_Open 2", "Label_Open", "Field_Open 0", "Event_Open"}));
    // Array elements report their own index and the single label reports NoIndex. Event_Open
    // appears in the journal but not here.
    EXPECT_EQ(calls, (std::vector<Call>{
                         {window, "Field_Open", 2}, {window, "Label_Open", NoIndex}, {window, "Field_Open", 0}}));

    window->journal.clear();
    calls.clear();
    // Element 0 listed its events with spaces and in the other order, yet both its Open and its
    // TextChange reach Field_TextChange with index 0.
    window->find<EditField>("Field", 0)->setText("x");
    window->find<PushButton>("Go")->push();
    EXPECT_TRUE(window->find<Canvas>("Pic")->onMouseDown(3, 4));
    // Raised directly on the client member, with no network request, to show that a non-control
    // object's event reaches its handler.
    window->Client.onError(7); // the client's own event, as a failed request raises it
    EXPECT_EQ(window->journal,
              (std::vector<QString>{"Field_TextChange 0", "Go_Action", "Pic_MouseDown 3,4", "Client_Error 7"}));
    EXPECT_EQ(calls, (std::vector<Call>{{window, "Field_TextChange", 0},
                                        {window, "Go_Action", NoIndex},
                                        {window, "Pic_MouseDown", NoIndex},
                                        {window, "Client_Error", NoIndex}}));
}

// Each case is built so that exactly one rule is broken. Label_Open is always valid, so its
// absence from the calls shows the whole window was refused before anything ran.
TEST_F(Binder, AWindowBoundWrongIsRefusedBeforeAnyHandlerRuns)
{
    static const Handler labelOpen[] = {FW_HANDLER(BoundWindow, Label_Open)};
    static const Handler labelChange[] = {FW_HANDLER(BoundWindow, Label_Open), FW_HANDLER(BoundWindow, Label_Change)};
    static const Handler fieldOpen[] = {FW_HANDLER(BoundWindow, Label_Open), FW_HANDLER(BoundWindow, Field_Open)};
    static const Handler ghost[] = {FW_HANDLER(BoundWindow, Label_Open), FW_HANDLER(BoundWindow, Ghost_Open)};
    static const Handler other[] = {FW_HANDLER(BoundWindow, Label_Open), FW_HANDLER(BoundWindow, Other_Connected)};
    static const Handler twice[] = {FW_HANDLER(BoundWindow, Label_Open), FW_HANDLER(BoundWindow, Label_Open)};
    struct Case {
        const char* what;
        std::vector<ControlSpec> layout;
        std::span<const Handler> table;
        const char* refusal;
    };
    const ControlSpec field = {
        .name = "Field", .kind = Kind::EditField, .top = 30, .width = 40, .height = 22, .events = "Open"};
    // An index of 2 makes the label an array's element, so a handler without an index no longer
    // fits it.
    ControlSpec labelElement = kLabel;
    labelElement.index = 2;
    ControlSpec blinkingLabel = kLabel;
    blinkingLabel.events = "Open,Blink";
    ControlSpec changingLabel = kLabel;
    changingLabel.events = "Open,Change";
    // clang-format off
    const Case cases[] = {
        {"an event no control raises", {blinkingLabel}, labelOpen, "Label_Blink names an event no control raises"},
        {"an event of another kind", {changingLabel}, labelChange,
         "Label_Change names an event its control does not raise"},
        {"an event without a handler", {kLabel, field}, labelOpen,
         "Field_Open is named by the layout, and the window has no such handler"},
        {"a handler of no control", {kLabel}, ghost, "Ghost_Open names no control or object of the window"},
        {"a handler of an event the layout leaves out", {kLabel}, labelChange,
         "Label_Change handles an event the layout does not name for Label"},
        {"an object without the event", {kLabel}, other, "Other_Connected names an event its control does not raise"},
        {"an element's handler without the index", {labelElement}, labelOpen,
         "Label_Open takes no index, and its control is an array's element"},
        {"a single control's handler with an index", {kLabel, field}, fieldOpen,
         "Field_Open takes an index, and its control is no array's element"},
        {"a handler twice in the table", {kLabel}, twice, "Label_Open stands twice in the handler table"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoundWindow::layout = c.layout;
        BoundWindow::table = c.table;
        calls.clear();
        try {
            // Opening throws BindingError, so the failure line after it runs only if the window
            // opened.
            Windows::get<BoundWindow>();
            ADD_FAILURE() << "the window opened";
        } catch (const BindingError& refused) {
            // The refusal text begins with the window's qualified type name and a colon, followed
            // by the case's sentence.
            EXPECT_EQ(QString(refused.what()), QString("(anonymous namespace)::BoundWindow: ") + c.refusal);
        }
        // A refused window is not left registered, so a later Windows::get builds a new one.
        EXPECT_EQ(Windows::find<BoundWindow>(), nullptr);
        EXPECT_TRUE(calls.empty()) << testing::PrintToString(calls);
        // Flushes deferred deletions so that no part of this case's window survives into the next
        // one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The same window bound right opens.
    BoundWindow::layout = {kLabel};
    BoundWindow::table = labelOpen;
    // With the same static state put right, the label's Open handler runs and then the window's
    // own, which shows the refusals left nothing behind.
    EXPECT_EQ(Windows::get<BoundWindow>()->journal, (std::vector<QString>{"Label_Open", "Event_Open"}));
}
