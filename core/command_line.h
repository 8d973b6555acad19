#pragma once
// The program's command line, read before any window can be made: --help and
// --version work without a display, and a missing display is said plainly
// instead of as the toolkit's platform-plugin failure.
#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine {
    // Set: leave at once with this exit code (help or version shown, a wrong
    // option, no display).
    std::optional<int> exitCode;
    // "IT" or "EN" as asked by --language; empty: the user's own language.
    QString language;
};

// The edition for the user's interface languages, most preferred first:
// "IT" when the first is Italian, else "EN". The program's rule for
// fw::EditionLanguage(), set before the command line is read.
QString EditionFor(const QStringList& uiLanguages);

// Reads the arguments (the program's name first) and the environment's display
// variables; prints help, version and errors. Needs a QCoreApplication.
CommandLine ReadCommandLine(const QStringList& arguments);

// Watches the toolkit while the application object connects to the display,
// from construction to connected(): when no display answers where the
// environment points, says so in one line in the edition's language and
// leaves with exit code 1, as without a display, instead of the toolkit's
// abort. The toolkit's messages of a start that goes on are passed on then.
class DisplayWatch {
public:
    DisplayWatch();
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;
    void connected();
};
