/*
 * Keeps one process-wide list of open windows, each paired with the type it was asked for, and
 * builds it on first use. Windows::get adds a window before creating it, so a lookup during create
 * already finds it, and createOrDiscard takes it out if create throws. Both lookup and remove act
 * on the first matching entry.
 */
#include "framework/window_registry.h"

#include "framework/window.h"

#include <QMainWindow>
#include <utility>

namespace fw {

namespace {

struct Registry {
    std::vector<std::pair<std::type_index, Window*>> open;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void Windows::add(std::type_index type, Window* window)
{
    registry().open.emplace_back(type, window);
}

void Windows::createOrDiscard(Window* window)
{
    try {
        window->create();
    } catch (...) {
        // A half-built window is never reached by name.
        window->closed_ = true;
        remove(window);
        window->stopTimers();
        if (window->frame_)
            window->frame_->hide();
        window->deleteLater();
        throw;
    }
}

Window* Windows::lookup(std::type_index type)
{
    for (auto& [openType, window] : registry().open)
        if (openType == type)
            return window;
    return nullptr;
}

std::vector<Window*> Windows::all()
{
    std::vector<Window*> windows;
    for (auto& entry : registry().open)
        windows.push_back(entry.second);
    return windows;
}

void Windows::remove(Window* window)
{
    auto& open = registry().open;
    for (auto it = open.begin(); it != open.end(); ++it) {
        if (it->second == window) {
            open.erase(it);
            return;
        }
    }
}

void Windows::closeAll()
{
    // Loops over the copy that all() returns, so entries removed while windows retire cannot upset
    // the loop.
    for (Window* window : all())
        window->retire();
}

} // namespace fw
