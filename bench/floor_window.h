#pragma once
// The floor the main window is measured against: a bare QMainWindow holding
// a four-page QTabWidget and 384 plain Qt widgets at fixed positions, in the
// main window's proportions (345 labels, 28 line edits, 6 combo boxes,
// 5 push buttons). Each control of the main window's layout becomes the
// plain widget closest to it, at its place on its page: edit fields line
// edits, popups combo boxes, buttons push buttons, everything else a label.
// No font, palette or style sheet of its own: the look is Qt's default.
#include "main_window/layout.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <vector>

namespace bench {

class FloorWindow {
public:
    // Builds the window and shows it.
    FloorWindow()
    {
        frame_ = std::make_unique<QMainWindow>();
        frame_->setWindowTitle("Floor");
        auto* central = new QWidget;
        central->setFixedSize(593, 462);
        frame_->setCentralWidget(central);

        const auto& records = mainwindow::Window1Controls();
        const fw::ControlSpec& panel = records.front();
        tabs_ = new QTabWidget(central);
        tabs_->setGeometry(panel.left, panel.top, panel.width, panel.height);
        for (const QString& caption : QString::fromUtf8(panel.text).split('\r'))
            tabs_->addTab(new QWidget, caption);

        for (size_t i = 1; i < records.size(); ++i)
            add(records[i]);
        // The layout has one label fewer than the floor's count: its tab panel.
        add({.kind = fw::Kind::StaticText, .left = 10, .top = 400, .width = 80, .height = 16, .page = 0,
             .text = "Label"});
        frame_->show();
    }

    QMainWindow* frame() const { return frame_.get(); }
    QTabWidget* tabs() const { return tabs_; }
    // The widgets of one page, in the layout's order.
    const std::vector<QWidget*>& page(int page) const { return pages_[page]; }

    struct Counts {
        int labels = 0, lineEdits = 0, comboBoxes = 0, pushButtons = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    void add(const fw::ControlSpec& record)
    {
        QWidget* page = tabs_->widget(record.page);
        const QString text = record.text ? QString::fromUtf8(record.text) : QString();
        QWidget* widget = nullptr;
        switch (record.kind) {
        case fw::Kind::EditField:
            widget = new QLineEdit(text, page);
            ++counts_.lineEdits;
            break;
        case fw::Kind::PopupMenu: {
            auto* combo = new QComboBox(page);
            const QString rows = record.rows ? QString::fromUtf8(record.rows) : QString("One\rTwo\rThree\rFour\rFive");
            combo->addItems(rows.split('\r'));
            widget = combo;
            ++counts_.comboBoxes;
            break;
        }
        case fw::Kind::BevelButton:
        case fw::Kind::PushButton:
            widget = new QPushButton(text, page);
            ++counts_.pushButtons;
            break;
        case fw::Kind::StaticText:
            // Texts set by open handlers (team names, dates) are not in the layout.
            widget = new QLabel(text.isEmpty() ? QString("Team name") : text, page);
            ++counts_.labels;
            break;
        default:
            widget = new QLabel(text, page);
            ++counts_.labels;
            break;
        }
        // The page's corner lies under the tab bar, inside the panel's frame.
        widget->setGeometry(record.left - tabs_->x(), record.top - tabs_->y() - 24, record.width, record.height);
        pages_[record.page].push_back(widget);
    }

    std::unique_ptr<QMainWindow> frame_;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pages_[4];
    Counts counts_;
};

} // namespace bench
