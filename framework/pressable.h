#pragma once
// The Qt button under a push or bevel button: Space and Return press the one
// that has the focus (whichever is the default), its focus always shows, and
// a command key goes on to the menus and the window.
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
        if (IsPressKey(*event))
            this->click();
        else if (IsCommandKey(*event))
            event->ignore();
        else
            Button::keyPressEvent(event);
    }
};

} // namespace fw
