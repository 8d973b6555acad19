#include "framework/listbox.h"

#include "framework/accessibletable.h"
#include "framework/graphics.h"
#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QAbstractTableModel>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <functional>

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
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return section < headings.size() ? headings[section] : QString();
        if (role == Qt::ToolTipRole && section < toolTips.size() && !toolTips[section].isEmpty())
            return toolTips[section];
        return {};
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
    QStringList toolTips;
    int columns = 1;
};

// The list's scroll bar keeps each look it drew as a picture in the pixmap
// cache, keyed by everything the look is drawn from: a page switch, or a
// repaint of the rows beside it, draws the picture again instead of the
// bar's gradients and frames, which Qt fills line by line.
class ScrollBarStyle : public QProxyStyle {
public:
    ScrollBarStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // A transient bar fades in and out: its look is not its option's alone.
        // A widget rendered into an image of another pixel ratio than its
        // screen's is drawn scaled, with parts at the screen's ratio: drawn as
        // it is, not from a picture made at either.
        const QTransform& toDevice = painter->deviceTransform();
        if (control != CC_ScrollBar || !bar || option->rect.isEmpty() || !painter->device()
            || toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22()
            || toDevice.m11() != painter->device()->devicePixelRatio()
            || styleHint(SH_ScrollBar_Transient, option, widget))
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        const qreal ratio = toDevice.m11();
        const QString key = lookKey(*bar, ratio);
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            QImage drawn((QSizeF(option->rect.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(ratio);
            drawn.fill(Qt::transparent);
            QStyleOptionSlider atCorner(*bar);
            atCorner.rect.moveTo(0, 0);
            QPainter onPicture(&drawn);
            QProxyStyle::drawComplexControl(control, &atCorner, &onPicture, widget);
            onPicture.end();
            // A bar drawn opaque throughout is kept without its alpha: it is
            // then copied onto the window rather than blended.
            if (Opaque(drawn))
                drawn.convertTo(QImage::Format_RGB32);
            picture = QPixmap::fromImage(std::move(drawn));
            QPixmapCache::insert(key, picture);
        }
        painter->drawPixmap(option->rect.topLeft(), picture);
    }

private:
    static bool Opaque(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; }))
                return false;
        }
        return true;
    }
    static QString lookKey(const QStyleOptionSlider& bar, qreal ratio)
    {
        const long long fields[] = {bar.rect.width(),
                                    bar.rect.height(),
                                    bar.state.toInt(),
                                    bar.direction,
                                    bar.subControls.toInt(),
                                    bar.activeSubControls.toInt(),
                                    bar.orientation,
                                    bar.upsideDown,
                                    bar.minimum,
                                    bar.maximum,
                                    bar.sliderPosition,
                                    bar.sliderValue,
                                    bar.singleStep,
                                    bar.pageStep,
                                    qint64(bar.palette.cacheKey()),
                                    bar.palette.currentColorGroup(),
                                    qRound(ratio * 1000)};
        QString key = QStringLiteral("fw-scrollbar");
        for (long long field : fields)
            key += u',' + QString::number(field);
        return key;
    }
};

// Every cell is painted by the list itself, through the program's handlers.
class ListBoxDelegate : public QStyledItemDelegate {
public:
    ListBoxDelegate(ListBox* list, QObject* parent) : QStyledItemDelegate(parent), list_(list) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        list_->paintCell(*painter, option.rect, index.row(), index.column(), option.state & QStyle::State_Selected);
    }

private:
    ListBox* list_;
};

class ListBoxView : public QTableView, public TableSource {
public:
    ListBoxView(ListBox* list, QWidget* parent) : QTableView(parent), list_(list)
    {
        InstallAccessibleTables();
        // A held sort key sorts once.
        new KeyRepeats(this, [this](const QKeyEvent& key) { return sortKeyColumn(key) >= 0; });
    }

    // The rows as a table for assistive technology: the columns shown, their
    // headings as the list names them, the keyboard's row.
    int tableRows() const override { return list_->listCount(); }
    int tableColumns() const override { return int(list_->shownColumns().size()); }
    QString tableCell(int row, int column) const override
    {
        const int at = modelColumn(column);
        return list_->onAccessibleCell ? Guarded(list_->onAccessibleCell, row, at) : list_->cell(row, at);
    }
    bool tableHasColumnHeadings() const override { return !horizontalHeader()->isHidden(); }
    QString tableColumnHeading(int column) const override
    {
        return list_->accessibleHeadingWithSort(modelColumn(column));
    }
    // The keyboard's cell, told again after a sort, tells the sort too
    // (readers speak a focused object's description after it), until the
    // row moves.
    QString tableCellDescription(int row, int column) const override
    {
        if (!list_->sortTold_ || row != list_->currentRow() || column != tableCurrentColumn())
            return {};
        return list_->accessibleHeadingWithSort(horizontalHeader()->sortIndicatorSection());
    }
    QString tableColumnHeadingDescription(int column) const override
    {
        return list_->headingToolTip(modelColumn(column));
    }
    QRect tableCellRect(int row, int column) const override
    {
        list_->attachModel();
        const int at = modelColumn(column);
        const QRect area = viewport()->geometry();
        if (row < 0) {
            const QHeaderView* header = horizontalHeader();
            return QRect(header->x() + header->sectionViewportPosition(at), header->y(), header->sectionSize(at),
                         header->height())
                .intersected(QRect(area.left(), header->y(), area.width(), header->height()));
        }
        const QRect cell(columnViewportPosition(at), rowViewportPosition(row), columnWidth(at), rowHeight(row));
        return cell.translated(area.topLeft()).intersected(area);
    }
    int tableCurrentRow() const override { return list_->currentRow(); }
    int tableCurrentColumn() const override { return list_->currentRow() < 0 ? -1 : 0; }
    int tableGeneration() const override { return list_->rowsGeneration_; }
    bool tableColumnHeadingPresses(int column) const override
    {
        return modelColumn(column) >= 0 && !horizontalHeader()->isHidden() && horizontalHeader()->sectionsClickable();
    }
    void pressTableColumnHeading(int column) override
    {
        if (tableColumnHeadingPresses(column))
            list_->headingClicked(modelColumn(column));
    }
    QString tableColumnHeadingKey(int column) const override
    {
        return column < kSortKeys ? sortKey(column).toString() : QString();
    }

protected:
    // The view takes the rows when it first shows, before it lays them out.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            list_->attachModel();
        return QTableView::event(event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        QTableView::paintEvent(event);
        paintEmptyRows();
        if (hasFocus())
            paintFocus();
    }
    // With the focus the keyboard's row is there; assistive technology hears
    // it once it has heard of the list.
    void focusInEvent(QFocusEvent* event) override
    {
        QTableView::focusInEvent(event);
        if (list_->currentRow() < 0 && list_->listCount() > 0) {
            list_->currentRow_ = qMax(0, rowAt(0));
            list_->rowChosen_ = false;
        }
        // Reached by the keyboard or by the reader, the row it shows framed
        // and tells is the keyboard's; reached by a click, it only shows
        // where the keys would start.
        const Qt::FocusReason reason = event->reason();
        if (list_->currentRow() >= 0
            && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
                || reason == Qt::OtherFocusReason))
            list_->rowChosen_ = true;
        viewport()->update();
        if (Window::accessibilityListening())
            QTimer::singleShot(0, this, [this] { TellCurrentCell(this); });
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QTableView::focusOutEvent(event);
        viewport()->update();
    }
    // The view's own current cell is not the keyboard's row, and its own
    // news for assistive technology counts cells otherwise than the list
    // tells them: neither goes out.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    }
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QAbstractItemView::selectionChanged(selected, deselected); // NOLINT(bugprone-parent-virtual-call)
    }
    // Scrolling moves the pixels drawn, the focus frame's with them: its top
    // and bottom edges are drawn again where they were and where they went.
    // The bar counts rows; the header tells how far the pixels went.
    void scrollContentsBy(int dx, int dy) override
    {
        const int before = verticalHeader()->offset();
        QTableView::scrollContentsBy(dx, dy);
        const int moved = before - verticalHeader()->offset();
        if (!hasFocus() || (dx == 0 && moved == 0))
            return;
        if (dx != 0) {
            viewport()->update();
            return;
        }
        const int w = viewport()->width(), h = viewport()->height();
        QRegion stale;
        for (int y : {0, h - kFocusWidth}) {
            stale += QRect(0, y, w, kFocusWidth);
            stale += QRect(0, y + moved, w, kFocusWidth);
        }
        viewport()->update(stale);
    }
    // The press itself, not the cursor, gives the place in the cell.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (list_->cellPressed(event->position().toPoint()))
            event->accept();
        else
            QTableView::mousePressEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (list_->cellPressed(event->position().toPoint()))
            event->accept();
        else
            QTableView::mouseDoubleClickEvent(event);
    }
    // The keyboard moves the keyboard's row, a row or a page at a time, to
    // either end; it picks no row. Ctrl+1 to Ctrl+9 press the heading of
    // the first to ninth column shown. Other keys go on to the window.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (const int column = sortKeyColumn(*event); column >= 0) {
            if (!KeyRepeats::repeats(*event))
                pressTableColumnHeading(column);
            event->accept();
            return;
        }
        if (!IsCommandKey(*event) && list_->keyMoved(event->key())) {
            event->accept();
            return;
        }
        event->ignore();
    }

private:
    friend class ListBox;

    static constexpr int kSortKeys = 9;

    static QKeySequence sortKey(int shown) { return QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + shown)); }

    // The shown column whose heading the key presses; -1 for none.
    int sortKeyColumn(const QKeyEvent& event) const
    {
        const int n = event.key() - Qt::Key_1;
        if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier || n < 0 || n >= kSortKeys)
            return -1;
        return tableColumnHeadingPresses(n) ? n : -1;
    }

    int modelColumn(int shown) const
    {
        const std::vector<int> columns = list_->shownColumns();
        return shown >= 0 && shown < int(columns.size()) ? columns[shown] : -1;
    }
    int shownColumn(int column) const
    {
        const std::vector<int> columns = list_->shownColumns();
        const auto at = std::find(columns.begin(), columns.end(), column);
        return at == columns.end() ? -1 : int(at - columns.begin());
    }

    // The rows below the last one get their cell backgrounds too.
    void paintEmptyRows()
    {
        if (!list_->onCellBackgroundPaint)
            return;
        const int rows = model()->rowCount();
        const int height = verticalHeader()->defaultSectionSize();
        if (height <= 0)
            return;
        int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
        QPainter painter(viewport());
        for (int row = rows; top < viewport()->height(); ++row, top += height)
            for (int column = 0; column < model()->columnCount(); ++column)
                if (!isColumnHidden(column))
                    list_->paintCell(painter, QRect(columnViewportPosition(column), top, columnWidth(column), height),
                                     row, column, false);
    }

    // The focus shows as the edit fields show it: round the rows, and round
    // the keyboard's row.
    void paintFocus()
    {
        QPainter painter(viewport());
        DrawFocusFrame(painter, viewport()->rect());
        if (const QRect row = rowRect(list_->currentRow()); !row.isEmpty())
            DrawFocusFrame(painter, row);
    }

    // Where a row lies across the viewport; empty for no row.
    QRect rowRect(int row) const
    {
        if (row < 0 || !model() || row >= model()->rowCount())
            return {};
        return QRect(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    }

    ListBox* list_;
};

namespace {

// Bottom-up merge sort of row numbers: stable, and it stays within the rows
// whatever the comparison answers.
void mergeSort(std::vector<int>& order, const std::function<bool(int, int)>& less)
{
    const size_t count = order.size();
    std::vector<int> merged(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t left = 0; left < count; left += 2 * width) {
            const size_t middle = std::min(left + width, count), right = std::min(left + 2 * width, count);
            size_t i = left, j = middle, k = left;
            while (i < middle && j < right)
                merged[k++] = less(order[j], order[i]) ? order[j++] : order[i++];
            while (i < middle)
                merged[k++] = order[i++];
            while (j < right)
                merged[k++] = order[j++];
        }
        order.swap(merged);
    }
}

} // namespace

ListBox::ListBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), view_(new ListBoxView(this, home())), model_(new ListBoxModel)
{
    // The view gets the rows when it first shows or is asked for: a list on
    // a page not shown lays out no sections and no rows meanwhile.
    model_->setParent(view_);
    view_->setItemDelegate(new ListBoxDelegate(this, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, rather than going from cell to cell.
    view_->setTabKeyNavigation(false);
    view_->setShowGrid(false);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(18);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->verticalScrollBar()->setStyle(SharedStyle<ScrollBarStyle>());
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->horizontalHeader()->setHighlightSections(false);
    QObject::connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, view_,
                     [this](int column) { headingClicked(column); });
    setWidget(view_, Kind::ListBox);
}

ListBox::~ListBox() = default;

QTableView* ListBox::view() const
{
    attachModel();
    return view_;
}

void ListBox::attachModel() const
{
    if (view_->model() == model_)
        return;
    view_->setModel(model_);
    applyWidths();
    // Laid out at once, as the view would have done by itself meanwhile.
    view_->doItemsLayout();
    // Not shown yet: the parts just placed take their sizes now, as they
    // would when shown, so that the view answers for where its parts lie.
    if (!view_->isVisible()) {
        for (QWidget* part : view_->findChildren<QWidget*>()) {
            if (!part->testAttribute(Qt::WA_PendingResizeEvent))
                continue;
            QResizeEvent resized(part->size(), QSize());
            QCoreApplication::sendEvent(part, &resized);
            part->setAttribute(Qt::WA_PendingResizeEvent, false);
        }
    }
}

int ListBox::columnCount() const
{
    return model_->columns;
}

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

void ListBox::applyWidths() const
{
    // The header has sections once the view has the rows.
    if (view_->model() != model_)
        return;
    QHeaderView* header = view_->horizontalHeader();
    header->setMinimumSectionSize(0);
    for (int column = 0; column < model_->columns; ++column) {
        if (column < widths_.size()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, widths_[column]);
            view_->setColumnHidden(column, widths_[column] == 0);
        }
    }
    header->setStretchLastSection(true);
}

int ListBox::columnWidth(int column) const
{
    return view()->columnWidth(column);
}
QString ListBox::heading(int column) const
{
    return column < model_->headings.size() ? model_->headings[column] : QString();
}

void ListBox::setHeading(int column, const QString& heading)
{
    while (model_->headings.size() <= column)
        model_->headings.append(QString());
    model_->headings[column] = heading;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

void ListBox::setHasHeading(bool shown)
{
    view_->horizontalHeader()->setVisible(shown);
}

void ListBox::setColumnAlignment(int column, int alignment)
{
    if (column >= 0 && column < alignments_.size())
        alignments_[column] = alignment;
    view_->viewport()->update();
}

int ListBox::columnAlignment(int column) const
{
    return column >= 0 && column < alignments_.size() ? alignments_[column] : 0;
}

void ListBox::setColumnAlignmentOffset(int column, int pixels)
{
    if (column >= 0 && column < offsets_.size())
        offsets_[column] = pixels;
    view_->viewport()->update();
}

int ListBox::columnAlignmentOffset(int column) const
{
    return column >= 0 && column < offsets_.size() ? offsets_[column] : 0;
}

void ListBox::setDefaultRowHeight(int pixels)
{
    rowHeight_ = pixels;
    view_->verticalHeader()->setDefaultSectionSize(pixels > 0 ? pixels : textSize_ + 7);
}

void ListBox::deleteAllRows()
{
    model_->reset([&] { model_->rows.clear(); });
    rowsReplaced();
}

void ListBox::rowsReplaced()
{
    currentRow_ = -1;
    rowChosen_ = false;
    sortTold_ = false;
    ++rowsGeneration_;
}

std::vector<int> ListBox::shownColumns() const
{
    std::vector<int> shown;
    for (int column = 0; column < model_->columns; ++column)
        if (column >= widths_.size() || widths_[column] != 0)
            shown.push_back(column);
    return shown;
}

void ListBox::setAccessibleHeading(int column, const QString& name)
{
    while (accessibleHeadings_.size() <= column)
        accessibleHeadings_.append(QString());
    accessibleHeadings_[column] = name;
}

QString ListBox::accessibleHeading(int column) const
{
    const QString own = column >= 0 && column < accessibleHeadings_.size() ? accessibleHeadings_[column] : QString();
    return own.isEmpty() ? heading(column) : own;
}

QString ListBox::accessibleHeadingWithSort(int column) const
{
    const QString name = accessibleHeading(column);
    const QHeaderView* header = view_->horizontalHeader();
    if (column < 0 || !header->isSortIndicatorShown() || header->sortIndicatorSection() != column)
        return name;
    const QString& direction =
        header->sortIndicatorOrder() == Qt::AscendingOrder ? sortedAscending_ : sortedDescending_;
    return direction.isEmpty() ? name : name + ", " + direction;
}

void ListBox::setAccessibleSortNames(const QString& ascending, const QString& descending)
{
    sortedAscending_ = ascending;
    sortedDescending_ = descending;
}

void ListBox::setHeadingToolTip(int column, const QString& text)
{
    if (column < 0)
        return;
    while (model_->toolTips.size() <= column)
        model_->toolTips.append(QString());
    model_->toolTips[column] = text;
    emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

QString ListBox::headingToolTip(int column) const
{
    return column >= 0 && column < model_->toolTips.size() ? model_->toolTips[column] : QString();
}

QString ListBox::headingKey(int column) const
{
    const int shown = view_->shownColumn(column);
    if (shown < 0 || shown >= ListBoxView::kSortKeys)
        return {};
    return ListBoxView::sortKey(shown).toString(QKeySequence::NativeText);
}

bool ListBox::keyMoved(int key)
{
    const int rows = listCount();
    const int height = view()->verticalHeader()->defaultSectionSize();
    // A page keeps one row of the page before in sight.
    const int page = qMax(1, view_->viewport()->height() / qMax(1, height) - 1);
    // From no row, a key starts on the first row in sight.
    const int from = currentRow_ >= 0 ? currentRow_ : qMax(0, view_->rowAt(0));
    const bool none = currentRow_ < 0;
    int row = from;
    switch (key) {
    case Qt::Key_Up: row = none ? from : from - 1; break;
    case Qt::Key_Down: row = none ? from : from + 1; break;
    case Qt::Key_PageUp: row = from - page; break;
    case Qt::Key_PageDown: row = from + page; break;
    case Qt::Key_Home: row = 0; break;
    case Qt::Key_End: row = rows - 1; break;
    default: return false;
    }
    if (rows > 0) {
        rowChosen_ = true;
        setCurrentRow(qBound(0, row, rows - 1));
    }
    return true;
}

void ListBox::setCurrentRow(int row)
{
    const int before = currentRow_;
    const std::vector<int> shown = shownColumns();
    currentRow_ = row;
    sortTold_ = false;
    if (row >= 0)
        view()->scrollTo(model_->index(row, shown.empty() ? 0 : shown.front()));
    // The old row's pixels moved with the scroll: both are drawn where they are now.
    for (int changed : {before, row})
        if (const QRect at = view_->rowRect(changed); !at.isEmpty())
            view_->viewport()->update(at);
    if (row != before)
        TableSource::TellCurrentCell(view_);
}

void ListBox::addRow(const QStringList& cells)
{
    model_->append(cells);
}

int ListBox::listCount() const
{
    return int(model_->rows.size());
}
QString ListBox::cell(int row, int column) const
{
    if (row < 0 || row >= int(model_->rows.size()))
        return {};
    const QStringList& cells = model_->rows[row];
    return column >= 0 && column < cells.size() ? cells[column] : QString();
}

int ListBox::columnSortDirection(int column) const
{
    return column >= 0 && column < directions_.size() ? directions_[column] : 1;
}

void ListBox::setColumnSortDirection(int column, int direction)
{
    if (column >= 0 && column < directions_.size())
        directions_[column] = direction < 0 ? -1 : 1;
}

int ListBox::compare(int row1, int row2, int column) const
{
    auto answer = [&](int a, int b) {
        int result = 0;
        if (!Guarded(onCompareRows, a, b, column, result))
            result = QString::compare(cell(a, column), cell(b, column), Qt::CaseInsensitive);
        return columnSortDirection(column) * result;
    };
    // Before only when the other way round says after: a comparison that
    // answers -1 both ways for equal keys leaves them equal.
    if (answer(row1, row2) < 0 && answer(row2, row1) > 0)
        return -1;
    if (answer(row2, row1) < 0 && answer(row1, row2) > 0)
        return 1;
    return 0;
}

void ListBox::sort()
{
    const int column = sortedColumn_;
    if (column < 0 || column >= model_->columns)
        return;
    // The comparison handler speaks of row numbers: sort a permutation.
    std::vector<int> order(model_->rows.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    mergeSort(order, [&](int a, int b) { return compare(a, b, column) < 0; });
    QHeaderView* header = view_->horizontalHeader();
    header->setSortIndicator(column, columnSortDirection(column) < 0 ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    // The keyboard's own row stays on its match, and in sight: where it
    // stood, when it was in sight. Without one the new order shows from its
    // top, where the row the keys start from is the first.
    const int current = currentRow_;
    const bool chosen = currentRowChosen();
    const int shownAt = shownAtInView(current);
    rowsReplaced();
    if (chosen)
        currentRow_ = int(std::find(order.begin(), order.end(), current) - order.begin());
    else if (current >= 0)
        currentRow_ = 0;
    rowChosen_ = chosen;
    model_->reset([&] {
        std::vector<QStringList> sorted;
        sorted.reserve(order.size());
        for (int i : order)
            sorted.push_back(model_->rows[i]);
        model_->rows = std::move(sorted);
    });
    if (chosen)
        keepInSight(currentRow_, shownAt);
    else if (view_->model() == model_)
        view_->scrollToTop();
    if (currentRow_ >= 0) {
        // Its cells are new ones: the reader hears the row it is on again,
        // and the sort.
        sortTold_ = true;
        TableSource::TellCurrentCell(view_);
    }
}

int ListBox::shownAtInView(int row) const
{
    if (row < 0 || view_->model() != model_)
        return -1;
    const int top = view_->rowViewportPosition(row);
    return top >= 0 && top + view_->rowHeight(row) <= view_->viewport()->height() ? top : -1;
}

void ListBox::keepInSight(int row, int shownAt)
{
    if (view_->model() != model_)
        return;
    // The reset put the view back at the top, its layout still to come.
    view_->doItemsLayout();
    const std::vector<int> shown = shownColumns();
    const int column = shown.empty() ? 0 : shown.front();
    const int height = qMax(1, view_->rowHeight(row));
    if (shownAt >= 0)
        view_->scrollTo(model_->index(qMax(0, row - shownAt / height), column), QAbstractItemView::PositionAtTop);
    view_->scrollTo(model_->index(row, column));
}

void ListBox::headingClicked(int column)
{
    if (sortedColumn_ == column)
        setColumnSortDirection(column, -columnSortDirection(column));
    sortedColumn_ = column;
    sort();
}

ListBox::LaidOutText& ListBox::laidOut(const QFont& font, const QString& text) const
{
    auto byFont = std::find_if(laidOutTexts_.begin(), laidOutTexts_.end(),
                               [&](const auto& texts) { return texts.first == font; });
    if (byFont == laidOutTexts_.end()) {
        if (laidOutTexts_.size() >= 8)
            laidOutTexts_.clear();
        byFont = laidOutTexts_.insert(laidOutTexts_.end(), {font, {}});
    }
    QHash<QString, LaidOutText>& texts = byFont->second;
    if (texts.size() >= 4096 && !texts.contains(text))
        texts.clear();
    return texts[text];
}

QPoint ListBox::textPosition(const Graphics& g, const QString& text, int column) const
{
    const QFont font = g.Font();
    const QFontMetrics metrics(font);
    const int alignment = columnAlignment(column), offset = columnAlignmentOffset(column);
    const int y = (g.Height() + metrics.ascent() - metrics.descent()) / 2;
    // Only centred and right-aligned columns need the text's width.
    if (alignment != 2 && alignment != 3)
        return {2 + offset, y};
    LaidOutText& measured = laidOut(font, text);
    if (measured.width < 0)
        measured.width = metrics.horizontalAdvance(text);
    return {alignment == 2 ? (g.Width() - measured.width) / 2 + offset : g.Width() - measured.width - 2 + offset, y};
}

void ListBox::drawCellText(QPainter& painter, Graphics& g, const QString& text, const QPoint& baseline) const
{
    // Line breaks, tabs, right-to-left scripts and layouts are laid out apart
    // from a plain line of text: drawn as they come.
    const bool plainLine =
        painter.layoutDirection() == Qt::LeftToRight
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x590; });
    if (!plainLine) {
        g.DrawString(text, baseline.x(), baseline.y());
        return;
    }
    const QFont font = g.Font();
    LaidOutText& laid = laidOut(font, text);
    if (laid.layout.text().isEmpty() && !text.isEmpty()) {
        laid.layout.setText(text);
        laid.layout.setTextFormat(Qt::PlainText);
    }
    painter.save();
    painter.setFont(font);
    painter.setPen(g.ForeColor());
    // The layout's top lies the font's ascent above the baseline.
    painter.drawStaticText(QPointF(baseline.x(), baseline.y() - QFontMetricsF(font).ascent()), laid.layout);
    painter.restore();
}

void ListBox::paintCell(QPainter& painter, const QRect& area, int row, int column, bool selected) const
{
    painter.save();
    painter.translate(area.topLeft());
    painter.setClipRect(QRect(QPoint(0, 0), area.size()));
    auto graphics = [&](const QColor& color) {
        Graphics g(painter, area.width(), area.height());
        g.SetTextSize(textSize_);
        g.SetBold(bold_);
        g.SetForeColor(color);
        return g;
    };
    Graphics background = graphics(textColor_);
    const bool painted = Guarded(onCellBackgroundPaint, background, row, column);
    const bool highlighted = selected && !painted;
    if (highlighted)
        painter.fillRect(QRect(QPoint(0, 0), area.size()), view_->palette().highlight());
    if (row < listCount()) {
        Graphics g = graphics(highlighted ? view_->palette().highlightedText().color() : textColor_);
        const QString text = cell(row, column);
        QPoint at = textPosition(g, text, column);
        const QFont font = g.Font();
        if (!Guarded(onCellTextPaint, g, row, column, at.x(), at.y())) {
            if (g.Font() != font) // the handler changed the font: place the text again
                at = textPosition(g, text, column);
            drawCellText(painter, g, text, at);
        }
    }
    painter.restore();
}

bool ListBox::cellPressed(const QPoint& at)
{
    const QModelIndex index = view_->indexAt(at);
    if (!index.isValid())
        return false;
    const QPoint corner = view_->visualRect(index).topLeft();
    return Guarded(onCellClick, index.row(), index.column(), at.x() - corner.x(), at.y() - corner.y());
}

void ListBox::apply(const ControlSpec& record)
{
    // Styled before the columns exist: the header's font then lays out one
    // empty section rather than every heading.
    TextStyled::apply(record);
    setColumnCount(record.columnCount > 0 ? record.columnCount : 1);
    if (record.columnWidths)
        setColumnWidths(QString::fromUtf8(record.columnWidths));
    if (record.rows) {
        const QStringList headings = QString::fromUtf8(record.rows).split('\r');
        for (int column = 0; column < headings.size(); ++column)
            setHeading(column, headings[column]);
    }
    setHasHeading(record.hasHeading);
}

void ListBox::styleChanged()
{
    // The cells are drawn in the list's font by paintCell, never in the
    // view's: a font on the view would show nowhere, yet it would walk the
    // header, the viewport and the scroll bars, and lay the header out again.
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_ > 0 ? rowHeight_ : textSize_ + 7);
    SetSharedFont(view_->horizontalHeader(), SystemFont(textSize_, true));
}

} // namespace fw
