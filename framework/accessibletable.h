#pragma once
// A widget that shows a table, as assistive technology reads it: the
// column headings and row headings, the cells with their texts, and the
// cell the keyboard is on, which alone reports the focus and only while the
// widget has it. Row headings, where the rows have them, are the table's
// first column, as they stand on screen: a reader that reads a row cell by
// cell says the row's heading first. The widget's class derives from
// TableSource too; its interface is made when assistive technology first
// asks for the widget.
#include <QRect>
#include <QString>

class QWidget;

namespace fw {

class TableSource {
public:
    virtual ~TableSource() = default;

    virtual int tableRows() const = 0;
    virtual int tableColumns() const = 0;
    virtual QString tableCell(int row, int column) const = 0;
    // A table without headings of a kind has no heading cells of it.
    virtual bool tableHasColumnHeadings() const = 0;
    virtual QString tableColumnHeading(int column) const = 0;
    // What a column heading tells beyond its name (its tooltip); empty for
    // nothing.
    virtual QString tableColumnHeadingDescription(int column) const
    {
        (void)column;
        return {};
    }
    // What a cell tells beyond its text; empty for nothing.
    virtual QString tableCellDescription(int row, int column) const
    {
        (void)row, (void)column;
        return {};
    }
    virtual bool tableHasRowHeadings() const { return false; }
    virtual QString tableRowHeading(int row) const
    {
        (void)row;
        return {};
    }
    // The heading of the row headings' column, where the columns have
    // headings too.
    virtual QString tableRowHeadingsHeading() const { return {}; }
    // Where a cell lies in the widget; empty while it is scrolled out of
    // sight. A heading's column -1 (row headings), row -1 (column headings);
    // row and column -1 for the heading of the row headings.
    virtual QRect tableCellRect(int row, int column) const = 0;
    // The cell the keyboard is on, never a row heading; a row of -1 for none.
    virtual int tableCurrentRow() const = 0;
    virtual int tableCurrentColumn() const = 0;
    // Changes whenever the rows are replaced: cells told before then are
    // let go, so that no reader keeps a cell that now holds another match.
    // The column headings stay.
    virtual int tableGeneration() const = 0;
    // A column heading that does something when pressed (a sort) offers
    // assistive technology that press as its action, with the key that
    // does the same from the widget; empty for none.
    virtual bool tableColumnHeadingPresses(int column) const
    {
        (void)column;
        return false;
    }
    virtual void pressTableColumnHeading(int column) { (void)column; }
    virtual QString tableColumnHeadingKey(int column) const
    {
        (void)column;
        return {};
    }

    // Tells a listening reader that the focus is on the current cell. The
    // widget calls it when the keyboard moves, and once it has the focus.
    static void TellCurrentCell(QWidget* widget);
    // Installs the interfaces' factory; each source's constructor calls it.
    static void InstallAccessibleTables();
};

} // namespace fw
