// The test seams and the pictures cache.
#include "framework/desktop.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "support/dialogs.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace fw;

TEST(Seams, DialogsNobodyCanAnswerReturnAtOnceAndAreReported)
{
    QStringList unanswered;
    SetUnansweredDialogReporter([&](const QString& text) { unanswered << text; });
    RecordShownMessages(true);
    QElapsedTimer clock;
    clock.start();
    // With no scripted answer, the question returns false at once and goes to the reporter instead
    // of waiting for a user.
    EXPECT_FALSE(AskYesNo("Download the new version?"));
    EXPECT_EQ(AskSavePath("Statistics.txt"), "");
    // A five-second bound: any dialog left waiting for a click would blow through it.
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(unanswered, (QStringList{"Download the new version?", "Statistics.txt"}));
    // Only the yes/no question is in the record; the save-path question is reported but never
    // recorded as shown.
    EXPECT_EQ(ShownMessages(), QStringList{"Download the new version?"});

    // Scripted answers are used once, without showing anything.
    SetNextYesNoAnswer(true);
    EXPECT_TRUE(AskYesNo("Again?"));
    SetNextSavePath("/tmp/out.txt");
    EXPECT_EQ(AskSavePath("x.txt"), "/tmp/out.txt");
    // Scripted answers are consumed without reaching the reporter, so the list still holds just
    // the first two texts.
    EXPECT_EQ(unanswered.size(), 2);
    // The reporter and the record are global and outlive this test, so both are put back before it
    // ends.
    SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
    RecordShownMessages(false);
}

TEST(Seams, MessagesAreRecordedOnlyWhileATestAsks)
{
    SetUnansweredDialogReporter([](const QString&) {});
    // Recording is off, so this message leaves no trace.
    ShowMessage("Not kept.");
    EXPECT_TRUE(ShownMessages().isEmpty());
    RecordShownMessages(true);
    ShowMessage("Kept.");
    SetNextYesNoAnswer(false);
    AskYesNo("Kept too?");
    // A scripted yes/no question is recorded like a plain message, in the order they were asked.
    EXPECT_EQ(ShownMessages(), (QStringList{"Kept.", "Kept too?"}));
    // Turned on again, the record starts empty; off, it is dropped.
    RecordShownMessages(true);
    EXPECT_TRUE(ShownMessages().isEmpty());
    ShowMessage("Dropped.");
    RecordShownMessages(false);
    EXPECT_TRUE(ShownMessages().isEmpty());
    ShowMessage("Not kept either.");
    EXPECT_TRUE(ShownMessages().isEmpty());
    SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
}

TEST(Seams, OneResetPutsEverySeamBackToTheProgramsOwn)
{
    SetApplicationFolder("/tmp/set-by-a-test");
    SetEditionLanguage("XX");
    SetRandomSource([] { return 0.25; });
    SetServerBase("update", "http://127.0.0.1:1");
    SetPeriod("request delay", 1);
    SetNextYesNoAnswer(true);
    SetNextSavePath("/tmp/out.txt");
    RecordShownMessages(true);
    ShowMessage("Kept.");
    ShowMessageBoxesOffscreen(true);
    // This resolver ignores the name and returns picture 169 for every name, so any lookup
    // succeeds until it is removed.
    SetPictureResolver([](const QString&) { return LoadPicture(169, false); });
    ASSERT_NE(PictureByName("Anything"), nullptr);

    ResetSeamsForTest();
    EXPECT_NE(ApplicationFolder(), "/tmp/set-by-a-test");
    EXPECT_NE(EditionLanguage(), "XX");
    // After the reset, ServerBase and Period return the default they are given, so the overrides
    // set above no longer apply.
    EXPECT_EQ(ServerBase("update", "http://program.example"), "http://program.example");
    EXPECT_EQ(Period("request delay", 500), 500);
    EXPECT_TRUE(ShownMessages().isEmpty());
    // No scripted answer or save path is left, and nothing is recorded.
    QStringList unanswered;
    SetUnansweredDialogReporter([&](const QString& text) { unanswered << text; });
    EXPECT_FALSE(AskYesNo("Still scripted?"));
    EXPECT_EQ(AskSavePath("x.txt"), "");
    EXPECT_EQ(unanswered, (QStringList{"Still scripted?", "x.txt"}));
    EXPECT_TRUE(ShownMessages().isEmpty());
    SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
    // No resolver is left: no name gives a picture.
    EXPECT_EQ(PictureByName("Anything"), nullptr);
}

TEST(Seams, ReturnAnswersAQuestionWithItsDefaultButton)
{
    // The question whose Yes loses something keeps it on Return.
    for (const bool yesIsDefault : {true, false}) {
        QString shown;
        // The zero-delay timer runs from the event loop that the modal box starts, so the active
        // modal widget is the box itself.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A failed assertion here only leaves the lambda; the checks on shown below still
            // catch it.
            ASSERT_NE(box, nullptr);
            shown = box->text();
            // Return presses the default button: with yesIsDefault true that is Yes, so AskYesNo
            // returns true, and otherwise No.
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(desktop::AskYesNo("Replace the file?", yesIsDefault), yesIsDefault);
        EXPECT_EQ(shown, "Replace the file?");
    }
    // Scripted, the question is answered like any other.
    RecordShownMessages(true);
    SetNextYesNoAnswer(true);
    EXPECT_TRUE(AskYesNoDefaultNo("Replace the unread file?"));
    EXPECT_EQ(ShownMessages(), QStringList{"Replace the unread file?"});
    RecordShownMessages(false);
}

TEST(Pictures, TheWhiteTransparentFlagIsPartOfTheCacheKey)
{
    // Find a picture with pure-white pixels, loaded plain first.
    for (int number = 169; number <= 241; ++number) {
        // Numbers with no picture give null and are skipped.
        const Picture* plain = LoadPicture(number, false);
        if (!plain)
            continue;
        const QImage image = plain->pixmap().toImage();
        QPoint white(-1, -1);
        for (int y = 0; y < image.height() && white.x() < 0; ++y)
            for (int x = 0; x < image.width() && white.x() < 0; ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && qAlpha(image.pixel(x, y)) == 255)
                    white = QPoint(x, y);
        if (white.x() < 0)
            continue;
        const Picture* masked = LoadPicture(number, true);
        ASSERT_NE(masked, nullptr);
        // The transparent-white flag is part of the cache key, so the two loads are separate
        // objects.
        EXPECT_NE(masked, plain) << number;
        EXPECT_EQ(qAlpha(masked->pixmap().toImage().pixel(white)), 0) << number;
        EXPECT_EQ(qAlpha(plain->pixmap().toImage().pixel(white)), 255) << number;
        // Each is kept: the same object on every request.
        EXPECT_EQ(LoadPicture(number, true), masked);
        EXPECT_EQ(LoadPicture(number, false), plain);
        // One such picture is enough; the loop stops at the first match.
        return;
    }
    // Reached only if no picture from 169 to 241 has an opaque pure-white pixel.
    FAIL() << "no picture with white pixels among the resources";
}
