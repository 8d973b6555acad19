/*
 * Makes any widget that is a TableSource read as a table: the factory gives such a widget an
 * AccessibleTable, which lays out its column headings and then its rows, each a row heading and
 * cells, as one flat list of children. Each heading and cell is a TableItem, made on first request
 * and kept in the table's caches. Every name, rect and state it answers is read from the source
 * when asked. The source's generation number marks replaced rows: cells made under an older one
 * become invalid and are dropped from the cache. TellCurrentCell tells a reader which cell the
 * keyboard is on.
 */
#include "framework/accessibletable.h"

#include "framework/accessible_items.h"
#include "framework/window.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace fw {

namespace {

// A widget that is not a TableSource, or no widget, gives null, which every caller here treats as
// no table.
const TableSource* SourceOf(const QWidget* widget)
{
    return widget ? dynamic_cast<const TableSource*>(widget) : nullptr;
}

// Declared ahead because TableItem's heading lookups, defined after AccessibleTable, reach the
// table through TableOf.
class AccessibleTable;
AccessibleTable* TableOf(QWidget* widget);

// The row headings, where there are some, are the table's column 0: a
// source's column is the table's column this much further on.
int FirstSourceColumn(const TableSource* source)
{
    // For example, with row headings, source column 2 is the table's column 3 and the row
    // headings' column -1 is the table's column 0.
    return source && source->tableHasRowHeadings() ? 1 : 0;
}

// The heading of the row headings' column stands over them where the
// columns have headings.
bool HasRowHeadingsHeading(const TableSource* source)
{
    return source && source->tableHasRowHeadings() && source->tableHasColumnHeadings();
}

// The non-const twin of SourceOf, used only to press a column heading.
TableSource* PressableSourceOf(QWidget* widget)
{
    return widget ? dynamic_cast<TableSource*>(widget) : nullptr;
}

// A cell or a heading of the table, at the source's row and column. Column
// headings have row -1, row headings column -1 (the table's column 0, of
// which each row heading is the cell), and the heading over the row
// headings both. A cell or row heading lives as long as the rows it was
// told with, a column heading as long as its column.
class TableItem : public AccessibleItem<QWidget>,
                  public QAccessibleTableCellInterface,
                  public QAccessibleActionInterface {
public:
    // The generation is the source's generation when the item is made, so isValid can tell a cell
    // of replaced rows from a live one.
    TableItem(QWidget* widget, int row, int column, QAccessible::Role role, int generation)
        : AccessibleItem(widget), row_(row), column_(column), role_(role), generation_(generation)
    {
    }

    // Validity is checked case by case. A column heading lasts while its column does, whatever the
    // generation. The heading over the row headings needs both kinds of headings. A row heading
    // needs row headings. A cell, or a row heading, also needs the generation it was made in and a
    // row still within the source's rows.
    bool isValid() const override
    {
        const TableSource* source = SourceOf(widget());
        if (!source || column_ >= source->tableColumns())
            return false;
        if (column_ < 0 && !source->tableHasRowHeadings())
            return false;
        // A sort replaces the rows under the headings, not the headings.
        if (row_ < 0)
            return column_ >= 0 || HasRowHeadingsHeading(source);
        return source->tableGeneration() == generation_ && row_ < source->tableRows();
    }
    // The parent is the widget's own interface, looked up on each call rather than kept.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget()); }
    QAccessible::Role role() const override { return role_; }

    // Descriptions come from the source for column headings and cells; a row heading has none.
    // Names pick the source's text by the item's kind: the heading over the row headings, a column
    // heading, a row heading or a cell. An invalid item answers empty.
    QString text(QAccessible::Text t) const override
    {
        const TableSource* source = SourceOf(widget());
        if (t == QAccessible::Description && isValid()) {
            if (row_ < 0)
                return source->tableColumnHeadingDescription(column_);
            return column_ < 0 ? QString() : source->tableCellDescription(row_, column_);
        }
        if (t != QAccessible::Name || !isValid())
            return {};
        if (row_ < 0)
            return column_ < 0 ? source->tableRowHeadingsHeading() : source->tableColumnHeading(column_);
        if (column_ < 0)
            return source->tableRowHeading(row_);
        return source->tableCell(row_, column_);
    }

    // The source gives the rect in the widget's coordinates, moved here to the screen's. An empty
    // rect stays empty rather than becoming a point on screen.
    QRect rect() const override
    {
        const TableSource* source = SourceOf(widget());
        if (!isValid())
            return {};
        const QRect at = source->tableCellRect(row_, column_);
        return at.isEmpty() ? QRect() : at.translated(widget()->mapToGlobal(QPoint(0, 0)));
    }

    // The focus is the widget's, on the keyboard's cell, and only while the
    // widget has it.
    QAccessible::State state() const override
    {
        // An invalid item tells only that, with no other state.
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const TableSource* source = SourceOf(widget());
        // A cell the source gives no rect for, such as one scrolled away, is told as invisible and
        // offscreen.
        if (source->tableCellRect(row_, column_).isEmpty()) {
            state.invisible = true;
            state.offscreen = true;
        }
        // Only cells take focus; headings never do.
        if (role_ == QAccessible::Cell) {
            state.focusable = true;
            state.focused =
                widget()->hasFocus() && source->tableCurrentRow() == row_ && source->tableCurrentColumn() == column_;
        }
        return state;
    }

    // Headings over columns (row -1) give no table-cell interface. The action interface is only
    // given while the heading presses. Nothing else is offered, not even Qt's defaults.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface && row_ >= 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface && presses())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A heading that sorts is pressed as a click on it presses it.
    QStringList actionNames() const override { return presses() ? QStringList{pressAction()} : QStringList{}; }
    // presses() is checked again because the heading may have stopped pressing since the reader
    // asked for the action names.
    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction() && presses())
            PressableSourceOf(widget())->pressTableColumnHeading(column_);
    }
    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName != pressAction() || !presses())
            return {};
        // The key is the source's own; with none, the action has no binding.
        const QString key = SourceOf(widget())->tableColumnHeadingKey(column_);
        return key.isEmpty() ? QStringList{} : QStringList{key};
    }

    // No item is ever selected, and each spans one row and one column.
    bool isSelected() const override { return false; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The row headings, at column -1, come out at the table's column 0.
    int columnIndex() const override { return column_ + FirstSourceColumn(SourceOf(widget())); }
    // Row headings share their row's index.
    int rowIndex() const override { return row_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    // The table is the widget's interface, the same one parent() answers.
    QAccessibleInterface* table() const override { return parent(); }

    int row() const { return row_; }
    int column() const { return column_; }

private:
    // Only a valid column heading whose source says it presses has the action; the heading over
    // the row headings never does.
    bool presses() const
    {
        return role_ == QAccessible::ColumnHeader && column_ >= 0 && isValid()
               && SourceOf(widget())->tableColumnHeadingPresses(column_);
    }

    int row_;
    int column_;
    QAccessible::Role role_;
    // The source's generation when this item was made.
    int generation_;
};

// The widget as a table: the column headings first, then row by row its
// heading (when the rows have headings, the table's column 0) and its cells.
// The table interface counts columns as the table shows them; the items
// keep the source's.
class AccessibleTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleTable(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // For example, 3 columns with both kinds of headings and 4 rows give 3 + 1 = 4 headings and
    // rows 4 wide, 4 + 16 = 20 children.
    int childCount() const override
    {
        const TableSource* source = this->source();
        return source ? headingCount() + source->tableRows() * rowWidth() : 0;
    }

    // In that example, index 0 is the heading over the row headings (-1, -1) and index 1 is column
    // heading 0. Index 4 is row 0's heading. Index 9 gives inRows 5, so row 1, place 1, which is
    // cell (1, 0).
    QAccessibleInterface* child(int index) const override
    {
        const TableSource* source = this->source();
        if (!source || index < 0 || index >= childCount())
            return nullptr;
        if (index < headingCount())
            return item(-1, index - (HasRowHeadingsHeading(source) ? 1 : 0), QAccessible::ColumnHeader);
        const int inRows = index - headingCount();
        const int row = inRows / rowWidth(), at = inRows % rowWidth();
        if (source->tableHasRowHeadings()) {
            if (at == 0)
                return item(row, -1, QAccessible::RowHeader);
            return item(row, at - 1, QAccessible::Cell);
        }
        return item(row, at, QAccessible::Cell);
    }

    // This is the inverse of child(). In the example, cell (1, 0) gives 4 + 1 * 4 + 1 + 0 = 9. An
    // item of another widget, or one made under replaced rows, has no index.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* item = dynamic_cast<const TableItem*>(child);
        if (!item || item->widget() != widget() || !item->isValid())
            return -1;
        if (item->row() < 0)
            return item->column() + (HasRowHeadingsHeading(source()) ? 1 : 0);
        const int heading = source()->tableHasRowHeadings() ? 1 : 0;
        return headingCount() + item->row() * rowWidth() + (item->column() < 0 ? 0 : heading + item->column());
    }

    // Each child is tried in order against its source rect in the widget's coordinates, and the
    // first that holds the point wins. Each child visited is made and cached on the way.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < childCount(); ++i) {
            const auto* item = static_cast<const TableItem*>(child(i));
            if (source()->tableCellRect(item->row(), item->column()).contains(at))
                return child(i);
        }
        return nullptr;
    }

    // The keyboard's cell is the focus child only while the widget itself has focus.
    QAccessibleInterface* focusChild() const override
    {
        const TableSource* source = this->source();
        if (!source || !widget()->hasFocus())
            return nullptr;
        return currentCell();
    }

    // The cell the keyboard is on.
    QAccessibleInterface* currentCell() const
    {
        const TableSource* source = this->source();
        // Without a source both values stay -1, so the check below returns before the null source
        // is used.
        const int row = source ? source->tableCurrentRow() : -1, column = source ? source->tableCurrentColumn() : -1;
        if (row < 0 || column < 0 || row >= source->tableRows() || column >= source->tableColumns())
            return nullptr;
        return item(row, column, QAccessible::Cell);
    }

    // The table interface: no selection, cells one by one, the row headings
    // in column 0.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // The column counts as the table shows it. With row headings, (2, 0) is row 2's heading and
    // (2, 1) is source cell (2, 0).
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const TableSource* source = this->source();
        if (!source || row < 0 || column < 0 || row >= source->tableRows() || column >= columnCount())
            return nullptr;
        column -= FirstSourceColumn(source);
        return column < 0 ? item(row, column, QAccessible::RowHeader) : item(row, column, QAccessible::Cell);
    }
    // The heading of a source's column; of the row headings for -1.
    QAccessibleInterface* columnHeading(int column) const
    {
        const TableSource* source = this->source();
        // Column -1 is accepted only when the heading over the row headings exists.
        if (!source || !source->tableHasColumnHeadings() || column >= source->tableColumns()
            || column < (HasRowHeadingsHeading(source) ? -1 : 0))
            return nullptr;
        return item(-1, column, QAccessible::ColumnHeader);
    }
    QAccessibleInterface* rowHeading(int row) const
    {
        const TableSource* source = this->source();
        if (!source || !source->tableHasRowHeadings() || row < 0 || row >= source->tableRows())
            return nullptr;
        return item(row, -1, QAccessible::RowHeader);
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override
    {
        // The table's column becomes the source's, so with row headings, column 0 is named by the
        // heading over the row headings.
        QAccessibleInterface* heading = columnHeading(column - FirstSourceColumn(source()));
        return heading ? heading->text(QAccessible::Name) : QString();
    }
    // The row heading's text stands as the row's description.
    QString rowDescription(int row) const override
    {
        const TableSource* source = this->source();
        return source && source->tableHasRowHeadings() ? source->tableRowHeading(row) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    // The row headings' column counts as one more column.
    int columnCount() const override { return source() ? source()->tableColumns() + FirstSourceColumn(source()) : 0; }
    int rowCount() const override { return source() ? source()->tableRows() : 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Model changes are ignored because each item checks the source's generation itself.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Once this interface is invalid, for instance when its widget has gone, there is no source.
    const TableSource* source() const { return isValid() ? SourceOf(widget()) : nullptr; }
    // Callers check for a source first, as this one does not.
    int headingCount() const
    {
        if (!source()->tableHasColumnHeadings())
            return 0;
        return source()->tableColumns() + (HasRowHeadingsHeading(source()) ? 1 : 0);
    }
    // A row is its cells plus, where rows have headings, one heading.
    int rowWidth() const { return source()->tableColumns() + (source()->tableHasRowHeadings() ? 1 : 0); }

    // One interface per cell and heading, made when first asked for; the
    // cells and row headings are let go when the rows are replaced, the
    // column headings stay (a reader that pressed one keeps it).
    QAccessibleInterface* item(int row, int column, QAccessible::Role role) const
    {
        // Column headings are cached by column alone, across generations, so one a reader pressed
        // after a sort is still the same interface.
        const int generation = source()->tableGeneration();
        if (row < 0)
            return headings_.get(column, [&] { return new TableItem(widget(), row, column, role, generation); });
        // A new generation drops every cell and row heading made before it, before any is made for
        // the new rows.
        if (generation != generation_) {
            items_.clear();
            generation_ = generation;
        }
        // Both values are moved up by one so -1 becomes 0. Row 0's heading (0, -1) gets key 1 <<
        // 32, and cell (0, 0) gets 1 << 32 | 1.
        const quint64 key = quint64(quint32(row + 1)) << 32 | quint32(column + 1);
        return items_.get(key, [&] { return new TableItem(widget(), row, column, role, generation); });
    }

    // These caches are mutable because the table interface looks items up from const methods.
    mutable AccessibleItems<quint64> items_;
    mutable AccessibleItems<int> headings_;
    mutable int generation_ = 0;
};

// This is null when the widget's interface was made by another factory.
AccessibleTable* TableOf(QWidget* widget)
{
    return dynamic_cast<AccessibleTable*>(QAccessible::queryAccessibleInterface(widget));
}

// A cell's heading is its column's heading. A row heading, at column -1, gets the heading over the
// row headings where one exists.
QList<QAccessibleInterface*> TableItem::columnHeaderCells() const
{
    AccessibleTable* table = TableOf(widget());
    QAccessibleInterface* heading = table && isValid() ? table->columnHeading(column_) : nullptr;
    return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> TableItem::rowHeaderCells() const
{
    AccessibleTable* table = TableOf(widget());
    QAccessibleInterface* heading = table && isValid() ? table->rowHeading(row_) : nullptr;
    return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
}

// The class name is ignored: any widget whose object is a TableSource, of whatever class, gets a
// table.
QAccessibleInterface* TableFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return SourceOf(widget) ? new AccessibleTable(widget) : nullptr;
}

} // namespace

void TableSource::InstallAccessibleTables()
{
    QAccessible::installFactory(TableFactory); // Qt keeps one of each
}

// This tells a reader which cell the keyboard is on, as a Focus event on that cell's own
// interface. It does so only while a reader listens and the widget has focus, so nothing is sent
// for a table out of focus.
void TableSource::TellCurrentCell(QWidget* widget)
{
    if (!Window::accessibilityListening() || !widget || !widget->hasFocus())
        return;
    const TableSource* source = SourceOf(widget);
    AccessibleTable* table = TableOf(widget);
    QAccessibleInterface* cell = source && table ? table->currentCell() : nullptr;
    if (!cell)
        return;
    QAccessibleEvent event(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace fw
