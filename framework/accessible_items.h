#pragma once
// Items that assistive technology reads inside one widget though they are no
// object of their own (a popup's rows, a tab bar's tabs, a table's cells),
// and the cache that keeps them while their widget's interface lives; and
// the words a shown text is given to a reader in.
#include "framework/seams.h"
#include "logic/text.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace fw {

// A shown text as a reader is given it: its places ("1°") said as ordinals
// in the edition's words; the screen keeps the text as it stands.
inline QString SpokenText(const QString& shown)
{
    return SpokenPlaces(shown, EditionLanguage());
}

// The piece of a text a reader asks for between two offsets, as an AT-SPI
// text interface answers: both kept within the text, an end below zero
// meaning the text's end.
inline QString TextBetween(const QString& all, int startOffset, int endOffset)
{
    const int start = std::clamp(startOffset, 0, int(all.size()));
    const int end = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, start, int(all.size()));
    return all.mid(start, end - start);
}

// An item of a widget: no object of its own, no children, a text nobody
// sets, in the widget's window. Its widget may go before it does.
template <class Widget>
class AccessibleItem : public QAccessibleInterface {
public:
    explicit AccessibleItem(Widget* widget) : widget_(widget) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

    Widget* widget() const { return widget_; }

private:
    QPointer<Widget> widget_;
};

// A widget interface's items by key, each made when first asked for and
// registered, and let go with the cache (or at clear(), when the rows they
// stood for are replaced): a reader never keeps an item its widget forgot.
template <class Key>
class AccessibleItems {
public:
    AccessibleItems() = default;
    AccessibleItems(const AccessibleItems&) = delete;
    AccessibleItems& operator=(const AccessibleItems&) = delete;
    ~AccessibleItems() { clear(); }

    template <class Make>
    QAccessibleInterface* get(Key key, Make make)
    {
        if (const auto known = ids_.constFind(key); known != ids_.cend())
            return QAccessible::accessibleInterface(*known);
        QAccessibleInterface* made = make();
        ids_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void clear()
    {
        for (QAccessible::Id id : std::as_const(ids_))
            QAccessible::deleteAccessibleInterface(id);
        ids_.clear();
    }

private:
    QHash<Key, QAccessible::Id> ids_;
};

} // namespace fw
