#pragma once
// Windows of the program. A window applies its settings, creates its controls
// in a fixed order (the stacking order), binds their events to its handler
// table (framework/binder.h), then runs every control's open handler in
// creation order and its own open handler last.
// Windows are reached by class: asking for one that is not open creates it,
// and creating a visible window shows it. Each exists at most once.
#include "framework/controls.h"
#include "framework/window_registry.h"

#include <QMultiHash>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

class QAccessibleInterface;
class QMainWindow;
class QWidget;
class QEventLoop;

namespace fw {

class Picture;
class MenuBar;
struct Handler;
struct LayoutEvent;

// The modal kinds are shown application-modal: the other windows take no
// input while one is open, yet show() returns at once; only showModal waits.
enum class Frame {
    Document,     // title bar, close and minimise boxes as set
    PlainModal,   // no title bar; ignores the window manager's close
    MovableModal, // a dialog with a title bar
};

struct WindowSettings {
    QString title;
    int width = 300;
    int height = 300;
    Frame frame = Frame::Document;
    int placement = 0; // 0 the platform's default, 2 centred on the main screen
    bool closeButton = true;
    bool minimizeButton = false;
    bool maximizeButton = false;
    bool visible = true;
    const Picture* backdrop = nullptr;
    MenuBar* menuBar = nullptr; // shown inside the window
    // A modal window that asks or tells something at once (the save
    // prompt): assistive technology calls it an alert, not a dialog.
    bool alert = false;
};

class Window : public QObject {
    Q_OBJECT
public:
    Window();
    ~Window() override;

    // Builds the window: settings, controls, handlers bound, open handlers;
    // shows it when visible. A window bound wrong throws fw::BindingError.
    void create();

    const WindowSettings& settings() const { return settings_; }
    QString title() const;
    void setTitle(const QString& title);
    // What assistive technology reads as the window's name: its title, or
    // for a window without one what this gives (the save prompt's question),
    // asked for while the window is not being destroyed.
    void setAccessibleName(std::function<QString()> name);
    QString accessibleName() const;
    void setLeft(int left);
    void setTop(int top);
    int width() const { return settings_.width; }
    int height() const { return settings_.height; }

    void show();
    // Shows the window modally and returns when it has closed.
    void showModal();
    // Asks the window to close: the cancel-close handler may refuse. The
    // object is destroyed later, never inside its own handler.
    void close();
    bool isClosed() const { return closed_; }
    // True once destruction has begun: controls raise no more events.
    bool destroying() const { return destroying_; }

    // Repaints a rectangle of the content area (window coordinates).
    void refreshRect(int left, int top, int width, int height);

    // Controls by name, and array elements by name and index.
    Control* control(const QString& name, int index = NoIndex) const;
    template <class C>
    C* find(const QString& name, int index = NoIndex) const
    {
        return dynamic_cast<C*>(control(name, index));
    }
    const std::vector<Control*>& controls() const { return order_; }

    // Creates every control of a layout table in its order: picture and
    // settings. Its events are bound once every control is made.
    void buildControls(const std::vector<ControlSpec>& records);
    Control* createControl(const ControlSpec& record);
    template <class C>
    C* add(const QString& name, int index = NoIndex)
    {
        auto control = std::make_unique<C>(this, name, index);
        C* raw = control.get();
        registerControl(std::move(control));
        return raw;
    }

    // A view over controls of the layout that the keyboard and assistive
    // technology reach as one (labels read as a table): made on the page
    // given, above every control there, and reached by name like a control,
    // though no control of the layout: controls() does not list it.
    template <class C>
    C* addView(const QString& name, int page)
    {
        pageBeingMade_ = page;
        auto view = std::make_unique<C>(this, name, NoIndex);
        pageBeingMade_ = OnWindow;
        C* raw = view.get();
        registerView(std::move(view));
        return raw;
    }
    const std::vector<Control*>& views() const { return views_; }

    // Menu handlers bound to items of the menu bar by item name.
    void addMenuHandler(const QString& itemName, std::function<bool()> handler);
    const std::map<QString, std::function<bool()>>& menuHandlers() const { return menuHandlers_; }

    // Events.
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    virtual bool Event_CancelClose(bool appQuitting)
    {
        (void)appQuitting;
        return false;
    }
    virtual void Event_EnableMenuItems() {}
    virtual bool Event_MouseDown(int x, int y)
    {
        (void)x;
        (void)y;
        return false;
    }
    // A key that no control took, as KeyText gives it; true when handled.
    virtual bool Event_KeyDown(const QString& key)
    {
        (void)key;
        return false;
    }

    // Keyboard access: the controls Tab and Shift+Tab visit, in this order.
    // Each becomes reachable by Tab (a canvas becomes a button the keyboard
    // presses); on a tab panel page only the page shown takes part.
    void setTabOrder(const std::vector<Control*>& stops);
    const std::vector<Control*>& tabStops() const { return tabStops_; }
    // The button Return presses: the first visible push button made the
    // default one, enabled or not (a disabled one takes Return and does
    // nothing); nullptr when the window has none.
    PushButton* defaultButton() const;
    // Where the keyboard focus starts when the window opens. A window that
    // names none opens with it on its enabled default button, if it has one.
    void setFirstFocus(Control* control);
    // After a page switch: a focus left on no control goes to the first
    // Tab stop of the page shown that takes it.
    void keepFocusOnShownPage();

    // The text of the caption standing beside a field or popup (left of it,
    // else above it, else the group box around it), without its colon;
    // empty when there is none.
    QString captionBeside(const Control& control) const;
    // A group box's blank caption gives way to the caption of a check box
    // laid across its top edge, without its colon; empty when the box has a
    // caption of its own (which names it) or nothing heads it.
    QString headingOfBox(const Control& box) const;
    // A text changed: while assistive technology listens, the accessible
    // names are worked out again once the event is over (names may be made
    // of texts). Nobody listening, names cost nothing.
    void textsChanged();
    void refreshAccessibleNames();
    static bool accessibilityListening();
    // Tells a listening reader a text the window has just put up to tell an
    // outcome (a failure, a result), which the focus does not reach: readers
    // say a notification as it shows. The latest one can be asked for until
    // the window's next one; nullptr for none.
    void announce(const QString& text);
    QAccessibleInterface* announcement() const;

    QWidget* content() const { return content_; }
    QMainWindow* frameWidget() const { return frame_; }
    // The window dialogs and message boxes open over: the open document
    // window, or nullptr while there is none.
    static Window* dialogOwner();

    // The widget a control of the page is made on, in content-area
    // coordinates: the page's own surface on the tab panel, which shows and
    // hides the page's controls at once; the content area for a control on
    // the window itself, and for one that a surface would stack out of
    // creation order (made after a window-level control above the panel).
    QWidget* surfaceFor(int page) const;
    // The page of the control being built, from its layout record.
    int pageBeingMade() const { return pageBeingMade_; }

    // The tab panel page shown, for control visibility. Showing a page
    // makes the widgets its controls put off.
    int shownPage() const { return shownPage_; }
    void setShownPage(int page);
    // Puts a control's widget under the widgets of the controls made after
    // it on the same surface.
    void stackInCreationOrder(const Control& control);
    // Makes the widgets put off, page by page, once the window has painted.
    void makePutOffWidgetsSoon();

protected:
    // Applies the window's settings before any control exists.
    virtual void Layout(WindowSettings& settings) { (void)settings; }
    virtual void CreateControls() {}
    // The window's handlers, named <Control>_<Event>: the events the layouts
    // name, and those of the objects the window owns by name.
    virtual std::span<const Handler> EventHandlers() const;
    virtual void AddMenuHandlers() {}

private:
    friend class WindowFrame;
    friend class Windows;
    void registerControl(std::unique_ptr<Control> control);
    void registerView(std::unique_ptr<Control> view);
    void makePutOffWidgets(int page);
    Control* makeControl(const ControlSpec& record);
    void stopTimers();
    void focusDefaultButton();
    void closeBoxClicked();
    void finishClose();
    // Closed for good: hidden, out of the registry, destroyed later.
    void retire();

    WindowSettings settings_;
    QMainWindow* frame_ = nullptr;
    QWidget* content_ = nullptr;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::vector<Control*> views_;
    QMultiHash<QString, Control*> byName_;
    std::map<QString, std::function<bool()>> menuHandlers_;
    // The layouts' events, until they are bound.
    std::vector<LayoutEvent> layoutEvents_;
    int shownPage_ = 0;
    int pageBeingMade_ = OnWindow;
    // The tab panel whose pages hold controls, while nothing else made on
    // the content area lies above it.
    TabPanel* pagePanel_ = nullptr;
    bool pagesOnTop_ = false;
    bool closed_ = false;
    bool destroying_ = false;
    bool created_ = false;
    bool namesDue_ = false;
    bool firstFocusNamed_ = false;
    QEventLoop* modalLoop_ = nullptr;
    std::vector<Control*> tabStops_;
    std::function<QString()> accessibleName_;
    unsigned announcement_ = 0; // its QAccessible::Id, 0 for none
};

} // namespace fw
