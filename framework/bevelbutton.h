#pragma once
// A bevel button: a caption and an icon picture.
#include "framework/control.h"

class QToolButton;

namespace fw {

class BevelButton : public TextStyled {
public:
    BevelButton(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    const Picture* icon() const { return icon_; }
    void setIcon(const Picture* picture);
    void apply(const ControlSpec& record) override;
    void push(); // as a click

    std::function<void()> onAction;

private:
    void styleChanged() override;
    void arrange();
    QToolButton* button_;
    const Picture* icon_ = nullptr;
};

} // namespace fw
