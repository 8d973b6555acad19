#pragma once
// The application started as the splash starts it: menu commands bound, the
// results database of the temp folder read, the start-up flags and settings
// taken, and the main window opened offscreen. Every bound handler call of
// the main window is recorded; restart() starts a new application object on
// the same folder, as the next run of the program would.
#include "core/dialog1.h"
#include "core/startup.h"
#include "framework/picture.h"
#include "framework/textfile.h"
#include "main_window/window1.h"
#include "support/app_fixture.h"
#include "support/handler_trace.h"

#include <QCoreApplication>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

// Texts read as texts in test failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace testsupport {

// One handler call as the main window's trace sees it.
struct HandlerCall {
    QString handler;
    int index = fw::NoIndex;
    bool operator==(const HandlerCall&) const = default;
};

inline void PrintTo(const HandlerCall& call, std::ostream* out)
{
    *out << call.handler.toStdString();
    if (call.index != fw::NoIndex)
        *out << "(" << call.index << ")";
}

class StartedApp : public AppFixture {
protected:
    void TearDown() override
    {
        ObserveWindow1Handlers({});
        AppFixture::TearDown();
    }

    // The lines of the built-in results database of the language, written
    // into the folder; its path in `path`.
    QStringList builtInDatabase(const QString& language, QString* path)
    {
        openApp(language).CreaNuovoDatabase();
        *path = databasePath();
        app.reset();
        QStringList lines;
        fw::TextInput in(*path);
        while (!in.atEnd())
            lines << in.readLine();
        return lines;
    }

    // Writes the built-in results database of the language into the folder,
    // with the given rows (row number to text) replaced.
    void writeDatabase(const std::map<int, QString>& rows, const QString& language = "EN")
    {
        QString path;
        QStringList lines = builtInDatabase(language, &path);
        for (const auto& [row, text] : rows)
            lines[row - 1] = text;
        fw::TextOutput out(path);
        for (const QString& line : lines)
            out.writeLine(line);
        ASSERT_TRUE(out.close());
    }

    Window1& start(const QString& language = "EN")
    {
        Window1* window = startUp(language);
        if (!window)
            throw std::runtime_error("the start-up opened no main window");
        return *window;
    }
    // The same start; nullptr when it opened no main window.
    Window1* startUp(const QString& language = "EN")
    {
        language_ = language;
        fw::SetPictureResolver(NamedPicture);
        BindMenuCommands(openApp(language));
        fw::Windows::get<Dialog1>()->Inizializzazione();
        ObserveWindow1Handlers([this](const QString& handler, int index) { trace.push_back({handler, index}); });
        trace.clear();
        return fw::Windows::find<Window1>();
    }

    // Ends this run without saving and starts the next one on the same folder.
    Window1& restart()
    {
        ObserveWindow1Handlers({});
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        return start(language_);
    }

    // The calls of the handlers whose name ends in the suffix, such as "_TextChange".
    std::vector<HandlerCall> callsOf(const QString& suffix) const
    {
        std::vector<HandlerCall> calls;
        for (const HandlerCall& call : trace)
            if (call.handler.endsWith(suffix))
                calls.push_back(call);
        return calls;
    }

    std::vector<HandlerCall> trace;
    QString language_ = "EN";
};

} // namespace testsupport
