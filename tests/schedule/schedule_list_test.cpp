// The schedule page through the real main window: which matches each filter
// row lists, the cells of a row, the order by the user's clock, heading
// clicks, and how the list paints and takes clicks.
#include "core/app.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "logic/schedule_list.h"
#include "main_window/window1.h"
#include "support/started_app.h"

#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// Group orders and knockout scores of a bracket played up to one semi-final:
// the second quarter-final is drawn ("01" counts as 1), so its winner's
// place shows the draw marker.
// clang-format off
const std::map<int, QString> kBracketRows = {
    {130, "Portugal"}, {131, "Turkey"}, {135, "Croatia"}, {136, "Germany"},
    {140, "Netherlands"}, {141, "Italy"}, {145, "Spain"}, {146, "Russia"},
    {150, "2"}, {151, "3"}, {152, "1"}, {153, "01"}, {154, "1"}, {155, "3"}, {156, "4"}, {157, "2"},
    {161, "1"}, {162, "2"},
    {8, "2"}, {9, "0"}, // group A, match 0
};
// clang-format on

struct Selection {
    const char* caption;
    const char* tag;
    int count;
    QStringList matches; // in the order shown; unchecked when empty
};

class ScheduleList : public testsupport::StartedApp {
protected:
    void TearDown() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        StartedApp::TearDown();
    }

    static void clickTab(Window1& window, int page)
    {
        QTabBar* bar = window.TabPanel1()->tabWidget()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        ASSERT_EQ(window.TabPanel1()->value(), page);
    }
    // The started window with the bracket fixture, its labels filled by a
    // visit of the schedule page, as the user gets them.
    Window1& startWithBracket()
    {
        writeDatabase(kBracketRows);
        Window1& window = start();
        clickTab(window, 3);
        return window;
    }

    // Two cells of each row joined, in the order shown.
    static QStringList Joined(const Window1& window, int left, const QString& between, int right)
    {
        const fw::ListBox* list = window.ListBoxCalendario();
        QStringList rows;
        for (int row = 0; row < list->listCount(); ++row)
            rows << list->cell(row, left) + between + list->cell(row, right);
        return rows;
    }
    static QStringList Matches(const Window1& window) { return Joined(window, 2, " - ", 5); }
    static QStringList Goals(const Window1& window) { return Joined(window, 3, "-", 4); }
    static QStringList Column(const Window1& window, int column)
    {
        const fw::ListBox* list = window.ListBoxCalendario();
        QStringList cells;
        for (int row = 0; row < list->listCount(); ++row)
            cells << list->cell(row, column);
        return cells;
    }
    static void rebuild(Window1& window, const QString& caption, const QString& tag)
    {
        window.GeneraCalendario(caption, tag);
        window.ListBoxCalendario()->sort();
    }
    template <size_t N>
    static void expectSelections(Window1& window, const Selection (&cases)[N])
    {
        for (const Selection& c : cases) {
            SCOPED_TRACE(std::string(c.caption) + " / " + c.tag);
            rebuild(window, QString::fromUtf8(c.caption), c.tag);
            EXPECT_EQ(window.ListBoxCalendario()->listCount(), c.count);
            if (!c.matches.isEmpty()) {
                EXPECT_EQ(Matches(window), c.matches);
            }
        }
    }
};

// One table for every tag on the built-in data: the knockout labels are
// still empty, so the second stage lists its matches without teams.
TEST_F(ScheduleList, EachFilterTagListsItsMatchesOfTheBuiltInData)
{
    // clang-format off
    const Selection cases[] = {
        {"All Matches", "ALL", 31, {}},
        {"1° Stage Matches", "STAGE-1", 24, {}},
        {"- Group A", "GROUP-1", 6,
         {"Switzerland - Czech Republic", "Portugal - Turkey", "Czech Republic - Portugal", "Switzerland - Turkey",
          // the last two kick off together: they keep the order they were added in
          "Switzerland - Portugal", "Turkey - Czech Republic"}},
        {"- Group B", "GROUP-2", 6, {}},
        {"- Group C", "GROUP-3", 6,
         {"Romania - France", "Netherlands - Italy", "Italy - Romania", "Netherlands - France",
          "Netherlands - Romania", "France - Italy"}},
        {"- Group D", "GROUP-4", 6, {}},
        {"2° Stage Matches", "STAGE-2", 7, {" - ", " - ", " - ", " - ", " - ", " - ", " - "}},
        {"- Quater-finals", "QUATER", 4, {}},
        {"- Semi-Finals", "SEMI", 2, {}},
        {"- Final", "FINAL", 1, {}},
        {"Italy", "TEAM", 3, {"Netherlands - Italy", "Italy - Romania", "France - Italy"}},
        {"SWEDEN", "TEAM", 3, {"Greece - Sweden", "Sweden - Spain", "Russia - Sweden"}}, // one text equality
        {"all matches", "all", 31, {}},
        {"- Group C", "group-3", 6, {}},
        // Nothing for an unknown or empty tag, nor for a team the data lacks.
        {"", "", 0, {}},
        {"All Matches", "EVERYTHING", 0, {}},
        {"- Group", "GROUP-", 0, {}},
        {"- Group E", "GROUP-5", 0, {}},
        {"Italia", "TEAM", 0, {}},
        {"", "TEAM", 7, {}}, // the empty knockout labels equal the empty caption
    };
    // clang-format on
    Window1& window = start();
    expectSelections(window, cases);
}

TEST_F(ScheduleList, EachFilterTagListsItsMatchesOfAFilledBracket)
{
    const QString draw = "draws ?!!!";
    // clang-format off
    const Selection cases[] = {
        {"- Quater-finals", "QUATER", 4,
         {"Portugal - Germany", "Croatia - Turkey", "Netherlands - Russia", "Spain - Italy"}},
        {"- Semi-Finals", "SEMI", 2, {"Germany - " + draw, "Russia - Spain"}},
        {"- Final", "FINAL", 1, {" - Spain"}},
        {"2° Stage Matches", "STAGE-2", 7, {}},
        {"Spain", "TEAM", 6,
         {"Spain - Russia", "Sweden - Spain", "Greece - Spain", "Spain - Italy", "Russia - Spain", " - Spain"}},
        {"Italy", "TEAM", 4, {"Netherlands - Italy", "Italy - Romania", "France - Italy", "Spain - Italy"}},
        {"Croatia", "TEAM", 4, {"Austria - Croatia", "Croatia - Germany", "Poland - Croatia", "Croatia - Turkey"}},
        {"All Matches", "ALL", 31, {}},
    };
    // clang-format on
    Window1& window = startWithBracket();
    expectSelections(window, cases);

    // Goals as the rows store them and as the score fields hold them.
    rebuild(window, "- Group A", "GROUP-1");
    EXPECT_EQ(Goals(window).first(), "2-0");
    EXPECT_EQ(Goals(window).last(), "-"); // not played yet
    rebuild(window, "2° Stage Matches", "STAGE-2");
    EXPECT_EQ(Goals(window), (QStringList{"2-3", "1-01", "1-3", "4-2", "-", "1-2", "-"}));
    // A typed score is listed as the field holds it, before any flush.
    window.RisultatoFinale(0)->setText("x");
    rebuild(window, "- Final", "FINAL");
    EXPECT_EQ(Goals(window), QStringList{"x-"});
}

// The cells of a row: the key and the shown time by the user's clock, in the
// locale's short forms with the first "2008" shortened, and the venue alone.
class ScheduleCells : public ScheduleList, public testing::WithParamInterface<QLocale> {};

TEST_P(ScheduleCells, RowsFollowTheUsersClockAcrossADayChange)
{
    QLocale::setDefault(GetParam());
    writeDatabase({{10, "Saturday 7 June 2008 - Time 20.45 - Geneva"},                // no comma
                   {15, "Wednesday 11 June 2008 - Time 18,00 - St. Jakob - Basel"}}); // two " - " after it
    Window1& window = start();
    app->TimeZoneSecondsDiff = 4 * 3600;
    rebuild(window, "- Group A", "GROUP-1");
    ASSERT_EQ(window.ListBoxCalendario()->listCount(), 6);
    // Rows 1 and 2: 7 June 18,00 in Basel, then the row without a comma
    // (read as 20:00 and its venue from the third character on).
    EXPECT_EQ(Column(window, 0).mid(0, 3),
              (QStringList{"2008-06-07 22:00:00", "2008-06-08 00:00:00", "2008-06-11 22:00:00"}));
    EXPECT_EQ(Column(window, 1).mid(0, 3), (QStringList{"07/06/08 - 22:00", "08/06/08 - 00:00", "11/06/08 - 22:00"}));
    EXPECT_EQ(Column(window, 6).mid(0, 3),
              (QStringList{"Basel", "turday 7 June 2008Time 20.45 - Geneva", "St. Jakob - Basel"}));

    // The knockout texts as kept, past midnight and into July: the list
    // follows the key, not the shown text.
    app->TimeZoneSecondsDiff = 28 * 3600;
    rebuild(window, "2° Stage Matches", "STAGE-2");
    EXPECT_EQ(Column(window, 0),
              (QStringList{"2008-06-21 00:45:00", "2008-06-22 00:45:00", "2008-06-23 00:45:00", "2008-06-24 00:45:00",
                           "2008-06-27 00:45:00", "2008-06-28 00:45:00", "2008-07-01 00:45:00"}));
    EXPECT_EQ(Column(window, 1).last(), "01/07/08 - 00:45");
    EXPECT_EQ(Column(window, 6), (QStringList{"Basel", "Vienna", "Basel", "Vienna", "Basel", "Vienna", "Vienna"}));
}

INSTANTIATE_TEST_SUITE_P(Locales, ScheduleCells,
                         testing::Values(QLocale(QLocale::English, QLocale::UnitedKingdom), // dd/MM/yyyy
                                         QLocale(QLocale::Italian, QLocale::Italy)),        // dd/MM/yy
                         [](const testing::TestParamInfo<QLocale>& info) { return info.param.name().toStdString(); });

// A short date without "2008" stays as it is; a time never changes.
TEST(ScheduleCellsOfOneMatch, OnlyTheFirst2008OfTheDateIsShortened)
{
    struct Case {
        QLocale locale;
        const char* shown;
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "20/06/08 - 20:08"},
        {QLocale(QLocale::German, QLocale::Germany), "20.06.08 - 20:08"},
        {QLocale(QLocale::Chinese, QLocale::China), "08/6/20 - 20:08"},
    };
    schedule::Match final;
    final.round = schedule::Round::Final;
    final.date = "20/6/2008 - Ore 20,08 - Wien";
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        const QStringList cells = schedule::Cells(final, 0);
        EXPECT_EQ(cells[1], c.shown) << c.locale.name().toStdString();
        EXPECT_EQ(cells[0], "2008-06-20 20:08:00");
        EXPECT_EQ(cells[6], "Wien");
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
}

// Every rebuild goes through the filter: a pick, and the program assigning
// the row already shown, rebuild and sort from the current data.
TEST_F(ScheduleList, TheFilterRebuildsAndSortsOnEveryChange)
{
    Window1& window = start();
    fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 31); // the opening selected "All Matches"

    filter->setListIndex(5); // "- Group C"
    EXPECT_EQ(Matches(window).first(), "Romania - France");
    ASSERT_EQ(window.ListBoxCalendario()->listCount(), 6);
    app->Riga[70] = "3"; // Romania - France, home goals
    filter->setListIndex(5);
    EXPECT_EQ(Goals(window).first(), "3-");

    filter->setListIndex(23); // a team row: its caption is the team
    EXPECT_EQ(filter->text(), "Netherlands");
    EXPECT_EQ(Matches(window), (QStringList{"Netherlands - Italy", "Netherlands - France", "Netherlands - Romania"}));

    filter->setListIndex(1); // a separator lists nothing
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 0);
    filter->setListIndex(-1);
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 0);

    // The user's pick from the keyboard.
    filter->setListIndex(0);
    QTest::keyClick(filter->comboBox(), Qt::Key_Down); // the separator is skipped
    EXPECT_EQ(filter->listIndex(), 2);
    EXPECT_EQ(window.ListBoxCalendario()->listCount(), 24);
}

// The comparison orders by the hidden key and answers -1 for equal keys; the
// list's sort keeps such rows in the order they were added, either way.
TEST_F(ScheduleList, EqualKickOffsKeepTheirOrderInBothDirections)
{
    Window1& window = start();
    rebuild(window, "- Group A", "GROUP-1");
    fw::ListBox* list = window.ListBoxCalendario();
    int result = 0;
    ASSERT_EQ(list->cell(4, 0), list->cell(5, 0));
    EXPECT_TRUE(window.ListBoxCalendario_CompareRows(4, 5, 1, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(window.ListBoxCalendario_CompareRows(5, 4, 1, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(window.ListBoxCalendario_CompareRows(0, 1, 1, result));
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(window.ListBoxCalendario_CompareRows(1, 0, 1, result));
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(window.ListBoxCalendario_CompareRows(0, 1, 2, result)); // the list's own order

    list->setColumnSortDirection(1, -1);
    list->sort();
    EXPECT_EQ(Matches(window),
              (QStringList{"Switzerland - Portugal", "Turkey - Czech Republic", "Switzerland - Turkey",
                           "Czech Republic - Portugal", "Portugal - Turkey", "Switzerland - Czech Republic"}));
}

// A heading click sorts by its column (a second click reverses it), and the
// choice stays for the rebuilds that follow.
TEST_F(ScheduleList, AHeadingClickSortsAndTheChoiceStaysAcrossRebuilds)
{
    Window1& window = start();
    fw::PopupMenu* filter = window.PopupMenuFiltroCalendario();
    filter->setListIndex(3); // "- Group A"
    QHeaderView* header = window.ListBoxCalendario()->view()->horizontalHeader();
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const QStringList byHome = {"Czech Republic - Portugal", "Portugal - Turkey",      "Switzerland - Czech Republic",
                                "Switzerland - Turkey",      "Switzerland - Portugal", "Turkey - Czech Republic"};
    clickHeading(2);
    EXPECT_EQ(Matches(window), byHome);
    filter->setListIndex(3);
    EXPECT_EQ(Matches(window), byHome);

    clickHeading(1);
    const QStringList byKickOff = {"Switzerland - Czech Republic", "Portugal - Turkey",
                                   "Czech Republic - Portugal",    "Switzerland - Turkey",
                                   "Switzerland - Portugal",       "Turkey - Czech Republic"};
    EXPECT_EQ(Matches(window), byKickOff);
    clickHeading(1); // reversed
    filter->setListIndex(3);
    EXPECT_EQ(Matches(window).first(), "Switzerland - Portugal");
    EXPECT_EQ(Matches(window).last(), "Switzerland - Czech Republic");
}

// Grabbed offscreen: white and light blue stripes down to the list's bottom,
// grid lines on each cell's right and bottom edges, flags beside the teams.
TEST_F(ScheduleList, PaintedRowsShowStripesGridLinesAndFlags)
{
    Window1& window = startWithBracket();
    window.PopupMenuFiltroCalendario()->setListIndex(10); // "- Semi-Finals": two rows
    const fw::ListBox* list = window.ListBoxCalendario();
    ASSERT_EQ(Matches(window), (QStringList{"Germany - draws ?!!!", "Russia - Spain"}));
    const QTableView* view = list->view();
    const QImage image = view->viewport()->grab().toImage();
    const int height = 23;
    auto cell = [&](int row, int column) {
        return QRect(view->columnViewportPosition(column), row * height, view->columnWidth(column), height);
    };
    const QColor white(255, 255, 255), blue(232, 235, 255);
    // Rows 0 and 1, and the empty rows 2 and 3 below them, in the date column
    // (a point clear of the text) and the venue column's far end.
    for (int row = 0; row < 4; ++row) {
        const QColor stripe = row % 2 ? blue : white;
        EXPECT_EQ(image.pixelColor(cell(row, 1).topLeft() + QPoint(2, 2)), stripe) << row;
        EXPECT_EQ(image.pixelColor(cell(row, 6).topRight() + QPoint(-4, 2)), stripe) << row;
        EXPECT_EQ(image.pixelColor(cell(row, 1).topRight() + QPoint(0, 5)), QColor(220, 220, 220)) << row;
        EXPECT_EQ(image.pixelColor(cell(row, 1).bottomLeft() + QPoint(5, 0)), QColor(200, 200, 200)) << row;
        EXPECT_EQ(image.pixelColor(cell(row, 1).bottomRight()), QColor(200, 200, 200)) << row;
    }

    // A flag drawn at its own size: home at (w - 27, 3), away at (1, 3).
    auto expectFlag = [&](const QString& team, const QPoint& corner) {
        const fw::Picture* flag = app->AssegnaBandiera(team);
        ASSERT_NE(flag, nullptr) << team.toStdString();
        const QImage picture = flag->pixmap().toImage();
        for (const QPoint& p : {QPoint(0, 0), QPoint(picture.width() / 2, picture.height() / 2),
                                QPoint(picture.width() - 1, picture.height() - 1), QPoint(3, picture.height() - 3)})
            EXPECT_EQ(image.pixelColor(corner + p), picture.pixelColor(p)) << team.toStdString();
    };
    expectFlag("Germany", cell(0, 2).topRight() + QPoint(-26, 3));
    expectFlag("draws ?!!!", cell(0, 5).topLeft() + QPoint(1, 3)); // the alert picture
    expectFlag("Russia", cell(1, 2).topRight() + QPoint(-26, 3));
    expectFlag("Spain", cell(1, 5).topLeft() + QPoint(1, 3));
    // No flag in the empty rows.
    EXPECT_EQ(image.pixelColor(cell(2, 5).topLeft() + QPoint(10, 10)), white);
    EXPECT_EQ(image.pixelColor(cell(3, 2).topRight() + QPoint(-14, 10)), blue);
}

TEST_F(ScheduleList, TeamsAndGoalsAreBoldGoalsLarger)
{
    Window1& window = start();
    struct Case {
        int column;
        bool bold;
        int size;
    };
    const Case cases[] = {{0, false, 11}, {1, false, 11}, {2, true, 11}, {3, true, 13},
                          {4, true, 13},  {5, true, 11},  {6, false, 11}};
    QImage image(100, 23, QImage::Format_ARGB32);
    QPainter painter(&image);
    for (const Case& c : cases) {
        fw::Graphics g(painter, 100, 23);
        g.SetTextSize(11);
        EXPECT_FALSE(window.ListBoxCalendario_CellTextPaint(g, 0, c.column, 2, 15)) << c.column;
        EXPECT_EQ(g.Bold(), c.bold) << c.column;
        EXPECT_EQ(g.TextSize(), c.size) << c.column;
    }
}

TEST_F(ScheduleList, AClickSelectsNothing)
{
    Window1& window = start();
    clickTab(window, 3);
    QTableView* view = window.ListBoxCalendario()->view();
    const QRect cell = view->visualRect(view->model()->index(2, 2));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_FALSE(view->selectionModel()->hasSelection());
    EXPECT_TRUE(window.ListBoxCalendario_CellClick(0, 0, 0, 0));
}

} // namespace
