// A window's life: its Qt frame and content area, its controls built and
// found by name, showing and closing, the keyboard focus, and the widgets of
// the pages put off until the first paint.
#include "framework/window.h"

#include "framework/accessibility_filter.h"
#include "framework/accessible_line_edit.h"
#include "framework/application.h"
#include "framework/binder.h"
#include "framework/desktop.h"
#include "framework/guard.h"
#include "framework/keys.h"
#include "framework/listbox.h"
#include "framework/menu.h"
#include "framework/picture.h"
#include "framework/window_frame.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>

namespace fw {

void WindowFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // A window without a title bar has no close box: the window
    // manager's close (Alt+F4) must not destroy it behind the program.
    if (owner_ && owner_->settings().frame != Frame::PlainModal)
        owner_->closeBoxClicked();
}

void WindowFrame::keyPressEvent(QKeyEvent* event)
{
    // Return presses the enabled default button; Escape presses nothing.
    if (owner_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (PushButton* button = owner_->defaultButton(); button && button->enabled()) {
            button->push();
            return;
        }
    }
    if (owner_ && Guarded([&] { return owner_->Event_KeyDown(KeyText(*event)); }))
        return;
    QMainWindow::keyPressEvent(event);
}

namespace {

class Content : public QWidget {
public:
    explicit Content(Window* owner) : owner_(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (const Picture* backdrop = owner_->settings().backdrop) {
            QPainter painter(this);
            backdrop->draw(painter, 0, 0);
        }
        if (!painted_) {
            painted_ = true;
            owner_->makePutOffWidgetsSoon();
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        Guard([&] { owner_->Event_MouseDown(at.x(), at.y()); });
    }

private:
    Window* owner_;
    bool painted_ = false;
};

} // namespace

Window::Window() = default;

Window::~Window()
{
    Windows::remove(this);
    // A hidden window can get the focus back (when a modal window over it
    // closes). Let go of it with the controls' events off: the derived window
    // is gone already, and deleting a focused field would report it.
    destroying_ = true;
    if (frame_) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && frame_->isAncestorOf(focused))
            focused->clearFocus();
    }
    if (announcement_)
        QAccessible::deleteAccessibleInterface(announcement_);
    // Controls go before the widgets they wrap.
    order_.clear();
    views_.clear();
    byName_.clear();
    owned_.clear();
    delete frame_;
}

void Window::create()
{
    if (created_)
        return;
    created_ = true;
    Layout(settings_);

    TellModalFramesAsDialogs();
    FilterAccessibilityEvents();
    DescribeLineEdits();
    auto* frame = new WindowFrame(this);
    frame_ = frame;
    frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    switch (settings_.frame) {
    case Frame::Document:
        flags |= Qt::WindowTitleHint;
        if (settings_.closeButton)
            flags |= Qt::WindowCloseButtonHint;
        if (settings_.minimizeButton)
            flags |= Qt::WindowMinimizeButtonHint;
        if (settings_.maximizeButton)
            flags |= Qt::WindowMaximizeButtonHint;
        break;
    case Frame::PlainModal: flags = Qt::Dialog | Qt::FramelessWindowHint; break;
    case Frame::MovableModal:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (settings_.closeButton)
            flags |= Qt::WindowCloseButtonHint;
        break;
    }
    frame_->setWindowFlags(flags);
    frame_->setWindowTitle(settings_.title);

    content_ = new Content(this);
    content_->setFixedSize(settings_.width, settings_.height);
    content_->setAutoFillBackground(true);
    frame_->setCentralWidget(content_);
    if (settings_.menuBar)
        frame_->setMenuBar(settings_.menuBar->createWidget(frame_));
    frame_->setFixedSize(frame_->sizeHint().expandedTo(QSize(settings_.width, settings_.height)));
    frame_->adjustSize();
    frame_->setFixedSize(frame_->size());

    CreateControls();
    BindHandlers(*this, EventHandlers(), layoutEvents_);
    layoutEvents_.clear();
    AddMenuHandlers();

    // Open handlers: every control in creation order, then the window.
    const std::vector<Control*> order = order_;
    for (Control* control : order)
        Guarded(control->onOpen);
    if (!closed_)
        Guard([this] { Event_Open(); });
    if (!closed_)
        refreshAccessibleNames();
    if (!closed_ && !firstFocusNamed_)
        focusDefaultButton();
    if (!closed_ && settings_.visible)
        show();
}

QString Window::title() const
{
    return settings_.title;
}

void Window::setTitle(const QString& title)
{
    settings_.title = title;
    if (frame_)
        frame_->setWindowTitle(title);
}

void Window::setLeft(int left)
{
    if (frame_)
        frame_->move(left, frame_->y());
}
void Window::setTop(int top)
{
    if (frame_)
        frame_->move(frame_->x(), top);
}

void Window::show()
{
    if (!frame_ || closed_)
        return;
    // Modal kinds block the other windows but not the caller: only
    // showModal waits. They belong to the main window, so that the window
    // manager opens them over it.
    if (settings_.frame != Frame::Document && !frame_->isVisible()) {
        frame_->setWindowModality(Qt::ApplicationModal);
        Window* owner = dialogOwner();
        if (owner && owner != this && owner->frame_->windowHandle()) {
            frame_->winId();
            frame_->windowHandle()->setTransientParent(owner->frame_->windowHandle());
        }
    }
    if (settings_.placement == 2 && !frame_->isVisible()) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect area = screen->availableGeometry();
            frame_->move(area.center() - QPoint(frame_->width() / 2, frame_->height() / 2));
        }
    }
    frame_->show();
    if (!desktop::ShowsNoWindows()) {
        frame_->raise();
        frame_->activateWindow();
    }
}

void Window::showModal()
{
    if (!frame_ || closed_)
        return;
    frame_->setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<Window> self(this);
    loop.exec();
    if (self)
        modalLoop_ = nullptr;
}

void Window::closeBoxClicked()
{
    close();
}

void Window::close()
{
    if (closed_)
        return;
    const bool keepOpen = Guarded([this] { return Event_CancelClose(false); });
    if (!keepOpen)
        finishClose();
}

void Window::stopTimers()
{
    for (Control* control : order_)
        if (auto* timer = dynamic_cast<Timer*>(control))
            timer->setMode(0);
}

void Window::finishClose()
{
    closed_ = true;
    Windows::remove(this);
    stopTimers();
    Guard([this] { Event_Close(); });
    retire();
}

void Window::retire()
{
    closed_ = true;
    Windows::remove(this);
    stopTimers();
    if (frame_)
        frame_->hide();
    if (modalLoop_)
        modalLoop_->quit();
    deleteLater();
}

void Window::refreshRect(int left, int top, int width, int height)
{
    if (content_)
        content_->update(left, top, width, height);
}

Control* Window::control(const QString& name, int index) const
{
    for (auto it = byName_.constFind(name); it != byName_.cend() && it.key() == name; ++it)
        if (it.value()->index() == index)
            return it.value();
    return nullptr;
}

void Window::registerControl(std::unique_ptr<Control> control)
{
    Control* raw = control.get();
    owned_.push_back(std::move(control));
    order_.push_back(raw);
    byName_.insert(raw->name(), raw);
    // Created later means drawn above: each widget was made last on its
    // surface, which puts it on top there already. The pages' surfaces lie
    // inside the panel: once a widget is made on the content area after it,
    // later page controls go on the content area too.
    // A widget put off lies on a page's surface.
    if (!raw->madeWidget())
        return;
    if (!pagePanel_) {
        if (auto* panel = dynamic_cast<TabPanel*>(raw)) {
            pagePanel_ = panel;
            pagesOnTop_ = true;
        }
    } else if (raw->madeWidget()->parentWidget() == content_) {
        pagesOnTop_ = false;
    }
}

void Window::registerView(std::unique_ptr<Control> view)
{
    Control* raw = view.get();
    owned_.push_back(std::move(view));
    views_.push_back(raw);
    byName_.insert(raw->name(), raw);
    if (QWidget* widget = raw->madeWidget())
        widget->raise();
    raw->updateShown();
}

QWidget* Window::surfaceFor(int page) const
{
    if (page != OnWindow && pagesOnTop_)
        if (QWidget* surface = pagePanel_->surface(page))
            return surface;
    return content_;
}

Control* Window::createControl(const ControlSpec& record)
{
    // Known before the control is made, so that its widget is made on its
    // page's surface at once.
    pageBeingMade_ = record.page;
    const auto reset = qScopeGuard([this] { pageBeingMade_ = OnWindow; });
    return makeControl(record);
}

Control* Window::makeControl(const ControlSpec& record)
{
    const QString name = QString::fromUtf8(record.name);
    switch (record.kind) {
    case Kind::TabPanel: return add<TabPanel>(name, record.index);
    case Kind::GroupBox: return add<GroupBox>(name, record.index);
    case Kind::PopupMenu: return add<PopupMenu>(name, record.index);
    case Kind::StaticText: return add<StaticText>(name, record.index);
    case Kind::BusyIndicator: return add<BusyIndicator>(name, record.index);
    case Kind::Canvas: return add<Canvas>(name, record.index);
    case Kind::Rectangle: return add<Rectangle>(name, record.index);
    case Kind::Line: return add<Line>(name, record.index);
    case Kind::EditField: return add<EditField>(name, record.index);
    case Kind::Separator: return add<Separator>(name, record.index);
    case Kind::BevelButton: return add<BevelButton>(name, record.index);
    case Kind::PushButton: return add<PushButton>(name, record.index);
    case Kind::CheckBox: return add<CheckBox>(name, record.index);
    case Kind::ProgressBar: return add<ProgressBar>(name, record.index);
    case Kind::ListBox: return add<ListBox>(name, record.index);
    case Kind::Timer: return add<Timer>(name, record.index);
    }
    qFatal("A layout names a control kind that cannot be built here: %s", record.name);
}

void Window::buildControls(const std::vector<ControlSpec>& records)
{
    for (const ControlSpec& record : records) {
        Control* control = createControl(record);
        if (record.picture) {
            const Picture* picture = PictureByName(QString::fromUtf8(record.picture));
            if (auto* canvas = dynamic_cast<Canvas*>(control))
                canvas->setBackdrop(picture);
            else if (auto* button = dynamic_cast<BevelButton*>(control))
                button->setIcon(picture);
        }
        control->apply(record);
        if (record.events)
            for (const QString& event : QString::fromUtf8(record.events).split(',', Qt::SkipEmptyParts))
                layoutEvents_.push_back({control, event.trimmed()});
    }
}

std::span<const Handler> Window::EventHandlers() const
{
    return {};
}

void Window::addMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    menuHandlers_[itemName] = std::move(handler);
}

Window* Window::dialogOwner()
{
    for (Window* window : Windows::all())
        if (window->settings_.frame == Frame::Document && window->frame_ && !window->closed_
            && window->frame_->isVisible())
            return window;
    return nullptr;
}

void Window::setTabOrder(const std::vector<Control*>& stops)
{
    QWidget* previous = nullptr;
    for (Control* stop : stops) {
        QWidget* widget = stop->widget();
        if (!widget)
            continue;
        widget->setFocusPolicy(Qt::FocusPolicy(widget->focusPolicy() | Qt::TabFocus));
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    tabStops_ = stops;
}

void Window::setFirstFocus(Control* control)
{
    // Before the window shows, this only names the widget its activation
    // gives the focus to.
    if (QWidget* widget = control ? control->widget() : nullptr; widget && widget->isEnabled()) {
        widget->setFocus(Qt::OtherFocusReason);
        firstFocusNamed_ = true;
    }
}

PushButton* Window::defaultButton() const
{
    for (Control* control : order_)
        if (auto* button = dynamic_cast<PushButton*>(control); button && button->isDefault() && button->visible())
            return button;
    return nullptr;
}

void Window::focusDefaultButton()
{
    // Never the first button made: that may be Cancel or Don't Save.
    if (PushButton* button = defaultButton(); button && button->enabled())
        button->widget()->setFocus(Qt::OtherFocusReason);
}

void Window::keepFocusOnShownPage()
{
    if (!frame_ || !frame_->isActiveWindow())
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && (!frame_->isAncestorOf(focus) || (focus->isVisible() && focus->focusPolicy() != Qt::NoFocus)))
        return;
    for (Control* stop : tabStops_) {
        QWidget* widget = stop->madeWidget();
        if (stop->page() == shownPage_ && widget && widget->isVisible() && widget->isEnabled()) {
            widget->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void Window::setShownPage(int page)
{
    shownPage_ = page;
    makePutOffWidgets(page);
    // Controls on a page's surface show with it; the others one by one.
    for (Control* control : order_)
        if (control->page() != OnWindow && !control->onPageSurface())
            control->updateShown();
}

void Window::makePutOffWidgets(int page)
{
    for (Control* control : order_)
        if (control->page() == page && control->widgetPutOff())
            control->makeWidgetNow();
}

void Window::makePutOffWidgetsSoon()
{
    // After this paint has reached the screen, one page per turn of the
    // event loop: the window answers meanwhile, and a page the user opens
    // later finds its widgets made.
    QTimer::singleShot(0, content_, [this] {
        auto first = std::find_if(order_.begin(), order_.end(), [](Control* c) { return c->widgetPutOff(); });
        if (first == order_.end() || destroying_ || closed_)
            return;
        const int page = (*first)->page();
        Guard([&] { makePutOffWidgets(page); });
        if (!(*first)->widgetPutOff()) // a failure waits for the page's showing
            makePutOffWidgetsSoon();
    });
}

void Window::stackInCreationOrder(const Control& control)
{
    QWidget* widget = control.madeWidget();
    auto later = std::find(order_.begin(), order_.end(), &control);
    if (!widget || later == order_.end())
        return;
    for (++later; later != order_.end(); ++later)
        if (QWidget* above = (*later)->madeWidget(); above && above->parentWidget() == widget->parentWidget()) {
            widget->stackUnder(above);
            return;
        }
    // The views over a page lie above all its controls.
    for (Control* view : views_)
        if (QWidget* above = view->madeWidget(); above && above->parentWidget() == widget->parentWidget()) {
            widget->stackUnder(above);
            return;
        }
}

} // namespace fw
