#include "framework/tabpanel.h"

#include "framework/guard.h"
#include "framework/window.h"

#include <QEvent>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace fw {

// Each page holds one surface the size of the content area, placed so that
// its corner lies on the content area's corner: the page's controls keep
// content-area coordinates wherever the tab widget lays its pages out.
class PanelTabs : public QTabWidget {
public:
    PanelTabs(QWidget* parent, QWidget* content) : QTabWidget(parent), content_(content) {}

    QWidget* surface(int page) const { return page >= 0 && page < surfaces_.size() ? surfaces_[page] : nullptr; }

    // Pages are made once: controls lie on their surfaces.
    void setPages(const QStringList& captions)
    {
        for (int page = 0; page < captions.size(); ++page) {
            if (page < count()) {
                setTabText(page, captions[page]);
                continue;
            }
            auto* holder = new QWidget(this);
            surfaces_.append(new QWidget(holder));
            surfaces_.back()->resize(content_->size());
            addTab(holder, captions[page]);
            // The tab widget moves its pages' stack as it lays them out.
            if (page == 0) {
                holder->parentWidget()->installEventFilter(this);
                auto* stack = static_cast<QStackedWidget*>(holder->parentWidget());
                connect(stack, &QStackedWidget::currentChanged, this, [this] { blockHiddenPages(); });
            }
        }
        placeSurfaces();
        blockHiddenPages();
    }

protected:
    // The stack keeps its pages at its own corner.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            placeSurfaces();
        return QTabWidget::eventFilter(watched, event);
    }
    void moveEvent(QMoveEvent* event) override
    {
        QTabWidget::moveEvent(event);
        placeSurfaces();
    }

private:
    // A switch turns the stack's updates off and on again, which walks every
    // widget of every page: hidden pages keep theirs off, so that the walk
    // stops at them. A page turns its own back on as it is shown, which
    // repaints it whole.
    void blockHiddenPages()
    {
        for (int page = 0; page < count(); ++page)
            if (QWidget* holder = widget(page); holder->testAttribute(Qt::WA_ForceUpdatesDisabled) == (page == currentIndex()))
                holder->setUpdatesEnabled(page == currentIndex());
    }

    void placeSurfaces()
    {
        for (QWidget* surface : surfaces_)
            surface->move(-surface->parentWidget()->mapTo(content_, QPoint(0, 0)));
    }

    QWidget* content_;
    QList<QWidget*> surfaces_;
};

TabPanel::TabPanel(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), tabs_(new PanelTabs(home(), window->content()))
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
QTabWidget* TabPanel::tabWidget() const { return tabs_; }
QWidget* TabPanel::surface(int page) const { return tabs_->surface(page); }

void TabPanel::apply(const ControlSpec& record)
{
    {
        QSignalBlocker block(tabs_);
        if (record.text)
            tabs_->setPages(QString::fromUtf8(record.text).split('\r'));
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
