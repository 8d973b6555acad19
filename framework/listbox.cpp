#include "framework/listbox.h"

#include "framework/picture.h"
#include "framework/window.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>

namespace fw {

class ListBoxModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QStringList& row = rows[index.row()];
        return index.column() < row.size() ? row[index.column()] : QString();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section < headings.size() ? headings[section] : QString();
    }
    void append(const QStringList& cells)
    {
        const int row = int(rows.size());
        beginInsertRows({}, row, row);
        rows.push_back(cells);
        endInsertRows();
    }
    void reset(const std::function<void()>& change)
    {
        beginResetModel();
        change();
        endResetModel();
    }

    std::vector<QStringList> rows;
    QStringList headings;
    int columns = 1;
};

class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(ListBox* list) : QStyledItemDelegate(list->view()), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row(), column = index.column();
        painter->save();
        painter->translate(option.rect.topLeft());
        painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
        Graphics graphics(*painter);
        bool selected = option.state & QStyle::State_Selected;
        bool backgroundDone = !selected && list_->onCellBackgroundPaint
            && list_->onCellBackgroundPaint(graphics, row, column);
        if (!backgroundDone && selected)
            painter->fillRect(QRect(QPoint(0, 0), option.rect.size()), option.palette.highlight());
        painter->setFont(SystemFont(list_->textSize(), list_->bold()));
        painter->setPen(selected ? option.palette.highlightedText().color() : list_->textColor());
        const QString text = list_->cell(row, column);
        const int alignment = list_->columnAlignment(column);
        const int offset = list_->columnAlignmentOffset(column);
        const QFontMetrics metrics(painter->font());
        int x = 2 + offset;
        if (alignment == 2)
            x = (option.rect.width() - metrics.horizontalAdvance(text)) / 2 + offset;
        else if (alignment == 3)
            x = option.rect.width() - metrics.horizontalAdvance(text) - 2 + offset;
        const int y = (option.rect.height() + metrics.ascent() - metrics.descent()) / 2;
        bool textDone = list_->onCellTextPaint && list_->onCellTextPaint(graphics, row, column, x, y);
        if (!textDone)
            painter->drawText(x, y, text);
        painter->restore();
    }

private:
    ListBox* list_;
};

ListBox::ListBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), view_(new QTableView), model_(new ListBoxModel)
{
    model_->setParent(view_);
    view_->setModel(model_);
    view_->setItemDelegate(new ListBoxDelegate(this));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setShowGrid(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_,
                     [this](int column) { headingClicked(column); });
    QObject::connect(view_, &QTableView::pressed, view_, [this](const QModelIndex& index) {
        if (!onCellClick)
            return;
        QRect cell = view_->visualRect(index);
        QPoint at = view_->viewport()->mapFromGlobal(QCursor::pos()) - cell.topLeft();
        onCellClick(index.row(), index.column(), at.x(), at.y());
    });
    setWidget(view_, Kind::ListBox);
    styleChanged();
}

ListBox::~ListBox() = default;

int ListBox::columnCount() const { return model_->columns; }

void ListBox::setColumnCount(int count)
{
    model_->reset([&] { model_->columns = qMax(1, count); });
    while (alignments_.size() < model_->columns) {
        alignments_.append(0);
        offsets_.append(0);
        directions_.append(1);
    }
    applyWidths();
}

void ListBox::setColumnWidths(const QString& widths)
{
    widths_.clear();
    for (const QString& width : widths.split(',', Qt::SkipEmptyParts))
        widths_.append(width.trimmed().toInt());
    applyWidths();
}

void ListBox::applyWidths()
{
    QHeaderView* header = view_->horizontalHeader();
    header->setMinimumSectionSize(0);
    int used = 0;
    for (int column = 0; column < model_->columns; ++column) {
        if (column < widths_.size()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, widths_[column]);
            view_->setColumnHidden(column, widths_[column] == 0);
            used += widths_[column];
        }
    }
    header->setStretchLastSection(true);
}

int ListBox::columnWidth(int column) const { return view_->columnWidth(column); }
QString ListBox::heading(int column) const { return column < model_->headings.size() ? model_->headings[column] : QString(); }

void ListBox::setHeading(int column, const QString& heading)
{
    while (model_->headings.size() <= column)
        model_->headings.append(QString());
    model_->headings[column] = heading;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

void ListBox::setHasHeading(bool shown) { view_->horizontalHeader()->setVisible(shown); }

void ListBox::setColumnAlignment(int column, int alignment)
{
    if (column >= 0 && column < alignments_.size())
        alignments_[column] = alignment;
    view_->viewport()->update();
}

int ListBox::columnAlignment(int column) const { return column >= 0 && column < alignments_.size() ? alignments_[column] : 0; }

void ListBox::setColumnAlignmentOffset(int column, int pixels)
{
    if (column >= 0 && column < offsets_.size())
        offsets_[column] = pixels;
    view_->viewport()->update();
}

int ListBox::columnAlignmentOffset(int column) const { return column >= 0 && column < offsets_.size() ? offsets_[column] : 0; }

void ListBox::setDefaultRowHeight(int pixels)
{
    rowHeight_ = pixels;
    view_->verticalHeader()->setDefaultSectionSize(pixels > 0 ? pixels : textSize_ + 7);
}

int ListBox::defaultRowHeight() const
{
    return view_->verticalHeader()->defaultSectionSize();
}

void ListBox::deleteAllRows()
{
    model_->reset([&] { model_->rows.clear(); });
}

void ListBox::addRow(const QStringList& cells)
{
    model_->append(cells);
}

int ListBox::listCount() const { return int(model_->rows.size()); }
int ListBox::lastIndex() const { return int(model_->rows.size()) - 1; }

QString ListBox::cell(int row, int column) const
{
    if (row < 0 || row >= int(model_->rows.size()))
        return {};
    const QStringList& cells = model_->rows[row];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

void ListBox::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= int(model_->rows.size()) || column < 0)
        return;
    QStringList& cells = model_->rows[row];
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
    emit model_->dataChanged(model_->index(row, column), model_->index(row, column));
}

int ListBox::columnSortDirection(int column) const { return column >= 0 && column < directions_.size() ? directions_[column] : 1; }

void ListBox::setColumnSortDirection(int column, int direction)
{
    if (column >= 0 && column < directions_.size())
        directions_[column] = direction < 0 ? -1 : 1;
}

void ListBox::sort()
{
    const int column = sortedColumn_;
    if (column < 0 || column >= model_->columns)
        return;
    const int direction = columnSortDirection(column);
    // The comparison handler speaks of row numbers: sort a permutation.
    std::vector<int> order(model_->rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    auto compare = [&](int a, int b) {
        int result = 0;
        if (!(onCompareRows && onCompareRows(a, b, column, result)))
            result = QString::compare(cell(a, column), cell(b, column), Qt::CaseInsensitive);
        return direction * result < 0;
    };
    std::stable_sort(order.begin(), order.end(), compare);
    model_->reset([&] {
        std::vector<QStringList> sorted;
        sorted.reserve(order.size());
        for (int i : order)
            sorted.push_back(model_->rows[i]);
        model_->rows = std::move(sorted);
    });
}

void ListBox::headingClicked(int column)
{
    if (sortedColumn_ == column)
        setColumnSortDirection(column, -columnSortDirection(column));
    sortedColumn_ = column;
    sort();
}

void ListBox::apply(const ControlSpec& record)
{
    setColumnCount(record.columnCount > 0 ? record.columnCount : 1);
    if (record.columnWidths)
        setColumnWidths(QString::fromUtf8(record.columnWidths));
    if (record.rows) {
        const QStringList headings = QString::fromUtf8(record.rows).split('\r');
        for (int column = 0; column < headings.size(); ++column)
            setHeading(column, headings[column]);
    }
    setHasHeading(record.hasHeading);
    TextStyled::apply(record);
}

void ListBox::styleChanged()
{
    TextStyled::styleChanged();
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_ > 0 ? rowHeight_ : textSize_ + 7);
    view_->horizontalHeader()->setFont(SystemFont(textSize_, true));
}

} // namespace fw
