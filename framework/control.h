#pragma once
// The base of every control: a Qt widget placed at absolute pixel positions
// in its window's content area, on a tab panel page or on the window itself.
//
// Change events: assigning a control's text, selected row, value or check
// state from the program runs its change handler at once, exactly once, also
// when the value does not change. A user's edit raises the same handler once.
#include "framework/layout.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QWidget;

namespace fw {

class Window;
class Picture;
class Graphics;

// Font sizes are points at 72 dpi: one point is one pixel. Fonts alike are
// one shared font.
QFont SystemFont(int size, bool bold);
void SetSystemFontFamily(const QString& family);

// Styling shared by controls that look alike. Each sets only what would
// change what is shown: a font equal to the one inherited is not set, nor
// colours the widget shows already (a disabled group's only matter while
// the widget is disabled). Palettes alike are one shared palette.
void SetSharedFont(QWidget* widget, const QFont& font);
struct PaletteColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor color;
};
void SetSharedPalette(QWidget* widget, std::initializer_list<PaletteColor> colors);
QColor ColorFromHex(const char* hex, QColor fallback);

// Lifetime, which keeps the pointers between a control, its widget and its
// window safe: the window makes its controls, keeps them (std::unique_ptr)
// and deletes them only in its own destructor; nothing else deletes one. A
// control's widget is the window frame's through Qt's parenting (made on the
// content area or a page surface). A window is deleted only from the event
// loop, some time after it closed (deleteLater), never inside one of its
// handlers; until then a closed window keeps its controls and widgets,
// hidden, its timers stopped. Its destructor marks it destroying and takes
// the focus off its widgets, then deletes the controls, then the frame with
// every widget. So the window outlives its controls, and each widget its
// control (which may still use it in its own destructor). A widget's pointer
// back to its control (event filters, connected lambdas, drawing surfaces)
// is used only while the control lives: between the two deletions no event
// loop runs and the hidden window takes no input, and a control whose widget
// would still call it while being destroyed (the edit field's event filter)
// cuts that link in its own destructor. A timer has no widget; one without a
// window lives as long as its owner keeps it.
class Control {
public:
    Control(Window* window, const QString& name, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    Window* window() const { return window_; }
    // nullptr for a timer. A widget put off (see makeOrPutOff) is made now.
    QWidget* widget() const;
    // The widget if made: nullptr for a timer and while it is put off.
    QWidget* madeWidget() const { return widget_; }
    bool widgetPutOff() const { return putOffHome_ != nullptr; }
    // Makes a widget put off, stacked in creation order and brought up to
    // the control's settings.
    void makeWidgetNow();
    Kind kind() const { return kind_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int value);
    void setWidth(int value);
    void setBounds(int left, int top, int width, int height);

    // The tab panel page this control lies on; OnWindow for none. Set by
    // the layout, when the control is made.
    int page() const { return page_; }
    // On its page's surface, the page shows and hides it with the others.
    bool onPageSurface() const;

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void refresh();

    // The name assistive technology reads for the control: the program's
    // own when it gives one (worked out afresh whenever the window's texts
    // change); for a field or popup without one, the caption beside it;
    // for a group box without a caption, the check box heading it; for the
    // others their own caption or text. A place in a caption ("1°") is said
    // as a place (fw::SpokenText).
    void setAccessibleName(std::function<QString()> name);
    QString accessibleName() const;
    // Gives the widget the name as it stands now, while assistive
    // technology listens.
    void updateAccessibleName();

    std::function<void()> onOpen;

    // Applies a layout record. Raises no handler.
    virtual void apply(const ControlSpec& record);
    // Shows the widget when its page and own visibility allow it.
    void updateShown();

protected:
    // What the control's widget is made on: its page's surface or the
    // content area, either way in content-area coordinates.
    QWidget* home() const;
    // The widget is made on home() and styled by apply.
    void setWidget(QWidget* widget, Kind kind);
    void setKind(Kind kind) { kind_ = kind; }
    // Kinds whose whole look is kept by the control put off their widget
    // while its page has not shown yet: the hidden pages of a window cost
    // nothing to build. makeWidget makes the widget on home(); catchUp
    // brings a widget made late up to the control's settings.
    void makeOrPutOff(Kind kind);
    virtual QWidget* makeWidget() { return nullptr; }
    virtual void catchUp();
    virtual void geometryChanged();
    virtual void enabledChanged() {}
    // The name the control has when the program gives none; empty: the
    // widget's own.
    virtual QString defaultAccessibleName() const;

private:
    Window* window_;
    QString name_;
    int index_;
    QWidget* widget_ = nullptr;
    // The page surface a widget put off will be made on.
    QWidget* putOffHome_ = nullptr;
    Kind kind_ = Kind::StaticText;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int page_ = OnWindow;
    bool visible_ = true;
    bool enabled_ = true;
    std::function<QString()> accessibleName_;
};

// Shared look of the controls with text: styled once by apply, then again
// only when a setter changes the look.
class TextStyled : public Control {
public:
    using Control::Control;
    int textSize() const { return textSize_; }
    void setTextSize(int size);
    bool bold() const { return bold_; }
    void setBold(bool bold);
    QColor textColor() const { return textColor_; }
    void setTextColor(const QColor& color);
    void apply(const ControlSpec& record) override;

protected:
    // Brings the widget's look up to the settings.
    virtual void styleChanged();
    void catchUp() override;
    // Disabled, some kinds show other colours.
    void enabledChanged() override;
    QFont font() const { return SystemFont(textSize_, bold_); }
    int textSize_ = 12;
    bool bold_ = false;
    QColor textColor_ = Qt::black;

private:
    bool styled_ = false; // by apply
};

// Elements of one control array, addressed by their index.
template <class C>
class ControlArray {
public:
    void add(C* element) { elements_.push_back(element); }
    C* operator()(int index) const
    {
        for (C* element : elements_)
            if (element->index() == index)
                return element;
        return nullptr;
    }
    const std::vector<C*>& elements() const { return elements_; }

private:
    std::vector<C*> elements_;
};

} // namespace fw
