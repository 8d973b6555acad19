#pragma once
// The started application with helpers to drive its main window as the user
// does: clicking a tab, typing into a field; and a results file with a
// bracket played up to the final.
#include "framework/textfile.h"
#include "logic/database_rows.h"
#include "main_window/window1.h"
#include "support/started_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <map>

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
    // A results file of the edition whose group orders name each group's
    // first two teams, whose quarter-finals and semi-finals are played (the
    // team named first wins each) and whose final holds the given score.
    void writeBracket(const QString& language, const QString& homeGoals, const QString& awayGoals)
    {
        QString path;
        const QStringList lines = builtInDatabase(language, &path);
        std::map<int, QString> rows;
        for (int g = 1; g <= 4; ++g)
            for (int p = 0; p < 2; ++p)
                rows[db::GroupOrderRow(g, p)] = lines.value(db::GroupTeamRows(g)[p] - 1);
        for (int m = 0; m < 4; ++m) {
            rows[db::QuarterFinalGoalsRow(m, 0)] = "2";
            rows[db::QuarterFinalGoalsRow(m, 1)] = "1";
        }
        for (int s = 0; s < 2; ++s) {
            rows[db::SemiFinalGoalsRow(s, 0)] = "1";
            rows[db::SemiFinalGoalsRow(s, 1)] = "0";
        }
        rows[db::FinalGoalsRow(0)] = homeGoals;
        rows[db::FinalGoalsRow(1)] = awayGoals;
        writeDatabase(rows, language);
    }
};

} // namespace mainwindowtest
