#pragma once
// The Qt button under a push or bevel button: Space presses the one that has
// the focus; Return goes on to the window, which presses its default button,
// unless the window has none, when it presses this one. Its focus always
// shows, and a command key goes on to the menus and the window.
#include "framework/keys.h"
#include "framework/sharedstyle.h"

#include <QKeyEvent>

namespace fw {

template <class Button, class Option>
class PressableButton : public Button {
public:
    using Button::Button;

protected:
    void initStyleOption(Option* option) const override
    {
        Button::initStyleOption(option);
        ShowFocusAlways(option, this);
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (IsPressKey(*event) && ReturnPressesDefault(*this))
            event->ignore(); // NOLINT(bugprone-branch-clone): to the window, like a command key
        else if (IsPressKey(*event))
            this->click();
        else if (IsCommandKey(*event))
            event->ignore();
        else
            Button::keyPressEvent(event);
    }
};

} // namespace fw
