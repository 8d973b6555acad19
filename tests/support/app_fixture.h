#pragma once
// An application object on a temp application folder, in a chosen language
// (English unless the test chooses). The seams a test set are reset after
// every test by the test program (test_main.cpp).
#include "core/app.h"
#include "framework/seams.h"
#include "framework/window.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        fw::SetApplicationFolder(folder.path());
        fw::SetEditionLanguage("EN");
        fw::SetRandomSource([] { return 0.5; });
        fw::SetUrlOpener([this](const QString& url) { openedUrls.append(url); });
        fw::RecordShownMessages(true);
    }
    void TearDown() override
    {
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    // Creates the application object and raises its open event.
    App& openApp(const QString& language = "EN")
    {
        fw::SetEditionLanguage(language);
        app = std::make_unique<App>();
        app->open();
        return *app;
    }
    QString databasePath() const { return folder.filePath(app->NomeDB); }
    // The next case of a table starts as a test of its own would: this
    // fixture torn down, the seams reset, a new folder, set up again. Call it
    // through ASSERT_NO_FATAL_FAILURE, so that a failed set-up ends the test.
    void startNextCase()
    {
        TearDown();
        fw::ResetSeamsForTest();
        folder = QTemporaryDir();
        SetUp();
    }

    QTemporaryDir folder;
    std::unique_ptr<App> app;
    QStringList openedUrls;
};

} // namespace testsupport
