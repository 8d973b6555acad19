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
    // The framework destroys a window's controls before their widgets, so a
    // field still holding the focus would report losing it to a control
    // already gone: the focus is let go before the window goes.
    void TearDown() override
    {
        letGoOfFocus();
        StartedApp::TearDown();
    }
    Window1& restart()
    {
        letGoOfFocus();
        return StartedApp::restart();
    }
    static void letGoOfFocus()
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }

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
