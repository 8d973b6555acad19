/*
 * Installs a handler that takes no arguments on a control, chosen by the event's name. For every
 * event other than Open, dynamic_cast checks that the control's class has that hook.
 */
#include "online/dialog_events.h"

namespace online {

bool BindEvent(fw::Control& control, const QString& event, std::function<void()> handler)
{
    // Open belongs to the fw::Control base, so any control takes it without a cast.
    if (event == "Open") {
        control.onOpen = std::move(handler);
        return true;
    }
    // The three classes are tried in order. A control that is none of them goes on to the later
    // checks, which fail for the event name "Action".
    if (event == "Action") {
        if (auto* button = dynamic_cast<fw::PushButton*>(&control)) {
            button->onAction = std::move(handler);
            return true;
        }
        if (auto* box = dynamic_cast<fw::CheckBox*>(&control)) {
            box->onAction = std::move(handler);
            return true;
        }
        if (auto* timer = dynamic_cast<fw::Timer*>(&control)) {
            timer->onAction = std::move(handler);
            return true;
        }
    }
    if (auto* popup = dynamic_cast<fw::PopupMenu*>(&control); popup && event == "Change") {
        popup->onChange = std::move(handler);
        return true;
    }
    if (auto* field = dynamic_cast<fw::EditField*>(&control); field && event == "TextChange") {
        field->onTextChange = std::move(handler);
        return true;
    }
    // Reached when the event name is unknown or the control's class lacks it.
    return false;
}

} // namespace online
