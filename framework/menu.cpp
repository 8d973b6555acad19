/*
 * Builds Qt menu bars from a model of named items and keeps the captions and enabled state of the
 * widgets made for each item in step with it. createWidget turns every top-level menu into a QMenu
 * with keyboard openers, and every child into an action whose trigger passes the item's name to
 * the application; opening a menu first runs the application's enabling pass. Items keep guarded
 * pointers to the actions and menus made from them, so setText and setEnabled reach each created
 * bar and skip widgets already destroyed. Lookups walk the model with forEach, menus before their
 * children, and return the first match.
 */
#include "framework/menu.h"

#include "framework/application.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

namespace fw {

MenuItem::MenuItem(const QString& name, const QString& text, const QString& shortcut, bool autoEnable)
    : name_(name), text_(text), shortcut_(shortcut), autoEnable_(autoEnable)
{
}

namespace {

// "Cmd+S" in a menu definition is Ctrl+S here.
QString portableShortcut(const QString& shortcut)
{
    QString keys = shortcut;
    // The match ignores case and every occurrence is replaced, so "cmd+s" also becomes "Ctrl+s".
    keys.replace("Cmd+", "Ctrl+", Qt::CaseInsensitive);
    return keys;
}

// The letter that opens a menu with Alt: the first letter of its caption
// (" File" opens with Alt+F). The caption itself stays as it is.
QChar accessLetter(const QString& caption)
{
    // Leading spaces and punctuation are skipped: " File" gives 'F', "1 Print" gives '1'. A
    // caption without a letter or digit gives a null QChar, and createWidget then adds no Alt
    // shortcut.
    for (const QChar c : caption)
        if (c.isLetterOrNumber())
            return c.toUpper();
    return {};
}

void openFromKeyboard(QMenuBar* bar, const QKeySequence& keys, QMenu* menu)
{
    // The shortcut sits on the bar's parent window when there is one, so it fires from anywhere in
    // that window; the guarded pointer makes it do nothing once the menu is gone, and a disabled
    // bar opens nothing.
    auto* shortcut = new QShortcut(keys, bar->parentWidget() ? bar->parentWidget() : bar);
    QObject::connect(shortcut, &QShortcut::activated, bar, [bar, menu = QPointer<QMenu>(menu)] {
        if (menu && bar->isEnabled())
            bar->setActiveAction(menu->menuAction());
    });
}

QString actionText(const MenuItem& item)
{
    QString text = item.text();
    // A doubled '&' shows as a plain ampersand instead of marking a mnemonic; the shortcut after
    // the tab appears in the platform's own notation.
    text.replace('&', "&&");
    if (!item.shortcut().isEmpty())
        text += '\t' + item.keySequence().toString(QKeySequence::NativeText);
    return text;
}

} // namespace

QKeySequence MenuItem::keySequence() const
{
    return QKeySequence(portableShortcut(shortcut_), QKeySequence::PortableText);
}

void MenuItem::setText(const QString& text)
{
    text_ = text;
    // Pointers whose action went with its window are skipped, not removed.
    for (const QPointer<QAction>& action : actions_)
        if (action)
            action->setText(actionText(*this));
    // Menu titles take the raw text, without the ampersand doubling and shortcut that actions get.
    for (const QPointer<QMenu>& menu : menus_)
        if (menu)
            menu->setTitle(text);
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    for (const QPointer<QAction>& action : actions_)
        if (action)
            action->setEnabled(enabled);
}

MenuItem* MenuItem::append(const QString& name, const QString& text, const QString& shortcut, bool autoEnable)
{
    children_.push_back(std::make_unique<MenuItem>(name, text, shortcut, autoEnable));
    return children_.back().get();
}

void MenuItem::appendSeparator()
{
    // A separator is an item with an empty name and "-" as text, which isSeparator tests; it is
    // never auto-enabled.
    children_.push_back(std::make_unique<MenuItem>(QString(), "-", QString(), false));
}

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

MenuItem* MenuBar::addMenu(const QString& name, const QString& text)
{
    menus_.push_back(std::make_unique<MenuItem>(name, text, QString(), true));
    return menus_.back().get();
}

void MenuBar::forEach(const std::function<void(MenuItem&)>& visit) const
{
    for (const auto& menu : menus_) {
        visit(*menu);
        for (const auto& item : menu->children())
            visit(*item);
    }
}

MenuItem* MenuBar::item(const QString& name) const
{
    MenuItem* found = nullptr;
    forEach([&](MenuItem& item) {
        // Empty names never match, so a separator is never found by name.
        if (!found && !item.name().isEmpty() && item.name() == name)
            found = &item;
    });
    return found;
}

MenuItem* MenuBar::itemForKey(const QKeySequence& key) const
{
    MenuItem* found = nullptr;
    forEach([&](MenuItem& item) {
        // Only an exact match counts: a key that is just the start of a multi-key sequence finds
        // nothing.
        if (!found && !item.shortcut().isEmpty() && item.keySequence().matches(key) == QKeySequence::ExactMatch)
            found = &item;
    });
    return found;
}

QMenuBar* MenuBar::createWidget(QWidget* parent)
{
    auto* bar = new QMenuBar(parent);
    // A non-native bar stays inside the window on every platform.
    bar->setNativeMenuBar(false);
    for (const auto& menuItem : menus_) {
        QMenu* menu = bar->addMenu(menuItem->text());
        menuItem->menus_.push_back(menu);
        // The keyboard opens each menu with Alt and its letter, and F10 the first.
        if (const QChar letter = accessLetter(menuItem->text()); !letter.isNull())
            openFromKeyboard(bar, QKeySequence(QStringLiteral("Alt+") + letter), menu);
        if (menuItem == menus_.front())
            openFromKeyboard(bar, QKeySequence(Qt::Key_F10), menu);
        QObject::connect(menu, &QMenu::aboutToShow, menu, [] {
            if (Application* app = Application::instance())
                app->enableMenuItems();
        });
        for (const auto& child : menuItem->children()) {
            if (child->isSeparator()) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(actionText(*child));
            action->setEnabled(child->enabled());
            child->actions_.push_back(action);
            const QString name = child->name();
            // The name is captured by value, so the trigger reaches the application by name and
            // never through the item's pointer.
            QObject::connect(action, &QAction::triggered, action, [name] {
                if (Application* app = Application::instance())
                    app->chooseMenuItem(name);
            });
        }
    }
    return bar;
}

} // namespace fw
