#pragma once
// A group box: a framed area with a caption.
#include "framework/control.h"

class QGroupBox;

namespace fw {

class GroupBox : public TextStyled {
public:
    GroupBox(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    void apply(const ControlSpec& record) override;

private:
    QGroupBox* box_;
};

} // namespace fw
