// Statistics requests through the real main window: the busy indicator and
// the export buttons, overlapping requests, group switches and closing the
// window while computations run.
#include "statistics/stat_mt.h"
#include "statistics_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <map>
#include <memory>

namespace statisticstest {
namespace {

using StatisticsRequestTest = StatisticsWindowTest;

// The figures of the fixture by type, for the rows that tell the types apart.
// clang-format off
const std::map<int, std::map<int, QString>> kFigures = {
    {0, {{Switzerland, "3 1 1 0 0 2 1"}, {Portugal, "1 1 0 1 0 1 1"}, {Croatia, "0 0 0 0 0 0 0"},
         {Germany, "0 0 0 0 0 0 0"}}},
    {1, {{Switzerland, "- - - - - - -"}, {Portugal, "- 1 1 0 0 3 1"}, {Croatia, "- 1 0 0 1 1 3"},
         {Germany, "- - - - - - -"}, {Netherlands, "- 1 0 1 0 0 0"}, {Spain, "- 1 0 1 0 0 0"}}},
    {2, {{Switzerland, "- 1 1 0 0 2 1"}, {Portugal, "- 2 1 1 0 4 2"}, {Croatia, "- 1 0 0 1 1 3"},
         {Germany, "- 0 0 0 0 0 0"}}},
};
// clang-format on

TEST_F(StatisticsRequestTest, EachTypeWritesItsFiguresIntoTheLabels)
{
    for (const auto& [tipo, rows] : kFigures) {
        SCOPED_TRACE(tipo);
        openWindow();
        playKnockout();
        showStatistics(tipo);
        for (const auto& [row, want] : rows)
            EXPECT_EQ(figures(row).toStdString(), want.toStdString()) << team(row).toStdString();
        EXPECT_EQ(team(Portugal), "Portugal"); // the team column stays
        // The next type asked for replaces them with its own figures.
        const int next = (tipo + 1) % 3;
        showStatistics(next);
        for (const auto& [row, want] : kFigures.at(next))
            EXPECT_EQ(figures(row).toStdString(), want.toStdString()) << "then " << next;
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(StatisticsRequestTest, TheBusyIndicatorShowsAndTheExportButtonsWaitUntilTheFiguresAreIn)
{
    Window1& w = openWindow();
    EXPECT_FALSE(w.FrecceRotanti()->visible());
    EXPECT_FALSE(w.TastoEsportaTXT()->enabled());
    EXPECT_FALSE(w.TastoEsportaHTML()->enabled());

    app->DisegnaTabellaSquadreStat();
    w.MenuTipoStat()->setEnabled(true);
    w.MenuTipoStat()->setListIndex(0);
    EXPECT_TRUE(w.FrecceRotanti()->visible());
    EXPECT_FALSE(w.TastoEsportaTXT()->enabled());
    EXPECT_FALSE(w.TastoEsportaHTML()->enabled());
    EXPECT_EQ(figures(Switzerland), "- - - - - - -"); // nothing written before the figures are back

    ASSERT_TRUE(testsupport::waitUntil([&] { return w.StatisticsPending() == 0; }));
    EXPECT_EQ(figures(Switzerland), "3 1 1 0 0 2 1");
    EXPECT_FALSE(w.FrecceRotanti()->visible());
    EXPECT_TRUE(w.TastoEsportaTXT()->enabled());
    EXPECT_TRUE(w.TastoEsportaHTML()->enabled());

    // Assigning the row already selected asks again.
    const int before = w.StatisticsLatestRequest();
    w.MenuTipoStat()->setListIndex(0);
    EXPECT_EQ(w.StatisticsLatestRequest(), before + 1);
    EXPECT_FALSE(w.TastoEsportaTXT()->enabled());
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.StatisticsPending() == 0; }));
    EXPECT_TRUE(w.TastoEsportaTXT()->enabled());
}

// Which type's figures the labels show now: -1 for none yet, -2 for a mixture.
int TypeShown(const std::function<QString(int)>& figuresOf)
{
    if (figuresOf(Switzerland) == "- - - - - - -" && figuresOf(Portugal) == "- - - - - - -")
        return -1;
    for (const auto& [tipo, rows] : kFigures) {
        bool all = true;
        for (const auto& [row, want] : rows)
            all = all && figuresOf(row) == want;
        if (all)
            return tipo;
    }
    return -2;
}

TEST_F(StatisticsRequestTest, OverlappingRequestsEndWithTheLatestTypeNeverAMixture)
{
    Window1& w = openWindow();
    playKnockout();
    app->DisegnaTabellaSquadreStat();
    w.MenuTipoStat()->setEnabled(true);
    auto figuresOf = [this](int row) { return figures(row); };

    for (int i = 0; i < 40; ++i) {
        w.MenuTipoStat()->setListIndex((i * 2) % 3);
        if (i % 4 == 3)
            QCoreApplication::processEvents(); // some figures come back between requests
        EXPECT_NE(TypeShown(figuresOf), -2) << "after request " << i;
    }
    w.MenuTipoStat()->setListIndex(1);
    const QDeadlineTimer deadline(10000);
    while (w.StatisticsPending() > 0 && !deadline.hasExpired()) {
        EXPECT_TRUE(w.FrecceRotanti()->visible());
        EXPECT_FALSE(w.TastoEsportaTXT()->enabled());
        EXPECT_FALSE(w.TastoEsportaHTML()->enabled());
        EXPECT_NE(TypeShown(figuresOf), -2);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    ASSERT_EQ(w.StatisticsPending(), 0) << "the requests' figures never all came back";
    EXPECT_EQ(TypeShown(figuresOf), 1);
    EXPECT_FALSE(w.FrecceRotanti()->visible());
    EXPECT_TRUE(w.TastoEsportaTXT()->enabled());
    EXPECT_TRUE(w.TastoEsportaHTML()->enabled());
}

// Holds the computation of one statistics request until released, so the
// requests' figures come back in the order a test chooses. Released at the
// latest when it goes.
class HeldRequest {
public:
    explicit HeldRequest(int request) : gate_(std::make_shared<QSemaphore>())
    {
        StatMT::SetBeforeComputing([request, gate = gate_](int computing) {
            if (computing == request)
                gate->acquire();
        });
    }
    ~HeldRequest()
    {
        StatMT::SetBeforeComputing({});
        release();
    }
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;

    void release()
    {
        if (!released_)
            gate_->release();
        released_ = true;
    }

private:
    std::shared_ptr<QSemaphore> gate_;
    bool released_ = false;
};

TEST_F(StatisticsRequestTest, OnlyTheLatestRequestsFiguresAreWrittenAndTheButtonsWaitForTheLast)
{
    // Two requests in a row while the first one computes: the second type's
    // figures come back first or last.
    for (const bool olderLast : {true, false}) {
        SCOPED_TRACE(olderLast ? "the older request's figures come back last" : "the older one's come back first");
        Window1& w = openWindow();
        playKnockout();
        showStatistics(0);
        auto figuresOf = [this](int row) { return figures(row); };
        ASSERT_EQ(TypeShown(figuresOf), 0);

        const int older = w.StatisticsLatestRequest() + 1;
        HeldRequest held(olderLast ? older : older + 1);
        w.MenuTipoStat()->setListIndex(1);
        w.MenuTipoStat()->setListIndex(2);
        ASSERT_EQ(w.StatisticsLatestRequest(), older + 1);

        // The request not held comes back; the other is still computing.
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.StatisticsPending() == 1; }));
        EXPECT_EQ(TypeShown(figuresOf), olderLast ? 2 : 0);
        EXPECT_TRUE(w.FrecceRotanti()->visible());
        EXPECT_FALSE(w.TastoEsportaTXT()->enabled());
        EXPECT_FALSE(w.TastoEsportaHTML()->enabled());

        held.release();
        ASSERT_TRUE(testsupport::waitUntil([&] { return w.StatisticsPending() == 0; }));
        EXPECT_EQ(TypeShown(figuresOf), 2);
        EXPECT_FALSE(w.FrecceRotanti()->visible());
        EXPECT_TRUE(w.TastoEsportaTXT()->enabled());
        EXPECT_TRUE(w.TastoEsportaHTML()->enabled());
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What a group switch does: the shown group's page into its rows, then the
// other group's rows onto the page.
void SwitchGroup(App& app, int group)
{
    app.AggiornaDatiGruppo(app.GruppoAttivo);
    app.GruppoAttivo = group;
    app.LeggiDatiGruppo(group);
}

TEST_F(StatisticsRequestTest, GroupSwitchesWhileComputingFlushOnlyTheShownGroup)
{
    Window1& w = openWindow();
    ASSERT_EQ(app->GruppoAttivo, 1);
    playKnockout();
    app->DisegnaTabellaSquadreStat();
    w.MenuTipoStat()->setEnabled(true);
    const std::vector<QString> rowsBefore = app->Riga;

    // Group A's first match typed, a request, then group B shown and its
    // first match typed, a request, and back to group A for the last one.
    w.Risultato(0)->setText("0");
    w.Risultato(1)->setText("3");
    w.MenuTipoStat()->setListIndex(0);
    SwitchGroup(*app, 2);
    w.Risultato(0)->setText("4");
    w.Risultato(1)->setText("4");
    w.MenuTipoStat()->setListIndex(2);
    SwitchGroup(*app, 1);
    w.MenuTipoStat()->setListIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return w.StatisticsPending() == 0; }));

    // The labels hold the first stage's figures of both groups' typed
    // matches: Switzerland 0, Czech Republic 3 and Austria 4, Croatia 4,
    // beside the fixture's Portugal 1, Turkey 1.
    const std::map<int, QString> typed = {
        {Switzerland, "0 1 0 0 1 0 3"}, {CzechRepublic, "3 1 1 0 0 3 0"}, {Portugal, "1 1 0 1 0 1 1"},
        {Turkey, "1 1 0 1 0 1 1"},      {Austria, "1 1 0 1 0 4 4"},       {Croatia, "1 1 0 1 0 4 4"},
    };
    for (int row = 0; row < 16; ++row) {
        const auto played = typed.find(row);
        const QString want = played == typed.end() ? "0 0 0 0 0 0 0" : played->second;
        EXPECT_EQ(figures(row).toStdString(), want.toStdString()) << team(row).toStdString();
    }
    // Groups C and D were never shown: their rows are untouched.
    for (int row = 66; row <= 127; ++row)
        EXPECT_EQ(app->Riga[row], rowsBefore[row]) << row;

    // The flush writes the shown group's typed scores into its rows.
    w.Risultato(10)->setText("9");
    app->AggiornaDatiGruppo(1);
    ASSERT_EQ(app->Riga[31 - 23 + 25], "9");
    EXPECT_EQ(app->Riga[8], "0");
    EXPECT_EQ(app->Riga[9], "3");
    EXPECT_EQ(app->Riga[39], "4"); // group B, first match
    EXPECT_EQ(app->Riga[40], "4");
    EXPECT_EQ(figures(Switzerland), "0 1 0 0 1 0 3");
}

TEST_F(StatisticsRequestTest, ClosingOrQuittingWhileComputingIsSafe)
{
    // Quitting: every run is waited for, and what it hands back is dropped.
    {
        Window1& w = openWindow();
        playKnockout();
        showStatistics(2);
        for (int i = 0; i < 5; ++i)
            w.MenuTipoStat()->setListIndex(i % 3);
        fw::Thread::WaitForAll();
        QCoreApplication::processEvents();
        EXPECT_EQ(fw::Thread::Unfinished(), 0);
        EXPECT_EQ(figures(Portugal), "- 2 1 1 0 4 2"); // the finished figures stay
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Closing the window: the runs end and find no window to hand back to.
    Window1& w = openWindow();
    playKnockout();
    app->DisegnaTabellaSquadreStat();
    for (int i = 0; i < 5; ++i)
        w.MenuTipoStat()->setListIndex(i % 3);
    fw::Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(testsupport::waitUntil([] { return fw::Thread::Unfinished() == 0; }));
}

} // namespace
} // namespace statisticstest
