// The page switch through the real main window: what each switch brings up
// to date from App's change flags, seen where the user sees it (labels,
// figures, the busy indicator, the schedule list) and in the rows it saves,
// and which change events of the tab panel count as a switch.
#include "core/app.h"
#include "framework/menu.h"
#include "logic/kickoff_time.h"
#include "main_window/window1.h"
#include "started_window.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QScopedValueRollback>
#include <QTest>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// The change flags, one bit each.
enum Flag : unsigned {
    PT = 1 << 0, // PrimoClickSulTabellone
    PS = 1 << 1, // PrimoClickSulleStatistiche
    TA = 1 << 2, // TabelloneDaAggiornare
    AL = 1 << 3, // AlberoTabelloneDaAggiornare
    ST = 1 << 4, // StatisticheDaAggiornare
    DG = 1 << 5, // DatiGruppoModificati
    DT = 1 << 6, // DatiTabelloneModificati
    DM = 1 << 7, // DatiModificati
};
// As the start-up initialisation leaves them.
constexpr unsigned kStartUp = PT | PS | TA | AL | ST | DT;

// App's flag members in bit order.
constexpr std::array<bool App::*, 8> kFlagMembers = {
    &App::PrimoClickSulTabellone,  &App::PrimoClickSulleStatistiche,
    &App::TabelloneDaAggiornare,   &App::AlberoTabelloneDaAggiornare,
    &App::StatisticheDaAggiornare, &App::DatiGruppoModificati,
    &App::DatiTabelloneModificati, &App::DatiModificati,
};

std::string FlagNames(unsigned flags)
{
    static const char* const names[] = {"PT", "PS", "TA", "AL", "ST", "DG", "DT", "DM"};
    std::string text;
    for (int bit = 0; bit < 8; ++bit)
        if (flags & (1u << bit))
            text += std::string(text.empty() ? "" : "|") + names[bit];
    return text.empty() ? "none" : text;
}

// What a switch brings up to date, one bit each, as it shows.
enum Effect : unsigned {
    Converted = 1 << 0,     // the page's kick-off labels show the new difference
    GroupSaved = 1 << 1,    // the typed group score is in its row
    KnockoutSaved = 1 << 2, // the typed knockout score is in its row
    Refilled = 1 << 3,      // the quarter-final labels seeded again from the group orders
    TeamColumn = 1 << 4,    // the statistics team column filled from the rows
    TypeChosen = 1 << 5,    // the statistics type popup enabled, its row chosen
    Computed = 1 << 6,      // statistics computed: busy indicator, then new figures
    ScheduleBuilt = 1 << 7, // the schedule list built again
};

std::string EffectNames(unsigned effects)
{
    static const char* const names[] = {"Converted",  "GroupSaved", "KnockoutSaved", "Refilled",
                                        "TeamColumn", "TypeChosen", "Computed",      "ScheduleBuilt"};
    std::string text;
    for (int bit = 0; bit < 8; ++bit)
        if (effects & (1u << bit))
            text += std::string(text.empty() ? "" : ", ") + names[bit];
    return text.empty() ? "nothing" : text;
}

const QString kStale = "stale";

// Marks left where each step of a switch would write, so that the step shows
// by its mark being replaced. The scores are optional: they are edits of
// their own, which a scenario with edits of its own does without.
class Probes {
public:
    Probes(Window1& window, App& app, double secondsDiff, bool withScores)
        : window_(window), app_(app), secondsDiff_(secondsDiff), withScores_(withScores)
    {
        if (withScores_) {
            // An unsaved group score and a knockout score set as a load sets it.
            window.Risultato(0)->setText("-4");
            const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaTabellone, true);
            window.RisultatoQuarti(7)->setText("5");
        }
        app.TimeZoneSecondsDiff = secondsDiff;
        groupLabel_ = window.Testo(0)->text();
        knockoutLabel_ = window.TestoDatatabellone(0)->text();
        quarterFinal_ = window.QuartiSquadra(0)->text();
        team_ = window.TestoSquadraStat(0)->text();
        window.QuartiSquadra(0)->setText(kStale);
        window.TestoSquadraStat(0)->setText(kStale);
        window.TestoPuntiStat(0)->setText(kStale);
        window.ListBoxCalendario()->deleteAllRows();
        typeEnabled_ = window.MenuTipoStat()->enabled();
        type_ = window.MenuTipoStat()->listIndex();
    }

    // What the switch just made showed; waits for a computation it started.
    // Marks nothing replaced get their texts back.
    unsigned effects()
    {
        unsigned seen = 0;
        const bool groupConverted = window_.Testo(0)->text() != groupLabel_;
        const bool knockoutConverted = window_.TestoDatatabellone(0)->text() != knockoutLabel_;
        if (groupConverted) {
            EXPECT_EQ(window_.Testo(0)->text(), kickoff::GroupLabel(app_.Riga[5], secondsDiff_));
        }
        if (knockoutConverted) {
            EXPECT_EQ(window_.TestoDatatabellone(0)->text(),
                      kickoff::KnockoutLabel(window_.TestoDatatabelloneMemoria[0], secondsDiff_));
        }
        // Each page converts its own labels only.
        EXPECT_FALSE(groupConverted && knockoutConverted);
        if (groupConverted || knockoutConverted)
            seen |= Converted;
        if (withScores_ && app_.Riga[8] == "4")
            seen |= GroupSaved;
        if (withScores_ && app_.Riga[157] == "5")
            seen |= KnockoutSaved;
        if (window_.QuartiSquadra(0)->text() != kStale) {
            EXPECT_EQ(window_.QuartiSquadra(0)->text(), app_.RigaAt(130));
            seen |= Refilled;
        } else {
            window_.QuartiSquadra(0)->setText(quarterFinal_);
        }
        if (window_.TestoSquadraStat(0)->text() != kStale) {
            EXPECT_EQ(window_.TestoSquadraStat(0)->text(), app_.Riga[6]);
            seen |= TeamColumn;
        } else {
            window_.TestoSquadraStat(0)->setText(team_);
        }
        if (window_.MenuTipoStat()->enabled() && !typeEnabled_)
            seen |= TypeChosen;
        else
            EXPECT_EQ(window_.MenuTipoStat()->listIndex(), type_);
        if (window_.FrecceRotanti()->visible()) {
            seen |= Computed;
            EXPECT_FALSE(window_.TastoEsportaTXT()->enabled());
            EXPECT_TRUE(testsupport::waitUntil([this] { return !window_.FrecceRotanti()->visible(); }));
            EXPECT_NE(window_.TestoPuntiStat(0)->text(), kStale);
            EXPECT_TRUE(window_.TastoEsportaTXT()->enabled());
        } else {
            EXPECT_EQ(window_.TestoPuntiStat(0)->text(), kStale);
        }
        if (window_.ListBoxCalendario()->listCount() > 0)
            seen |= ScheduleBuilt;
        EXPECT_FALSE(app_.SospendiSensibilitaTabellone);
        return seen;
    }

private:
    Window1& window_;
    App& app_;
    double secondsDiff_;
    bool withScores_;
    QString groupLabel_, knockoutLabel_, quarterFinal_, team_;
    bool typeEnabled_ = false;
    int type_ = 0;
};

enum class How { Program, Click };

void PrintTo(How how, std::ostream* out)
{
    *out << (how == How::Program ? "set by the program" : "a click on the tab");
}

class PageSwitch : public mainwindowtest::StartedWindow {
protected:
    unsigned flags() const
    {
        unsigned bits = 0;
        for (int bit = 0; bit < 8; ++bit)
            bits |= (*app).*kFlagMembers[bit] ? 1u << bit : 0u;
        return bits;
    }
    void setFlags(unsigned bits)
    {
        for (int bit = 0; bit < 8; ++bit)
            (*app).*kFlagMembers[bit] = bits & (1u << bit);
    }

    static void switchTo(Window1& window, int page, How how = How::Program)
    {
        if (how == How::Program)
            window.TabPanel1()->setValue(page);
        else
            clickTab(window, page);
        ASSERT_EQ(window.TabPanel1()->value(), page);
    }

    // Ends this run without saving, so the next one can start afresh.
    void endRun()
    {
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
};

// ---------------------------------------------------------------------------
// The decision table: the flags found, what the switch shows, the flags left.

struct Rule {
    const char* what;
    int page;
    unsigned before;
    unsigned effects;
    unsigned after;
};

// A computation saves the shown group first: its typed score is in its row.
constexpr unsigned kComputed = Computed | GroupSaved;
constexpr unsigned kFirstStatistics = TeamColumn | Refilled | TypeChosen | kComputed;

const Rule kRules[] = {
    {"groups page: conversion only", 0, kStartUp | DG | DM, Converted, kStartUp | DG | DM},

    {"first bracket visit keeps an unset unsaved mark", 1, kStartUp, Converted | Refilled, PS | ST | DT},
    {"first bracket visit keeps a set unsaved mark", 1, kStartUp | DM, Converted | Refilled, PS | ST | DT | DM},
    {"later bracket visit, bracket stale", 1, TA, Converted | Refilled, TA | ST | DT},
    {"later bracket visit, bracket and tree stale: winners passed on and marked", 1, TA | AL, Converted | Refilled,
     TA | AL | ST | DT | DM},
    {"later bracket visit, bracket current", 1, ST | DG | DT, Converted, ST | DG | DT},

    {"first statistics visit, tree stale: marked unsaved", 2, kStartUp, kFirstStatistics, PT | DT | DM},
    {"first statistics visit after a bracket visit: mark untouched", 2, PS | ST | DT, kFirstStatistics, DT},
    {"first statistics visit leaves a typed group score to the computation", 2, PS | DG | DM, kFirstStatistics,
     DG | DT | DM},
    {"later statistics visit, group score typed", 2, ST | DG, kComputed, 0},
    {"later statistics visit, group score typed and group order picked: refill first", 2, ST | DG | TA | AL,
     Refilled | kComputed, AL | DT | DM},
    {"later statistics visit, group order picked", 2, ST | TA | AL, Refilled | kComputed, AL | DT | DM},
    {"later statistics visit, knockout score changed", 2, ST | DT, kComputed, 0},
    {"later statistics visit, stale without an edit", 2, ST, 0, 0},
    {"later statistics visit, statistics current", 2, DG | TA | DT, 0, DG | TA | DT},

    {"schedule visit from start-up keeps the unset mark", 3, kStartUp,
     Converted | KnockoutSaved | Refilled | ScheduleBuilt, kStartUp},
    {"schedule visit after both edits", 3, DG | DT | DM,
     Converted | GroupSaved | KnockoutSaved | Refilled | ScheduleBuilt, DG | DT | DM | ST},
    {"schedule visit with nothing changed still rebuilds", 3, 0, Converted | Refilled | ScheduleBuilt, ST | DT},
};

class DecisionTable : public PageSwitch, public testing::WithParamInterface<How> {};

TEST_P(DecisionTable, EachSwitchBringsUpToDateWhatItsFlagsAskFor)
{
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.what);
        Window1& window = restart();
        // Come from the schedule page to reach the groups page.
        if (rule.page == 0)
            switchTo(window, 3);

        Probes probes(window, *app, 7200, true);
        setFlags(rule.before);
        switchTo(window, rule.page, GetParam());
        EXPECT_EQ(FlagNames(flags()), FlagNames(rule.after));
        EXPECT_EQ(EffectNames(probes.effects()), EffectNames(rule.effects));
        // Quarter-finals undecided in the built-in database: the first stage.
        if (rule.effects & TypeChosen) {
            EXPECT_EQ(window.MenuTipoStat()->listIndex(), 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByProgramAndByClick, DecisionTable, testing::Values(How::Program, How::Click),
                         [](const testing::TestParamInfo<How>& info) {
                             return std::string(info.param == How::Program ? "Program" : "Click");
                         });

// ---------------------------------------------------------------------------
// Which change events are a switch.

TEST_F(PageSwitch, OnlyAChangeToAnotherPageAfterTheOpeningIsASwitch)
{
    Window1& window = start();
    // The opening ran no switch: the first-visit flags are as start-up left them.
    EXPECT_EQ(FlagNames(flags()), FlagNames(kStartUp));

    double secondsDiff = 0;
    const auto switchShows = [&](const std::function<void()>& act) {
        Probes probes(window, *app, secondsDiff += 3600, false);
        act();
        return EffectNames(probes.effects());
    };

    // The page already shown, set again: no switch.
    EXPECT_EQ(switchShows([&] { window.TabPanel1()->setValue(0); }), EffectNames(0));
    EXPECT_EQ(FlagNames(flags()), FlagNames(kStartUp));

    EXPECT_EQ(switchShows([&] { switchTo(window, 1); }), EffectNames(Converted | Refilled));
    const unsigned afterFirstVisit = flags();
    const auto withoutSwitch = [&](const char* what, const std::function<void()>& act) {
        SCOPED_TRACE(what);
        EXPECT_EQ(switchShows(act), EffectNames(0));
        EXPECT_EQ(FlagNames(flags()), FlagNames(afterFirstVisit));
        EXPECT_EQ(window.TabPanel1()->value(), 1);
    };
    withoutSwitch("the page set again", [&] { window.TabPanel1()->setValue(1); });
    withoutSwitch("a click on the tab shown", [&] { clickTab(window, 1); });
    withoutSwitch("focus moves between the bracket's fields", [&] {
        QTest::mouseClick(window.RisultatoQuarti(3)->lineEdit(), Qt::LeftButton);
        QTest::keyClick(window.RisultatoQuarti(3)->lineEdit(), Qt::Key_Tab);
        window.CampoDiffFuso(1)->setFocus();
    });

    // Back and forth: each change of page is one switch.
    EXPECT_EQ(switchShows([&] { switchTo(window, 0, How::Click); }), EffectNames(Converted));
    EXPECT_EQ(switchShows([&] { switchTo(window, 1, How::Click); }), EffectNames(Converted));
}

// ---------------------------------------------------------------------------
// Scenarios with real edits.

// The first statistics visit picks the statistics type from the
// quarter-final labels the refill has just filled.
TEST_F(PageSwitch, FirstStatisticsVisitPicksTheTypeFromTheQuarterFinals)
{
    // Places 1 and 2 of every group decided; which ones are not.
    struct Case {
        const char* what;
        std::vector<int> undecided; // group-order rows left at the placeholder
        int chosenBefore;           // row chosen by the user beforehand, -1 none
        int type;
    };
    // clang-format off
    const Case cases[] = {
        {"every quarter-final team known", {}, -1, 1},
        {"the second of group D not fixed", {146}, -1, 0},
        {"the first of group A not fixed", {130}, -1, 0},
        {"the first stage chosen, teams known", {}, 0, 1},
        {"all matches chosen stays", {130}, 2, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, QString> rows = {{130, "Portugal"},    {131, "Turkey"}, {135, "Croatia"}, {136, "Germany"},
                                       {140, "Netherlands"}, {141, "Italy"},  {145, "Spain"},   {146, "Russia"},
                                       {150, "2"},           {151, "1"}};
        for (int row : c.undecided)
            rows[row] = "(not fixed)";
        writeDatabase(rows);
        Window1& window = start();
        if (c.chosenBefore >= 0)
            window.MenuTipoStat()->setListIndex(c.chosenBefore);
        const int requests = window.StatisticsLatestRequest();

        switchTo(window, 2, How::Click);
        EXPECT_TRUE(window.MenuTipoStat()->enabled());
        EXPECT_EQ(window.MenuTipoStat()->listIndex(), c.type);
        // One computation, also when the row stays the same.
        EXPECT_TRUE(window.FrecceRotanti()->visible());
        EXPECT_EQ(window.StatisticsLatestRequest(), requests + 1);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !window.FrecceRotanti()->visible(); }));
        // The first quarter-final's 2-1 counts for its winner from the second stage on.
        EXPECT_EQ(window.TestoVittorieStat(2)->text(), c.type == 1 ? "1" : "0"); // Portugal
        // The tree was stale since start-up: winners passed on, and marked unsaved.
        EXPECT_EQ(window.SemifinaleSquadra(0)->text(), c.undecided == std::vector<int>{130} ? "" : "Portugal");
        EXPECT_TRUE(app->DatiModificati);
        app->enableMenuItems();
        EXPECT_TRUE(app->Menu()->item("SaveDatabase")->enabled());
        endRun();
    }
}

// A session of visits, edits in between, and what each visit brings up to date.
TEST_F(PageSwitch, ASessionOfVisits)
{
    struct Visit {
        const char* what;
        std::function<void(Window1&)> edit;
        int page;
        unsigned effects;
        bool unsaved;
    };
    auto none = [](Window1&) {};
    const std::vector<Visit> visits = {
        {"bracket first", none, 1, Converted | Refilled, false},
        {"then statistics: refill suspended", none, 2, TeamColumn | Refilled | TypeChosen | Computed, false},
        {"a group score typed",
         [](Window1& w) {
             switchTo(w, 0);
             type(*w.Risultato(2), "3");
         },
         2, Computed, true},
        {"no further edit", [](Window1& w) { switchTo(w, 0); }, 2, 0, true},
        // The computation took the typed score: only the bracket's refills are left to save.
        {"the schedule, nothing changed", none, 3, Converted | Refilled | ScheduleBuilt, true},
        // Its refill left the statistics stale: the knockout branch computes.
        {"statistics after the schedule", none, 2, Computed, true},
        {"a group order picked: two bracket visits both refill",
         [](Window1& w) {
             switchTo(w, 0);
             w.MenuClassifica(0)->setListIndex(3);
         },
         1, Converted | Refilled, true},
        {"the bracket again", [](Window1& w) { switchTo(w, 0); }, 1, Converted | Refilled, true},
        {"statistics: refill, then compute", none, 2, Refilled | Computed, true},
        {"the bracket is current now", none, 1, Converted, true},
    };
    Window1& window = start();
    double secondsDiff = 0;
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        visit.edit(window);
        Probes probes(window, *app, secondsDiff += 3600, false);
        switchTo(window, visit.page, How::Click);
        EXPECT_EQ(EffectNames(probes.effects()), EffectNames(visit.effects));
        EXPECT_EQ(app->DatiModificati, visit.unsaved);
    }
    // The picked team reached the quarter-final label, and the typed score its row.
    EXPECT_EQ(window.QuartiSquadra(0)->text(), "Portugal");
    EXPECT_EQ(app->Riga[13], "3");
}

// A group score typed and a group order picked, then straight to the
// statistics: the computation starts from refilled quarter-finals, so the new
// group winner's quarter-final counts.
TEST_F(PageSwitch, ComputationAfterScoreAndOrderSeesTheNewQuarterFinals)
{
    writeDatabase({{136, "Germany"}});
    Window1& window = start();
    switchTo(window, 1);
    type(*window.RisultatoQuarti(0), "2");
    type(*window.RisultatoQuarti(1), "1");
    switchTo(window, 2);
    window.MenuTipoStat()->setListIndex(2); // all matches
    ASSERT_TRUE(testsupport::waitUntil([&] { return !window.FrecceRotanti()->visible(); }));
    constexpr int kTurkey = 3; // in the team column
    EXPECT_EQ(window.TestoGiocateStat(kTurkey)->text(), "0");
    switchTo(window, 0);
    type(*window.Risultato(0), "1");
    window.MenuClassifica(0)->setListIndex(4); // Turkey first in group A
    ASSERT_TRUE(app->DatiGruppoModificati);
    ASSERT_TRUE(app->TabelloneDaAggiornare);

    switchTo(window, 2, How::Click);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !window.FrecceRotanti()->visible(); }));
    EXPECT_EQ(window.QuartiSquadra(0)->text(), "Turkey");
    EXPECT_EQ(window.TestoGiocateStat(kTurkey)->text(), "1");
    EXPECT_EQ(window.TestoVittorieStat(kTurkey)->text(), "1");
    EXPECT_EQ(window.TestoRetiFatteStat(kTurkey)->text(), "2");
    EXPECT_EQ(app->Riga[8], "1"); // the computation saved the typed score first
    EXPECT_FALSE(app->DatiGruppoModificati);
    EXPECT_FALSE(app->TabelloneDaAggiornare);
    EXPECT_FALSE(app->StatisticheDaAggiornare);

    // Nothing stale is left for the next visit.
    switchTo(window, 0);
    Probes probes(window, *app, 3600, false);
    switchTo(window, 2);
    EXPECT_EQ(EffectNames(probes.effects()), EffectNames(0));
}

// The schedule page as the first page visited saves both kinds of edit
// into the rows and passes winners on without marking the data unsaved.
TEST_F(PageSwitch, ScheduleFirstSavesEditsAndKeepsTheTreeStaleForTheBracket)
{
    writeDatabase({{130, "Portugal"}, {136, "Germany"}});
    Window1& window = start();
    type(*window.Risultato(1), "-2");
    {
        const QScopedValueRollback<bool> asLoaded(app->SospendiSensibilitaTabellone, true); // no winners passed on
        window.RisultatoQuarti(0)->setText("3");
        window.RisultatoQuarti(1)->setText("x");
    }
    app->DatiModificati = false;
    window.ListBoxCalendario()->deleteAllRows();

    switchTo(window, 3, How::Click);
    EXPECT_EQ(app->Riga[9], "2");
    EXPECT_EQ(app->Riga[150], "3");
    EXPECT_EQ(app->Riga[151], "0");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal");
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare);
    EXPECT_TRUE(app->PrimoClickSulTabellone);
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 31);
    // The list is rebuilt for the filter row the user chose.
    window.PopupMenuFiltroCalendario()->setListIndex(5);
    const int shown = window.ListBoxCalendario()->listCount();
    ASSERT_LT(shown, 31);
    switchTo(window, 0);
    window.ListBoxCalendario()->deleteAllRows();
    switchTo(window, 3);
    EXPECT_EQ(window.PopupMenuFiltroCalendario()->listIndex(), 5);
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), shown);
}

// A switch by the tab takes the keyboard focus along: to the field last
// focused on the page shown, else its first field, else the page itself, so
// that no field on a hidden page keeps taking keys. Only the field that takes
// the focus selects its score, ready to be typed over.
TEST_F(PageSwitch, TheFocusFollowsThePageShown)
{
    writeDatabase({{14, "7"}, {150, "3"}});
    Window1& window = start();
    QWidget* frame = window.frameWidget();
    frame->activateWindow();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    std::vector<const fw::EditField*> fields;
    for (const fw::Control* control : window.controls())
        if (auto* field = dynamic_cast<const fw::EditField*>(control))
            fields.push_back(field);
    const auto texts = [&] {
        QStringList all;
        for (const fw::EditField* field : fields)
            all << field->text();
        return all;
    };
    // The fields showing a selection.
    const auto selecting = [&] {
        std::vector<std::string> names;
        for (const fw::EditField* field : fields)
            if (field->lineEdit()->hasSelectedText())
                names.push_back(field->name().toStdString() + "(" + std::to_string(field->index()) + ")");
        return names;
    };
    using Names = std::vector<std::string>;
    // The bracket's first visit refills its score fields, which drops a
    // selection: come back to it later.
    switchTo(window, 1, How::Click);
    switchTo(window, 0, How::Click);
    QTest::mouseClick(window.Risultato(3)->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(window.Risultato(3)->lineEdit()->hasFocus());
    window.Risultato(3)->lineEdit()->deselect();

    switchTo(window, 1, How::Click);
    EXPECT_TRUE(window.RisultatoQuarti(0)->lineEdit()->hasFocus());
    EXPECT_EQ(selecting(), (Names{"RisultatoQuarti(0)"}));
    window.RisultatoQuarti(0)->lineEdit()->deselect();

    // Pages without a score field: what has the focus shows, and a key typed
    // there changes no field.
    for (int page : {2, 3}) {
        SCOPED_TRACE(page);
        switchTo(window, page, How::Click);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
        EXPECT_TRUE(selecting().empty());
        const QStringList before = texts();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_7);
        EXPECT_EQ(texts(), before);
    }

    switchTo(window, 0, How::Click);
    EXPECT_TRUE(window.Risultato(3)->lineEdit()->hasFocus());
    EXPECT_EQ(selecting(), (Names{"Risultato(3)"}));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_2);
    EXPECT_EQ(window.Risultato(3)->text(), "2"); // typed over the 7
}

} // namespace
