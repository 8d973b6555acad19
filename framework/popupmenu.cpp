#include "framework/popupmenu.h"

#include "framework/accessible_items.h"
#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

namespace fw {

namespace {

class PopupBox : public QComboBox {
public:
    explicit PopupBox(QWidget* parent) : QComboBox(parent) {}

    void showPopup() override
    {
        if (fontOfListDue_) {
            fontOfListDue_ = false;
            QEvent change(QEvent::FontChange);
            QComboBox::changeEvent(&change);
        }
        if (!watchingList_) {
            watchingList_ = true;
            view()->installEventFilter(this);
        }
        QComboBox::showPopup();
    }
    // A row picked from the open list is set after the list has closed, in
    // the same event: the popup, which has the focus back, is heard whole.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        closingList_ = true;
        QTimer::singleShot(0, this, [this] { closingList_ = false; });
    }
    bool closingList() const { return closingList_; }

    // The list opened tells its current row as the focus once the list's own
    // focus has been told: Qt tells the row first, then the list, and a
    // reader follows the last (Orca 43 said "List with 5 items" and not the
    // row it stands on).
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == view() && event->type() == QEvent::FocusIn && Window::accessibilityListening())
            QTimer::singleShot(0, this, [this] { tellOpenRow(); });
        return QComboBox::eventFilter(watched, event);
    }

protected:
    // The keyboard opens the rows with Alt+Down or Space and changes the row
    // with the arrows or a typed letter. Other keys with Ctrl or Alt are
    // commands: they go on to the menus and never pick a row.
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool altArrow =
            (event->modifiers() & Qt::AltModifier) && (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up);
        if (IsCommandKey(*event) && !altArrow) {
            event->ignore();
            return;
        }
        // A letter finds its row through the list's own search, which moves
        // the list's current row: Qt's list tells that as a focus move to
        // assistive technology, shown or not. While the list is closed it
        // says nothing; the popup tells its new value itself.
        const QString typed = event->text();
        const bool searchUnseen =
            !view()->isVisible() && event->key() != Qt::Key_Space && !typed.isEmpty() && typed.at(0).isPrint();
        const QSignalBlocker quiet(searchUnseen ? view()->selectionModel() : nullptr);
        QComboBox::keyPressEvent(event);
    }
    void initStyleOption(QStyleOptionComboBox* option) const override
    {
        QComboBox::initStyleOption(option);
        ShowFocusAlways(option, this);
    }
    // A wheel over a popup scrolls what lies under it; it changes the row only
    // of a popup that has the keyboard focus.
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
    // Qt gives a new font to the list of rows at once, building the list
    // (a window of its own) long before it is needed: the list gets the font
    // when it first opens.
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange && !listBuilt()) {
            fontOfListDue_ = true;
            QWidget::changeEvent(event); // NOLINT(bugprone-parent-virtual-call): not yet QComboBox's
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool listBuilt() const
    {
        for (const QObject* child : children())
            if (child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow())
                return true;
        return false;
    }
    void tellOpenRow()
    {
        const QAbstractItemView* list = view();
        const int row = list->currentIndex().row();
        if (!list->isVisible() || !list->hasFocus() || row < 0)
            return;
        QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(view());
        if (QAccessibleInterface* current = rows ? rows->child(row) : nullptr) {
            QAccessibleEvent focus(current, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    bool fontOfListDue_ = false;
    bool closingList_ = false;
    bool watchingList_ = false;
};

// What a popup shows, as a reader hears it: its selected row's text, none
// without one.
QString SpokenValue(const QComboBox* box)
{
    return box->currentIndex() < 0 ? QString() : SpokenText(box->currentText());
}

// What assistive technology is told of a popup: a combo box named by the
// program (the platform's own would name it by its selected row), whose
// value is the selected row and whose rows are its list. The value is also
// the popup's text, read only, which is where a reader looks for what a
// closed combo box shows; while the popup has the focus that text is
// selected, as the text the next key replaces.
class PopupAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit PopupAccessible(PopupBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return box()->accessibleName().isEmpty() ? SpokenText(box()->currentText()) : box()->accessibleName();
        case QAccessible::Value: return SpokenText(box()->currentText());
        default: return QAccessibleWidget::text(t);
        }
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == box()->view() ? 0 : -1;
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

    // The text: the selected row's, the caret at its start.
    QString text(int startOffset, int endOffset) const override { return TextBetween(value(), startOffset, endOffset); }
    int characterCount() const override { return int(value().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void selection(int selection, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = selection < selectionCount() ? characterCount() : 0;
    }
    int selectionCount() const override { return box()->hasFocus() && characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString value() const { return SpokenValue(box()); }
};

// A row of the popup. The selected row is selected whether the list has
// been opened or not, so that a reader hears the popup's value unopened.
// Only the open list's current row reports the focus, while the list has
// it; the list closed, the popup has the focus itself.
class PopupRowAccessible : public AccessibleItem<QComboBox> {
public:
    PopupRowAccessible(QComboBox* box, int row) : AccessibleItem(box), row_(row) {}

    bool isValid() const override { return box() && row_ < box()->count(); }
    QAccessibleInterface* parent() const override
    {
        return box() ? QAccessible::queryAccessibleInterface(box()->view()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? SpokenText(box()->itemText(row_)) : QString();
    }
    QAccessible::Role role() const override
    {
        const bool separator =
            isValid() && box()->itemData(row_, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
        return separator ? QAccessible::Separator : QAccessible::ListItem;
    }
    QRect rect() const override
    {
        const QAbstractItemView* view = isValid() ? box()->view() : nullptr;
        if (!view || !view->isVisible())
            return {};
        const QRect at = view->visualRect(view->model()->index(row_, box()->modelColumn()));
        return at.translated(view->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const QAbstractItemView* view = box()->view();
        const bool open = view->isVisible();
        state.invisible = state.offscreen = !open;
        state.selectable = state.focusable = true;
        state.selected = row_ == box()->currentIndex();
        state.focused = open && view->hasFocus() && view->currentIndex().row() == row_;
        return state;
    }
    int row() const { return row_; }
    QComboBox* box() const { return widget(); }

private:
    int row_;
};

// The popup's list of rows, as assistive technology reads it, whether it
// is open or not.
class PopupRowsAccessible : public QAccessibleWidget {
public:
    PopupRowsAccessible(QAbstractItemView* view, QComboBox* box) : QAccessibleWidget(view, QAccessible::List), box_(box)
    {
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(box_); }
    int childCount() const override { return box_ ? box_->count() : 0; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return rows_.get(index, [&] { return new PopupRowAccessible(box_, index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* row = dynamic_cast<const PopupRowAccessible*>(child);
        return row && row->box() == box_ && row->isValid() ? row->row() : -1;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QAbstractItemView* view = box_ ? box_->view() : nullptr;
        return view && view->isVisible() && view->hasFocus() ? child(view->currentIndex().row()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int row = 0; row < childCount(); ++row)
            if (child(row)->rect().contains(x, y))
                return child(row);
        return nullptr;
    }

private:
    QPointer<QComboBox> box_;
    mutable AccessibleItems<int> rows_;
};

QAccessibleInterface* popupAccessible(const QString&, QObject* object)
{
    if (auto* box = dynamic_cast<PopupBox*>(object))
        return new PopupAccessible(box);
    // The list of a popup's rows lies in the popup's container, a window of
    // the popup's own.
    auto* view = qobject_cast<QAbstractItemView*>(object);
    for (QObject* up = view ? view->parent() : nullptr; up; up = up->parent())
        if (auto* box = dynamic_cast<PopupBox*>(up))
            return box->view() == view ? new PopupRowsAccessible(view, box) : nullptr;
    return nullptr;
}

} // namespace

PopupMenu::PopupMenu(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), combo_(new PopupBox(home()))
{
    // The keyboard reaches it by Tab; a click leaves the focus where it was.
    combo_->setFocusPolicy(Qt::TabFocus);
    QAccessible::installFactory(popupAccessible); // Qt keeps one of each
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { Guarded(onChange); });
    // The program's own changes are made with the signals blocked, and told
    // where they are made.
    QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this] { tellValue(); });
    setWidget(combo_, Kind::PopupMenu);
}

// A new value is told to a listening reader as the popup's own change: the
// new text goes in beside the old one, which then goes, and its row is
// selected. While the popup has the focus, a reader hears the new text put
// in before the old, where the text's selection starts (Orca 43 speaks a
// focused combo box's inserted text that is selected; a combo box's name
// change, selection change and value change it takes for repetitions or
// cannot read, and a focus event into the list not shown, as Qt gave one,
// made it announce that list and follow its rows). A row picked from the
// open list is heard with the popup itself, which has the focus back: its
// text goes in after the old one, which a reader does not speak again.
void PopupMenu::tellValue()
{
    const QString before = std::exchange(shown_, SpokenValue(combo_));
    if (before == shown_ || !Window::accessibilityListening())
        return;
    const bool heardWithThePopup = static_cast<PopupBox*>(combo_)->closingList();
    const int at = heardWithThePopup ? int(before.size()) : 0;
    if (!shown_.isEmpty()) {
        QAccessibleTextInsertEvent inserted(combo_, at, shown_);
        QAccessible::updateAccessibility(&inserted);
    }
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(combo_, at == 0 ? int(shown_.size()) : 0, before);
        QAccessible::updateAccessibility(&removed);
    }
    QAccessibleInterface* rows = QAccessible::queryAccessibleInterface(combo_->view());
    if (QAccessibleInterface* selected = rows ? rows->child(combo_->currentIndex()) : nullptr) {
        QAccessibleEvent selection(selected, QAccessible::Selection);
        QAccessible::updateAccessibility(&selection);
    }
}

void PopupMenu::addRow(const QString& text)
{
    QSignalBlocker block(combo_);
    int selected = combo_->currentIndex();
    combo_->addItem(text);
    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
}

void PopupMenu::addSeparator()
{
    QSignalBlocker block(combo_);
    int selected = combo_->currentIndex();
    combo_->insertSeparator(combo_->count());
    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
}

void PopupMenu::deleteAllRows()
{
    {
        QSignalBlocker block(combo_);
        combo_->clear();
    }
    tellValue();
}

int PopupMenu::listCount() const
{
    return combo_->count();
}
QString PopupMenu::list(int row) const
{
    return combo_->itemText(row);
}
QVariant PopupMenu::rowTag(int row) const
{
    return combo_->itemData(row);
}

void PopupMenu::setList(int row, const QString& text)
{
    {
        QSignalBlocker block(combo_);
        combo_->setItemText(row, text);
    }
    if (row == combo_->currentIndex())
        tellValue();
}

void PopupMenu::setRowTag(int row, const QVariant& tag)
{
    combo_->setItemData(row, tag);
}

int PopupMenu::listIndex() const
{
    return combo_->currentIndex();
}

void PopupMenu::setListIndex(int row)
{
    {
        QSignalBlocker block(combo_);
        combo_->setCurrentIndex(row >= 0 && row < combo_->count() ? row : -1);
    }
    tellValue();
    Guarded(onChange);
}

QString PopupMenu::text() const
{
    return combo_->currentIndex() < 0 ? QString() : combo_->currentText();
}

void PopupMenu::apply(const ControlSpec& record)
{
    {
        QSignalBlocker block(combo_);
        combo_->clear();
        if (record.rows)
            for (const QString& row : QString::fromUtf8(record.rows).split('\r'))
                combo_->addItem(row);
        int row = record.listIndex == Default ? 0 : record.listIndex;
        combo_->setCurrentIndex(row < combo_->count() ? row : -1);
    }
    tellValue();
    TextStyled::apply(record);
}

} // namespace fw
