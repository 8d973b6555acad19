// Behaviour of the control kinds on real windows under the offscreen platform.
#include "framework/controls.h"
#include "framework/guard.h"
#include "framework/window.h"
#include "support/layout_window.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace fw;
using testsupport::LayoutWindow;

namespace {

// Each test opens a LayoutWindow, and TearDown closes every window and flushes deferred deletions
// so no window outlives its test.
class Controls : public ::testing::Test {
protected:
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // What the handlers record: members, since the handlers may still run
    // while TearDown closes the window (a field losing its focus).
    QStringList log;
    int count = 0;
    // Opens a 300 by 200 window holding the given controls. The bind callback receives a control
    // together with an event name, and the tests use it to attach handlers.
    static LayoutWindow* open(std::vector<ControlSpec> controls,
                              std::function<void(Control&, const QString&)> bind = {})
    {
        WindowSettings settings;
        settings.width = 300;
        settings.height = 200;
        return LayoutWindow::open({settings, std::move(controls), std::move(bind)});
    }
    // Focus and key events need the window to be the active one.
    static void activate(Window* window)
    {
        // Both calls are made because focus changes and key clicks are delivered only to widgets
        // of the active window.
        window->frameWidget()->activateWindow();
        QApplication::setActiveWindow(window->frameWidget());
    }
};

} // namespace

TEST_F(Controls, EditFieldKeyDownNamesKeysThatTypeNoText)
{
    QStringList& keys = log;
    // Static so the key handler can read it without capturing it. It is reset because a static
    // keeps its value between runs.
    static bool swallow;
    swallow = false;
    // clang-format off
    LayoutWindow* window = open({{.name = "Field", .kind = Kind::EditField, .left = 10, .top = 10, .width = 80,
                                  .height = 22, .text = "ab", .limitText = 0, .events = "KeyDown"}},
                                [&](Control& c, const QString&) {
                                    // The handler's return value decides whether the key is
                                    // swallowed: while swallow is true, the field neither moves
                                    // its cursor nor inserts text.
                                    static_cast<EditField&>(c).onKeyDown = [this](const QString& key) {
                                        QStringList& keys = log;
                                        keys << key;
                                        return swallow;
                                    };
                                });
    // clang-format on
    activate(window);
    QLineEdit* edit = window->get<EditField>("Field")->lineEdit();
    edit->setFocus();
    struct Case {
        Qt::Key key;
        int code;
    };
    // Each key maps to a one-character string. Arrows give codes 28 to 31, Home 1, End 4, PageUp
    // 11, PageDown 12, Delete 127, Tab 9, Return 13 and Backspace 8, and a letter gives itself.
    const Case cases[] = {
        {Qt::Key_Left, 28},   {Qt::Key_Right, 29},    {Qt::Key_Up, 30},       {Qt::Key_Down, 31},    {Qt::Key_Home, 1},
        {Qt::Key_End, 4},     {Qt::Key_PageUp, 11},   {Qt::Key_PageDown, 12}, {Qt::Key_Delete, 127}, {Qt::Key_Tab, 9},
        {Qt::Key_Return, 13}, {Qt::Key_Backspace, 8}, {Qt::Key_A, 'a'},
    };
    for (const Case& c : cases) {
        keys.clear();
        QTest::keyClick(edit, c.key);
        // Exactly one call per click, carrying that single character.
        EXPECT_EQ(keys, QStringList{QString(QChar(c.code))}) << c.code;
    }
    // Modifier keys alone stay silent.
    keys.clear();
    for (Qt::Key key : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta})
        QTest::keyClick(edit, key);
    EXPECT_TRUE(keys.isEmpty()) << keys.join(',').toStdString();

    // A swallowed key does nothing to the field.
    window->get<EditField>("Field")->setText("ab");
    // With the cursor at the end (position 2), an unswallowed Left would move it to 1 and X would
    // insert a letter. The two checks that follow show neither happened.
    edit->setCursorPosition(2);
    swallow = true;
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->cursorPosition(), 2);
    EXPECT_EQ(edit->text(), "ab");
}

TEST_F(Controls, EditFieldGotAndLostFocus)
{
    QStringList& events = log;
    // Picks the callback by event name. The control's name is captured by value, and the member
    // log outlives the window, so late focus events during TearDown write somewhere valid.
    auto bind = [this](Control& c, const QString& event) {
        QStringList& events = log;
        auto& field = static_cast<EditField&>(c);
        const QString name = c.name();
        if (event == "GotFocus")
            field.onGotFocus = [&events, name] { events << name + ".GotFocus"; };
        else if (event == "LostFocus")
            field.onLostFocus = [&events, name] { events << name + ".LostFocus"; };
    };
    // clang-format off
    LayoutWindow* window = open({{.name = "A", .kind = Kind::EditField, .left = 10, .top = 10, .width = 40,
                                  .height = 22, .events = "GotFocus,LostFocus"},
                                 {.name = "B", .kind = Kind::EditField, .left = 60, .top = 10, .width = 40,
                                  .height = 22, .events = "GotFocus,LostFocus"}},
                                bind);
    // clang-format on
    activate(window);
    window->get<EditField>("A")->setFocus();
    window->get<EditField>("B")->setFocus();
    // Moving focus from A to B reports A losing focus before B gains it.
    EXPECT_EQ(events, (QStringList{"A.GotFocus", "A.LostFocus", "B.GotFocus"}));
}

TEST_F(Controls, PasswordFieldsHideWhatIsTyped)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Secret", .kind = Kind::EditField, .left = 10, .top = 10, .width = 80,
                                  .height = 22, .limitText = 0, .password = true},
                                 {.name = "Plain", .kind = Kind::EditField, .left = 10, .top = 40, .width = 80,
                                  .height = 22}});
    // clang-format on
    activate(window);
    EditField* secret = window->get<EditField>("Secret");
    EXPECT_TRUE(secret->password());
    secret->setFocus();
    // The typed text includes a colon, and the field returns it unchanged even though it is
    // masked.
    QTest::keyClicks(secret->lineEdit(), "pa:ss");
    EXPECT_EQ(secret->text(), "pa:ss");
    // The widget's displayed text is masked, so it does not contain the typed letters.
    EXPECT_FALSE(secret->lineEdit()->displayText().contains("pa"));
    EditField* plain = window->get<EditField>("Plain");
    EXPECT_FALSE(plain->password());
    // Turning password mode on after creation masks text set afterwards too.
    plain->setPassword(true);
    plain->setText("x1");
    EXPECT_NE(plain->lineEdit()->displayText(), "x1");
}

// The caption spans x 90 to 190 and y 35 to 65 and covers the popup's right end, which spans x 10
// to 130 and y 40 to 60.
TEST_F(Controls, StaticTextsArePlainAndLetTheMouseThrough)
{
    int presses = 0;
    // clang-format off
    LayoutWindow* window = open(
        {{.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 40, .width = 120, .height = 20, .rows = "a\rb"},
         // Laid over the popup's right end, as a caption sometimes is.
         {.name = "Caption", .kind = Kind::StaticText, .left = 90, .top = 35, .width = 100, .height = 30,
          .text = "<b>x</b>"}});
    // clang-format on
    QComboBox* combo = window->get<PopupMenu>("Choice")->comboBox();
    // Counts mouse presses that reach the combo box. Returning false lets each press go on to the
    // combo unchanged.
    struct Counter : QObject {
        int* presses;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress)
                ++*presses;
            return false;
        }
    } counter;
    counter.presses = &presses;
    combo->installEventFilter(&counter);

    // The point (120, 50) lies inside both controls. childAt still finds the combo, so the caption
    // takes no part in hit-testing.
    const QPoint overlap(120, 50);
    EXPECT_EQ(window->content()->childAt(overlap), combo);
    const QPoint inWindow = window->content()->mapTo(window->frameWidget(), overlap);
    // The click is sent to the top-level window, so Qt's own hit-testing picks the widget under
    // the point.
    QTest::mouseClick(window->frameWidget()->windowHandle(), Qt::LeftButton, {}, inWindow);
    EXPECT_EQ(presses, 1);
    // The click opened the popup list, and it is closed so it does not linger into TearDown.
    combo->hidePopup();

    // Plain text: the markup is shown, not applied, so it takes its full width.
    auto* label = static_cast<QLabel*>(window->get<StaticText>("Caption")->widget());
    const QFontMetrics metrics(label->font());
    // The width needed for the literal markup shows the text was not rendered as rich text, where
    // only x would be measured.
    EXPECT_GE(label->sizeHint().width(), metrics.horizontalAdvance("<b>x</b>"));
}

TEST_F(Controls, StaticTextLineBreaks)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "One", .kind = Kind::StaticText, .width = 200, .height = 40,
                                  .text = "first", .multiline = true},
                                 {.name = "Two", .kind = Kind::StaticText, .width = 200, .height = 40,
                                  .text = "first\rsecond", .multiline = true}});
    // clang-format on
    StaticText* one = window->get<StaticText>("One");
    StaticText* two = window->get<StaticText>("Two");
    EXPECT_EQ(two->text(), "first\rsecond"); // read back as set
    const int lineHeight = one->widget()->sizeHint().height();
    // A carriage return starts a new line, so two lines stand well over one and a half times the
    // height of one.
    EXPECT_GT(two->widget()->sizeHint().height(), lineHeight * 3 / 2);
    // CRLF and a lone LF also give two lines of the same height, and text() returns each string
    // exactly as it was set.
    for (const char* text : {"a\r\nb", "a\nb"}) {
        one->setText(text);
        EXPECT_EQ(one->text(), text);
        EXPECT_EQ(one->widget()->sizeHint().height(), two->widget()->sizeHint().height()) << text;
    }
}

TEST_F(Controls, CheckBoxChangeRunsOnceForEveryAssignmentAndClick)
{
    int& actions = count;
    // clang-format off
    LayoutWindow* window =
        open({{.name = "Box", .kind = Kind::CheckBox, .left = 10, .top = 10, .width = 120, .height = 20,
               .text = "Check", .events = "Action"}},
             [&](Control& c, const QString&) { static_cast<CheckBox&>(c).onAction = [this] { ++count; }; });
    // clang-format on
    CheckBox* box = window->get<CheckBox>("Box");
    EXPECT_FALSE(box->value());
    // Building the layout with its initial value raises no Action.
    EXPECT_EQ(actions, 0); // the layout raised nothing
    box->setValue(true);
    // Assigning the value it already has still runs the Action handler, so two assignments give
    // two calls.
    box->setValue(true); // unchanged: still runs
    EXPECT_EQ(actions, 2);
    auto* widget = static_cast<QCheckBox*>(box->widget());
    // Clicking 8 pixels in from the left, at mid-height, hits the indicator and toggles true back
    // to false, which is the third Action.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(8, widget->height() / 2));
    EXPECT_FALSE(box->value());
    EXPECT_EQ(actions, 3);
}

TEST_F(Controls, PopupWheelWithoutFocusKeepsTheRow)
{
    int& changes = count;
    // clang-format off
    LayoutWindow* window =
        open({{.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 10, .width = 100, .height = 20,
               .rows = "a\rb\rc", .listIndex = 1, .events = "Change"}},
             [&](Control& c, const QString&) { static_cast<PopupMenu&>(c).onChange = [this] { ++count; }; });
    // clang-format on
    QComboBox* combo = window->get<PopupMenu>("Choice")->comboBox();
    // One notch each way (a delta of 120) is sent directly to the unfocused combo. Neither notch
    // moves it from row 1 or raises Change.
    for (int delta : {-120, 120}) {
        QWheelEvent wheel(QPointF(50, 10), combo->mapToGlobal(QPointF(50, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
    }
    EXPECT_EQ(window->get<PopupMenu>("Choice")->listIndex(), 1);
    EXPECT_EQ(changes, 0);
}

TEST_F(Controls, ProgressBarClampsItsValue)
{
    LayoutWindow* window =
        open({{.name = "Bar", .kind = Kind::ProgressBar, .left = 10, .top = 10, .width = 100, .height = 12}});
    ProgressBar* bar = window->get<ProgressBar>("Bar");
    struct Case {
        int maximum;
        int value;
        int expected;
    };
    // The value is clamped to the range 0 to maximum. For example, 150 with a maximum of 100 reads
    // 100, -5 reads 0, and any value with a maximum of 0 reads 0. The bar widget shows the same
    // clamped number.
    const Case cases[] = {{100, 50, 50}, {100, 150, 100}, {100, -5, 0}, {10, 10, 10}, {10, 11, 10}, {0, 5, 0}};
    for (const Case& c : cases) {
        bar->setMaximum(c.maximum);
        bar->setValue(c.value);
        EXPECT_EQ(bar->value(), c.expected) << c.maximum << " " << c.value;
        EXPECT_EQ(static_cast<QProgressBar*>(bar->widget())->value(), c.expected);
    }
    bar->setMaximum(100);
    bar->setValue(80);
    // Lowering the maximum below the current value of 80 brings the value down to the new maximum
    // of 40.
    bar->setMaximum(40); // a lower maximum takes the value along
    EXPECT_EQ(bar->value(), 40);
}

TEST_F(Controls, TimersFireOnceOrRepeatedly)
{
    Timer once, fence, repeating;
    int fired = 0, repeats = 0;
    bool fenceDone = false;
    once.onAction = [&] { ++fired; };
    repeating.onAction = [&] { ++repeats; };
    fence.onAction = [&] { fenceDone = true; };
    // Mode 1 fires once and then reads 0 again, mode 2 repeats until it is set to 0, and mode 0 is
    // off.
    once.setPeriod(10);
    once.setMode(1);
    repeating.setPeriod(10);
    repeating.setMode(2);
    // The 150 ms one-shot fence sets a lower bound on elapsed time. By the time it fires, the 10
    // ms one-shot has had ample chance to fire a second time if it wrongly repeated.
    fence.setPeriod(150);
    fence.setMode(1);
    // A busy machine may starve the loop: a late repeating timer fires once,
    // not once for each period missed, so its count is waited for.
    ASSERT_TRUE(testsupport::waitUntil([&] { return fenceDone && repeats >= 3; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(once.mode(), 0);
    EXPECT_EQ(repeating.mode(), 2);
    // Stopping the repeating timer and waiting one more fence period shows that no tick arrives
    // after mode 0.
    repeating.setMode(0);
    const int stoppedAt = repeats;
    fenceDone = false;
    fence.setMode(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return fenceDone; }));
    EXPECT_EQ(repeats, stoppedAt);
}

TEST_F(Controls, LayoutTimersFireFromTheTableAndStopWithTheirWindow)
{
    int& fired = count;
    auto bind = [this](Control& c, const QString& event) {
        if (event == "Action")
            static_cast<Timer&>(c).onAction = [this] { ++count; };
    };
    const std::vector<ControlSpec> layout = {
        {.name = "Timer1", .kind = Kind::Timer, .period = 30, .mode = 1, .events = "Action"},
        {.name = "Idle", .kind = Kind::Timer, .period = 10}, // mode 0: off
    };
    LayoutWindow* window = open(layout, bind);
    Timer* timer = window->get<Timer>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->period(), 30);
    EXPECT_EQ(timer->mode(), 1);
    EXPECT_EQ(window->get<Timer>("Idle")->mode(), 0);
    // A timer is a control with no widget.
    EXPECT_EQ(timer->widget(), nullptr);
    // The layout only arms the timer. It fires later from the event loop, never during open.
    EXPECT_EQ(fired, 0); // armed by the layout, fired by the event loop
    ASSERT_TRUE(testsupport::waitUntil([&] { return fired == 1; }));

    // A window closed before its timer fires never hears from it.
    fired = 0;
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is reopened and closed at once, well before its 30 ms timer is due. The 120 ms
    // fence then gives the timer time to fire had closing not stopped it.
    window = open(layout, bind);
    window->close();
    Timer fence;
    bool fenceDone = false;
    fence.onAction = [&] { fenceDone = true; };
    fence.setPeriod(120);
    fence.setMode(1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return fenceDone; }));
    EXPECT_EQ(fired, 0);
}

TEST_F(Controls, HandlersCannotThrowIntoTheEventLoop)
{
    QStringList& reported = log;
    // Every exception a handler throws is passed to the reporter as text: the what() message for a
    // std::exception, and a fixed phrase for anything else, such as the int thrown by the check
    // box.
    SetExceptionReporter([this](const QString& what) { log << what; });
    Timer* timer = nullptr;
    auto bind = [&](Control& c, const QString& event) {
        // Open is checked first, and only Field lists Open, so the report of "open" comes from
        // opening the window.
        if (event == "Open")
            c.onOpen = [] { throw std::runtime_error("open"); };
        else if (c.name() == "Field" && event == "TextChange")
            static_cast<EditField&>(c).onTextChange = [] { throw std::runtime_error("text"); };
        else if (c.name() == "Field" && event == "KeyDown")
            static_cast<EditField&>(c).onKeyDown = [](const QString&) -> bool { throw std::runtime_error("key"); };
        else if (event == "Change")
            static_cast<PopupMenu&>(c).onChange = [] { throw std::runtime_error("change"); };
        else if (c.name() == "Box")
            static_cast<CheckBox&>(c).onAction = [] { throw 42; };
        else if (event == "Paint")
            static_cast<Canvas&>(c).onPaint = [](Graphics&) { throw std::runtime_error("paint"); };
        else if (c.name() == "Timer1") {
            timer = static_cast<Timer*>(&c);
            timer->onAction = [] { throw std::runtime_error("timer"); };
        }
    };
    // clang-format off
    LayoutWindow* window = open(
        {{.name = "Field", .kind = Kind::EditField, .left = 10, .top = 10, .width = 60, .height = 22,
          .events = "Open,TextChange,KeyDown"},
         {.name = "Choice", .kind = Kind::PopupMenu, .left = 10, .top = 40, .width = 60, .height = 20,
          .rows = "a\rb", .events = "Change"},
         {.name = "Box", .kind = Kind::CheckBox, .left = 10, .top = 70, .width = 60, .height = 20, .events = "Action"},
         {.name = "Drawing", .kind = Kind::Canvas, .left = 10, .top = 100, .width = 20, .height = 20,
          .events = "Paint"},
         {.name = "Timer1", .kind = Kind::Timer, .period = 1, .mode = 1, .events = "Action"}},
        bind);
    // clang-format on
    EXPECT_EQ(reported, QStringList{"open"});
    // Each of the following steps raises one throwing handler: TextChange, KeyDown on the 5 key,
    // Change, Action, and Paint forced by grab. The timer's 1 ms tick is awaited afterwards.
    window->get<EditField>("Field")->setText("1");
    activate(window);
    window->get<EditField>("Field")->setFocus();
    QTest::keyClick(window->get<EditField>("Field")->lineEdit(), Qt::Key_5);
    window->get<PopupMenu>("Choice")->setListIndex(1);
    window->get<CheckBox>("Box")->setValue(true);
    window->get<Canvas>("Drawing")->widget()->grab();
    ASSERT_TRUE(testsupport::waitUntil([&] { return reported.contains("timer"); }));
    for (const char* what : {"text", "key", "change", "an exception of unknown type", "paint"})
        EXPECT_TRUE(reported.contains(what)) << what;
    // A thrown key handler counts as "not handled": the key goes on.
    EXPECT_TRUE(window->get<EditField>("Field")->text().contains('5'));
}

// A line shows exactly the pixels its pen gives, flat-capped, whichever way
// it is drawn: along either axis, backwards, slanted, thicker; at one and two
// pixels per unit.
TEST_F(Controls, LinesPaintWhatTheirPenDraws)
{
    struct Case {
        int x1, y1, x2, y2, width;
        const char* color;
    };
    // The cases cover a rightward horizontal line, a backward one, a downward vertical, an upward
    // one, a single point, a slant, and lines of width 2 and 3.
    const Case cases[] = {
        {10, 20, 150, 20, 1, "#000000"}, {150, 30, 10, 30, 1, "#C90A0D"}, {20, 10, 20, 90, 1, "#0E0A91"},
        {30, 90, 30, 10, 1, "#7F7F7F"},  {40, 40, 40, 40, 1, "#000000"},  {10, 10, 90, 60, 1, "#000000"},
        {10, 50, 150, 50, 2, "#000000"}, {60, 10, 60, 90, 3, "#C90A0D"},
    };
    std::vector<ControlSpec> layout;
    // clang-format off
    for (int i = 0; i < int(std::size(cases)); ++i)
        layout.push_back({.name = "Rule", .index = i, .kind = Kind::Line, .borderColor = cases[i].color,
                          .borderWidth = cases[i].width, .x1 = cases[i].x1, .y1 = cases[i].y1, .x2 = cases[i].x2,
                          .y2 = cases[i].y2});
    // clang-format on
    LayoutWindow* window = open(layout);
    for (qreal ratio : {1.0, 2.0})
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[i];
            QWidget* widget = window->get<Line>("Rule", i)->widget();
            const auto blank = [&] {
                // The image is sized in device pixels and carries the ratio, so painting happens
                // in logical units at one or two pixels per unit.
                QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::transparent);
                return image;
            };
            QImage shown = blank();
            widget->render(&shown, QPoint(), QRegion(), {});
            QImage drawn = blank();
            {
                QPainter painter(&drawn);
                QPen pen(QColor::fromString(QLatin1StringView(c.color)));
                pen.setWidth(c.width);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                // The reference shifts both endpoints by the smaller coordinates, so the widget's
                // top-left must sit at the line's lesser x and y. For example, (150,30) to (10,30)
                // is drawn from (140,0) to (0,0).
                const int ox = qMin(c.x1, c.x2), oy = qMin(c.y1, c.y2);
                painter.drawLine(c.x1 - ox, c.y1 - oy, c.x2 - ox, c.y2 - oy);
            }
            // QImage equality compares every pixel, so any difference in cap, width, colour or
            // position fails the check.
            EXPECT_EQ(shown, drawn) << "line " << i << " ratio " << ratio;
        }
}

// A separator shows the sunken rule the style draws for a horizontal frame
// line, at every height, enabled or not, on a device of one or two pixels
// per unit.
TEST_F(Controls, SeparatorsShowTheStylesSunkenRule)
{
    const int heights[] = {1, 2, 3, 4, 7};
    std::vector<ControlSpec> layout;
    // clang-format off
    for (int i = 0; i < int(std::size(heights)); ++i)
        layout.push_back({.name = "Rule", .index = i, .kind = Kind::Separator, .left = 10, .top = 10 + 10 * i,
                          .width = 120, .height = heights[i]});
    // clang-format on
    LayoutWindow* window = open(layout);
    const auto render = [](QWidget* widget, qreal ratio) {
        QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        widget->render(&image, QPoint(), QRegion(), {});
        return image;
    };
    for (bool enabled : {true, false})
        for (int i = 0; i < int(std::size(heights)); ++i) {
            auto* separator = window->get<Separator>("Rule", i);
            separator->setEnabled(enabled);
            QWidget* shown = separator->widget();
            // The reference frame shares the separator's parent and geometry, so it is drawn with
            // the same style and palette. Its HLine shape with a Sunken shadow is what the
            // separator must match.
            QFrame frame(shown->parentWidget());
            frame.setFrameShape(QFrame::HLine);
            frame.setFrameShadow(QFrame::Sunken);
            frame.setGeometry(shown->geometry());
            frame.setEnabled(enabled);
            for (qreal ratio : {1.0, 2.0}) {
                EXPECT_EQ(render(shown, ratio), render(&frame, ratio))
                    << "height " << heights[i] << (enabled ? " enabled" : " disabled") << " ratio " << ratio;
            }
        }
}

// A tab panel's frame looks exactly as the application's style draws it: at
// several sizes, with the tabs on each side, disabled, with another palette
// or a translucent one, over a background of its own colour, and rendered at
// two pixels per unit.
TEST_F(Controls, TabPanelFrameLooksAsTheStyleDrawsIt)
{
    // clang-format off
    LayoutWindow* window = open({{.name = "Tabs", .kind = Kind::TabPanel, .left = 5, .top = 5, .width = 300,
                                  .height = 200, .text = "One\rTwo"}});
    // clang-format on
    QTabWidget* tabs = window->get<TabPanel>("Tabs")->tabWidget();
    // Each look is rendered twice, once with the style the tab widget was created with and once
    // with the application's style, and the two images must be identical.
    QStyle* own = tabs->style();
    qreal ratio = 1;
    const auto renderWith = [&](QStyle* style) {
        tabs->setStyle(style);
        QImage image(tabs->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A fixed green fill lies beneath both renderings, so any pixel the frame leaves uncovered
        // shows the same in each.
        image.fill(QColor(90, 160, 40));
        tabs->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    };
    const auto expectSameLook = [&](const char* state) {
        const QImage drawn = renderWith(QApplication::style());
        EXPECT_EQ(renderWith(own), drawn) << state;
    };
    expectSameLook("as laid out");
    tabs->resize(40, 30);
    expectSameLook("small");
    tabs->resize(500, 90);
    expectSameLook("wide");
    // North comes last, which returns the tabs to their usual place for the remaining checks.
    for (auto [side, name] : {std::pair{QTabWidget::South, "tabs below"},
                              {QTabWidget::West, "tabs left"},
                              {QTabWidget::East, "tabs right"},
                              {QTabWidget::North, "tabs above"}}) {
        tabs->setTabPosition(side);
        expectSameLook(name);
    }
    tabs->setEnabled(false);
    expectSameLook("disabled");
    tabs->setEnabled(true);
    QPalette palette = tabs->palette();
    palette.setColor(QPalette::Button, QColor("#C90A0D"));
    palette.setColor(QPalette::Window, QColor("#0E0A91"));
    tabs->setPalette(palette);
    expectSameLook("another palette");
    for (QPalette::ColorRole role : {QPalette::Button, QPalette::Window, QPalette::Dark, QPalette::Light})
        palette.setColor(role, QColor(201, 10, 13, 100));
    tabs->setPalette(palette);
    expectSameLook("translucent palette");
    tabs->setPalette(QPalette());
    // renderWith captures the ratio by reference, so this last check renders at two pixels per
    // unit with the default palette.
    ratio = 2;
    expectSameLook("two pixels per unit");
}
