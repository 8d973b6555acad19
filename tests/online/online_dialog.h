#pragma once
// What the tests of the online dialogs share: the application started as
// the splash starts it, with the results file and rows noted as they stood;
// the dialog opened from its menu item, as the user opens it; and the pause
// before a request shortened (one test waits out the real one).
#include "main_window/window1.h"
#include "online/online_fetch.h"
#include "support/filesystem.h"
#include "support/started_app.h"
#include "support/wait.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <vector>

namespace onlinetest {

template <class Dialog>
class OnlineDialogTest : public testsupport::StartedApp {
protected:
    explicit OnlineDialogTest(const char* menuItem) : menuItem_(menuItem) {}

    void SetUp() override
    {
        StartedApp::SetUp();
        fw::SetPeriod(online::kRequestDelayName, 1);
    }

    Window1& start(const QString& language = "EN")
    {
        Window1& main = StartedApp::start(language);
        fileAtStart = testsupport::ReadBytes(databasePath());
        rowsAtStart = app->Riga;
        return main;
    }

    // The dialog, from its menu item.
    Dialog& openDialog()
    {
        app->chooseMenuItem(menuItem_);
        dialog = fw::Windows::find<Dialog>();
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    bool waitClosed()
    {
        return testsupport::waitUntil([&] { return !dialog; });
    }

    // The rows and the file as they stood at the start, nothing to save.
    void expectRowsAndFileAsAtStart()
    {
        EXPECT_EQ(app->Riga, rowsAtStart);
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_EQ(testsupport::ReadBytes(databasePath()), fileAtStart);
    }

    QPointer<Dialog> dialog;
    QByteArray fileAtStart;
    std::vector<QString> rowsAtStart;

private:
    const char* menuItem_;
};

} // namespace onlinetest
