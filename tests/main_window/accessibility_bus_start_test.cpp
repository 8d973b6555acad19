// What a screen reader hears of the start: the program fills the main window
// before it shows, and a reader has no use for the changes of controls it
// cannot have seen; told them all, Orca falls behind and drops what comes
// next, such as a failed update's notification. A listener registered for
// every event counts what the program sends from its start until the window
// is shown and settled, then hears a failed update told right after. Runs
// inside with_accessibility_bus.sh; elsewhere it is skipped.
#include "accessibility_bus.h"
#include "bus_recorder.h"

#include <QPointer>
#include <QWidget>
#include <iostream>
#include <map>
#include <sstream>

namespace {

using mainwindowtest::AccessibilityBus;
using mainwindowtest::BusObject;
using mainwindowtest::BusRecorder;

// Orca drops a notification's showing, and names and text changes of
// anything but the focus, while more than 100 events wait in its queue
// ("deluge"); a start that sends fewer in all cannot put it there. The
// windows' first shows, the activation and the focus take some 16 events
// (some 400 when every control's filling was told); the bound leaves room
// for a few more windows or controls, well below Orca's queue.
constexpr size_t kMostEventsOfAStart = 60;

class AccessibilityBusStart : public AccessibilityBus, public testing::WithParamInterface<const char*> {
protected:
    // The signals the program sent since the first `from`, by kind, for a
    // failure's message.
    std::string tally(size_t from) const
    {
        std::map<std::string, int> kinds;
        for (const BusRecorder::Signal& s : recorder.from(from))
            if (s.service == program && s.path != probePath)
                ++kinds[(s.member + " " + s.kind).toStdString()];
        std::ostringstream out;
        for (const auto& [kind, count] : kinds)
            out << count << " " << kind << "; ";
        return out.str();
    }
    size_t sentSince(size_t from) const
    {
        size_t sent = 0;
        for (const BusRecorder::Signal& s : recorder.from(from))
            sent += s.service == program && s.path != probePath;
        return sent;
    }

    BusRecorder recorder;
    QString program;
    QString probePath; // its late events are the test's own
};

// From the start to the main window shown, active, the focus in it and every
// page's controls made, the program sends the reader a few dozen events,
// not hundreds; a failed update right after is heard as the notification
// that tells it, in the edition's words.
TEST_P(AccessibilityBusStart, AStartSparesTheReaderAndAFailedUpdateRightAfterIsHeard)
{
    bus_ = std::make_unique<QDBusConnection>(connectToAccessibilityBus());
    ASSERT_TRUE(bus_->isConnected());
    ASSERT_TRUE(recorder.listen(*bus_));
    {
        QWidget probe;
        probe.resize(40, 20);
        probe.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&probe));
        program = recorder.hearEverything(probe);
        ASSERT_FALSE(program.isEmpty()) << "the program sent no event";
        probePath = objectOf(&probe).path;
    }
    service_ = program;

    const size_t started = recorder.count();
    Window1& window = start(GetParam());
    QWidget* frame = window.frameWidget();
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Settled: every page's widgets made, which follows the first paint.
    const auto allMade = [&] {
        for (const fw::Control* control : window.controls())
            if (control->widgetPutOff())
                return false;
        return true;
    };
    ASSERT_TRUE(testsupport::waitUntil(allMade));
    QCoreApplication::processEvents();
    const size_t sent = sentSince(started);
    EXPECT_LE(sent, kMostEventsOfAStart) << tally(started);
    std::cout << "events from the start to the window settled: " << sent << " (" << tally(started) << ")\n";

    QPointer<FinestraAggiornaDB> dialog = failAnUpdate(GetParam());
    ASSERT_TRUE(dialog && !dialog->DownloadIniziato);
    const QString failure = dialog->TestoProgressione()->text();
    // As Orca takes it: a notification of the program showing, named by the
    // failure, with fewer events before it than Orca's queue drops at.
    size_t before = 0;
    const auto heard = [&] {
        size_t index = 0;
        for (const BusRecorder::Signal& s : recorder.from(started)) {
            // The probe's late events are the test's own, as in the tally.
            const bool sent = s.service == program && s.path != probePath;
            index += sent;
            if (!sent || s.member != "StateChanged" || s.kind != "showing" || s.detail1 != 1)
                continue;
            const BusObject object{s.service, s.path};
            if (role(object, false) == "notification" && name(object, false) == failure) {
                before = index - 1;
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(testsupport::waitUntil(heard));
    EXPECT_LT(before, 100u) << tally(started);
    dialog->close();
}

INSTANTIATE_TEST_SUITE_P(Editions, AccessibilityBusStart, testing::Values("EN", "IT"));

} // namespace
