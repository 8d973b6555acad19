// The groups page against the results rows: which rows each group reads and
// writes, score normalisation, the stored group order, and the data a load
// and a write-back leave marked.
#include "core/app.h"
#include "framework/seams.h"
#include "groups_bracket/group_score_fields.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "support/started_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace {

using testsupport::StartedApp;

// Group A's four teams as the popups list them after the placeholder.
constexpr const char* kSwitzerland = "Switzerland";      // home team of match 0, row 6
constexpr const char* kCzechRepublic = "Czech Republic"; // away team of match 0, row 7
constexpr const char* kPortugal = "Portugal";            // home team of match 1, row 11
constexpr const char* kTurkey = "Turkey";                // away team of match 1, row 12

// The rows that differ, by row number, with their new texts.
std::map<int, QString> ChangedRows(const std::vector<QString>& before, const std::vector<QString>& after)
{
    std::map<int, QString> changed;
    for (std::size_t i = 0; i < after.size(); ++i)
        if (i >= before.size() || before[i] != after[i])
            changed[int(i)] = after[i];
    return changed;
}

std::array<int, 4> SelectedRows(const Window1& window)
{
    std::array<int, 4> rows{};
    for (int p = 0; p < 4; ++p)
        rows[p] = window.MenuClassifica(p)->listIndex();
    return rows;
}

class GroupRows : public StartedApp {};

// Every group reads and writes exactly its own rows.
TEST_F(GroupRows, EachGroupMovesItsOwnRows)
{
    struct Group {
        int n;
        std::array<int, 6> infoRows; // match k: info, home, away, home goals, away goals from here on
        int firstPlaceRow;
    };
    const Group groups[] = {
        {1, {5, 10, 15, 20, 25, 30}, 130},
        {2, {36, 41, 46, 51, 56, 61}, 135},
        {3, {67, 72, 77, 82, 87, 92}, 140},
        {4, {98, 103, 108, 113, 118, 123}, 145},
    };
    Window1& window = start();
    for (const Group& g : groups) {
        SCOPED_TRACE(g.n);
        app->GruppoAttivo = g.n; // a pick writes the shown group
        // Marker texts, so each control shows which row it came from.
        for (int k = 0; k < 6; ++k) {
            const int row = g.infoRows[k];
            for (int r = row; r <= row + 2; ++r)
                app->Riga[r] = "r" + fw::Str(r);
            app->Riga[row + 3] = fw::Str(row + 3);
            app->Riga[row + 4] = fw::Str(row + 4);
        }
        // Stored order: away of match 1, away of match 0, home of match 0, home of match 1.
        const int first = g.infoRows[0], second = g.infoRows[1];
        const QString order[4] = {"r" + fw::Str(second + 2), "r" + fw::Str(first + 2), "r" + fw::Str(first + 1),
                                  "r" + fw::Str(second + 1)};
        for (int p = 0; p < 4; ++p)
            app->Riga[g.firstPlaceRow + p] = order[p];

        app->LeggiDatiGruppo(g.n);
        for (int k = 0; k < 6; ++k) {
            const int row = g.infoRows[k];
            EXPECT_EQ(window.Testo(3 * k)->text(), "r" + fw::Str(row)) << k;
            EXPECT_EQ(window.Testo(3 * k + 1)->text(), "r" + fw::Str(row + 1)) << k;
            EXPECT_EQ(window.Testo(3 * k + 2)->text(), "r" + fw::Str(row + 2)) << k;
            EXPECT_EQ(window.Risultato(2 * k)->text(), fw::Str(row + 3)) << k;
            EXPECT_EQ(window.Risultato(2 * k + 1)->text(), fw::Str(row + 4)) << k;
        }
        EXPECT_EQ(SelectedRows(window), (std::array<int, 4>{4, 2, 1, 3}));
        for (int p = 0; p < 4; ++p) {
            ASSERT_EQ(window.MenuClassifica(p)->listCount(), 5);
            EXPECT_EQ(window.MenuClassifica(p)->list(0), app->DaStabilireTxt);
            EXPECT_EQ(window.MenuClassifica(p)->list(1), "r" + fw::Str(first + 1));
            EXPECT_EQ(window.MenuClassifica(p)->list(4), "r" + fw::Str(second + 2));
        }

        // Write-back: the twelve goal rows and the four place rows, nothing else.
        const std::vector<QString> before = app->Riga;
        for (int i = 0; i < 12; ++i)
            window.Risultato(i)->setText(fw::Str(i + 1));
        const std::array<int, 4> picked = {0, 1, 2, 4};
        for (int p = 0; p < 4; ++p)
            window.MenuClassifica(p)->setListIndex(picked[p]);
        std::map<int, QString> want;
        for (int k = 0; k < 6; ++k) {
            want[g.infoRows[k] + 3] = fw::Str(2 * k + 1);
            want[g.infoRows[k] + 4] = fw::Str(2 * k + 2);
        }
        for (int p = 0; p < 4; ++p)
            want[g.firstPlaceRow + p] = window.MenuClassifica(p)->list(picked[p]);
        // Unchanged texts leave some of these rows as they were.
        for (auto it = want.begin(); it != want.end();)
            it = it->second == before[it->first] ? want.erase(it) : std::next(it);
        app->AggiornaDatiGruppo(g.n);
        EXPECT_EQ(ChangedRows(before, app->Riga), want);
    }
}

TEST_F(GroupRows, OddScoresAreStoredNormalisedAndReloadNormalised)
{
    struct Score {
        int row;
        const char* stored;  // in the file
        const char* written; // after a write-back
    };
    const Score scores[] = {
        {8, "x", "0"}, {9, " ", "0"},  {13, "1.", "1"}, {14, "07", "7"},    {18, "-2", "2"},
        {19, "", ""},  {23, "3", "3"}, {24, "2x", "2"}, {28, "1.5", "1.5"},
    };
    std::map<int, QString> rows;
    for (const Score& s : scores)
        rows[s.row] = s.stored;
    writeDatabase(rows);
    Window1& window = start();

    // Loaded unchanged, marking nothing.
    for (const Score& s : scores)
        EXPECT_EQ(window.Risultato(2 * ((s.row - 8) / 5) + (s.row - 8) % 5)->text(), s.stored) << s.row;
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_FALSE(app->DatiGruppoModificati);
    EXPECT_FALSE(app->DisabilitaSensibilitaMenuQualifiche);

    // A write-back normalises the rows and leaves the page as it was.
    app->AggiornaDatiGruppo(1);
    for (const Score& s : scores) {
        EXPECT_EQ(app->Riga[s.row], s.written) << s.row;
    }
    EXPECT_EQ(window.Risultato(4)->text(), "-2");
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_FALSE(app->DatiGruppoModificati);

    // The next load shows the normalised texts.
    app->LeggiDatiGruppo(1);
    EXPECT_EQ(window.Risultato(4)->text(), "2");
    EXPECT_EQ(window.Risultato(0)->text(), "0");
}

// Each place is looked up in its own popup; a name none of its rows shows
// leaves that place on the placeholder and every other place as stored.
TEST_F(GroupRows, StoredGroupOrderSelectsEachPlaceInItsOwnPopup)
{
    const QString placeholder = "(not fixed)";
    struct Case {
        const char* what;
        std::array<QString, 4> stored;
        std::array<int, 4> selected;
        std::array<QString, 4> writtenBack;
    };
    const Case cases[] = {
        {"all names known",
         {kCzechRepublic, placeholder, kPortugal, kSwitzerland},
         {2, 0, 3, 1},
         {kCzechRepublic, placeholder, kPortugal, kSwitzerland}},
        {"an unknown name in the middle",
         {kTurkey, "Germany", kPortugal, kSwitzerland},
         {4, 0, 3, 1},
         {kTurkey, placeholder, kPortugal, kSwitzerland}},
        {"an unknown fourth name",
         {kSwitzerland, kPortugal, kTurkey, "Atlantis"},
         {1, 3, 4, 0},
         {kSwitzerland, kPortugal, kTurkey, placeholder}},
        {"duplicates",
         {kPortugal, kPortugal, kTurkey, kTurkey},
         {3, 3, 4, 4},
         {kPortugal, kPortugal, kTurkey, kTurkey}},
        {"empty rows", {"", "", "", ""}, {0, 0, 0, 0}, {placeholder, placeholder, placeholder, placeholder}},
        {"another letter case",
         {"turkey", "SWITZERLAND", "(Not Fixed)", placeholder},
         {4, 1, 0, 0},
         {kTurkey, kSwitzerland, placeholder, placeholder}},
        {"another letter case and an unknown name",
         {"turkey", "Germany", placeholder, placeholder},
         {4, 0, 0, 0},
         {kTurkey, placeholder, placeholder, placeholder}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, QString> rows;
        for (int p = 0; p < 4; ++p)
            rows[130 + p] = c.stored[p];
        writeDatabase(rows);
        Window1& window = start();
        EXPECT_EQ(SelectedRows(window), c.selected);
        EXPECT_FALSE(app->DisabilitaSensibilitaMenuQualifiche);
        // From the start the rows hold what the popups show, and a row the
        // program changed is a change to save, unless only its capitals
        // changed.
        bool mended = false;
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(app->Riga[130 + p], c.writtenBack[p]) << p;
            mended = mended || !fw::TextEqual(c.stored[p], c.writtenBack[p]);
        }
        EXPECT_EQ(app->DatiModificati, mended);

        app->AggiornaDatiGruppo(1);
        for (int p = 0; p < 4; ++p)
            EXPECT_EQ(app->Riga[130 + p], c.writtenBack[p]) << p;
        // What the program wrote loads exactly as before.
        app->LeggiDatiGruppo(1);
        EXPECT_EQ(SelectedRows(window), c.selected);

        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
}

TEST_F(GroupRows, PickingAPlaceWritesTheGroupAndMarksTheBracketStale)
{
    Window1& window = start();
    app->TabelloneDaAggiornare = app->AlberoTabelloneDaAggiornare = app->StatisticheDaAggiornare = false;

    // The program's own refill marks nothing.
    app->LeggiDatiGruppo(1);
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_FALSE(app->TabelloneDaAggiornare);
    EXPECT_FALSE(app->AlberoTabelloneDaAggiornare);
    EXPECT_FALSE(app->StatisticheDaAggiornare);

    // The user's pick, with the keyboard on the closed popup.
    groupscores::SetByProgram(*window.Risultato(0), "-3");
    trace.clear();
    QTest::keyClick(window.MenuClassifica(1)->comboBox(), Qt::Key_Down);
    EXPECT_EQ(window.MenuClassifica(1)->listIndex(), 1);
    EXPECT_EQ(callsOf("_Change"), (std::vector<testsupport::HandlerCall>{{"MenuClassifica_Change", 1}}));
    EXPECT_EQ(app->Riga[131], kSwitzerland);
    EXPECT_EQ(app->Riga[8], "3"); // the whole shown group, scores too
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_TRUE(app->TabelloneDaAggiornare);
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
    EXPECT_FALSE(app->DatiGruppoModificati);

    // The same team in two places is accepted.
    window.MenuClassifica(0)->setListIndex(1);
    EXPECT_EQ(app->Riga[130], kSwitzerland);
    EXPECT_EQ(app->Riga[131], kSwitzerland);
}

// The switch, step by step: the old group is written back before the
// switch, the new one loaded after it, then the settings row, the
// unsaved-changes mark and the converted kick-off times.
TEST_F(GroupRows, GroupSwitchRunsItsStepsInOrder)
{
    Window1& window = start();
    ASSERT_EQ(app->GruppoAttivo, 1);
    app->ProxyServer = "proxy:3128";
    window.Risultato(0)->setText("2");
    window.Risultato(1)->setText("-1");
    window.MenuClassifica(0)->setListIndex(3);
    app->DatiModificati = app->DatiGruppoModificati = false;
    trace.clear();
    const QString settingsBefore = app->Riga[3];

    // What the load sees, at each of its popup assignments.
    struct Seen {
        bool guard;
        int group;
        QString settingsRow;
        bool dataMarked;
        QString firstInfoLabel;
    };
    std::vector<Seen> seen;
    testsupport::ObserveWindow1Handlers([&](const QString& handler, int index) {
        trace.push_back({handler, index});
        if (handler == "MenuClassifica_Change")
            seen.push_back({app->DisabilitaSensibilitaMenuQualifiche, app->GruppoAttivo, app->Riga[3],
                            app->DatiModificati, window.Testo(0)->text()});
    });
    QTest::mousePress(window.TastoGruppo(2)->widget(), Qt::LeftButton);

    // Group C's stored order is all placeholders: each popup stops at row 0.
    const std::vector<testsupport::HandlerCall> want = {
        {"TastoGruppo_MouseDown", 2}, {"MenuClassifica_Change", 0}, {"MenuClassifica_Change", 1},
        {"MenuClassifica_Change", 2}, {"MenuClassifica_Change", 3},
    };
    EXPECT_EQ(trace, want);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.guard);
        EXPECT_EQ(s.group, 3);
        EXPECT_EQ(s.settingsRow, settingsBefore);
        EXPECT_FALSE(s.dataMarked);
        EXPECT_EQ(s.firstInfoLabel, app->Riga[67]); // loaded, not yet converted
    }

    // Group A's page went into its rows before the switch.
    EXPECT_EQ(app->Riga[8], "2");
    EXPECT_EQ(app->Riga[9], "1");
    EXPECT_EQ(app->Riga[130], kPortugal);
    // Group C is shown, converted, with the settings row rebuilt whole.
    EXPECT_EQ(window.Testo(1)->text(), "Romania");
    EXPECT_EQ(window.Testo(0)->text(), "09/06/2008 - 18:00 - Zurich");
    EXPECT_EQ(app->Riga[3], "3<->0<->proxy:3128<-><->");
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_FALSE(app->DatiGruppoModificati);
    EXPECT_FALSE(app->DisabilitaSensibilitaMenuQualifiche);

    // The buttons show the new group.
    const QPoint middle(24, 24);
    EXPECT_EQ(window.TastoGruppo(2)->widget()->grab().toImage().pixelColor(middle),
              NamedPicture("CP")->pixmap().toImage().pixelColor(middle));
    EXPECT_EQ(window.TastoGruppo(0)->widget()->grab().toImage().pixelColor(middle),
              NamedPicture("AN")->pixmap().toImage().pixelColor(middle));
}

TEST_F(GroupRows, PressingTheShownGroupReloadsItNormalised)
{
    Window1& window = start();
    window.Risultato(5)->setText("-2");
    QTest::mousePress(window.TastoGruppo(0)->widget(), Qt::LeftButton);
    EXPECT_EQ(app->GruppoAttivo, 1);
    EXPECT_EQ(window.Risultato(5)->text(), "2");
    EXPECT_EQ(app->Riga[19], "2");
    EXPECT_TRUE(app->DatiModificati);
}

// Every key but Tab marks the data changed; no key is swallowed.
TEST_F(GroupRows, KeysInAScoreFieldMarkTheData)
{
    struct Case {
        const char* what;
        Qt::Key key;
        bool marks;
        const char* text; // the field afterwards, from "1"
    };
    const Case cases[] = {
        {"Tab", Qt::Key_Tab, false, "1"},
        {"a digit", Qt::Key_5, true, "15"},
        {"a letter", Qt::Key_X, true, "1x"},
        {"Return", Qt::Key_Return, true, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window1& window = start();
        groupscores::SetByProgram(*window.Risultato(3), "1");
        QTest::keyClick(window.Risultato(3)->lineEdit(), c.key);
        EXPECT_EQ(window.Risultato(3)->text(), c.text);
        EXPECT_EQ(callsOf("_KeyDown"), (std::vector<testsupport::HandlerCall>{{"Risultato_KeyDown", 3}}));
        EXPECT_EQ(app->DatiModificati, c.marks);
        EXPECT_EQ(app->DatiGruppoModificati, c.marks);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }

    // A key that types nothing reaches the handler as a control character
    // (an arrow as 28 to 31): it marks the data like any other key.
    Window1& window = start();
    app->StatisticheDaAggiornare = false;
    EXPECT_FALSE(window.Risultato_KeyDown(0, fw::Chr(28)));
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_TRUE(app->DatiGruppoModificati);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
}

// Edits made without a key mark the data too, or quitting would lose them.
TEST_F(GroupRows, EditsWithoutAKeyMarkTheData)
{
    struct Case {
        const char* what;
        std::function<void(QLineEdit*)> edit;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        {"paste", [](QLineEdit* e) { e->selectAll(); fw::SetClipboardText("4"); e->paste(); }, "4"},
        {"cut", [](QLineEdit* e) { e->selectAll(); e->cut(); }, ""},
        {"delete", [](QLineEdit* e) { e->setCursorPosition(0); e->del(); }, ""},
        {"undo", [](QLineEdit* e) { e->selectAll(); e->insert("9"); e->undo(); }, "7"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window1& window = start();
        groupscores::SetByProgram(*window.Risultato(2), "7"); // as a load writes it
        app->StatisticheDaAggiornare = false;
        ASSERT_FALSE(app->DatiModificati || app->DatiGruppoModificati);
        c.edit(window.Risultato(2)->lineEdit());
        EXPECT_EQ(window.Risultato(2)->text(), c.text);
        EXPECT_TRUE(app->DatiModificati);
        EXPECT_TRUE(app->DatiGruppoModificati);
        EXPECT_TRUE(app->StatisticheDaAggiornare);
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
}

// Picked orders and typed scores of two groups, saved, and the next run.
TEST_F(GroupRows, SavedGroupsLoadTheSameAfterARestart)
{
    Window1& window = start();
    QTest::keyClicks(window.Risultato(0)->lineEdit(), "2");
    QTest::keyClicks(window.Risultato(1)->lineEdit(), "-1");
    window.MenuClassifica(0)->setListIndex(3);
    window.MenuClassifica(1)->setListIndex(4);
    QTest::mousePress(window.TastoGruppo(3)->widget(), Qt::LeftButton);
    QTest::keyClicks(window.Risultato(11)->lineEdit(), "x");
    window.MenuClassifica(3)->setListIndex(2);
    app->chooseMenuItem("SaveDatabase");
    ASSERT_FALSE(app->DatiModificati); // saved

    Window1& next = restart();
    EXPECT_EQ(app->GruppoAttivo, 4);
    EXPECT_EQ(next.Risultato(11)->text(), "0");
    EXPECT_EQ(SelectedRows(next), (std::array<int, 4>{0, 0, 0, 2}));
    EXPECT_EQ(app->Riga[145 + 3], "Russia");
    QTest::mousePress(next.TastoGruppo(0)->widget(), Qt::LeftButton);
    EXPECT_EQ(next.Risultato(0)->text(), "2");
    EXPECT_EQ(next.Risultato(1)->text(), "1");
    EXPECT_EQ(SelectedRows(next), (std::array<int, 4>{3, 4, 0, 0}));
    EXPECT_EQ(app->Riga[130], kPortugal);
    EXPECT_EQ(app->Riga[131], kTurkey);
}

} // namespace
