#pragma once
// What the benchmarks share: a Qt application on the offscreen platform with
// the program's font, the application started on a temporary folder as the
// splash starts it, painting what is pending, and rounds that time the
// program and its floor one after the other so that their ratio survives a
// noisy machine.
#include "core/app.h"
#include "core/dialog1.h"
#include "framework/controls.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "main_window/window1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench {

// The platform the benchmarks run on; call before QApplication. The
// offscreen platform's note on every fixed-size window is dropped.
inline void UseOffscreenPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const QtMessageHandler standard =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            if (!message.contains("propagateSizeHints"))
                standard(type, context, message);
        });
}

// As start-up picks it: Liberation Sans when installed.
inline void UseProgramFont()
{
    if (QFontDatabase::families().contains("Liberation Sans"))
        fw::SetSystemFontFamily("Liberation Sans");
    QApplication::setFont(fw::SystemFont(12, false));
}

// Delivers what is pending, paints included, until a paint has reached a
// widget (or nothing more comes).
class Painter : public QObject {
public:
    Painter() { qApp->installEventFilter(this); }
    ~Painter() override { qApp->removeEventFilter(this); }
    void paintPending()
    {
        painted_ = false;
        for (int pass = 0; pass < 10 && !painted_; ++pass)
            QCoreApplication::processEvents();
    }
    bool eventFilter(QObject* target, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && target->isWidgetType())
            painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
};

// Delivers events until the widgets the window put off past its first
// paint are made.
inline void MakePutOffWidgets(const fw::Window& window)
{
    const auto putOff = [&] {
        for (const fw::Control* control : window.controls())
            if (control->widgetPutOff())
                return true;
        return false;
    };
    for (int pass = 0; pass < 100 && putOff(); ++pass)
        QCoreApplication::processEvents();
}

// Microseconds a step takes.
inline double TimeUs(const std::function<void()>& step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    return double(timer.nsecsElapsed()) / 1000.0;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One benchmark of the program against its floor: every iteration times one
// program round and one floor round, in alternating order. Reports the
// medians in microseconds and the median of the rounds' ratios; the
// benchmark's own time is the program's.
class Rounds {
public:
    // The unit names the counters: program_us, floor_us (or _kib, ...).
    explicit Rounds(benchmark::State& state, const char* unit = "us") : state_(state), unit_(unit) {}

    void run(const std::function<double()>& program, const std::function<double()>& floor)
    {
        for (auto _ : state_) {
            double p = 0, f = 0;
            if (programs_.size() % 2 == 0) {
                p = program();
                f = floor();
            } else {
                f = floor();
                p = program();
            }
            programs_.push_back(p);
            floors_.push_back(f);
            ratios_.push_back(f > 0 ? p / f : 0);
            state_.SetIterationTime(p / 1e6);
        }
        state_.counters["program_" + unit_] = Median(programs_);
        state_.counters["floor_" + unit_] = Median(floors_);
        state_.counters["ratio"] = Median(ratios_);
    }

    // Program rounds alone, for chains measured against a limit rather than a floor.
    void run(const std::function<double()>& program)
    {
        for (auto _ : state_) {
            programs_.push_back(program());
            state_.SetIterationTime(programs_.back() / 1e6);
        }
        state_.counters["program_" + unit_] = Median(programs_);
    }

private:
    benchmark::State& state_;
    std::string unit_;
    std::vector<double> programs_, floors_, ratios_;
};

// The application on a temporary folder, opened as start-up opens it; the
// main window is opened as the splash opens it.
class StartedApp {
public:
    StartedApp()
    {
        fw::SetApplicationFolder(folder_.path());
        fw::SetEditionLanguage("EN");
        fw::SetPictureResolver(NamedPicture);
        open();
    }
    ~StartedApp()
    {
        closeWindows();
        app_.reset();
        fw::ResetSeamsForTest();
    }
    App& app() { return *app_; }

    // The next run of the program on the same folder: the windows closed and
    // a new application object opened. A round that opens the main window
    // again needs one: the application holds the results file's lock until
    // it goes, and a second start under it is refused as a second window on
    // the file.
    void restart()
    {
        closeWindows();
        app_.reset();
        open();
    }

    static Dialog1& openSplash() { return *fw::Windows::get<Dialog1>(); }
    // The splash's start: the results database read, the start-up flags
    // and settings taken, the main window built and shown. Once per run.
    static Window1& openMainWindow(Dialog1& splash)
    {
        splash.Inizializzazione();
        Window1* main = fw::Windows::find<Window1>();
        if (!main)
            qFatal("The start opened no main window: %s", qPrintable(fw::ShownMessages().join(" | ")));
        return *main;
    }
    static Window1& openMainWindow() { return openMainWindow(openSplash()); }

    static void closeWindows()
    {
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    void open()
    {
        // What a start that opens no main window says, for its failure.
        fw::RecordShownMessages(true);
        app_ = std::make_unique<App>();
        app_->open();
    }

    QTemporaryDir folder_;
    std::unique_ptr<App> app_;
};

// CI's check that every benchmark still runs (BRISKO_BENCH_CHECK set): two
// rounds each, so that a round that leaves something behind for the next
// one shows, and no timing worth reading.
inline bool CheckOnly()
{
    return qEnvironmentVariableIsSet("BRISKO_BENCH_CHECK");
}
// Rounds for at least that many seconds of the benchmark's time, or the
// check's two: BENCHMARK(...)->Apply(bench::ForSeconds<3>).
template <int seconds>
void ForSeconds(benchmark::internal::Benchmark* benchmark)
{
    if (CheckOnly())
        benchmark->Iterations(2);
    else
        benchmark->MinTime(seconds);
}

// A main() that starts Qt before the benchmarks run.
#define BRISKO_BENCHMARK_MAIN()                                                                                        \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        bench::UseOffscreenPlatform();                                                                                 \
        QApplication qt(argc, argv);                                                                                   \
        QApplication::setQuitOnLastWindowClosed(false);                                                                \
        bench::UseProgramFont();                                                                                       \
        benchmark::Initialize(&argc, argv);                                                                            \
        if (benchmark::ReportUnrecognizedArguments(argc, argv))                                                        \
            return 1;                                                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                           \
        benchmark::Shutdown();                                                                                         \
        return 0;                                                                                                      \
    }

} // namespace bench
