#pragma once
// Labels laid out as a grid, read as one table. The keyboard reaches it as
// one stop and moves from cell to cell with the arrows; assistive technology
// hears its cells with their row and column headings. It is no control of
// the layout: the window makes it over the labels (Window::addView), which
// stay as they are, and it draws nothing but the focus.
#include "framework/control.h"

#include <functional>
#include <vector>

namespace fw {

class StaticText;

class LabelTable : public Control {
public:
    LabelTable(Window* window, const QString& name, int index);

    // columns[c][r] is the label of row r in column c; rowHeadings[r] heads
    // row r, columnHeadings[c] column c, whose heading reads as
    // columnHeading(c) tells; rowHeadingsHeading stands over the row
    // headings, which assistive technology reads as the first column.
    void setCells(std::vector<std::vector<const StaticText*>> columns, std::vector<const StaticText*> rowHeadings,
                  std::vector<const StaticText*> columnHeadings, std::function<QString(int column)> columnHeading,
                  const StaticText* rowHeadingsHeading = nullptr);
    // What assistive technology reads for row r's heading in place of its
    // label's text (the team with what is drawn beside it); none: the text.
    void setRowHeadingNames(std::function<QString(int row)> rowHeading);
    // What it reads for a cell or row heading without text, so that a
    // reader reading a row says every column; empty: nothing.
    void setBlankName(const QString& name);

    int rows() const;
    int columns() const { return int(columns_.size()); }
    // The keyboard's cell; a row of -1 until the table first has the focus.
    int currentRow() const { return currentRow_; }
    int currentColumn() const { return currentColumn_; }

private:
    class Surface;
    friend class Surface;
    QWidget* makeWidget() override;
    // Moves the keyboard's cell by a key; false for a key that moves nothing.
    bool keyMoved(int key);
    void setCurrentCell(int row, int column);
    // Where a label lies on the table's widget.
    QRect rectOf(const StaticText* label) const;
    // What assistive technology reads for a cell's text.
    QString told(const QString& text) const;

    std::vector<std::vector<const StaticText*>> columns_;
    std::vector<const StaticText*> rowHeadings_;
    std::vector<const StaticText*> columnHeadings_;
    std::function<QString(int column)> columnHeading_;
    const StaticText* rowHeadingsHeading_ = nullptr;
    std::function<QString(int row)> rowHeading_;
    QString blankName_;
    int currentRow_ = -1;
    int currentColumn_ = 0;
};

} // namespace fw
