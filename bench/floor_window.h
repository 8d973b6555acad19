#pragma once
// The floor the main window is measured against: a bare QMainWindow holding
// a four-page QTabWidget and 384 plain Qt widgets at fixed positions, in the
// main window's proportions (345 labels, 28 line edits, 6 combo boxes,
// 5 push buttons). Each control of the main window's layout becomes the
// plain widget closest to it, at its place on its page: edit fields line
// edits, popups combo boxes, buttons push buttons, everything else a label.
// No font, palette or style sheet of its own: the look is Qt's default.
//
// The other kind of floor has the Qt widgets the framework itself uses for
// each control (a table view for the list, a tool button for a bevel button,
// a bare widget for a canvas, ...) and the menu bar, still unstyled and
// without handlers: what is left between it and the program is the
// framework's own work and the program's handlers and drawing.
#include "main_window/layout.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>
#include <vector>

namespace bench {

enum class FloorKinds { Plain, SameAsProgram };

class FloorWindow {
public:
    // Builds the window and shows it.
    explicit FloorWindow(FloorKinds kinds = FloorKinds::Plain) : kinds_(kinds)
    {
        frame_ = std::make_unique<QMainWindow>();
        frame_->setWindowTitle("Floor");
        auto* central = new QWidget;
        central->setFixedSize(593, 462);
        frame_->setCentralWidget(central);
        if (kinds_ == FloorKinds::SameAsProgram)
            addMenuBar();

        const auto& records = mainwindow::Window1Controls();
        const fw::ControlSpec& panel = records.front();
        tabs_ = new QTabWidget(central);
        tabs_->setGeometry(panel.left, panel.top, panel.width, panel.height);
        for (const QString& caption : QString::fromUtf8(panel.text).split('\r'))
            tabs_->addTab(new QWidget, caption);

        for (size_t i = 1; i < records.size(); ++i)
            add(records[i]);
        // The layout has one label fewer than the floor's count: its tab panel.
        // clang-format off
        if (kinds_ == FloorKinds::Plain)
            add({.kind = fw::Kind::StaticText, .left = 10, .top = 400, .width = 80, .height = 16, .page = 0,
                 .text = "Label"});
        // clang-format on
        frame_->show();
    }

    QMainWindow* frame() const { return frame_.get(); }
    QTabWidget* tabs() const { return tabs_; }
    // The widgets of one page, in the layout's order.
    const std::vector<QWidget*>& page(int page) const { return pages_[page]; }

private:
    void add(const fw::ControlSpec& record)
    {
        QWidget* widget = make(record, tabs_->widget(record.page));
        // The page's corner lies under the tab bar, inside the panel's frame.
        widget->setGeometry(record.left - tabs_->x(), record.top - tabs_->y() - 24, record.width, record.height);
        pages_[record.page].push_back(widget);
    }

    QWidget* make(const fw::ControlSpec& record, QWidget* page) const
    {
        const bool same = kinds_ == FloorKinds::SameAsProgram;
        const QString text = record.text ? QString::fromUtf8(record.text) : QString();
        switch (record.kind) {
        case fw::Kind::EditField: return new QLineEdit(text, page);
        case fw::Kind::PopupMenu: {
            auto* combo = new QComboBox(page);
            combo->addItems(QString::fromUtf8(record.rows ? record.rows : "One\rTwo\rThree\rFour\rFive").split('\r'));
            return combo;
        }
        case fw::Kind::PushButton: return new QPushButton(text, page);
        case fw::Kind::BevelButton:
            if (same) {
                auto* button = new QToolButton(page);
                button->setText(text);
                return button;
            }
            return new QPushButton(text, page);
        case fw::Kind::StaticText:
            // Texts set by open handlers (team names, dates) are not in the layout.
            return new QLabel(text.isEmpty() ? QString("Team name") : text, page);
        case fw::Kind::GroupBox:
            if (same)
                return new QGroupBox(text, page);
            break;
        case fw::Kind::Separator:
            if (same) {
                auto* line = new QFrame(page);
                line->setFrameShape(QFrame::HLine);
                line->setFrameShadow(QFrame::Sunken);
                return line;
            }
            break;
        case fw::Kind::ListBox:
            if (same) {
                auto* view = new QTableView(page);
                view->setModel(new QStandardItemModel(0, record.columnCount, view));
                return view;
            }
            break;
        case fw::Kind::Canvas:
        case fw::Kind::Rectangle:
        case fw::Kind::Line:
        case fw::Kind::BusyIndicator:
            if (same) // drawn by the program
                return new QWidget(page);
            break;
        default: break;
        }
        return new QLabel(text, page);
    }

    // Two menus of the program's size.
    void addMenuBar()
    {
        auto* bar = new QMenuBar(frame_.get());
        bar->setNativeMenuBar(false);
        for (const char* title : {"File", "Edit"}) {
            QMenu* menu = bar->addMenu(title);
            for (int item = 0; item < 8; ++item)
                item % 3 == 2 ? (void)menu->addSeparator() : (void)menu->addAction("Item");
        }
        frame_->setMenuBar(bar);
    }

    FloorKinds kinds_;
    std::unique_ptr<QMainWindow> frame_;
    QTabWidget* tabs_ = nullptr;
    std::vector<QWidget*> pages_[4];
};

} // namespace bench
