#pragma once
// A multi-column list: headings, per-column widths and alignment, rows of
// text cells, a sort column ordered by the program's row comparison, and
// custom cell painting.
#include "framework/control.h"

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStringList>
#include <utility>
#include <vector>

class QPainter;
class QPoint;
class QRect;
class QTableView;

namespace fw {

class ListBoxModel;
class ListBoxView;

class ListBox : public TextStyled {
public:
    ListBox(Window* window, const QString& name, int index);
    ~ListBox() override;

    int columnCount() const;
    void setColumnCount(int count);
    // "0,110,140" style; the last column takes the rest.
    void setColumnWidths(const QString& widths);
    int columnWidth(int column) const;
    QString heading(int column) const;
    void setHeading(int column, const QString& heading);
    void setHasHeading(bool shown);
    // 0 default, 1 left, 2 centre, 3 right.
    void setColumnAlignment(int column, int alignment);
    int columnAlignment(int column) const;
    void setColumnAlignmentOffset(int column, int pixels);
    int columnAlignmentOffset(int column) const;

    // Pixels per row; the text size sets a default that fits it.
    void setDefaultRowHeight(int pixels);

    void deleteAllRows();
    void addRow(const QStringList& cells);
    int listCount() const;
    QString cell(int row, int column) const;

    // The keyboard's row: the arrow keys, Page Up, Page Down, Home and End
    // move it, and it shows while the list has the focus; -1 for none. It
    // selects nothing and raises no handler: the program's handlers paint
    // the cells as ever, the list draws the focus over them. Assistive
    // technology hears the row it moves to. Rows replaced, it is none again
    // until the list has the focus or a key moves it.
    // The row is the keyboard's once a key has moved it, or once Tab,
    // Shift+Tab or the reader has brought the focus to the list (the row is
    // then framed and told): a sort keeps it on its row and in sight. A row
    // that only the focus of a click gave, or none, a sort does not keep:
    // the new order shows from its top, and the row is its first one.
    int currentRow() const { return currentRow_; }
    bool currentRowChosen() const { return currentRow_ >= 0 && rowChosen_; }
    // What assistive technology reads for a column's heading, where the
    // heading itself says too little; empty: the heading. Columns 0 pixels
    // wide are not told at all.
    void setAccessibleHeading(int column, const QString& name);
    QString accessibleHeading(int column) const;
    // What assistive technology reads for a cell (row and column as cell()
    // takes them), where its text says too little; unset: the text.
    std::function<QString(int row, int column)> onAccessibleCell;

    // -1 when no column sorts; direction 1 ascending, -1 descending. A click
    // on a heading sorts by its column; a second click reverses it. Ctrl+1
    // to Ctrl+9 in the list, and assistive technology's press of a heading,
    // do what a click on that heading does (the columns shown, in order);
    // holding the key sorts once. The choice stays for later sorts, also
    // across rebuilds of the rows. After a sort the heading of its column
    // shows the sort indicator, up or down as desktop lists draw it;
    // assistive technology reads the direction after the heading's name, and
    // hears column and direction after the keyboard's row the sort tells.
    int sortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column) { sortedColumn_ = column; }
    int columnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    // Stable: rows the comparison does not order keep their order.
    void sort();
    // What assistive technology reads after the name of the heading the
    // rows are sorted by, for either direction ("sorted ascending"); empty:
    // the name alone.
    void setAccessibleSortNames(const QString& ascending, const QString& descending);
    // The tooltip of a column's heading, which assistive technology reads as
    // its description; empty for none.
    void setHeadingToolTip(int column, const QString& text);
    QString headingToolTip(int column) const;
    // The key that presses the column's heading in the list, as the desktop
    // writes it ("Ctrl+1"); empty for a column without one.
    QString headingKey(int column) const;

    void apply(const ControlSpec& record) override;
    QTableView* view() const;

    // Row comparison: true when it has set result, negative for row1 before
    // row2 and positive after. A comparison that puts each of two rows before
    // the other (-1 both ways for equal keys) counts them as equal.
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    // Every visible cell, selected ones and those of the empty rows below the
    // last row included; g covers the cell. True: the list paints no
    // background of its own.
    std::function<bool(Graphics& g, int row, int column)> onCellBackgroundPaint;
    // Before the cell's text is placed: x, y (baseline) are where the list's
    // font puts it. False lets the list draw it with g's settings then.
    std::function<bool(Graphics& g, int row, int column, int x, int y)> onCellTextPaint;
    // A press on a cell, at the press's place in the cell. True swallows it.
    std::function<bool(int row, int column, int x, int y)> onCellClick;

private:
    friend class ListBoxView;
    friend class ListBoxDelegate;
    void styleChanged() override;
    // Moves the keyboard's row by a key; false for a key that moves nothing.
    bool keyMoved(int key);
    void setCurrentRow(int row);
    // The columns shown (not 0 pixels wide), in order.
    std::vector<int> shownColumns() const;
    // Rows replaced or reordered: the keyboard's row and what assistive
    // technology was told of the cells go.
    void rowsReplaced();
    void headingClicked(int column);
    // The heading's name for assistive technology, with the sort's direction
    // when the rows are sorted by its column.
    QString accessibleHeadingWithSort(int column) const;
    // Where the row stands from the top of the view while wholly in sight;
    // -1 when it is not.
    int shownAtInView(int row) const;
    // Scrolls the row into sight, where it stood when it was in sight.
    void keepInSight(int row, int shownAt);
    void applyWidths() const;
    // Gives the view its rows: when it first shows, or when asked for.
    void attachModel() const;
    // Order of two rows by the sort column, in its direction: < 0, 0, > 0.
    int compare(int row1, int row2, int column) const;
    void paintCell(QPainter& painter, const QRect& area, int row, int column, bool selected) const;
    bool cellPressed(const QPoint& at);
    // Where the cell's text goes: by the column's alignment and offset, and
    // by the font g holds at that moment.
    QPoint textPosition(const Graphics& g, const QString& text, int column) const;
    ListBoxView* view_;
    ListBoxModel* model_;
    QList<int> widths_;
    QList<int> alignments_;
    QList<int> offsets_;
    QList<int> directions_;
    int sortedColumn_ = -1;
    int rowHeight_ = 0; // 0: from the text size
    int currentRow_ = -1;
    bool rowChosen_ = false;
    // The keyboard's row was told after a sort and has not moved since.
    bool sortTold_ = false;
    int rowsGeneration_ = 0;
    QStringList accessibleHeadings_;
    QString sortedAscending_;
    QString sortedDescending_;
    // A cell text as laid out in one font: measured and shaped once, so that
    // a repaint of the rows measures and shapes none again.
    struct LaidOutText {
        int width = -1; // not measured yet
        QStaticText layout;
    };
    LaidOutText& laidOut(const QFont& font, const QString& text) const;
    void drawCellText(QPainter& painter, Graphics& g, const QString& text, const QPoint& baseline) const;
    mutable std::vector<std::pair<QFont, QHash<QString, LaidOutText>>> laidOutTexts_;
};

} // namespace fw
