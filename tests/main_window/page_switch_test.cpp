// The page switch through the real main window: which calls each switch
// makes from App's change flags, what those calls leave in the rows, labels
// and flags, and which change events of the tab panel count as a switch.
#include "core/app.h"
#include "framework/menu.h"
#include "main_window/window1.h"
#include "schedule/kickoff_time.h"
#include "started_window.h"

#include <QLineEdit>
#include <QMainWindow>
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
    &App::PrimoClickSulTabellone, &App::PrimoClickSulleStatistiche, &App::TabelloneDaAggiornare,
    &App::AlberoTabelloneDaAggiornare, &App::StatisticheDaAggiornare, &App::DatiGruppoModificati,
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

// The calls a switch makes, as the trace shows them: the page switch's own
// calls by name, and the two popups whose assignment rebuilds a page.
const QStringList kSteps = {
    "ConvertiOrarioIncontri", "AggiornaDatiGruppo", "AggiornaRisultatiTabellone", "AggiornaTabellone",
    "DisegnaTabellaSquadreStat", "AggiornaStatistiche", "MenuTipoStat_Change", "PopupMenuFiltroCalendario_Change",
};
const QString kConvert = "ConvertiOrarioIncontri";
const QString kFlushGroup = "AggiornaDatiGruppo";
const QString kFlushKnockout = "AggiornaRisultatiTabellone";
const QString kRefill = "AggiornaTabellone";
const QString kTeamColumn = "DisegnaTabellaSquadreStat";
const QString kCompute = "AggiornaStatistiche";
const QString kStatisticsType = "MenuTipoStat_Change";
const QString kScheduleList = "PopupMenuFiltroCalendario_Change";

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

    // The page switch's calls in the trace, in order.
    QStringList steps() const
    {
        QStringList calls;
        for (const testsupport::HandlerCall& call : trace)
            if (kSteps.contains(call.handler))
                calls << call.handler;
        return calls;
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
// The decision table: the flags found, the calls made, the flags left.

struct Rule {
    const char* what;
    int page;
    unsigned before;
    QStringList calls;
    unsigned after;
};

const Rule kRules[] = {
    {"groups page: conversion only", 0, kStartUp | DG | DM, {kConvert}, kStartUp | DG | DM},

    {"first bracket visit keeps an unset unsaved mark", 1, kStartUp, {kConvert, kRefill}, PS | ST | DT},
    {"first bracket visit keeps a set unsaved mark", 1, kStartUp | DM, {kConvert, kRefill}, PS | ST | DT | DM},
    {"later bracket visit, bracket stale", 1, TA, {kConvert, kRefill}, TA | ST | DT},
    {"later bracket visit, bracket and tree stale: winners passed on and marked", 1, TA | AL, {kConvert, kRefill},
     TA | AL | ST | DT | DM},
    {"later bracket visit, bracket current", 1, ST | DG | DT, {kConvert}, ST | DG | DT},

    {"first statistics visit, tree stale: marked unsaved", 2, kStartUp, {kTeamColumn, kRefill, kStatisticsType},
     PT | DT | DM},
    {"first statistics visit after a bracket visit: mark untouched", 2, PS | ST | DT,
     {kTeamColumn, kRefill, kStatisticsType}, DT},
    {"first statistics visit leaves a typed group score to the computation", 2, PS | DG | DM,
     {kTeamColumn, kRefill, kStatisticsType}, DG | DT | DM},
    {"later statistics visit, group score typed", 2, ST | DG, {kCompute}, 0},
    {"later statistics visit, group score typed and group order picked: refill first", 2, ST | DG | TA | AL,
     {kRefill, kCompute}, AL | DT | DM},
    {"later statistics visit, group order picked", 2, ST | TA | AL, {kRefill, kCompute}, AL | DT | DM},
    {"later statistics visit, knockout score changed", 2, ST | DT, {kCompute}, 0},
    {"later statistics visit, stale without an edit", 2, ST, {}, 0},
    {"later statistics visit, statistics current", 2, DG | TA | DT, {}, DG | TA | DT},

    {"schedule visit from start-up keeps the unset mark", 3, kStartUp,
     {kConvert, kFlushKnockout, kRefill, kScheduleList}, kStartUp},
    {"schedule visit after both edits", 3, DG | DT | DM,
     {kConvert, kFlushGroup, kFlushKnockout, kRefill, kScheduleList}, DG | DT | DM | ST},
    {"schedule visit with nothing changed still rebuilds", 3, 0, {kConvert, kRefill, kScheduleList}, ST | DT},
};

class DecisionTable : public PageSwitch, public testing::WithParamInterface<How> {};

TEST_P(DecisionTable, EachSwitchMakesTheCallsItsFlagsAskFor)
{
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.what);
        Window1& window = restart();
        // Come from the schedule page to reach the groups page.
        if (rule.page == 0)
            switchTo(window, 3);

        // Probes that show each call's effect: an unflushed group score, an
        // unflushed knockout score, a stale quarter-final label, a new
        // time-zone difference not yet shown.
        window.Risultato(0)->setText("-4");
        app->SospendiSensibilitaTabellone = true;
        window.RisultatoQuarti(7)->setText("5");
        app->SospendiSensibilitaTabellone = false;
        window.QuartiSquadra(0)->setText("stale");
        app->TimeZoneSecondsDiff = 7200;
        const QString groupLabel = window.Testo(0)->text();
        const QString bracketLabel = window.TestoDatatabellone(0)->text();
        const bool typeEnabled = window.MenuTipoStat()->enabled();
        const int type = window.MenuTipoStat()->listIndex();

        setFlags(rule.before);
        trace.clear();
        switchTo(window, rule.page, GetParam());

        EXPECT_EQ(steps(), rule.calls);
        EXPECT_EQ(FlagNames(flags()), FlagNames(rule.after));

        // What the calls made, and what the calls not made left alone.
        const bool converted = rule.calls.contains(kConvert);
        EXPECT_EQ(window.Testo(0)->text(), converted && rule.page == 0 ? kickoff::GroupLabel(app->Riga[5], 7200)
                                                                        : groupLabel);
        EXPECT_EQ(window.TestoDatatabellone(0)->text(),
                  converted && rule.page != 0 ? kickoff::KnockoutLabel(window.TestoDatatabelloneMemoria[0], 7200)
                                              : bracketLabel);
        // A computation writes the shown group back itself.
        if (!rule.calls.contains(kCompute) && !rule.calls.contains(kStatisticsType)) {
            EXPECT_EQ(app->Riga[8], rule.calls.contains(kFlushGroup) ? "4" : "");
        }
        EXPECT_EQ(app->Riga[157], rule.calls.contains(kFlushKnockout) ? "5" : "");
        EXPECT_EQ(window.QuartiSquadra(0)->text(), rule.calls.contains(kRefill) ? app->DaStabilireTxt : "stale");
        const bool firstStatistics = rule.calls.contains(kTeamColumn);
        EXPECT_EQ(window.MenuTipoStat()->enabled(), typeEnabled || firstStatistics);
        // Quarter-finals undecided in the built-in database: the first stage.
        EXPECT_EQ(window.MenuTipoStat()->listIndex(), firstStatistics ? 0 : type);
        EXPECT_FALSE(app->SospendiSensibilitaTabellone);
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

    // The page already shown, set again: the change event runs, the switch does not.
    window.TabPanel1()->setValue(0);
    EXPECT_EQ(callsOf("TabPanel1_Change").size(), 1u);
    EXPECT_TRUE(steps().isEmpty());

    switchTo(window, 1);
    ASSERT_EQ(steps(), (QStringList{kConvert, kRefill}));
    const unsigned afterFirstVisit = flags();
    const auto withoutSwitch = [&](const char* what, const std::function<void()>& act) {
        SCOPED_TRACE(what);
        trace.clear();
        act();
        EXPECT_TRUE(steps().isEmpty()) << steps().join(", ").toStdString();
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
    trace.clear();
    switchTo(window, 0, How::Click);
    switchTo(window, 1, How::Click);
    EXPECT_EQ(callsOf("TabPanel1_Change").size(), 2u);
    EXPECT_EQ(steps(), (QStringList{kConvert, kConvert}));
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
    const Case cases[] = {
        {"every quarter-final team known", {}, -1, 1},
        {"the second of group D not fixed", {146}, -1, 0},
        {"the first of group A not fixed", {130}, -1, 0},
        {"the first stage chosen, teams known", {}, 0, 1},
        {"all matches chosen stays", {130}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<int, QString> rows = {{130, "Portugal"}, {131, "Turkey"}, {135, "Croatia"}, {136, "Germany"},
                                       {140, "Netherlands"}, {141, "Italy"}, {145, "Spain"}, {146, "Russia"},
                                       {150, "2"}, {151, "1"}};
        for (int row : c.undecided)
            rows[row] = "(not fixed)";
        writeDatabase(rows);
        Window1& window = start();
        if (c.chosenBefore >= 0)
            window.MenuTipoStat()->setListIndex(c.chosenBefore);
        trace.clear();

        switchTo(window, 2, How::Click);
        EXPECT_TRUE(window.MenuTipoStat()->enabled());
        EXPECT_EQ(window.MenuTipoStat()->listIndex(), c.type);
        // One computation, also when the row stays the same.
        EXPECT_EQ(callsOf("MenuTipoStat_Change").size(), 1u);
        // The tree was stale since start-up: winners passed on, and marked unsaved.
        EXPECT_EQ(window.SemifinaleSquadra(0)->text(), c.undecided == std::vector<int>{130} ? "" : "Portugal");
        EXPECT_TRUE(app->DatiModificati);
        app->enableMenuItems();
        EXPECT_TRUE(app->Menu()->item("SaveDatabase")->enabled());
        endRun();
    }
}

// A session of visits, edits in between, and the calls of each visit.
TEST_F(PageSwitch, ASessionOfVisits)
{
    struct Visit {
        const char* what;
        std::function<void(Window1&)> edit;
        int page;
        QStringList calls;
        bool unsaved;
    };
    auto none = [](Window1&) {};
    const std::vector<Visit> visits = {
        {"bracket first", none, 1, {kConvert, kRefill}, false},
        {"then statistics: refill suspended", none, 2, {kTeamColumn, kRefill, kStatisticsType}, false},
        {"a group score typed", [this](Window1& w) { switchTo(w, 0); type(*w.Risultato(2), "3"); }, 2,
         {kCompute}, true},
        {"no further edit", [this](Window1& w) { switchTo(w, 0); }, 2, {}, true},
        // The computation took the typed score: only the bracket's refills are left to flush.
        {"the schedule, nothing changed", none, 3, {kConvert, kFlushKnockout, kRefill, kScheduleList}, true},
        // Its refill left the statistics stale: the knockout branch computes.
        {"statistics after the schedule", none, 2, {kCompute}, true},
        {"a group order picked: two bracket visits both refill",
         [this](Window1& w) {
             switchTo(w, 0);
             w.MenuClassifica(0)->setListIndex(3);
         },
         1, {kConvert, kRefill}, true},
        {"the bracket again", [this](Window1& w) { switchTo(w, 0); }, 1, {kConvert, kRefill}, true},
        {"statistics: refill, then compute", none, 2, {kRefill, kCompute}, true},
        {"the bracket is current now", none, 1, {kConvert}, true},
    };
    Window1& window = start();
    for (const Visit& visit : visits) {
        SCOPED_TRACE(visit.what);
        visit.edit(window);
        trace.clear();
        switchTo(window, visit.page, How::Click);
        EXPECT_EQ(steps(), visit.calls);
        EXPECT_EQ(app->DatiModificati, visit.unsaved);
    }
    // The picked team reached the quarter-final label.
    EXPECT_EQ(window.QuartiSquadra(0)->text(), "Portugal");
}

// A group score typed and a group order picked, then straight to the
// statistics: the computation starts from refilled quarter-finals.
TEST_F(PageSwitch, ComputationAfterScoreAndOrderSeesTheNewQuarterFinals)
{
    Window1& window = start();
    switchTo(window, 1);
    switchTo(window, 2);
    switchTo(window, 0);
    type(*window.Risultato(0), "1");
    window.MenuClassifica(0)->setListIndex(4); // Turkey first in group A
    ASSERT_TRUE(app->DatiGruppoModificati);
    ASSERT_TRUE(app->TabelloneDaAggiornare);

    QString labelAtComputation;
    Window1::handlerTrace = [&](const QString& handler, int index) {
        trace.push_back({handler, index});
        if (handler == kCompute)
            labelAtComputation = window.QuartiSquadra(0)->text();
    };
    trace.clear();
    switchTo(window, 2, How::Click);
    EXPECT_EQ(steps(), (QStringList{kRefill, kCompute}));
    EXPECT_EQ(labelAtComputation, QString("Turkey"));
    EXPECT_FALSE(app->DatiGruppoModificati);
    EXPECT_FALSE(app->TabelloneDaAggiornare);
    EXPECT_FALSE(app->StatisticheDaAggiornare);

    // Nothing stale is left for the next visit.
    switchTo(window, 0);
    trace.clear();
    switchTo(window, 2);
    EXPECT_TRUE(steps().isEmpty());
}

// The schedule page as the first page visited flushes both kinds of edit
// into the rows and passes winners on without marking the data unsaved.
TEST_F(PageSwitch, ScheduleFirstFlushesEditsAndKeepsTheTreeStaleForTheBracket)
{
    writeDatabase({{130, "Portugal"}, {136, "Germany"}});
    Window1& window = start();
    type(*window.Risultato(1), "-2");
    app->SospendiSensibilitaTabellone = true; // as loaded, without passing winners on
    window.RisultatoQuarti(0)->setText("3");
    window.RisultatoQuarti(1)->setText("x");
    app->SospendiSensibilitaTabellone = false;
    app->DatiModificati = false;

    switchTo(window, 3, How::Click);
    EXPECT_EQ(app->Riga[9], "2");
    EXPECT_EQ(app->Riga[150], "3");
    EXPECT_EQ(app->Riga[151], "0");
    EXPECT_EQ(window.SemifinaleSquadra(0)->text(), "Portugal");
    EXPECT_FALSE(app->DatiModificati);
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare);
    EXPECT_TRUE(app->PrimoClickSulTabellone);
    EXPECT_EQ(callsOf(kScheduleList).size(), 1u);
    // The list is rebuilt for the filter row the user chose.
    window.PopupMenuFiltroCalendario()->setListIndex(5);
    switchTo(window, 0);
    switchTo(window, 3);
    EXPECT_EQ(window.PopupMenuFiltroCalendario()->listIndex(), 5);
}

// A switch by the tab takes the keyboard focus along: to the field last
// focused on the page shown, else its first field, else the page itself, so
// that no field on a hidden page keeps taking keys. Only the field that takes
// the focus runs its GotFocus handler, which selects its score for the next key.
TEST_F(PageSwitch, TheFocusFollowsThePageShown)
{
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
    const auto focusHandlers = [&] {
        std::vector<testsupport::HandlerCall> calls;
        for (const testsupport::HandlerCall& call : trace)
            if (call.handler.endsWith("_GotFocus"))
                calls.push_back(call);
        return calls;
    };
    using Calls = std::vector<testsupport::HandlerCall>;
    QTest::mouseClick(window.Risultato(3)->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(window.Risultato(3)->lineEdit()->hasFocus());

    trace.clear();
    switchTo(window, 1, How::Click);
    EXPECT_TRUE(window.RisultatoQuarti(0)->lineEdit()->hasFocus());
    EXPECT_EQ(focusHandlers(), (Calls{{"RisultatoQuarti_GotFocus", 0}}));

    // Pages without a score field: what has the focus shows, and a key typed
    // there changes no field.
    for (int page : {2, 3}) {
        SCOPED_TRACE(page);
        trace.clear();
        switchTo(window, page, How::Click);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
        EXPECT_TRUE(focusHandlers().empty());
        const QStringList before = texts();
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_7);
        EXPECT_EQ(texts(), before);
    }

    trace.clear();
    switchTo(window, 0, How::Click);
    EXPECT_TRUE(window.Risultato(3)->lineEdit()->hasFocus());
    EXPECT_EQ(focusHandlers(), (Calls{{"Risultato_GotFocus", 3}}));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_2);
    EXPECT_EQ(window.Risultato(3)->text(), "2");
}

} // namespace
