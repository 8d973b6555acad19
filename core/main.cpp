// Start-up: the application object with its menu bar and commands, then the
// splash, whose timer reads the results database and opens the main window.
#include "core/app.h"
#include "core/startup.h"
#include "framework/guard.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    App app;
    if (!fw::Guard([&app] { StartApplication(app); }))
        StartUpFailed(app);
    return app.run();
}
