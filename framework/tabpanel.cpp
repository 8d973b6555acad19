#include "framework/tabpanel.h"

#include "framework/guard.h"
#include "framework/window.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace fw {

TabPanel::TabPanel(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), tabs_(new QTabWidget(window->content()))
{
    bold_ = true;
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
        pageShown();
        Guarded(onChange);
    });
    setWidget(tabs_, Kind::TabPanel);
}

int TabPanel::value() const { return tabs_->currentIndex(); }

void TabPanel::setValue(int page)
{
    {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(page);
    }
    pageShown();
    Guarded(onChange);
}

int TabPanel::pageCount() const { return tabs_->count(); }
QString TabPanel::caption(int page) const { return tabs_->tabText(page); }
void TabPanel::setCaption(int page, const QString& caption) { tabs_->setTabText(page, caption); }

void TabPanel::apply(const ControlSpec& record)
{
    {
        QSignalBlocker block(tabs_);
        while (tabs_->count() > 0)
            delete tabs_->widget(0);
        if (record.text)
            for (const QString& caption : QString::fromUtf8(record.text).split('\r'))
                tabs_->addTab(new QWidget, caption);
        tabs_->setCurrentIndex(record.listIndex == Default ? 0 : record.listIndex);
    }
    TextStyled::apply(record);
    pageShown();
}

void TabPanel::styleChanged()
{
    SetSharedFont(tabs_->tabBar(), font());
}

void TabPanel::pageShown()
{
    window()->setShownPage(tabs_->currentIndex());
}

} // namespace fw
