// The knockout bracket through the real main window: seeding from the group
// orders, the knockout score rows, the chain of score handlers that passes
// winners on, and a whole tournament saved and read back at the next start.
#include "core/app.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "support/started_app.h"
#include "support/wait.h"

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <array>
#include <functional>
#include <map>
#include <vector>

namespace {

using testsupport::HandlerCall;

// Drives the knockout bracket of the real main window through GoogleTest cases built on a started
// app. Each case usually writes database rows with writeDatabase before start() or restart() gives
// the window, then sets score fields quietly, by re-set or by typed keys. It checks the labels,
// colours and sizes the score handlers write, the data marks on app, and the handler order
// recorded in trace and read back through callsOf. The colour and text constants are the values
// the handlers are expected to write.
const QColor kBlack(0, 0, 0);
const QColor kDrawRed(200, 0, 0);
const QColor kWinnerRed(220, 0, 0);
const QColor kGrey(160, 160, 160);
const QColor kChampionRed(0xC9, 0x0A, 0x0D);

// Text a drawn match writes into the next round's label; a finalist showing it blocks the final
// ranking.
const QString kMarker = "draws ?!!!";
// Seed text of a new database; as a team it counts as undecided whatever its case, so "(NOT
// FIXED)" blocks too.
const QString kPlaceholder = "(not fixed)";

class Bracket : public testsupport::StartedApp {
protected:
    // Scores set by the program with propagation suspended, as a load does.
    void setQuietly(fw::EditField& field, const QString& text)
    {
        // Raised only around the one set, so the handler it triggers skips deciding the match;
        // lowered at once so later typed edits in the same case propagate again.
        app->SospendiSensibilitaTabellone = true;
        field.setText(text);
        app->SospendiSensibilitaTabellone = false;
    }
    // Sets the same text again so the field's change handler runs once more with propagation live,
    // after both scores of a match were set quietly.
    static void refire(fw::EditField& field) { field.setText(field.text()); }
    static void type(fw::EditField& field, const QString& text)
    {
        // Selecting first makes the typed text replace the whole score: typing "4" over "1" gives
        // "4", not "14".
        field.lineEdit()->selectAll();
        QTest::keyClicks(field.lineEdit(), text);
    }
    // The first visit of the bracket page, as the page switch makes it.
    void firstBracketVisit(Window1& window)
    {
        // Switches to page 1 before the refill, as the page switch does, then clears the three
        // flags that visit consumes. DatiModificati is restored so a visit alone never counts as
        // an edit.
        window.TabPanel1()->setValue(1);
        const bool unsaved = app->DatiModificati;
        window.AggiornaTabellone();
        app->PrimoClickSulTabellone = app->TabelloneDaAggiornare = app->AlberoTabelloneDaAggiornare = false;
        app->DatiModificati = unsaved;
    }
};

// Turns name and index pairs into the HandlerCall list that callsOf is compared with.
std::vector<HandlerCall> Chain(std::initializer_list<std::pair<const char*, int>> calls)
{
    std::vector<HandlerCall> chain;
    for (const auto& [handler, index] : calls)
        chain.push_back({handler, index});
    return chain;
}

// ---------------------------------------------------------------------------
// Event traces.

TEST_F(Bracket, RefillWithTheTreeStaleDecidesEveryRound)
{
    Window1& window = start();
    // Start-up leaves the tree stale, so the refill below passes winners through every round.
    ASSERT_TRUE(app->AlberoTabelloneDaAggiornare); // from start-up
    window.AggiornaTabellone();
    std::vector<HandlerCall> want;
    for (int m = 0; m < 4; ++m) {
        // Each quarter-final m fires its first field 2*m, then semi-final field m, then final
        // field m/2 twice. For m = 3 that gives quarters 6, semis 3, finals 1 and 1.
        const auto quarter = Chain({{"RisultatoQuarti_TextChange", 2 * m},
                                    {"RisultatoSemiFinali_TextChange", m},
                                    {"RisultatoFinale_TextChange", m / 2},
                                    {"RisultatoFinale_TextChange", m / 2}});
        want.insert(want.end(), quarter.begin(), quarter.end());
    }
    EXPECT_EQ(callsOf("_TextChange"), want);
    EXPECT_TRUE(app->DatiModificati);
    // The refill leaves the stale mark set; firstBracketVisit is what clears it.
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare); // the caller clears it
    EXPECT_FALSE(app->SospendiSensibilitaTabellone);
}

TEST_F(Bracket, RefillWithTheTreeCurrentOnlyRefiresTheQuarterFinals)
{
    // Rows 130 and 136 seed quarter-final 0, and rows 150 and 151 give it 2-1, so the visit's
    // refill sends Portugal to semi-final label 0.
    writeDatabase({{130, "Portugal"}, {136, "Germany"}, {150, "2"}, {151, "1"}});
    Window1& window = start();
    firstBracketVisit(window);
    ASSERT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal");

    // With the tree current, the refill reseeds the labels and only refires field 0, 2, 4 and 6,
    // the first field of each quarter-final. No winner is passed on, so the semi-final label still
    // says Portugal although Turkey now leads 2-1.
    app->Riga[130] = "Turkey";
    app->DatiModificati = app->DatiTabelloneModificati = app->StatisticheDaAggiornare = false;
    trace.clear();
    window.AggiornaTabellone();
    EXPECT_EQ(callsOf("_TextChange"), Chain({{"RisultatoQuarti_TextChange", 0},
                                             {"RisultatoQuarti_TextChange", 2},
                                             {"RisultatoQuarti_TextChange", 4},
                                             {"RisultatoQuarti_TextChange", 6}}));
    EXPECT_EQ(window.QuartiSquadra(0)->text(), "Turkey");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal"); // later rounds keep their texts
    EXPECT_FALSE(app->SospendiSensibilitaTabellone);
    // The refires run suspended, so only the bracket and statistics marks are set, as in the text
    // size case below.
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(app->DatiTabelloneModificati);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
}

TEST_F(Bracket, LoadUnderTheGuardRunsEachHandlerOnceAndDecidesNothing)
{
    // All 14 score rows hold "1", so every match is drawn; rows 158 and 163 are skipped because
    // they hold captions.
    std::map<int, QString> rows;
    for (int row = 150; row <= 165; ++row)
        if (row != 158 && row != 163) // captions
            rows[row] = "1";
    writeDatabase(rows);
    Window1& window = start();
    app->DatiModificati = false;
    app->SospendiSensibilitaTabellone = true;
    // Under the guard each field fires its own handler once, in field order: 8 quarters, 4 semis,
    // 2 finals. Nothing chains to a later round.
    app->LeggiRisultatiTabellone();
    app->SospendiSensibilitaTabellone = false;

    std::vector<HandlerCall> want;
    for (int i = 0; i < 8; ++i)
        want.push_back({"RisultatoQuarti_TextChange", i});
    for (int i = 0; i < 4; ++i)
        want.push_back({"RisultatoSemiFinali_TextChange", i});
    want.push_back({"RisultatoFinale_TextChange", 0});
    want.push_back({"RisultatoFinale_TextChange", 1});
    EXPECT_EQ(callsOf("_TextChange"), want);
    EXPECT_FALSE(app->DatiModificati);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(window.SemifinaleSquadra(i)->text().isEmpty()) << i; // drawn scores, but suspended
    EXPECT_TRUE(window.ClassificaSquadra(0)->text().isEmpty());
}

TEST_F(Bracket, TypedScoresRunTheChainOfTheirRound)
{
    struct Case {
        const char* what;
        std::function<fw::EditField*(Window1&)> field;
        std::vector<HandlerCall> chain;
    };
    // Quarter field 3 is the second score of quarter-final 1 and semi field 2 the first score of
    // semi-final 1. Each chain starts at the typed field and runs through the later rounds only.
    const Case cases[] = {
        {"quarter-final 1", [](Window1& w) { return w.RisultatoQuarti(3); },
         Chain({{"RisultatoQuarti_TextChange", 3},
                {"RisultatoSemiFinali_TextChange", 1},
                {"RisultatoFinale_TextChange", 0},
                {"RisultatoFinale_TextChange", 0}})},
        {"semi-final 1", [](Window1& w) { return w.RisultatoSemiFinali(2); },
         Chain({{"RisultatoSemiFinali_TextChange", 2}, {"RisultatoFinale_TextChange", 1}})},
        {"the final", [](Window1& w) { return w.RisultatoFinale(1); }, Chain({{"RisultatoFinale_TextChange", 1}})},
    };
    Window1& window = start();
    window.TabPanel1()->setValue(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        trace.clear();
        app->DatiModificati = false;
        // One key on the empty field is enough to make a user edit and start the chain.
        QTest::keyClick(c.field(window)->lineEdit(), Qt::Key_2);
        EXPECT_EQ(callsOf("_TextChange"), c.chain);
        EXPECT_TRUE(app->DatiModificati); // a user's edit is never suspended
    }
}

// ---------------------------------------------------------------------------
// The decisions.

// A quarter-final (and, the same way, a semi-final) writes the next label.
TEST_F(Bracket, QuarterAndSemiFinalDecisions)
{
    // Two stored scores and two team labels, with the text, size and colour expected in the label
    // of the next round.
    struct Case {
        const char* a;
        const char* b;
        QString teamA;
        QString teamB;
        QString text; // of the next label
        int size;
        QColor colour;
    };
    const QString before = "before";
    // Scores compare by magnitude of their number, and text with no number counts as 0. So "x"
    // against "0" is a 0-0 draw, "-1" against "1" is a draw, and "-2" against "-3" goes to Italy
    // because 3 beats 2. An empty score leaves the label's text empty and its size and colour as
    // they were. A decided score with any undecided team, whether placeholder, marker or empty,
    // gives empty text at size 11 in black.
    const Case cases[] = {
        {"2", "1", "Spain", "Italy", "Spain", 11, kBlack},
        {"1", "2", "Spain", "Italy", "Italy", 11, kBlack},
        {"1", "1", "Spain", "Italy", kMarker, 9, kDrawRed},
        {"x", "0", "Spain", "Italy", kMarker, 9, kDrawRed}, // both count as 0
        {"01", "1", "Spain", "Italy", kMarker, 9, kDrawRed},
        // Judged as stored: "-1" is kept as 1.
        {"-1", "1", "Spain", "Italy", kMarker, 9, kDrawRed},
        {"-1", "0", "Spain", "Italy", "Spain", 11, kBlack},
        {"-2", "-3", "Spain", "Italy", "Italy", 11, kBlack},
        // Not played: empty, size and colour as they were.
        {"", "0", "Spain", "Italy", "", 10, kGrey},
        {"2", "", "Spain", "Italy", "", 10, kGrey},
        // A decided score between undecided teams gives no team; a draw still shows.
        {"2", "1", kPlaceholder, "Italy", "", 11, kBlack},
        {"2", "1", "Spain", kMarker, "", 11, kBlack},
        {"2", "1", "Spain", "", "", 11, kBlack},
        {"1", "2", "(NOT FIXED)", "Italy", "", 11, kBlack},
        {"1", "1", kPlaceholder, kPlaceholder, kMarker, 9, kDrawRed},
    };
    Window1& window = start();
    struct Level {
        const char* name;
        std::function<fw::EditField*(int)> field;
        std::function<fw::StaticText*(int)> team;
        fw::StaticText* next;
    };
    // Quarter-final 2 uses fields and labels 4 and 5 and writes semi-final label 2; semi-final 1
    // uses semi fields and labels 2 and 3 and writes final label 1. Match k always writes label k
    // of the next round.
    const Level levels[] = {
        {"quarter-final 2", [&](int i) { return window.RisultatoQuarti(4 + i); },
         [&](int i) { return window.QuartiSquadra(4 + i); }, window.SemifinaleSquadra(2)},
        {"semi-final 1", [&](int i) { return window.RisultatoSemiFinali(2 + i); },
         [&](int i) { return window.SemifinaleSquadra(2 + i); }, window.FinaleSquadra(1)},
    };
    for (const Level& level : levels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(level.name) + ": " + c.a + " - " + c.b + ", " + c.teamA.toStdString() + " - "
                         + c.teamB.toStdString());
            level.team(0)->setText(c.teamA);
            level.team(1)->setText(c.teamB);
            // Both scores are set quietly so the first one cannot decide the match before the
            // second is in place.
            setQuietly(*level.field(0), c.a);
            setQuietly(*level.field(1), c.b);
            // Sentinel text, size 10 and grey tell an untouched label apart from one the handler
            // wrote.
            level.next->setText(before);
            level.next->setTextSize(10);
            level.next->setTextColor(kGrey);
            // Only the second field is refired, which shows that either field of a match decides
            // it.
            refire(*level.field(1)); // either field decides its match
            EXPECT_EQ(level.next->text(), c.text);
            EXPECT_EQ(level.next->textSize(), c.size);
            EXPECT_EQ(level.next->textColor(), c.colour);
        }
    }
}

TEST_F(Bracket, FinalRanking)
{
    // Distinct sentinel colours show which finalist label the handler left untouched.
    const QColor was0(10, 20, 30), was1(40, 50, 60);
    struct Case {
        QString l0, l1;
        const char* f0;
        const char* f1;
        QColor colour0, colour1;
        QString champion, runnerUp;
    };
    // The winner turns kWinnerRed and the loser black. A draw turns both grey and writes the
    // marker into both ranking labels. "1" against "-2" is won by Germany because 2 beats 1. An
    // empty score leaves colours and ranking alone, and a marker finalist leaves the ranking
    // empty.
    const Case cases[] = {
        {"Spain", "Germany", "1", "0", kWinnerRed, kBlack, "Spain", "Germany"},
        {"Spain", "Germany", "0", "1", kBlack, kWinnerRed, "Germany", "Spain"},
        {"Spain", "Germany", "1", "1", kGrey, kGrey, kMarker, kMarker},
        {"Spain", "Germany", "-1", "1", kGrey, kGrey, kMarker, kMarker}, // judged as stored
        {"Spain", "Germany", "1", "-2", kBlack, kWinnerRed, "Germany", "Spain"},
        {"Spain", "Germany", "1", "", was0, was1, "", ""}, // not played: colours stay
        // An empty finalist passes into the ranking like a name.
        {"Spain", "", "1", "0", kWinnerRed, kBlack, "Spain", ""},
        {"Spain", "", "0", "1", kBlack, kWinnerRed, "", "Spain"},
        // A finalist shown as a draw: no ranking, whatever the score.
        {kMarker, "Germany", "1", "0", was0, kBlack, "", ""},
        {"Spain", kMarker, "1", "0", kBlack, was1, "", ""},
        {kMarker, kMarker, "1", "1", kWinnerRed, kWinnerRed, "", ""},
    };
    Window1& window = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l0.toStdString() + " - " + c.l1.toStdString() + " " + c.f0 + " - " + c.f1);
        window.FinaleSquadra(0)->setText(c.l0);
        window.FinaleSquadra(1)->setText(c.l1);
        window.FinaleSquadra(0)->setTextColor(was0);
        window.FinaleSquadra(1)->setTextColor(was1);
        window.ClassificaSquadra(0)->setText("before");
        window.ClassificaSquadra(1)->setText("before");
        setQuietly(*window.RisultatoFinale(0), c.f0);
        setQuietly(*window.RisultatoFinale(1), c.f1);
        // Refiring field 0 after both scores are in decides the final once with propagation live.
        refire(*window.RisultatoFinale(0));
        EXPECT_EQ(window.FinaleSquadra(0)->textColor(), c.colour0);
        EXPECT_EQ(window.FinaleSquadra(1)->textColor(), c.colour1);
        EXPECT_EQ(window.ClassificaSquadra(0)->text(), c.champion);
        EXPECT_EQ(window.ClassificaSquadra(1)->text(), c.runnerUp);
        // The ranking labels keep their own colours.
        EXPECT_EQ(window.ClassificaSquadra(0)->textColor(), kChampionRed);
        EXPECT_EQ(window.ClassificaSquadra(1)->textColor(), kBlack);
    }
}

// The chain, not a top-down recompute: a finalist coloured as the winner
// stays red when the final score is emptied, and turns black when the next
// refill decides its semi-final again.
TEST_F(Bracket, EmptiedFinalKeepsTheWinnersColourUntilTheNextRefill)
{
    // Quarter-final 0 is Portugal 2, Germany 0, and quarter-final 1 is Croatia 1, Turkey 0. Rows
    // 159 and 160 give semi-final 0 a 1-0 result, so Portugal reaches final label 0.
    writeDatabase({{130, "Portugal"},
                   {136, "Germany"},
                   {135, "Croatia"},
                   {131, "Turkey"},
                   {150, "2"},
                   {151, "0"},
                   {152, "1"},
                   {153, "0"},
                   {159, "1"},
                   {160, "0"}});
    Window1& window = start();
    window.TabPanel1()->setValue(1);
    window.AggiornaTabellone();
    ASSERT_EQ(window.FinaleSquadra(0)->text(), "Portugal");
    // A 1-0 final makes Portugal champion and colours its finalist label red.
    type(*window.RisultatoFinale(0), "1");
    type(*window.RisultatoFinale(1), "0");
    EXPECT_EQ(window.ClassificaSquadra(0)->text(), "Portugal");
    EXPECT_EQ(window.FinaleSquadra(0)->textColor(), kWinnerRed);

    window.RisultatoFinale(1)->lineEdit()->selectAll();
    // An empty score counts as not played, so the ranking is cleared but the finalist's red stays.
    // Nothing recomputes the final from above.
    QTest::keyClick(window.RisultatoFinale(1)->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(window.ClassificaSquadra(0)->text(), "");
    EXPECT_EQ(window.FinaleSquadra(0)->textColor(), kWinnerRed);

    app->AlberoTabelloneDaAggiornare = true; // stale again, as a group order picked leaves it
    // With the tree stale the refill decides semi-final 0 again. Writing final label 0 sets it to
    // black, as any decided label is.
    window.AggiornaTabellone();
    EXPECT_EQ(window.FinaleSquadra(0)->textColor(), kBlack);
}

TEST_F(Bracket, ChangingAQuarterFinalDecidesTheLaterRoundsAgain)
{
    // Quarter-final 0 is Portugal against Germany, and quarter-final 1 is Croatia against Turkey.
    // The scores typed below make it 2-1 and 3-0, and semi-final 0 then goes 1-2 to Croatia.
    writeDatabase({{130, "Portugal"}, {136, "Germany"}, {135, "Croatia"}, {131, "Turkey"}});
    Window1& window = start();
    firstBracketVisit(window);
    for (auto [field, score] : {std::pair{0, "2"}, {1, "1"}, {2, "3"}, {3, "0"}})
        type(*window.RisultatoQuarti(field), score);
    type(*window.RisultatoSemiFinali(0), "1");
    type(*window.RisultatoSemiFinali(1), "2");
    EXPECT_EQ(window.FinaleSquadra(0)->text(), "Croatia");

    // Germany now wins quarter-final 0 and takes Portugal's slot and score.
    type(*window.RisultatoQuarti(1), "4");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Germany");
    // The semi-final score belongs to the slot, not the team, so Germany inherits the "1" and
    // still loses to Croatia's 2.
    EXPECT_EQ(window.RisultatoSemiFinali(0)->text(), "1");
    EXPECT_EQ(window.FinaleSquadra(0)->text(), "Croatia");
    type(*window.RisultatoSemiFinali(0), "5");
    // Five against two now puts Germany into the final.
    EXPECT_EQ(window.FinaleSquadra(0)->text(), "Germany");
}

TEST_F(Bracket, TextSizeFollowsTheLengthAlsoUnderTheGuard)
{
    Window1& window = start();
    window.TabPanel1()->setValue(1);
    fw::EditField& field = *window.RisultatoQuarti(5);
    QTest::keyClick(field.lineEdit(), Qt::Key_1);
    // One character gives size 12, two give 10, and deleting back to one restores 12.
    EXPECT_EQ(field.textSize(), 12);
    QTest::keyClick(field.lineEdit(), Qt::Key_2);
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(field.textSize(), 10);
    QTest::keyClick(field.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(field.textSize(), 12);

    // Suspended: only the bracket and statistics marks and the size.
    window.SemifinaleSquadra(2)->setText("before");
    app->DatiModificati = app->DatiTabelloneModificati = app->StatisticheDaAggiornare = false;
    // The size still follows the length under the guard, and the bracket and statistics marks are
    // set. DatiModificati stays false and the next label keeps its sentinel.
    setQuietly(field, "10");
    EXPECT_EQ(field.textSize(), 10);
    EXPECT_TRUE(app->DatiTabelloneModificati);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_EQ(window.SemifinaleSquadra(2)->text(), "before");
}

// ---------------------------------------------------------------------------
// Seeding and the knockout score rows.

TEST_F(Bracket, SeedingReadsTheFirstTwoPlacesOfEachGroup)
{
    Window1& window = start();
    window.AggiornaTabellone();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.QuartiSquadra(i)->text(), kPlaceholder) << i; // a new database

    // Whatever the rows hold is shown unchanged, in the seeding order.
    const int rows[8] = {130, 136, 135, 131, 140, 146, 145, 141};
    for (int i = 0; i < 8; ++i)
        app->Riga[rows[i]] = "team " + fw::Str(i);
    // A duplicate team is shown as it is, with no check against the other rows.
    app->Riga[131] = "team 0"; // the same team first and second of group A
    window.AggiornaTabellone();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.QuartiSquadra(i)->text(), i == 3 ? "team 0" : "team " + fw::Str(i)) << i;
    app->Riga[135] = "Croatia";
    app->Riga[136] = "Germany";

    // Picking group B's second place changes quarter-final label 1 only.
    QTest::mousePress(window.TastoGruppo(1)->widget(), Qt::LeftButton);
    // The refill runs before the labels are recorded so they reflect the renamed rows.
    window.AggiornaTabellone();
    std::vector<QString> labels;
    for (int i = 0; i < 8; ++i)
        labels.push_back(window.QuartiSquadra(i)->text());
    // Picking popup row 4 as group B's second place changes row 136, which feeds quarter label 1
    // alone.
    window.MenuClassifica(1)->setListIndex(4);
    window.AggiornaTabellone();
    labels[1] = "Poland";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(window.QuartiSquadra(i)->text(), labels[i]) << i;
}

TEST_F(Bracket, SeedingWithTheTreeStalePassesWinnersOn)
{
    writeDatabase({{130, "Portugal"}, {136, "Germany"}});
    Window1& window = start();
    // Quiet scores make Portugal win 2-1 without a decision; the stale tree from start-up makes
    // the refill pass the winner on and mark the data modified.
    setQuietly(*window.RisultatoQuarti(0), "2");
    setQuietly(*window.RisultatoQuarti(1), "1");
    app->DatiModificati = false;
    window.AggiornaTabellone();
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal");
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare);
}

TEST_F(Bracket, ScoreRowsAreLoadedAsTheyAreAndFlushedNormalised)
{
    struct Flush {
        const char* field;
        const char* row;
    };
    // Each field text and the row text a flush writes for it. The sign is dropped, a leading
    // number is kept ("2x" to "2"), text without a number becomes "0", and an empty score stays
    // empty.
    const Flush flushes[] = {{"", ""}, {"3", "3"}, {"12", "12"}, {"-2", "2"}, {"x", "0"}, {"2x", "2"}, {" ", "0"}};
    Window1& window = start();
    std::vector<fw::EditField*> fields;
    for (int i = 0; i < 8; ++i)
        fields.push_back(window.RisultatoQuarti(i));
    for (int i = 0; i < 4; ++i)
        fields.push_back(window.RisultatoSemiFinali(i));
    fields.push_back(window.RisultatoFinale(0));
    fields.push_back(window.RisultatoFinale(1));
    // Rows follow the fields in order, skipping captions 158 and 163. The 14 fields take the 7
    // flush cases twice, so field 3 gets "-2" and row 153 gets "2".
    const int rows[14] = {150, 151, 152, 153, 154, 155, 156, 157, 159, 160, 161, 162, 164, 165};

    const std::vector<QString> before = app->Riga;
    for (std::size_t i = 0; i < fields.size(); ++i)
        setQuietly(*fields[i], flushes[i % std::size(flushes)].field);
    app->AggiornaRisultatiTabellone();
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(app->Riga[rows[i]], flushes[i % std::size(flushes)].row) << rows[i];
    for (int caption : {149, 158, 163})
        EXPECT_EQ(app->Riga[caption], before[caption]) << caption;
    EXPECT_EQ(window.RisultatoQuarti(3)->text(), "-2"); // the field keeps what was typed

    // Loading puts each row in its field unchanged; a flush then changes nothing.
    const char* loaded[] = {"", "0", "4", "123"};
    for (std::size_t i = 0; i < 14; ++i)
        app->Riga[rows[i]] = loaded[i % 4];
    const std::vector<QString> stored = app->Riga;
    app->SospendiSensibilitaTabellone = true;
    app->LeggiRisultatiTabellone();
    app->SospendiSensibilitaTabellone = false;
    for (std::size_t i = 0; i < 14; ++i)
        EXPECT_EQ(fields[i]->text(), loaded[i % 4]) << rows[i];
    app->AggiornaRisultatiTabellone();
    EXPECT_EQ(app->Riga, stored);
}

// ---------------------------------------------------------------------------
// The bracket page's controls.

TEST_F(Bracket, FlagsFollowTheLabelsTheyStandBeside)
{
    writeDatabase({{130, "Portugal"}});
    Window1& window = start();
    window.TabPanel1()->setValue(1);
    // Grabbed before any seed, for label 1, which keeps the placeholder and so never gets a flag.
    const QImage none = window.BandieraQuarti(1)->widget()->grab().toImage();
    window.AggiornaTabellone();
    // One pixel is compared, against the flag picture returned for the same name.
    const QPoint at(12, 8);
    EXPECT_EQ(window.BandieraQuarti(0)->widget()->grab().toImage().pixelColor(at),
              app->AssegnaBandiera("Portugal")->pixmap().toImage().pixelColor(at));
    EXPECT_EQ(window.BandieraQuarti(1)->widget()->grab().toImage(), none); // the placeholder has no flag

    type(*window.RisultatoQuarti(0), "1");
    type(*window.RisultatoQuarti(1), "1");
    // A 1-1 draw writes the marker into semi-final label 0, whose flag then shows the
    // "BandieraAlert" picture.
    ASSERT_EQ(window.SemifinaleSquadra(0)->text(), kMarker);
    EXPECT_EQ(window.BandieraSemiFinali(0)->widget()->grab().toImage().pixelColor(at),
              NamedPicture("BandieraAlert")->pixmap().toImage().pixelColor(at));
}

TEST_F(Bracket, FocusSelectsTheWholeScore)
{
    Window1& window = start();
    window.TabPanel1()->setValue(1);
    // The window is made active so setFocus gives real focus and the focus handling runs.
    // waitUntil polls because the selection can arrive after the call returns.
    QApplication::setActiveWindow(window.frameWidget());
    for (fw::EditField* field : {window.RisultatoQuarti(2), window.RisultatoSemiFinali(1), window.RisultatoFinale(0)}) {
        SCOPED_TRACE(field->name().toStdString());
        field->setText("12");
        field->setFocus();
        ASSERT_TRUE(testsupport::waitUntil([&] { return field->lineEdit()->selectedText() == "12"; }));
        QTest::keyClick(field->lineEdit(), Qt::Key_3);
        // The whole score was selected, so the key replaces "12" with "3".
        EXPECT_EQ(field->text(), "3");
    }
}

// ---------------------------------------------------------------------------
// A whole tournament, saved and read back at the next start.

TEST_F(Bracket, SavedTournamentNamesTheSameChampionAfterARestart)
{
    // Popup rows 1 to 4 list each group's teams; the picks for places 1 to 4.
    const std::array<std::array<int, 4>, 4> picks = {{{3, 4, 2, 1}, {2, 3, 1, 4}, {3, 4, 1, 2}, {1, 2, 3, 4}}};
    // For each group g its button opens the popup, and place p is then set to popup row
    // picks[g][p].
    Window1& window = start();
    for (int g = 0; g < 4; ++g) {
        QTest::mousePress(window.TastoGruppo(g)->widget(), Qt::LeftButton);
        for (int p = 0; p < 4; ++p)
            window.MenuClassifica(p)->setListIndex(picks[g][p]);
    }
    firstBracketVisit(window);
    const char* expectedQuarters[8] = {"Portugal",    "Germany", "Croatia", "Turkey",
                                       "Netherlands", "Russia",  "Spain",   "Italy"};
    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(window.QuartiSquadra(i)->text(), expectedQuarters[i]) << i;

    // Negative scores count as they are stored.
    const char* quarters[8] = {"2", "3", "-1", "0", "0", "3", "1", "2"};
    for (int i = 0; i < 8; ++i)
        type(*window.RisultatoQuarti(i), quarters[i]);
    const char* semis[4] = {"3", "1", "0", "1"};
    for (int i = 0; i < 4; ++i)
        type(*window.RisultatoSemiFinali(i), semis[i]);
    type(*window.RisultatoFinale(0), "1");
    type(*window.RisultatoFinale(1), "-2");
    EXPECT_EQ(window.SemifinaleSquadra(1)->text(), "Croatia");
    EXPECT_EQ(window.ClassificaSquadra(0)->text(), "Italy");
    EXPECT_EQ(window.ClassificaSquadra(1)->text(), "Germany");

    ASSERT_TRUE(app->DatiModificati);
    // Saving clears the unsaved mark, so the restart reads what was written.
    app->chooseMenuItem("SaveDatabase");
    ASSERT_FALSE(app->DatiModificati);

    // After the restart the rows must hold the picks and the normalised scores: "-1" is saved as
    // "1" in row 152 and "-2" as "2" in row 165.
    Window1& next = restart();
    // clang-format off
    const std::map<int, QString> wantRows = {
        {130, "Portugal"}, {131, "Turkey"}, {132, "Czech Republic"}, {133, "Switzerland"}, {134, "GroupB:"},
        {135, "Croatia"}, {136, "Germany"}, {137, "Austria"}, {138, "Poland"}, {139, "GroupC:"},
        {140, "Netherlands"}, {141, "Italy"}, {142, "Romania"}, {143, "France"}, {144, "GroupD:"},
        {145, "Spain"}, {146, "Russia"}, {147, "Greece"}, {148, "Sweden"}, {149, "Quarter Finals Results:"},
        {150, "2"}, {151, "3"}, {152, "1"}, {153, "0"}, {154, "0"}, {155, "3"}, {156, "1"}, {157, "2"},
        {158, "Semifinals Results:"}, {159, "3"}, {160, "1"}, {161, "0"}, {162, "1"},
        {163, "Finals Results:"}, {164, "1"}, {165, "2"},
    };
    // clang-format on
    for (const auto& [row, text] : wantRows)
        EXPECT_EQ(app->Riga[row], text) << row;
    EXPECT_EQ(app->GruppoAttivo, 4);

    // The visit's refill rebuilds every round from the saved rows and gives back the same
    // finalists, champion and winner's red.
    firstBracketVisit(next);
    EXPECT_EQ(next.SemifinaleSquadra(1)->text(), "Croatia");
    EXPECT_EQ(next.FinaleSquadra(0)->text(), "Germany");
    EXPECT_EQ(next.FinaleSquadra(1)->text(), "Italy");
    EXPECT_EQ(next.ClassificaSquadra(0)->text(), "Italy");
    EXPECT_EQ(next.ClassificaSquadra(1)->text(), "Germany");
    EXPECT_EQ(next.FinaleSquadra(1)->textColor(), kWinnerRed);
    EXPECT_FALSE(app->DatiModificati); // the first visit keeps the unsaved mark as it was
}

} // namespace
