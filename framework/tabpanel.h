#pragma once
// A tab panel whose pages show and hide the controls laid on them.
#include "framework/control.h"

class QTabWidget;

namespace fw {

class PanelTabs;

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
    QTabWidget* tabWidget() const;

    // The page's surface: the controls of the page are made on it, in
    // content-area coordinates, and the page shows and hides them at once.
    // nullptr for no such page.
    QWidget* surface(int page) const;

    std::function<void()> onChange;

private:
    void styleChanged() override;
    void pageShown();
    PanelTabs* tabs_;
};

} // namespace fw
