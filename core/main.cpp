// Start-up: the command line first, without a display; then the application
// object with its menu bar and commands, then the splash, whose timer reads
// the results database and opens the main window.
#include "core/app.h"
#include "core/command_line.h"
#include "core/session_bus.h"
#include "core/startup.h"
#include "framework/guard.h"
#include "framework/seams.h"

#include <QApplication>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    NameApplication();
    fw::SetEditionRule(EditionFor);
    {
        QCoreApplication commandLine(argc, argv);
        const CommandLine options = ReadCommandLine(QCoreApplication::arguments());
        if (options.exitCode)
            return *options.exitCode;
        fw::SetEditionLanguage(options.language);
    }
    StartNoSessionBus();
    DisplayWatch display;
    QApplication qt(argc, argv);
    display.connected();
    App app;
    if (!fw::Guard([&app] { StartApplication(app); }))
        StartUpFailed(app);
    return app.run();
}
