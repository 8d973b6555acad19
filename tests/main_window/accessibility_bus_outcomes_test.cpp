// Outcomes a screen reader on the accessibility bus (AT-SPI) hears of the
// real main window, which the focus does not reach: the final rank when a
// score decides, changes or undoes it (never when it is only worked out
// again), each place's team named with its place, an online update that
// succeeded, and the statistics rows read column by column, an empty cell
// and the group letter included. Runs inside with_accessibility_bus.sh;
// elsewhere it is skipped.
#include "accessibility_bus.h"
#include "logic/database_rows.h"
#include "online/finestra_aggiorna_db.h"
#include "online/online_fetch.h"
#include "support/http_test_server.h"

#include <QPointer>

namespace {

using mainwindowtest::AccessibilityBus;
using mainwindowtest::BusObject;

// Each test in both editions: what is heard is in the edition's words.
class AccessibilityBusOutcomes : public AccessibilityBus, public testing::WithParamInterface<const char*> {
protected:
    static bool english() { return QString(GetParam()) == "EN"; }

    // The final rank as the edition tells it: each place with its team, the
    // place said as a place (the box shows "1°").
    QString rank(const QString& first, const QString& second) const
    {
        return (english() ? "Final rank: 1st " : "Classifica finale: primo ") + first
               + (english() ? ", 2nd " : ", secondo ") + second;
    }
    QString cleared() const { return english() ? "Final rank cleared" : "Classifica finale annullata"; }

    // The names the bus gives the final rank's texts: its caption, each
    // place's own label and each place's team.
    QStringList rankNames(Window1& window)
    {
        QStringList names;
        for (fw::StaticText* label : {window.StaticText3(), window.StaticText5(), window.ClassificaSquadra(0),
                                      window.StaticText6(), window.ClassificaSquadra(1)})
            names << name(objectOf(label->widget()));
        return names;
    }
};

// The final's score typed through the real window: the reader hears the
// champion and the runner-up each time they change, in the words of the
// rank's box, and that the rank is cleared when the score goes; a
// semi-final that sends another team to the final changes them too. The
// start-up and the first visit of the bracket, which work out the rank the
// file holds, tell nothing, nor does a refresh that works out the same rank
// again. Each place's team is named with its place, which has no name of
// its own, so that reading the screen never gives a team without its place.
TEST_P(AccessibilityBusOutcomes, TheFinalRankIsHeardWhenAScoreDecidesChangesOrUndoesIt)
{
    writeBracket(GetParam(), "2", "1");
    Window1* listening = startListening(GetParam());
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    clickTab(window, 1);
    const QString home = window.FinaleSquadra(0)->text();
    const QString away = window.FinaleSquadra(1)->text();
    ASSERT_FALSE(home.isEmpty());
    ASSERT_FALSE(away.isEmpty());
    ASSERT_EQ(window.ClassificaSquadra(0)->text(), home);
    const QString one = english() ? "1st" : "primo", two = english() ? "2nd" : "secondo";
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return rankNames(window)
               == QStringList(
                   {english() ? "FINAL RANK" : "CLASSIFICA FINALE", "", one + ": " + home, "", two + ": " + away});
    })) << rankNames(window).join(" | ").toStdString();
    EXPECT_EQ(window.announcement(), nullptr) << "the start-up and the first visit tell nothing";

    // A refresh passes the winners on again, as after an update that left
    // the knockout scores as they were: the same rank, nothing told (the
    // next change is the only notification).
    app->AlberoTabelloneDaAggiornare = true;
    trace.clear();
    size_t from = listener.changes().size();
    window.RefreshShownPage();
    EXPECT_FALSE(callsOf("RisultatoFinale_TextChange").empty());

    // Typed, deleted: the score of a field of the final or a semi-final.
    const auto enter = [&](fw::EditField& field, const QString& goals) {
        field.widget()->setFocus(Qt::TabFocusReason);
        field.lineEdit()->selectAll();
        if (goals.isEmpty())
            QTest::keyClick(field.lineEdit(), Qt::Key_Delete);
        else
            QTest::keyClicks(field.lineEdit(), goals);
    };
    const struct {
        fw::EditField* field;
        const char* goals;
        QString told; // empty: the rank with the finalists then
    } steps[] = {
        {window.RisultatoFinale(0), "0", rank(away, home)},
        {window.RisultatoFinale(0), "", cleared()},
        {window.RisultatoFinale(0), "3", rank(home, away)},
        // The second semi-final won by its other team: another finalist.
        {window.RisultatoSemiFinali(3), "2", ""},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.goals);
        enter(*step.field, step.goals);
        // On a display the keys arrive through the window system.
        const QStringList heard = waitForNotifications(from, 1);
        const QString told = step.told.isEmpty() ? rank(home, window.FinaleSquadra(1)->text()) : step.told;
        EXPECT_EQ(heard, QStringList{told});
        from = listener.changes().size();
    }
    EXPECT_NE(window.FinaleSquadra(1)->text(), away);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return rankNames(window).mid(1)
               == QStringList({"", one + ": " + home, "", two + ": " + window.FinaleSquadra(1)->text()});
    })) << rankNames(window).join(" | ").toStdString();

    // Cleared, each place is named alone, as the box shows it.
    enter(*window.RisultatoFinale(1), "");
    EXPECT_EQ(waitForNotifications(from, 1), QStringList{cleared()});
    EXPECT_TRUE(testsupport::waitUntil([&] { return rankNames(window).mid(1) == QStringList({"", one, "", two}); }));
}

// A successful update closes its dialog: the main window tells that the
// results are new once the focus has come back to it (a reader would
// otherwise say the focus over it), and the notification still answers once
// the dialog is gone. On the bracket page, where the update changes the
// final rank, the rank is told with it, in the same notification.
TEST_P(AccessibilityBusOutcomes, ASuccessfulUpdateIsHeardOnceTheFocusIsBack)
{
    writeBracket(GetParam(), "", "");
    testsupport::HttpTestServer server;
    fw::SetServerBase("update", server.base());
    fw::SetPeriod(online::kRequestDelayName, 1);
    Window1* listening = startListening(GetParam());
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    const QString updated = english() ? "Results updated" : "Risultati aggiornati";

    for (const bool onBracket : {false, true}) {
        SCOPED_TRACE(onBracket ? "bracket" : "groups");
        clickTab(window, onBracket ? 1 : 0);
        // The final played as the page has it, another score each time.
        QStringList lines;
        for (int i = 1; i <= db::kFileRows; ++i)
            lines << app->Riga[i];
        lines[db::FinalGoalsRow(0) - 1] = onBracket ? "1" : "4";
        lines[db::FinalGoalsRow(1) - 1] = onBracket ? "3" : "0";
        server.setAnswer({.body = testsupport::JoinLines(lines, "\r\n")});

        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> dialog = fw::Windows::find<FinestraAggiornaDB>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return dialog->frameWidget()->isActiveWindow(); }));
        const size_t from = listener.changes().size();
        const size_t focusFrom = listener.focusCount();
        dialog->BottoneOK()->push();
        ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog; }));
        // The window manager gives the focus back to the main window (this
        // display has none).
        window.frameWidget()->activateWindow();
        const QString told =
            onBracket ? updated + ". " + rank(window.FinaleSquadra(1)->text(), window.FinaleSquadra(0)->text())
                      : updated;
        EXPECT_EQ(waitForNotifications(from, 1), QStringList{told});
        const std::vector<Shown> shown = notificationsShown(from);
        ASSERT_EQ(shown.size(), 1u);
        // The focus came back to the main window before.
        ASSERT_TRUE(window.frameWidget()->isActiveWindow());
        size_t back = listener.focusCount();
        for (size_t i = focusFrom; i < listener.focusCount(); ++i)
            if (listener.focusedAt(i).path == objectOf(QApplication::focusWidget()).path)
                back = i;
        ASSERT_LT(back, listener.focusCount()) << "no focus event for the main window's control";
        EXPECT_LT(listener.focusOrderAt(back), shown[0].order);
        // It outlives the dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(name(shown[0].object), told);
        EXPECT_EQ(role(shown[0].object), "notification");
    }
}

// Under "All Matches" no team has points: the reader reads each row's empty
// points cell as blank, in the word Orca says for a blank cell it reads
// alone, so that every row keeps its columns; the team's cell names the
// group its letter is drawn beside, as the row heading does.
TEST_P(AccessibilityBusOutcomes, AStatisticsRowIsReadColumnByColumnWithItsGroup)
{
    Window1* listening = startListening(GetParam());
    ASSERT_NE(listening, nullptr);
    Window1& window = *listening;
    clickTab(window, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    window.MenuTipoStat()->setListIndex(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return window.StatisticsPending() == 0; }));
    const BusObject figures = objectOf(window.TabellaStatistiche()->widget());
    ASSERT_EQ(columns(figures), 8);
    const QString blank = english() ? "blank" : "vuota";
    for (int row : {0, 5, 10, 15}) {
        SCOPED_TRACE(row);
        const QString team = window.TestoSquadraStat(row)->text();
        ASSERT_FALSE(team.isEmpty());
        ASSERT_EQ(window.TestoPuntiStat(row)->text(), "");
        const QString group = QString(english() ? "group " : "gruppo ") + QChar('A' + row / 4);
        QStringList read;
        for (int column = 0; column < 8; ++column)
            read << name(cellAt(figures, row, column));
        EXPECT_EQ(read, (QStringList{team + ", " + group, blank, window.TestoGiocateStat(row)->text(),
                                     window.TestoVittorieStat(row)->text(), window.TestoPareggiStat(row)->text(),
                                     window.TestoSconfitteStat(row)->text(), window.TestoRetiFatteStat(row)->text(),
                                     window.TestoRetiSubiteStat(row)->text()}));
        EXPECT_EQ(rowHeading(figures, row), team + ", " + group);
        EXPECT_FALSE(read.mid(2).contains(blank)) << "every team has played";
    }
    EXPECT_EQ(columnHeading(figures, 1), english() ? "points" : "punti");
}

INSTANTIATE_TEST_SUITE_P(Editions, AccessibilityBusOutcomes, testing::Values("EN", "IT"));

} // namespace
