#pragma once
// A tab panel whose pages show and hide the controls laid on them.
#include "framework/control.h"

class QTabWidget;

namespace fw {

class TabPanel : public TextStyled {
public:
    TabPanel(Window* window, const QString& name, int index);
    int value() const;
    // Runs the change handler once, also for an unchanged page.
    void setValue(int page);
    int pageCount() const;
    QString caption(int page) const;
    void setCaption(int page, const QString& caption);
    void apply(const ControlSpec& record) override;
    QTabWidget* tabWidget() const { return tabs_; }

    std::function<void()> onChange;

private:
    void styleChanged() override;
    void pageShown();
    QTabWidget* tabs_;
};

} // namespace fw
