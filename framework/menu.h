#pragma once
// The menu bar: items found by name, captions, "Cmd+X" shortcuts (Ctrl here),
// separators and auto-enable. Before a menu opens and before a shortcut acts
// the enabling pass runs: every item is disabled, the application's and the
// open windows' enabling handlers run, and auto-enabled items with a bound
// handler are enabled. A disabled item cannot be chosen by mouse or shortcut.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenuBar;
class QMenu;
class QAction;
class QWidget;

namespace fw {

class MenuItem {
public:
    MenuItem(const QString& name, const QString& text, const QString& shortcut, bool autoEnable);
    const QString& name() const { return name_; }
    QString text() const { return text_; }
    void setText(const QString& text);
    const QString& shortcut() const { return shortcut_; }
    QKeySequence keySequence() const;
    bool autoEnable() const { return autoEnable_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void enable() { setEnabled(true); }
    bool isSeparator() const { return name_.isEmpty() && text_ == "-"; }

    MenuItem* append(const QString& name, const QString& text, const QString& shortcut = {}, bool autoEnable = true);
    void appendSeparator();
    const std::vector<std::unique_ptr<MenuItem>>& children() const { return children_; }

private:
    friend class MenuBar;
    QString name_;
    QString text_;
    QString shortcut_;
    bool autoEnable_;
    bool enabled_ = false;
    std::vector<std::unique_ptr<MenuItem>> children_;
    std::vector<QPointer<QAction>> actions_; // one per menu bar widget showing it; gone with its window
    std::vector<QPointer<QMenu>> menus_;
};

class MenuBar {
public:
    MenuBar();
    ~MenuBar();
    MenuItem* addMenu(const QString& name, const QString& text);
    // The item with that name, or nullptr.
    MenuItem* item(const QString& name) const;
    const std::vector<std::unique_ptr<MenuItem>>& menus() const { return menus_; }
    // Visits every item, menus first, then their items.
    void forEach(const std::function<void(MenuItem&)>& visit) const;
    // A menu bar widget showing this model, for a window.
    QMenuBar* createWidget(QWidget* parent);
    // The item whose shortcut is this key, or nullptr.
    MenuItem* itemForKey(const QKeySequence& key) const;

private:
    std::vector<std::unique_ptr<MenuItem>> menus_;
};

} // namespace fw
