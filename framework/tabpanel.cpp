#include "framework/tabpanel.h"

#include "framework/accessible_items.h"
#include "framework/graphics.h"
#include "framework/guard.h"
#include "framework/sharedstyle.h"
#include "framework/window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

namespace fw {

namespace {

// The frame around the pages, as the style draws it, but filled rectangle by
// rectangle. The style's frame is a border a few pixels deep around a plain
// inside, the same all along each side; its lines, stroked down the tall
// sides, went through Qt's line-parallel fill on every page switch. The style
// draws a small sample of the frame once per look; the sample's corners are
// copied, its sides and inside stretched as runs of one colour.
class PaneStyle : public QProxyStyle {
public:
    PaneStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame*>(option);
        if (element != PE_FrameTabWidget || !frame || !drawByRuns(*frame, *painter, widget))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static constexpr int kDepth = 6; // deeper than the style's border
    static constexpr int kSample = 2 * kDepth + 1;

    bool drawByRuns(const QStyleOptionTabWidgetFrame& frame, QPainter& painter, const QWidget* widget) const
    {
        // Elsewhere than on whole pixels the style's lines and fills land
        // otherwise.
        const QRect& area = frame.rect;
        if (!PaintsWholePixels(painter) || area.width() <= kSample || area.height() <= kSample)
            return false;
        const QImage& sample = sampleFor(frame, widget);
        // A colour is filled as it was drawn only if it is one colour, or
        // one translucent colour drawn once.
        const auto colour = [&](int x, int y, QColor& color) {
            const QRgb pixel = sample.pixel(x, y);
            color = QColor::fromRgba(qUnpremultiply(pixel));
            return qPremultiply(color.rgba()) == pixel;
        };
        struct Run {
            QRect rect;
            QColor color;
        };
        std::vector<Run> runs;
        runs.reserve(4 * kDepth + 1);
        const int innerWidth = area.width() - 2 * kDepth, innerHeight = area.height() - 2 * kDepth;
        QColor color;
        for (int depth = 0; depth < kDepth; ++depth) {
            if (!colour(kDepth, depth, color))
                return false;
            runs.push_back({QRect(area.left() + kDepth, area.top() + depth, innerWidth, 1), color});
            if (!colour(kDepth, kSample - 1 - depth, color))
                return false;
            runs.push_back({QRect(area.left() + kDepth, area.bottom() - depth, innerWidth, 1), color});
            if (!colour(depth, kDepth, color))
                return false;
            runs.push_back({QRect(area.left() + depth, area.top() + kDepth, 1, innerHeight), color});
            if (!colour(kSample - 1 - depth, kDepth, color))
                return false;
            runs.push_back({QRect(area.right() - depth, area.top() + kDepth, 1, innerHeight), color});
        }
        if (!colour(kDepth, kDepth, color))
            return false;
        runs.push_back({QRect(area.left() + kDepth, area.top() + kDepth, innerWidth, innerHeight), color});
        for (const Run& run : runs)
            if (run.color.alpha() > 0)
                painter.fillRect(run.rect, run.color);
        const QRect corner(0, 0, kDepth, kDepth);
        painter.drawImage(area.topLeft(), sample, corner);
        painter.drawImage(QPoint(area.right() - kDepth + 1, area.top()), sample, corner.translated(kDepth + 1, 0));
        painter.drawImage(QPoint(area.left(), area.bottom() - kDepth + 1), sample, corner.translated(0, kDepth + 1));
        painter.drawImage(QPoint(area.right() - kDepth + 1, area.bottom() - kDepth + 1), sample,
                          corner.translated(kDepth + 1, kDepth + 1));
        return true;
    }

    // The style's frame for this look, drawn kSample pixels square.
    const QImage& sampleFor(const QStyleOptionTabWidgetFrame& frame, const QWidget* widget) const
    {
        const QString key = QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                                .arg(frame.state.toInt())
                                .arg(frame.direction)
                                .arg(frame.shape)
                                .arg(frame.lineWidth)
                                .arg(frame.midLineWidth)
                                .arg(frame.palette.cacheKey())
                                .arg(frame.palette.currentColorGroup());
        auto found = samples_.constFind(key);
        if (found != samples_.cend())
            return *found;
        if (samples_.size() >= 32)
            samples_.clear();
        QImage sample(kSample, kSample, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        QStyleOptionTabWidgetFrame small(frame);
        small.rect = sample.rect();
        QPainter painter(&sample);
        QProxyStyle::drawPrimitive(PE_FrameTabWidget, &small, &painter, widget);
        painter.end();
        return *samples_.insert(key, sample);
    }

    mutable QHash<QString, QImage> samples_;
};

} // namespace

namespace {

// A page's tab as assistive technology reads it: the tab of the page shown
// is selected; none reports the focus, which the tabs never take.
class PageTabAccessible : public AccessibleItem<QTabBar>, public QAccessibleActionInterface {
public:
    PageTabAccessible(QTabBar* bar, int index) : AccessibleItem(bar), index_(index) {}

    bool isValid() const override { return bar() && index_ < bar()->count(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar()); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? SpokenText(bar()->tabText(index_)) : QString();
    }
    QRect rect() const override
    {
        return isValid() ? bar()->tabRect(index_).translated(bar()->mapToGlobal(QPoint(0, 0))) : QRect();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.selected = index_ == bar()->currentIndex();
        state.disabled = !bar()->isEnabled() || !bar()->isTabEnabled(index_);
        state.invisible = !bar()->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    // Pressing a tab shows its page, as a click does.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == pressAction() && isValid())
            bar()->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    int index() const { return index_; }
    QTabBar* bar() const { return widget(); }

private:
    int index_;
};

class PageTabsAccessible : public QAccessibleWidget {
public:
    explicit PageTabsAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        return tabs_.get(index, [&] { return new PageTabAccessible(bar(), index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* tab = dynamic_cast<const PageTabAccessible*>(child);
        return tab && tab->bar() == bar() && tab->isValid() ? tab->index() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }

private:
    mutable AccessibleItems<int> tabs_;
};

} // namespace

// Each page holds one surface the size of the content area, placed so that
// its corner lies on the content area's corner: the page's controls keep
// content-area coordinates wherever the tab widget lays its pages out.
class PanelTabs : public QTabWidget {
public:
    PanelTabs(QWidget* parent, QWidget* content) : QTabWidget(parent), content_(content)
    {
        setStyle(SharedStyle<PaneStyle>());
    }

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
            if (QWidget* holder = widget(page);
                holder->testAttribute(Qt::WA_ForceUpdatesDisabled) == (page == currentIndex()))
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

namespace {

QAccessibleInterface* pageTabsAccessible(const QString&, QObject* object)
{
    auto* bar = qobject_cast<QTabBar*>(object);
    return bar && dynamic_cast<PanelTabs*>(bar->parentWidget()) ? new PageTabsAccessible(bar) : nullptr;
}

} // namespace

TabPanel::TabPanel(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), tabs_(new PanelTabs(home(), window->content()))
{
    QAccessible::installFactory(pageTabsAccessible); // Qt keeps one of each
    bold_ = true;
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
        pageShown();
        Guarded(onChange);
        this->window()->keepFocusOnShownPage();
    });
    // Ctrl+Tab shows the next page and Ctrl+Shift+Tab the one before, as a
    // click on its tab does, wherever the focus is in the window.
    const auto turn = [this](int by) {
        if (const int count = tabs_->count(); count > 1 && tabs_->isEnabled())
            tabs_->setCurrentIndex((tabs_->currentIndex() + by + count) % count);
    };
    // One sequence each. A keyboard reports one press in several forms (X
    // gives Ctrl+Shift+Tab as Ctrl+Shift+Tab and Ctrl+Backtab), and a press
    // two shortcuts match is ambiguous: Qt runs neither. Qt tries a Backtab
    // with Shift as Tab too, so this one sequence takes every form.
    const struct {
        QKeySequence keys;
        int by;
    } turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
    };
    for (const auto& t : turns) {
        auto* shortcut = new QShortcut(t.keys, tabs_);
        QObject::connect(shortcut, &QShortcut::activated, tabs_, [turn, by = t.by] { turn(by); });
    }
    setWidget(tabs_, Kind::TabPanel);
}

int TabPanel::value() const
{
    return tabs_->currentIndex();
}

void TabPanel::setValue(int page)
{
    {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(page);
    }
    pageShown();
    Guarded(onChange);
    window()->keepFocusOnShownPage();
}

int TabPanel::pageCount() const
{
    return tabs_->count();
}
QString TabPanel::caption(int page) const
{
    return tabs_->tabText(page);
}
void TabPanel::setCaption(int page, const QString& caption)
{
    tabs_->setTabText(page, caption);
}
QTabWidget* TabPanel::tabWidget() const
{
    return tabs_;
}
QWidget* TabPanel::surface(int page) const
{
    return tabs_->surface(page);
}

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
