#pragma once
// A multi-column list: headings, per-column widths and alignment, rows of
// text cells, a sort column ordered by the program's row comparison, and
// custom cell painting.
#include "framework/control.h"

#include <QStringList>

class QTableView;

namespace fw {

class ListBoxModel;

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
    int defaultRowHeight() const;

    void deleteAllRows();
    void addRow(const QStringList& cells);
    int listCount() const;
    int lastIndex() const; // row appended last, -1 when none
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    // -1 when no column sorts; direction 1 ascending, -1 descending.
    int sortedColumn() const { return sortedColumn_; }
    void setSortedColumn(int column) { sortedColumn_ = column; }
    int columnSortDirection(int column) const;
    void setColumnSortDirection(int column, int direction);
    void sort();

    void apply(const ControlSpec& record) override;
    QTableView* view() const { return view_; }

    // Row comparison: true when it has set result (<0, 0, >0).
    std::function<bool(int row1, int row2, int column, int& result)> onCompareRows;
    std::function<bool(Graphics& g, int row, int column)> onCellBackgroundPaint;
    std::function<bool(Graphics& g, int row, int column, int x, int y)> onCellTextPaint;
    std::function<bool(int row, int column, int x, int y)> onCellClick;

private:
    void styleChanged() override;
    void headingClicked(int column);
    void applyWidths();
    friend class ListBoxDelegate;
    QTableView* view_;
    ListBoxModel* model_;
    QList<int> widths_;
    QList<int> alignments_;
    QList<int> offsets_;
    QList<int> directions_;
    int sortedColumn_ = -1;
    int rowHeight_ = 0; // 0: from the text size
};

} // namespace fw
