#pragma once
// A push button; the default one answers Return.
#include "framework/control.h"

class QPushButton;
class QStyle;

namespace fw {

// The look of every push button, the message boxes' too: the default button
// filled with the highlight colour, and the focus two pixels of blue round
// the button, as the fields and canvas buttons show it. So the button Return
// presses never looks like the one Space presses.
QStyle* PushButtonStyle();

class PushButton : public TextStyled {
public:
    PushButton(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    // The default button is pressed by Return while it is enabled.
    void setDefault(bool isDefault);
    bool isDefault() const;
    void apply(const ControlSpec& record) override;
    void push(); // as a click
    QPushButton* button() const { return button_; }

    std::function<void()> onAction;

private:
    QPushButton* button_;
};

} // namespace fw
