// Shared entry point of every test program: a QApplication on the offscreen
// platform, a fixed locale, and GoogleTest.
#include "framework/seams.h"
#include "support/dialogs.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

namespace testsupport {

void FailTestOnUnansweredDialog(const QString& text)
{
    ADD_FAILURE() << "A dialog had no scripted answer: " << text.toStdString();
}

} // namespace testsupport

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    // Tests never reach the user's own credential store: no session bus
    // answers, unless the keyring or the accessibility bus wrapper started a
    // private one for them.
    if (qEnvironmentVariableIsEmpty("BRISKO_TEST_PRIVATE_KEYRING")
        && qEnvironmentVariableIsEmpty("BRISKO_TEST_ACCESSIBILITY_BUS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/brisko-tests-have-no-session-bus");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    fw::SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
