// Every test program runs in a home of its own (support/test_main.cpp): what
// Qt or the program writes there never reaches the user's home.
#include "support/qt_print.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

namespace {

TEST(TestHome, WhatQtKeepsForTheUserLandsInATemporaryHome)
{
    const QString home = QDir::homePath();
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    EXPECT_NE(QDir(home).canonicalPath(), QDir(QString::fromLocal8Bit(account->pw_dir)).canonicalPath());
    EXPECT_TRUE(home.startsWith(QDir::tempPath() + "/")) << home.toStdString();
    for (QStandardPaths::StandardLocation location :
         {QStandardPaths::GenericConfigLocation, QStandardPaths::GenericDataLocation,
          QStandardPaths::GenericCacheLocation})
        EXPECT_TRUE(QStandardPaths::writableLocation(location).startsWith(home + "/")) << location;

    // The file dialog keeps its history in QtProject.conf when it closes.
    const QString history = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf";
    {
        QFileDialog dialog(nullptr, QString(), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
    }
    EXPECT_TRUE(QFileInfo::exists(history)) << history.toStdString();
}

} // namespace
