// Shared entry point of every test program: a home of its own, a QApplication
// on the offscreen platform, a fixed locale, the program's edition rule, and
// GoogleTest, with every seam reset after each test. Run with --helper=, the
// program is a helper process of its own tests instead (helper_process.h).
#include "core/command_line.h"
#include "framework/seams.h"
#include "support/dialogs.h"
#include "support/helper_process.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

void FailTestOnUnansweredDialog(const QString& text)
{
    ADD_FAILURE() << "A dialog had no scripted answer: " << text.toStdString();
}

namespace {

// What a test set in the seams never reaches the next test.
class SeamReset : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { fw::ResetSeamsForTest(); }
};

} // namespace

} // namespace testsupport

int main(int argc, char** argv)
{
    // What Qt and the program write into the home (the file dialog's history
    // in QtProject.conf, the data folder) goes into a temporary one, removed
    // at the end, however the program was started. A helper process or a
    // death test's child, which may die before it could remove a home of its
    // own, works in the home of the test program that started it.
    constexpr const char* kTestHome = "BRISKO_TEST_HOME";
    std::optional<QTemporaryDir> made;
    if (qEnvironmentVariableIsEmpty(kTestHome)) {
        made.emplace(QDir::tempPath() + "/brisko-test-home-XXXXXX");
        if (!made->isValid()) {
            std::fprintf(stderr, "No temporary home: %s\n", qPrintable(made->errorString()));
            return 1;
        }
        qputenv(kTestHome, QFile::encodeName(made->path()));
    }
    const QDir home(QFile::decodeName(qgetenv(kTestHome)));
    qputenv("HOME", QFile::encodeName(home.path()));
    const struct {
        const char* variable;
        const char* folder;
    } kUserFolders[] = {
        {"XDG_CONFIG_HOME", ".config"},
        {"XDG_DATA_HOME", ".local/share"},
        {"XDG_CACHE_HOME", ".cache"},
        {"XDG_STATE_HOME", ".local/state"},
    };
    for (const auto& user : kUserFolders)
        qputenv(user.variable, QFile::encodeName(home.filePath(user.folder)));
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Tests never reach the user's own credential store: no session bus
    // answers, unless the keyring or the accessibility bus wrapper started a
    // private one for them. Nor do they share a runtime folder (where a lock
    // may go) with the user or with a test program running beside them: Qt
    // would make /tmp/runtime-USER for each where none is set, and two
    // making it at once can fail. The wrappers made one of their own.
    if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PRIVATE_KEYRING")
        && qEnvironmentVariableIsEmpty("BRISKO_TEST_ACCESSIBILITY_BUS")) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brisko-tests-have-no-session-bus");
        const QString runtime = home.filePath("runtime");
        if (!QDir().mkpath(runtime)
            || !QFile::setPermissions(runtime,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
            std::fprintf(stderr, "No runtime folder in the temporary home\n");
            return 1;
        }
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    fw::SetEditionRule(EditionFor);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (const std::optional<int> helped = testsupport::RunHelper(QCoreApplication::arguments()))
        return *helped;
    fw::SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new testsupport::SeamReset);
    return RUN_ALL_TESTS();
}
