#include "framework/popupmenu.h"

#include "framework/guard.h"
#include "framework/window.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWheelEvent>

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
        QComboBox::showPopup();
    }

protected:
    // A wheel over a popup scrolls what lies under it; it changes the row only
    // of a popup that has the focus (ours never take it).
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
            QWidget::changeEvent(event);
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
    bool fontOfListDue_ = false;
};

} // namespace

PopupMenu::PopupMenu(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), combo_(new PopupBox(home()))
{
    combo_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { Guarded(onChange); });
    setWidget(combo_, Kind::PopupMenu);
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
    QSignalBlocker block(combo_);
    combo_->clear();
}

int PopupMenu::listCount() const { return combo_->count(); }
QString PopupMenu::list(int row) const { return combo_->itemText(row); }
QVariant PopupMenu::rowTag(int row) const { return combo_->itemData(row); }

void PopupMenu::setList(int row, const QString& text)
{
    QSignalBlocker block(combo_);
    combo_->setItemText(row, text);
}

void PopupMenu::setRowTag(int row, const QVariant& tag)
{
    combo_->setItemData(row, tag);
}

int PopupMenu::listIndex() const { return combo_->currentIndex(); }

void PopupMenu::setListIndex(int row)
{
    {
        QSignalBlocker block(combo_);
        combo_->setCurrentIndex(row >= 0 && row < combo_->count() ? row : -1);
    }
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
    TextStyled::apply(record);
}

} // namespace fw
