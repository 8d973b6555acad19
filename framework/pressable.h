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
        const bool press = IsPressKey(*event);
        if (press && !ReturnPressesDefault(*this))
            this->click();
        else if (press || IsCommandKey(*event))
            event->ignore(); // to the window: its default button, or the menus
        else
            Button::keyPressEvent(event);
    }
};

} // namespace fw
