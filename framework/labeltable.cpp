/*
 * Gives a grid of existing labels one keyboard stop and a table shape for assistive technology,
 * without drawing the labels again. LabelTable holds the grid (column-major label pointers,
 * headings, the keyboard's cell), and its Surface widget both answers the TableSource queries from
 * that data and handles focus, painting and keys. A key press goes Surface::keyPressEvent →
 * keyMoved → setCurrentCell, which repaints the old and new cell frames and announces the new
 * cell. setCells must come before the table is used, and resets the keyboard's cell.
 */
#include "framework/labeltable.h"

#include "framework/accessibletable.h"
#include "framework/keys.h"
#include "framework/sharedstyle.h"
#include "framework/statictext.h"
#include "framework/window.h"

#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace fw {

// Transparent over the labels: clicks go through to what lies below, and
// only the focus is drawn, round the table and round the keyboard's cell.
class LabelTable::Surface : public QWidget, public TableSource {
public:
    Surface(LabelTable* table, QWidget* parent) : QWidget(parent), table_(table)
    {
        InstallAccessibleTables();
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    int tableRows() const override { return table_->rows(); }
    int tableColumns() const override { return table_->columns(); }
    QString tableCell(int row, int column) const override
    {
        // Cells are indexed column first, as setCells stores them; told turns a blank label into
        // the blank name.
        return table_->told(table_->columns_[column][row]->text());
    }
    bool tableHasColumnHeadings() const override { return true; }
    QString tableColumnHeading(int column) const override
    {
        // The heading function, when set, wins over the label; a column without a heading label
        // reads as empty.
        if (table_->columnHeading_)
            return table_->columnHeading_(column);
        const StaticText* label = table_->columnHeadings_[column];
        return label ? label->text() : QString();
    }
    bool tableHasRowHeadings() const override { return !table_->rowHeadings_.empty(); }
    QString tableRowHeading(int row) const override
    {
        return table_->told(table_->rowHeading_ ? table_->rowHeading_(row) : table_->rowHeadings_[row]->text());
    }
    QString tableRowHeadingsHeading() const override
    {
        return table_->rowHeadingsHeading_ ? table_->rowHeadingsHeading_->text() : QString();
    }
    QRect tableCellRect(int row, int column) const override
    {
        // Negative indexes ask for headings: both negative is the corner over the row headings,
        // row -1 a column heading, column -1 a row heading.
        if (row < 0 && column < 0)
            return table_->rectOf(table_->rowHeadingsHeading_);
        if (row < 0)
            return column < int(table_->columnHeadings_.size()) ? table_->rectOf(table_->columnHeadings_[column])
                                                                : QRect();
        if (column < 0)
            return table_->rectOf(table_->rowHeadings_[row]);
        return table_->rectOf(table_->columns_[column][row]);
    }
    int tableCurrentRow() const override { return table_->currentRow_; }
    int tableCurrentColumn() const override { return table_->currentColumn_; }
    int tableGeneration() const override { return 0; }

    // Where the keyboard's cell is drawn.
    QRect cellFrame(int row, int column) const
    {
        // Out of range, as with row -1 before the first focus, gives an empty frame, so paintEvent
        // draws only the frame round the table.
        if (row < 0 || row >= table_->rows() || column < 0 || column >= table_->columns())
            return {};
        // The frame grows by kFocusWidth on each side, so it is drawn round the label rather than
        // over it.
        return tableCellRect(row, column).adjusted(-kFocusWidth, -kFocusWidth, kFocusWidth, kFocusWidth);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        DrawFocusFrame(painter, rect());
        if (const QRect cell = cellFrame(table_->currentRow_, table_->currentColumn_); !cell.isEmpty())
            DrawFocusFrame(painter, cell);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        // The first focus puts the keyboard on the top-left cell; an empty table stays at row -1.
        if (table_->currentRow_ < 0 && table_->rows() > 0) {
            table_->currentRow_ = 0;
            table_->currentColumn_ = 0;
        }
        update();
        // Deferred so the announcement comes after the focus change itself has been handled.
        if (Window::accessibilityListening())
            QTimer::singleShot(0, this, [this] { TellCurrentCell(this); });
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Ctrl, Alt and Meta presses are passed on so menus still get them, as are keys that move
        // nothing.
        if (!IsCommandKey(*event) && table_->keyMoved(event->key()))
            event->accept();
        else
            QWidget::keyPressEvent(event);
    }

private:
    LabelTable* table_;
};

LabelTable::LabelTable(Window* window, const QString& name, int index) : Control(window, name, index)
{
    // Drawn by itself, like a canvas; made at once, above the labels.
    setWidget(makeWidget(), Kind::Canvas);
}

QWidget* LabelTable::makeWidget()
{
    return new Surface(this, home());
}

void LabelTable::setCells(std::vector<std::vector<const StaticText*>> columns,
                          std::vector<const StaticText*> rowHeadings, std::vector<const StaticText*> columnHeadings,
                          std::function<QString(int column)> columnHeading, const StaticText* rowHeadingsHeading)
{
    columns_ = std::move(columns);
    rowHeadings_ = std::move(rowHeadings);
    columnHeadings_ = std::move(columnHeadings);
    columnHeading_ = std::move(columnHeading);
    rowHeadingsHeading_ = rowHeadingsHeading;
    // A new grid may not have the old cell, so the next focus starts again at the top-left.
    currentRow_ = -1;
    currentColumn_ = 0;
}

void LabelTable::setRowHeadingNames(std::function<QString(int row)> rowHeading)
{
    rowHeading_ = std::move(rowHeading);
}

void LabelTable::setBlankName(const QString& name)
{
    blankName_ = name;
}

QString LabelTable::told(const QString& text) const
{
    // Whitespace-only text counts as blank.
    return text.trimmed().isEmpty() ? blankName_ : text;
}

int LabelTable::rows() const
{
    // The row count comes from the first column alone.
    return columns_.empty() ? 0 : int(columns_.front().size());
}

QRect LabelTable::rectOf(const StaticText* label) const
{
    // Translates into the table's coordinates: a label at (120, 40) under a table at (100, 30)
    // lies at (20, 10).
    return label ? QRect(label->left() - left(), label->top() - top(), label->width(), label->height()) : QRect();
}

bool LabelTable::keyMoved(int key)
{
    if (rows() == 0 || columns() == 0)
        return false;
    // From row -1 the move starts at row 0, so Down goes to row 1.
    int row = qMax(currentRow_, 0), column = currentColumn_;
    switch (key) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --column; break;
    case Qt::Key_Right: ++column; break;
    // Home and End move along the row; Page Up and Page Down move along the column.
    case Qt::Key_Home: column = 0; break;
    case Qt::Key_End: column = columns() - 1; break;
    case Qt::Key_PageUp: row = 0; break;
    case Qt::Key_PageDown: row = rows() - 1; break;
    default: return false;
    }
    // Clamped, so Left at column 0 stays put yet still consumes the key.
    setCurrentCell(qBound(0, row, rows() - 1), qBound(0, column, columns() - 1));
    return true;
}

void LabelTable::setCurrentCell(int row, int column)
{
    auto* surface = static_cast<Surface*>(widget());
    // Taken before the state changes so that the old frame is erased.
    const QRect before = surface->cellFrame(currentRow_, currentColumn_);
    const bool moved = row != currentRow_ || column != currentColumn_;
    currentRow_ = row;
    currentColumn_ = column;
    surface->update(before);
    surface->update(surface->cellFrame(row, column));
    // Only a real move is announced; a key at the edge says nothing.
    if (moved)
        TableSource::TellCurrentCell(surface);
}

} // namespace fw
