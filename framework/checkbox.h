#pragma once
// A check box.
#include "framework/control.h"

class QCheckBox;

namespace fw {

class CheckBox : public TextStyled {
public:
    CheckBox(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    bool value() const;
    // Runs the action handler once, also for an unchanged state.
    void setValue(bool checked);
    void apply(const ControlSpec& record) override;

    std::function<void()> onAction;

private:
    QCheckBox* box_;
};

} // namespace fw
