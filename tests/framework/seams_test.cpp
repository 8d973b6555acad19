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
    ShownMessages().clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(AskYesNo("Download the new version?"));
    EXPECT_EQ(AskSavePath("Statistics.txt"), "");
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_EQ(unanswered, (QStringList{"Download the new version?", "Statistics.txt"}));
    EXPECT_EQ(ShownMessages(), QStringList{"Download the new version?"});

    // Scripted answers are used once, without showing anything.
    SetNextYesNoAnswer(true);
    EXPECT_TRUE(AskYesNo("Again?"));
    SetNextSavePath("/tmp/out.txt");
    EXPECT_EQ(AskSavePath("x.txt"), "/tmp/out.txt");
    EXPECT_EQ(unanswered.size(), 2);
    SetUnansweredDialogReporter(testsupport::FailTestOnUnansweredDialog);
    ShownMessages().clear();
}

TEST(Seams, ReturnAnswersAQuestionWithItsDefaultButton)
{
    // The question whose Yes loses something keeps it on Return.
    for (const bool yesIsDefault : {true, false}) {
        QString shown;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        EXPECT_EQ(desktop::AskYesNo("Replace the file?", yesIsDefault), yesIsDefault);
        EXPECT_EQ(shown, "Replace the file?");
    }
    // Scripted, the question is answered like any other.
    ShownMessages().clear();
    SetNextYesNoAnswer(true);
    EXPECT_TRUE(AskYesNoDefaultNo("Replace the unread file?"));
    EXPECT_EQ(ShownMessages(), QStringList{"Replace the unread file?"});
    ShownMessages().clear();
}

TEST(Pictures, TheWhiteTransparentFlagIsPartOfTheCacheKey)
{
    // Find a picture with pure-white pixels, loaded plain first.
    for (int number = 169; number <= 241; ++number) {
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
        EXPECT_NE(masked, plain) << number;
        EXPECT_EQ(qAlpha(masked->pixmap().toImage().pixel(white)), 0) << number;
        EXPECT_EQ(qAlpha(plain->pixmap().toImage().pixel(white)), 255) << number;
        // Each is kept: the same object on every request.
        EXPECT_EQ(LoadPicture(number, true), masked);
        EXPECT_EQ(LoadPicture(number, false), plain);
        return;
    }
    FAIL() << "no picture with white pixels among the resources";
}
