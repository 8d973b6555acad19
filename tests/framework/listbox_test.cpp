// The multi-column list box on a real window: cell events, painting and sorting.
#include "framework/graphics.h"
#include "framework/guard.h"
#include "framework/listbox.h"
#include "framework/tabpanel.h"
#include "support/layout_window.h"
#include "support/qt_print.h"
#include "support/wait.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <tuple>

using namespace fw;
using testsupport::LayoutWindow;

namespace {

constexpr int kRowHeight = 20;

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WindowSettings settings;
        settings.width = 320;
        settings.height = 240;
        // clang-format off
        const std::vector<ControlSpec> layout = {
            {.name = "List", .kind = Kind::ListBox, .left = 10, .top = 10, .width = 300, .height = 200,
             .rows = "Key\rName\rScore", .textSize = 11, .columnCount = 3, .columnWidths = "0,150",
             .hasHeading = true, .events = "CompareRows,CellTextPaint,CellClick,CellBackgroundPaint"}};
        // clang-format on
        auto bind = [this](Control& control, const QString& event) {
            auto& list = static_cast<ListBox&>(control);
            if (event == "CompareRows")
                list.onCompareRows = [this](int a, int b, int column, int& result) {
                    return compareRows && compareRows(a, b, column, result);
                };
            else if (event == "CellTextPaint")
                list.onCellTextPaint = [this](Graphics& g, int row, int column, int x, int y) {
                    return textPaint && textPaint(g, row, column, x, y);
                };
            else if (event == "CellClick")
                list.onCellClick = [this](int row, int column, int x, int y) {
                    return cellClick && cellClick(row, column, x, y);
                };
            else if (event == "CellBackgroundPaint")
                list.onCellBackgroundPaint = [this](Graphics& g, int row, int column) {
                    return backgroundPaint && backgroundPaint(g, row, column);
                };
        };
        window = LayoutWindow::open({settings, layout, bind});
        list = window->get<ListBox>("List");
        list->setDefaultRowHeight(kRowHeight);
    }
    void TearDown() override
    {
        Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void addRows(const std::vector<QStringList>& rows)
    {
        for (const QStringList& row : rows)
            list->addRow(row);
    }
    QStringList column(int c) const
    {
        QStringList cells;
        for (int row = 0; row < list->listCount(); ++row)
            cells << list->cell(row, c);
        return cells;
    }
    QPoint cellPoint(int row, int column, int dx, int dy) const
    {
        const QRect cell = list->view()->visualRect(list->view()->model()->index(row, column));
        return cell.topLeft() + QPoint(dx, dy);
    }
    QImage paint() const { return list->view()->viewport()->grab().toImage(); }
    // Where two pictures first differ, as "x, y"; "none" when they do not.
    static std::string firstDifference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return "size";
        const QImage one = a.convertToFormat(QImage::Format_RGB32), other = b.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < one.height(); ++y)
            for (int x = 0; x < one.width(); ++x)
                if (one.pixel(x, y) != other.pixel(x, y))
                    return std::to_string(x) + ", " + std::to_string(y);
        return "none";
    }
    // The window active, so that the list can have the focus.
    void activate() const
    {
        QWidget* frame = window->frameWidget();
        frame->activateWindow();
        QApplication::setActiveWindow(frame);
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    }

    LayoutWindow* window = nullptr;
    ListBox* list = nullptr;
    std::function<bool(int, int, int, int&)> compareRows;
    std::function<bool(Graphics&, int, int, int, int)> textPaint;
    std::function<bool(int, int, int, int)> cellClick;
    std::function<bool(Graphics&, int, int)> backgroundPaint;
};

} // namespace

TEST_F(ListBoxTest, CellClickGetsTheEventsPlaceInTheCellAndMaySwallowIt)
{
    addRows({{"k0", "Italy", "3"}, {"k1", "Spain", "1"}, {"k2", "Greece", "0"}});
    std::vector<std::tuple<int, int, int, int>> clicks;
    bool swallow = true;
    cellClick = [&](int row, int column, int x, int y) {
        clicks.emplace_back(row, column, x, y);
        return swallow;
    };
    QWidget* viewport = list->view()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(1, 2, 7, 5));
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_tuple(1, 2, 7, 5));
    EXPECT_FALSE(list->view()->selectionModel()->hasSelection()); // swallowed: nothing selected

    swallow = false;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cellPoint(2, 1, 140, 19));
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1], std::make_tuple(2, 1, 140, 19));
    EXPECT_TRUE(list->view()->selectionModel()->isRowSelected(2, {}));
}

TEST_F(ListBoxTest, BackgroundPaintCoversEveryVisibleCellAndTheEmptyRowsBelow)
{
    addRows({{"k0", "Italy", "3"}, {"k1", "Spain", "1"}, {"k2", "Greece", "0"}});
    list->view()->selectRow(1);
    std::set<std::pair<int, int>> painted;
    std::map<int, QSize> sizes;
    backgroundPaint = [&](Graphics& g, int row, int column) {
        painted.emplace(row, column);
        sizes[column] = QSize(g.Width(), g.Height());
        g.SetForeColor(row % 2 ? QColor(232, 235, 255) : QColor(255, 255, 255));
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    const QImage image = paint();
    const int visibleRows = (list->view()->viewport()->height() + kRowHeight - 1) / kRowHeight;
    ASSERT_GT(visibleRows, 5);
    for (int row = 0; row < visibleRows; ++row) {
        EXPECT_TRUE(painted.count({row, 1}) && painted.count({row, 2})) << "row " << row;
        EXPECT_FALSE(painted.count({row, 0})) << "the hidden column, row " << row;
    }
    EXPECT_EQ(sizes[1], QSize(150, kRowHeight));
    EXPECT_EQ(sizes[2], QSize(list->columnWidth(2), kRowHeight));
    // The selected row and the empty rows show the handler's background.
    EXPECT_EQ(image.pixelColor(cellPoint(1, 1, 145, 2)), QColor(232, 235, 255));
    EXPECT_EQ(image.pixelColor(QPoint(100, 5 * kRowHeight + 10)), QColor(232, 235, 255));
    EXPECT_EQ(image.pixelColor(QPoint(200, 4 * kRowHeight + 10)), QColor(255, 255, 255));
}

TEST_F(ListBoxTest, TextIsPlacedByTheFontTheTextPaintLeavesInG)
{
    list->setColumnAlignment(1, 3); // right
    list->setColumnAlignmentOffset(1, -10);
    addRows({{"", "WWWWWWWW", ""}});
    backgroundPaint = [](Graphics& g, int, int) {
        g.SetForeColor(Qt::white);
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    int givenX = -1;
    textPaint = [&](Graphics& g, int row, int column, int x, int) {
        if (row == 0 && column == 1) {
            givenX = x;
            g.SetBold(true);
            g.SetTextSize(g.TextSize() + 8);
        }
        return false;
    };
    const QImage image = paint();
    const QRect cell = list->view()->visualRect(list->view()->model()->index(0, 1));
    int inkRight = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                inkRight = x - cell.left();
    // Right-aligned 2 pixels in from the edge, moved 10 to the left.
    EXPECT_LE(inkRight, cell.width() - 12);
    EXPECT_GE(inkRight, cell.width() - 18);
    EXPECT_GE(givenX, 0);
}

TEST_F(ListBoxTest, SortingKeepsEqualKeysInOrderWhateverTheComparisonAnswers)
{
    // Keys in column 1, arrival order in column 2.
    const std::vector<QStringList> rows = {{"", "b", "0"}, {"", "a", "1"}, {"", "b", "2"},
                                           {"", "a", "3"}, {"", "c", "4"}, {"", "b", "5"}};
    // Equal keys answer -1 whichever way round they are asked.
    compareRows = [&](int a, int b, int column, int& result) {
        if (column != 1)
            return false;
        result = list->cell(a, 1) > list->cell(b, 1) ? 1 : -1;
        return true;
    };
    struct Case {
        int direction;
        QStringList order;
    };
    const Case cases[] = {{1, {"1", "3", "0", "2", "5", "4"}}, {-1, {"4", "0", "2", "5", "1", "3"}}};
    for (const Case& c : cases) {
        list->deleteAllRows();
        addRows(rows);
        list->setColumnSortDirection(1, c.direction);
        list->setSortedColumn(1);
        list->sort();
        EXPECT_EQ(column(2), c.order) << c.direction;
    }

    // Answers that are no order at all still finish with every row kept.
    QRandomGenerator random(7);
    const std::function<int()> answers[] = {[] { return -1; }, [] { return 1; }, [] { return 0; },
                                            [&] { return int(random.bounded(3)) - 1; }};
    for (const auto& answer : answers) {
        compareRows = [&](int, int, int, int& result) {
            result = answer();
            return true;
        };
        list->deleteAllRows();
        for (int i = 0; i < 200; ++i)
            list->addRow({"", "x", QString::number(i)});
        list->sort();
        QStringList kept = column(2);
        std::sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        ASSERT_EQ(kept.size(), 200);
        for (int i = 0; i < 200; ++i)
            ASSERT_EQ(kept[i], QString::number(i));
    }
}

TEST_F(ListBoxTest, HeadingClicksSortAndASecondClickReverses)
{
    const std::vector<QStringList> rows = {{"3", "Italy", "b"}, {"1", "Spain", "c"}, {"2", "greece", "a"}};
    addRows(rows);
    list->setSortedColumn(1);
    list->sort();
    EXPECT_EQ(column(1), (QStringList{"greece", "Italy", "Spain"})); // the list's own order ignores case

    QHeaderView* header = list->view()->horizontalHeader();
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    clickHeading(2);
    EXPECT_EQ(list->sortedColumn(), 2);
    EXPECT_EQ(column(2), (QStringList{"a", "b", "c"}));
    clickHeading(2);
    EXPECT_EQ(list->columnSortDirection(2), -1);
    EXPECT_EQ(column(2), (QStringList{"c", "b", "a"}));

    // A rebuild sorts by the user's choice.
    list->deleteAllRows();
    addRows(rows);
    list->sort();
    EXPECT_EQ(column(2), (QStringList{"c", "b", "a"}));

    clickHeading(1); // another heading: its own direction
    EXPECT_EQ(list->sortedColumn(), 1);
    EXPECT_EQ(column(1), (QStringList{"greece", "Italy", "Spain"}));
}

// The heading of the column sorted by shows the sort indicator, which way
// the last sort went; assistive technology reads the direction after that
// heading's name, with the program's words, and the other headings by their
// names alone. A heading's tooltip shows on it and is its description; the
// key that presses a heading is that of its place among the columns shown.
TEST_F(ListBoxTest, TheHeadingSortedByShowsItAndTellsItsDirection)
{
    addRows({{"k", "Italy", "3"}, {"k", "Spain", "1"}, {"k", "Greece", "0"}});
    list->setAccessibleSortNames("up", "down");
    list->setHeadingToolTip(2, "By score");
    QAccessible::setActive(true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(list->view());
    ASSERT_NE(table, nullptr);
    auto headings = [&] {
        QStringList told;
        for (int i = 0; i < table->childCount(); ++i)
            if (table->child(i)->role() == QAccessible::ColumnHeader)
                told << table->child(i)->text(QAccessible::Name);
        return told;
    };
    QHeaderView* header = list->view()->horizontalHeader();
    auto indicator = [&] {
        return std::pair(header->isSortIndicatorShown() ? header->sortIndicatorSection() : -1,
                         header->sortIndicatorOrder());
    };
    EXPECT_EQ(indicator().first, -1);
    EXPECT_EQ(headings(), (QStringList{"Name", "Score"}));

    list->setColumnSortDirection(2, -1);
    list->setSortedColumn(2);
    list->sort();
    EXPECT_EQ(indicator(), std::pair(2, Qt::DescendingOrder));
    EXPECT_EQ(headings(), (QStringList{"Name", "Score, down"}));
    // A choice not sorted by yet shows nothing until the sort.
    list->setSortedColumn(1);
    EXPECT_EQ(indicator(), std::pair(2, Qt::DescendingOrder));
    list->sort();
    EXPECT_EQ(indicator(), std::pair(1, Qt::AscendingOrder));
    EXPECT_EQ(headings(), (QStringList{"Name, up", "Score"}));
    const int x = header->sectionViewportPosition(1) + header->sectionSize(1) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(indicator(), std::pair(1, Qt::DescendingOrder));
    EXPECT_EQ(headings(), (QStringList{"Name, down", "Score"}));

    EXPECT_EQ(list->headingToolTip(2), "By score");
    EXPECT_EQ(list->headingToolTip(1), "");
    EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), "By score");
    EXPECT_FALSE(header->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
    EXPECT_EQ(table->tableInterface()->cellAt(0, 1)->tableCellInterface()->columnHeaderCells().value(0)->text(
                  QAccessible::Description),
              "By score");
    EXPECT_EQ(list->headingKey(1), QKeySequence(Qt::CTRL | Qt::Key_1).toString(QKeySequence::NativeText));
    EXPECT_EQ(list->headingKey(2), QKeySequence(Qt::CTRL | Qt::Key_2).toString(QKeySequence::NativeText));
    EXPECT_EQ(list->headingKey(0), ""); // the hidden key column
    QAccessible::setActive(false);
}

// A sort keeps the keyboard's row on its row, in sight, only when the
// keyboard has it: a key moved it, or the focus came by Tab (it was framed
// and told). Otherwise, with the focus a click on a heading gave, or with
// no row at all, the new order shows from its top, the row (if any) the
// first one. The row told right after the sort tells the sort too, until it
// moves.
TEST_F(ListBoxTest, ASortKeepsTheRowInSightOnlyWhereTheKeyboardHasOne)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back({"k", QString("name %1").arg(i, 2, 10, QChar('0')), QString("%1").arg(i % 7)});
    list->setAccessibleSortNames("up", "down");
    window->setTabOrder({list});
    activate();
    QTableView* view = list->view();
    QScrollBar* bar = view->verticalScrollBar();
    QHeaderView* header = view->horizontalHeader();
    auto clickHeading = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    auto inSight = [&](int row) {
        const QRect at = view->visualRect(view->model()->index(row, 1));
        return !at.isEmpty() && view->viewport()->rect().contains(at);
    };
    auto rebuild = [&] {
        list->deleteAllRows();
        addRows(rows);
        list->setSortedColumn(1);
        list->sort();
        view->doItemsLayout();
        bar->setValue(bar->maximum() / 2);
    };
    const struct {
        const char* how;
        std::function<void()> reach;
        bool kept;
        int rowAfter; // where no row is kept
    } cases[] = {
        {"the click's own focus", [] {}, false, 0},
        {"focus by Tab", [&] { view->setFocus(Qt::TabFocusReason); }, true, 0},
        {"moved by a key",
         [&] {
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
             QTest::keyClick(view, Qt::Key_Down);
         },
         true, 0},
        {"moved by a key, the rows replaced since",
         [&] {
             view->setFocus(Qt::TabFocusReason);
             QTest::keyClick(view, Qt::Key_Down);
             rebuild();
         },
         false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        view->clearFocus();
        rebuild();
        ASSERT_GT(bar->value(), 0);
        c.reach();
        const int before = list->currentRow();
        const QString name = list->cell(before, 1);
        clickHeading(2);
        ASSERT_EQ(list->sortedColumn(), 2);
        EXPECT_EQ(list->currentRowChosen(), c.kept);
        if (c.kept) {
            EXPECT_EQ(list->cell(list->currentRow(), 1), name);
            EXPECT_TRUE(inSight(list->currentRow()));
            EXPECT_GT(bar->value(), 0);
        } else {
            EXPECT_EQ(bar->value(), 0);
            EXPECT_EQ(list->currentRow(), c.rowAfter);
        }
    }

    // The sort is told with the row after it, not with the rows the keys
    // move to next.
    QAccessible::setActive(true);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    auto description = [&] {
        return table->tableInterface()->cellAt(list->currentRow(), 0)->text(QAccessible::Description);
    };
    QTest::keyClick(view, Qt::Key_Down);
    ASSERT_GE(list->currentRow(), 0);
    EXPECT_EQ(description(), "");
    for (const char* told : {"Score, down", "Score, up"}) {
        QTest::keyClick(view, Qt::Key_2, Qt::ControlModifier);
        EXPECT_EQ(description(), told);
    }
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(description(), "");
    QAccessible::setActive(false);
}

TEST_F(ListBoxTest, ItsHandlersCannotThrowIntoTheEventLoop)
{
    QStringList reported;
    SetExceptionReporter([&](const QString& what) { reported << what; });
    addRows({{"", "b", ""}, {"", "a", ""}});
    compareRows = [](int, int, int, int&) -> bool { throw std::runtime_error("compare"); };
    backgroundPaint = [](Graphics&, int, int) -> bool { throw std::runtime_error("background"); };
    textPaint = [](Graphics&, int, int, int, int) -> bool { throw std::runtime_error("text"); };
    cellClick = [](int, int, int, int) -> bool { throw std::runtime_error("click"); };
    list->setSortedColumn(1);
    list->sort(); // a failed comparison falls back to the list's own
    EXPECT_EQ(column(1), (QStringList{"a", "b"}));
    paint();
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, cellPoint(0, 1, 3, 3));
    EXPECT_TRUE(list->view()->selectionModel()->isRowSelected(0, {})); // not swallowed
    for (const char* what : {"compare", "background", "text", "click"})
        EXPECT_TRUE(reported.contains(what)) << what;
    SetExceptionReporter({});
}

// A list on a page not shown yet, filled meanwhile, shows the same as one
// shown from the start once its page shows: rows, headings, widths, pixels.
TEST(ListBoxOnAPage, ShowsAsOneShownFromTheStart)
{
    WindowSettings settings;
    settings.width = 320;
    settings.height = 260;
    // clang-format off
    auto listOn = [](int page) {
        return ControlSpec{.name = "List", .index = page, .kind = Kind::ListBox, .left = 10, .top = 30, .width = 300,
                           .height = 200, .page = page, .rows = "Key\rName\rScore", .textSize = 11, .columnCount = 3,
                           .columnWidths = "0,150", .hasHeading = true};
    };
    LayoutWindow* window = LayoutWindow::open(
        {settings,
         {{.name = "Tabs", .kind = Kind::TabPanel, .width = 320, .height = 260, .text = "One\rTwo"}, listOn(0),
          listOn(1)},
         {}});
    // clang-format on
    ListBox* lists[2] = {window->get<ListBox>("List", 0), window->get<ListBox>("List", 1)};
    for (ListBox* list : lists)
        for (const QStringList& row : {QStringList{"k0", "Italy", "3"}, QStringList{"k1", "Spain", "1"}})
            list->addRow(row);
    window->get<TabPanel>("Tabs")->setValue(1);
    // The widgets as made, not through view(), which makes ready a list not shown.
    auto* shownLater = static_cast<QTableView*>(lists[1]->widget());
    auto* shownFirst = static_cast<QTableView*>(lists[0]->widget());
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownLater->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownLater->model()->rowCount(), 2);
    for (int column = 0; column < 3; ++column) {
        EXPECT_EQ(shownLater->columnWidth(column), shownFirst->columnWidth(column)) << column;
        EXPECT_EQ(shownLater->isColumnHidden(column), shownFirst->isColumnHidden(column)) << column;
    }
    EXPECT_EQ(shownLater->horizontalHeader()->geometry(), shownFirst->horizontalHeader()->geometry());
    EXPECT_EQ(shownLater->viewport()->geometry(), shownFirst->viewport()->geometry());
    const QImage later = shownLater->grab().toImage();
    window->get<TabPanel>("Tabs")->setValue(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(later, shownFirst->grab().toImage());
    Windows::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The list draws a cell's text with g's settings exactly as g would draw it
// at the place given, in every column alignment, in a font the text paint
// leaves, for texts of one plain line and for tabs, line breaks and
// right-to-left scripts; and again from what it kept of the first paint.
TEST_F(ListBoxTest, CellTextLooksAsGDrawsItAtTheGivenPlace)
{
    list->setColumnAlignment(1, 2); // centre
    list->setColumnAlignment(2, 3); // right
    const QStringList texts = {
        "Switzerland", "Czech Republic", "7 Jun 08 - 18:00",         "\u00c4\u00d6\u00dc \u00e0\u00e8\u00ec", "",
        "a\tb",        "two\nlines",     "\u05e9\u05dc\u05d5\u05dd", "\u0645\u0631\u062d\u0628\u0627"};
    for (int i = 0; i < int(texts.size()); ++i)
        addRows({{"", texts[i], texts[texts.size() - 1 - i]}});
    backgroundPaint = [](Graphics& g, int, int) {
        g.SetForeColor(Qt::white);
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    bool drawItself = false;
    textPaint = [&](Graphics& g, int row, int column, int x, int y) {
        if (row % 2 == 1)
            g.SetBold(true);
        if (!drawItself)
            return false;
        // Placed again by the font left in g, as the list does.
        const QString text = list->cell(row, column);
        const int width = g.StringWidth(text), alignment = list->columnAlignment(column);
        if (row % 2 == 1 && alignment == 2)
            x = (g.Width() - width) / 2;
        else if (row % 2 == 1 && alignment == 3)
            x = g.Width() - width - 2;
        g.DrawString(text, x, y);
        return true;
    };
    const QImage byList = paint();
    EXPECT_EQ(paint(), byList) << "from what it kept";
    drawItself = true;
    EXPECT_EQ(paint(), byList);
}

// The list's scroll bar looks, in every state it is drawn in, exactly as the
// application's style draws it: scrolled to either end or between, hovered,
// pressed, disabled, in an inactive window, with another palette, again in
// a state drawn before, and rendered at two pixels per unit.
TEST_F(ListBoxTest, ScrollBarLooksAsTheStyleDrawsItInEveryState)
{
    for (int row = 0; row < 60; ++row)
        list->addRow({QString::number(row), QStringLiteral("Team %1").arg(row), QString::number(row % 5)});
    QScrollBar* bar = list->view()->verticalScrollBar();
    ASSERT_TRUE(testsupport::waitUntil([&] { return bar->isVisible() && bar->maximum() > 0; }));
    qreal ratio = 1;
    const auto renderWith = [bar, &ratio](QStyle* style) {
        bar->setStyle(style);
        QImage image(bar->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(90, 160, 40)); // opaque: a picture blended twice would show
        bar->render(&image, QPoint(), QRegion(), {});
        return image;
    };
    QStyle* own = bar->style();
    const auto expectSameLook = [&](const char* state) {
        const QImage drawn = renderWith(QApplication::style());
        const QImage shown = renderWith(own);
        EXPECT_EQ(shown, drawn) << state;
    };
    const auto hover = [bar](QPoint at) {
        QHoverEvent moved(QEvent::HoverMove, at, bar->mapToGlobal(at), QPoint(-1, -1));
        QCoreApplication::sendEvent(bar, &moved);
    };
    const QPoint slider(bar->width() / 2, bar->height() / 3), downArrow(bar->width() / 2, bar->height() - 4);

    bar->setValue(bar->minimum());
    expectSameLook("top");
    bar->setValue(bar->maximum() / 2);
    expectSameLook("middle");
    bar->setValue(bar->maximum());
    expectSameLook("bottom");
    bar->setValue(bar->minimum());
    hover(slider);
    expectSameLook("slider hovered");
    hover(downArrow);
    expectSameLook("arrow hovered");
    QTest::mousePress(bar, Qt::LeftButton, {}, slider);
    expectSameLook("slider pressed");
    QTest::mouseRelease(bar, Qt::LeftButton, {}, slider);
    hover(QPoint(-5, -5));
    expectSameLook("top again");
    list->view()->setEnabled(false);
    expectSameLook("disabled");
    list->view()->setEnabled(true);
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    expectSameLook("inactive window");
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Button, QColor("#C90A0D"));
    palette.setColor(QPalette::Window, QColor("#0E0A91"));
    bar->setPalette(palette);
    expectSameLook("another palette");
    ratio = 2;
    expectSameLook("two pixels per unit");
}

// The keyboard's row shows only while the list has the focus, as an outline
// over the cells the handler painted; inside the outline every pixel is the
// handler's, as on the rows without it. The handler sees no selection.
TEST_F(ListBoxTest, TheKeyboardsRowIsAnOutlineOverTheHandlersCells)
{
    for (int row = 0; row < 6; ++row)
        addRows({{QString::number(row), "Team " + QString::number(row), QString::number(row % 3)}});
    backgroundPaint = [&](Graphics& g, int row, int) {
        g.SetForeColor(row % 2 ? QColor(232, 235, 255) : QColor(255, 255, 255));
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    window->setTabOrder({list});
    activate();
    list->view()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(list->currentRow(), 0);
    QTest::keyClick(list->view(), Qt::Key_Down);
    QTest::keyClick(list->view(), Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 2);
    const QImage focused = paint();
    list->view()->clearFocus();
    const QImage unfocused = paint();

    const int w = unfocused.width(), h = unfocused.height();
    const QRect row2(0, 2 * kRowHeight, w, kRowHeight);
    const QColor blue(0x5b, 0x93, 0xd6);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool frame = x < 2 || x >= w - 2 || y < 2 || y >= h - 2;
            const bool outline = row2.contains(x, y) && !row2.adjusted(2, 2, -2, -2).contains(x, y);
            if (frame || outline)
                ASSERT_EQ(focused.pixelColor(x, y), blue) << x << ", " << y;
            else
                ASSERT_EQ(focused.pixel(x, y), unfocused.pixel(x, y)) << x << ", " << y;
        }
    EXPECT_FALSE(list->view()->selectionModel()->hasSelection());
}

// Scrolled by the keyboard with the focus on it, the list moves the pixels
// it drew, the focus frame's too: what the window shows after each scroll
// is what a repaint of the whole list shows, with no line of the frame left
// where it was.
TEST_F(ListBoxTest, ScrollingWithTheFocusLeavesNoLineOfTheFocusBehind)
{
    for (int row = 0; row < 40; ++row)
        addRows({{QString::number(row), "Team " + QString::number(row), "1"}});
    backgroundPaint = [&](Graphics& g, int row, int) {
        g.SetForeColor(row % 2 ? QColor(232, 235, 255) : QColor(255, 255, 255));
        g.FillRect(0, 0, g.Width(), g.Height());
        return true;
    };
    QWidget* frame = window->frameWidget();
    activate();
    window->setTabOrder({list});
    list->view()->setFocus(Qt::TabFocusReason);
    QWidget* viewport = list->view()->viewport();
    // What the window's own pixels hold where the list's rows are.
    const auto shown = [&] {
        QCoreApplication::processEvents();
        const QImage all = frame->screen()->grabWindow(frame->winId()).toImage();
        return all.copy(QRect(viewport->mapTo(frame, QPoint(0, 0)), viewport->size()));
    };
    QScrollBar* bar = list->view()->verticalScrollBar();
    // Down moves the keyboard's row; the list scrolls once the row reaches
    // its edge. Bounded, so that a list that no longer scrolls fails here.
    int scrolls = 0;
    for (int presses = 0; presses < 40 && scrolls < 3; ++presses) {
        const int at = bar->value();
        QTest::keyClick(list->view(), Qt::Key_Down);
        if (bar->value() == at)
            continue;
        ++scrolls;
        const QImage scrolled = shown();
        viewport->update();
        EXPECT_EQ(firstDifference(scrolled, shown()), "none") << "after scroll " << scrolls;
    }
    ASSERT_EQ(scrolls, 3) << "Down scrolled the list only " << scrolls << " times in 40 presses";
    QTest::keyClick(list->view(), Qt::Key_Home);
    const QImage scrolled = shown();
    viewport->update();
    EXPECT_EQ(firstDifference(scrolled, shown()), "none") << "back at the top";
}

// A heading click sorts the rows: the keyboard's row stays on its row.
// Rows replaced, there is none until the focus or a key brings it back.
TEST_F(ListBoxTest, TheKeyboardsRowFollowsItsRowThroughASortAndGoesWithTheRows)
{
    addRows({{"k0", "Italy", "3"}, {"k1", "Spain", "1"}, {"k2", "Greece", "0"}});
    window->setTabOrder({list});
    activate();
    list->view()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list->view(), Qt::Key_End);
    ASSERT_EQ(list->cell(list->currentRow(), 1), "Greece");
    list->setSortedColumn(1);
    list->sort();
    EXPECT_EQ(list->cell(list->currentRow(), 1), "Greece");
    EXPECT_EQ(list->currentRow(), 0);
    list->deleteAllRows();
    EXPECT_EQ(list->currentRow(), -1);
    addRows({{"k0", "Italy", "3"}});
    QTest::keyClick(list->view(), Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 0);
}

// Ctrl+1 and Ctrl+2 press the headings of the two columns shown (the hidden
// key has none); Ctrl+3 finds no column, nor does any key while the headings
// are hidden. After a sort the keyboard's row is where it stood on the
// screen, or scrolled into sight when it was out of it.
TEST_F(ListBoxTest, CtrlAndANumberPressTheHeadingOfAShownColumnAndTheRowStaysInSight)
{
    std::vector<QStringList> rows;
    for (int i = 0; i < 30; ++i)
        rows.push_back(
            {"k", QString("name %1").arg(i, 2, 10, QChar('0')), QString("%1").arg(29 - i, 2, 10, QChar('0'))});
    addRows(rows);
    list->setSortedColumn(1);
    list->sort();
    window->setTabOrder({list});
    activate();
    QTableView* view = list->view();
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    ASSERT_EQ(list->currentRow(), 12);
    auto top = [&] { return view->visualRect(view->model()->index(list->currentRow(), 1)).top(); };
    const int shownAt = top();
    ASSERT_GT(shownAt, 0);
    ASSERT_GT(view->verticalScrollBar()->value(), 0);

    QTest::keyClick(view, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(list->sortedColumn(), 2);
    EXPECT_EQ(list->cell(0, 2), "00");
    EXPECT_EQ(list->currentRow(), 17);
    EXPECT_EQ(list->cell(list->currentRow(), 1), "name 12");
    EXPECT_EQ(top(), shownAt);
    QTest::keyClick(view, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(list->sortedColumn(), 1);
    EXPECT_EQ(list->currentRow(), 12);
    EXPECT_EQ(top(), shownAt);
    QTest::keyClick(view, Qt::Key_1, Qt::ControlModifier); // again: the other way round
    EXPECT_EQ(list->columnSortDirection(1), -1);
    EXPECT_EQ(list->cell(0, 1), "name 29");
    EXPECT_EQ(top(), shownAt);

    // Scrolled away from the row, the sort brings it back into sight.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    ASSERT_LT(top(), 0);
    QTest::keyClick(view, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(list->currentRow(), 12);
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualRect(view->model()->index(12, 1))));

    const QStringList names = column(1);
    QTest::keyClick(view, Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(list->sortedColumn(), 1);
    list->setHasHeading(false);
    QTest::keyClick(view, Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(list->sortedColumn(), 1);
    EXPECT_EQ(column(1), names);
}
