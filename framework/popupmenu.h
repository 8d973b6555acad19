#pragma once
// A popup menu: rows with tags and one selected row.
#include "framework/control.h"

#include <QVariant>

class QComboBox;

namespace fw {

class PopupMenu : public TextStyled {
public:
    PopupMenu(Window* window, const QString& name, int index);
    // Adding the first row selects nothing; removing rows raises nothing.
    void addRow(const QString& text);
    void addSeparator();
    void deleteAllRows();
    int listCount() const;
    QString list(int row) const;
    // Replaces a row's text; the selected row stays and nothing is raised.
    void setList(int row, const QString& text);
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    int listIndex() const;
    // Runs the change handler once, also for an unchanged row.
    void setListIndex(int row);
    QString text() const; // caption of the selected row
    void apply(const ControlSpec& record) override;
    QComboBox* comboBox() const { return combo_; }

    std::function<void()> onChange;

private:
    void tellValue();
    QComboBox* combo_;
    QString shown_; // the value last told, as it was told
};

} // namespace fw
