// Screenshots of the main window: runs the real start-up on a temporary
// application folder, waits for the main window, then saves one PNG of the
// whole window per page of its tab panel.
//
//     brisko_screenshots <output folder> [IT|EN]   (English by default)
#include "core/app.h"
#include "core/startup.h"
#include "framework/seams.h"
#include "main_window/window1.h"

#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

bool SavePages(Window1& window, const QDir& folder)
{
    bool saved = true;
    fw::TabPanel* tabs = window.TabPanel1();
    for (int page = 0; page < tabs->pageCount(); ++page) {
        tabs->setValue(page);
        QCoreApplication::processEvents();
        const QString path = folder.filePath(QString("window1-page%1.png").arg(page));
        if (window.frameWidget()->grab().save(path)) {
            std::printf("%s\n", qPrintable(path));
        } else {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            saved = false;
        }
    }
    return saved;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication qt(argc, argv);
    const QString language = argc == 3 ? QString::fromLocal8Bit(argv[2]).toUpper() : QString("EN");
    if (argc < 2 || argc > 3 || (language != "IT" && language != "EN")) {
        std::fprintf(stderr, "usage: %s <output folder> [IT|EN]\n", argv[0]);
        return 2;
    }
    fw::SetEditionLanguage(language);
    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 2;
    }
    // A fresh folder: the results database is created from the built-in data.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 2;
    fw::SetApplicationFolder(folder.path());

    App app;
    StartApplication(app);

    int status = 1;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        Window1* window = fw::Windows::find<Window1>();
        if (!window || !window->frameWidget() || !window->frameWidget()->isVisible())
            return;
        poll.stop();
        status = SavePages(*window, output) ? 0 : 1;
        fw::Windows::closeAll();
        app.quit();
    });
    poll.start();
    // The splash shows for 2.5 s before the main window opens.
    QTimer::singleShot(30000, &qt, [&] {
        std::fprintf(stderr, "the main window did not open\n");
        app.quit();
    });
    app.run();
    return status;
}
