#include "framework/popupmenu.h"

#include "framework/guard.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace fw {

namespace {

// A wheel over a popup scrolls what lies under it; it changes the row only
// of a popup that has the focus (ours never take it).
class PopupBox : public QComboBox {
protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (hasFocus())
            QComboBox::wheelEvent(event);
        else
            event->ignore();
    }
};

} // namespace

PopupMenu::PopupMenu(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), combo_(new PopupBox)
{
    combo_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { Guarded(onChange); });
    setWidget(combo_, Kind::PopupMenu);
    styleChanged();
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
