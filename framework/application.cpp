#include "framework/application.h"

#include "framework/accessibility_filter.h"
#include "framework/accessible_line_edit.h"
#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/menu.h"
#include "framework/window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QWidget>
#include <algorithm>

namespace fw {

namespace {
Application* current = nullptr;

// Alt pressed and released alone gives a window's menu bar the keyboard: Qt's
// menu bar, which watches the window, arms itself when Alt's press overrides
// shortcuts on its way up to the window, and takes the keyboard at Alt's
// release unless another key came between. While a screen reader listens,
// Qt's accessibility bridge holds each key back until the reader has seen
// it and then hands on a copy, whose press overrides shortcuts once more: the
// copy of Alt's press re-armed the menu bar after Alt+Down's arrow had gone
// by, Alt's release then gave the menu bar the keyboard and the arrow's copy
// opened the File menu. Only the window system's own press arms it (the copy
// has no time stamp); stopped here, before the window's own filters, the
// copy's override reaches no menu bar, whatever order they were installed in.
bool AltCopyReachesWindow(const QObject& watched, const QEvent& event)
{
    const auto& key = static_cast<const QKeyEvent&>(event);
    const bool alt = key.key() == Qt::Key_Alt || key.key() == Qt::Key_Meta;
    return alt && !FromWindowSystem(key) && watched.isWidgetType() && static_cast<const QWidget&>(watched).isWindow();
}

} // namespace

Application::Application()
{
    current = this;
    if (qApp) {
        qApp->setQuitOnLastWindowClosed(false);
        qApp->installEventFilter(this);
        // Before any widget: no event of a field that hides its text goes
        // out unfiltered, nor is its text answered, whatever window holds it.
        FilterAccessibilityEvents();
        DescribeLineEdits();
    }
}

Application::~Application()
{
    if (current == this)
        current = nullptr;
}

Application* Application::instance()
{
    return current;
}

void Application::addMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    handlers_[itemName] = std::move(handler);
}

bool Application::hasMenuHandler(const QString& itemName) const
{
    if (handlers_.count(itemName))
        return true;
    for (Window* window : Windows::all())
        if (window->menuHandlers().count(itemName))
            return true;
    return false;
}

void Application::open()
{
    if (opened_)
        return;
    opened_ = true;
    Event_Open();
}

void Application::enableMenuItems()
{
    if (!menuBar_)
        return;
    menuBar_->forEach([](MenuItem& item) {
        if (!item.isSeparator() && !item.children().empty())
            item.setEnabled(true); // menus themselves stay usable
        else
            item.setEnabled(false);
    });
    Guard([this] { Event_EnableMenuItems(); });
    for (Window* window : Windows::all())
        Guard([window] { window->Event_EnableMenuItems(); });
    menuBar_->forEach([this](MenuItem& item) {
        if (item.children().empty() && item.autoEnable() && !item.name().isEmpty() && hasMenuHandler(item.name()))
            item.setEnabled(true);
    });
}

bool Application::chooseMenuItem(const QString& itemName)
{
    enableMenuItems();
    MenuItem* item = menuBar_ ? menuBar_->item(itemName) : nullptr;
    if (!item || !item->enabled())
        return false;
    return runHandler(itemName);
}

bool Application::runHandler(const QString& itemName)
{
    // The front window first, then the others, then the application.
    std::vector<Window*> windows = Windows::all();
    QWidget* active = QApplication::activeWindow();
    std::stable_partition(windows.begin(), windows.end(),
                          [active](Window* w) { return active && static_cast<QWidget*>(w->frameWidget()) == active; });
    for (Window* window : windows) {
        auto it = window->menuHandlers().find(itemName);
        if (it != window->menuHandlers().end() && Guarded(it->second))
            return true;
    }
    auto it = handlers_.find(itemName);
    return it != handlers_.end() && Guarded(it->second);
}

bool Application::eventFilter(QObject* watched, QEvent* event)
{
    // A key press goes to the focused widget and, while none takes it, on to
    // each parent, passing through here every time: whether it is a menu
    // shortcut is decided once, as it is first seen, before any control
    // has acted on it. Every new press is announced by its shortcut
    // override (and each ends with a release), which starts the next one.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyRelease)
        pressSeen_ = nullptr;
    if (event->type() == QEvent::ShortcutOverride && AltCopyReachesWindow(*watched, *event))
        return true;
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || event == pressSeen_)
        return false;
    pressSeen_ = event;
    // Menu shortcuts reach the menu bar even while an edit field has focus.
    if (!menuBar_)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier) || key->isAutoRepeat())
        return false;
    if (QApplication::activeModalWidget())
        return false; // a modal dialog is answering
    QKeySequence sequence(key->keyCombination());
    MenuItem* item = menuBar_->itemForKey(sequence);
    if (!item)
        return false;
    enableMenuItems();
    if (!item->enabled())
        return false; // a disabled item's shortcut does nothing; the key goes on
    runHandler(item->name());
    return true;
}

int Application::run()
{
    if (quitRequested_)
        return exitCode_;
    running_ = true;
    const int code = QCoreApplication::exec();
    running_ = false;
    return code;
}

void Application::quit(int exitCode)
{
    quitRequested_ = true;
    exitCode_ = exitCode;
    // Only the running loop is told: exiting with none running would make
    // every later event loop (a modal window's) return at once.
    if (running_)
        QCoreApplication::exit(exitCode);
}

} // namespace fw
