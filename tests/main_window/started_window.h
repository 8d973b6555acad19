#pragma once
// The started application with helpers to drive its main window as the user
// does: clicking a tab, typing into a field.
#include "main_window/window1.h"
#include "support/started_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace mainwindowtest {

class StartedWindow : public testsupport::StartedApp {
protected:
    static void clickTab(Window1& window, int page)
    {
        QTabBar* bar = window.TabPanel1()->tabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    // Replaces the field's text by typing.
    static void type(fw::EditField& field, const QString& text)
    {
        field.lineEdit()->selectAll();
        QTest::keyClicks(field.lineEdit(), text);
    }
};

} // namespace mainwindowtest
