#pragma once
// Controls of a window. Each wraps one Qt widget placed at absolute pixel
// positions in its window's content area.
//
// Change events: assigning a control's text, selected row, value or check
// state from the program runs its change handler at once, exactly once, also
// when the value does not change. A user's edit raises the same handler once.
#include "framework/layout.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QWidget;
class QLabel;
class QLineEdit;
class QComboBox;
class QTabWidget;
class QGroupBox;
class QToolButton;
class QPushButton;
class QCheckBox;
class QProgressBar;
class QTimer;

namespace fw {

class Window;
class Picture;
class Graphics;

// Font sizes are points at 72 dpi: one point is one pixel.
QFont SystemFont(int size, bool bold);
void SetSystemFontFamily(const QString& family);
QColor ColorFromHex(const char* hex, QColor fallback);

class Control {
public:
    Control(Window* window, const QString& name, int index);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }
    int index() const { return index_; }
    Window* window() const { return window_; }
    QWidget* widget() const { return widget_; }
    Kind kind() const { return kind_; }

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int value);
    void setTop(int value);
    void setWidth(int value);
    void setHeight(int value);
    void setBounds(int left, int top, int width, int height);

    // The tab panel page this control lies on; OnWindow for none.
    int page() const { return page_; }
    void setPage(int page);

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);

    void refresh();

    std::function<void()> onOpen;

    // Applies a layout record. Raises no handler.
    virtual void apply(const ControlSpec& record);
    // Shows the widget when its page and own visibility allow it.
    void updateShown();

protected:
    void setWidget(QWidget* widget, Kind kind);
    virtual void geometryChanged();

private:
    Window* window_;
    QString name_;
    int index_;
    QWidget* widget_ = nullptr;
    Kind kind_ = Kind::StaticText;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    int page_ = OnWindow;
    bool visible_ = true;
    bool enabled_ = true;
};

// Shared look of the controls with text.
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
    virtual void styleChanged();
    int textSize_ = 12;
    bool bold_ = false;
    QColor textColor_ = Qt::black;
};

class StaticText : public TextStyled {
public:
    StaticText(Window* window, const QString& name, int index);
    QString text() const;
    void setText(const QString& text);
    int textAlign() const { return textAlign_; }
    void setTextAlign(int align);
    void apply(const ControlSpec& record) override;

private:
    void styleChanged() override;
    QLabel* label_;
    int textAlign_ = 1;
};

class EditField : public TextStyled {
public:
    EditField(Window* window, const QString& name, int index);
    QString text() const;
    // Runs the text-change handler once, also for an unchanged text.
    void setText(const QString& text);
    // Characters that can be typed; 0 means no limit. Text set by the
    // program is never cut.
    int limitText() const { return limitText_; }
    void setLimitText(int limit) { limitText_ = limit; }
    void selectAll();
    void setFocus();
    QColor backColor() const { return backColor_; }
    void apply(const ControlSpec& record) override;
    QLineEdit* lineEdit() const { return edit_; }

    std::function<void()> onTextChange;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<bool(const QString& key)> onKeyDown; // true swallows the key
    std::function<bool(int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseUp;

private:
    void styleChanged() override;
    QLineEdit* edit_;
    int limitText_ = 2;
    QColor backColor_ = Qt::white;
};

class PopupMenu : public TextStyled {
public:
    PopupMenu(Window* window, const QString& name, int index);
    // Adding the first row selects nothing; removing rows raises nothing.
    void addRow(const QString& text);
    void addSeparator();
    void deleteAllRows();
    int listCount() const;
    QString list(int row) const;
    QVariant rowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    int listIndex() const;
    // Runs the change handler once, also for an unchanged row.
    void setListIndex(int row);
    QString text() const; // caption of the selected row
    void apply(const ControlSpec& record) override;
    QComboBox* comboBox() const { return combo_; }

    std::function<void()> onChange;

private:
    QComboBox* combo_;
};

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

class Canvas : public Control {
public:
    Canvas(Window* window, const QString& name, int index);
    const Picture* backdrop() const { return backdrop_; }
    void setBackdrop(const Picture* picture);

    std::function<void(Graphics& g)> onPaint;
    std::function<bool(int x, int y)> onMouseDown;

private:
    class Surface;
    friend class Surface;
    const Picture* backdrop_ = nullptr;
};

class Rectangle : public Control {
public:
    Rectangle(Window* window, const QString& name, int index);
    QColor fillColor() const { return fill_; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return topLeft_; }
    QColor borderColor2() const { return bottomRight_; }
    int borderWidth() const { return borderWidth_; }
    void apply(const ControlSpec& record) override;

private:
    class Surface;
    friend class Surface;
    QColor fill_ = Qt::white;
    QColor topLeft_ = Qt::black;
    QColor bottomRight_ = Qt::black;
    int borderWidth_ = 1;
};

class Line : public Control {
public:
    Line(Window* window, const QString& name, int index);
    int x1() const { return x1_; }
    int y1() const { return y1_; }
    int x2() const { return x2_; }
    int y2() const { return y2_; }
    void setPoints(int x1, int y1, int x2, int y2);
    QColor color() const { return color_; }
    void apply(const ControlSpec& record) override;

private:
    class Surface;
    friend class Surface;
    int x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    int lineWidth_ = 1;
    QColor color_ = Qt::black;
};

class GroupBox : public TextStyled {
public:
    GroupBox(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    void apply(const ControlSpec& record) override;

private:
    void styleChanged() override;
    QGroupBox* box_;
};

class Separator : public Control {
public:
    Separator(Window* window, const QString& name, int index);
};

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

class PushButton : public TextStyled {
public:
    PushButton(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    // The default button is pressed by Return while it is enabled.
    void setDefault(bool isDefault);
    bool isDefault() const;
    void apply(const ControlSpec& record) override;
    void push(); // as a click
    QPushButton* button() const { return button_; }

    std::function<void()> onAction;

private:
    QPushButton* button_;
};

class CheckBox : public TextStyled {
public:
    CheckBox(Window* window, const QString& name, int index);
    QString caption() const;
    void setCaption(const QString& caption);
    bool value() const;
    // Runs the action handler once, also for an unchanged state.
    void setValue(bool checked);
    void apply(const ControlSpec& record) override;

    std::function<void()> onAction;

private:
    QCheckBox* box_;
};

class ProgressBar : public Control {
public:
    ProgressBar(Window* window, const QString& name, int index);
    int maximum() const;
    void setMaximum(int maximum);
    int value() const;
    void setValue(int value);

private:
    QProgressBar* bar_;
};

// Chasing arrows: spins while visible.
class BusyIndicator : public Control {
public:
    BusyIndicator(Window* window, const QString& name, int index);
};

// A one-shot or repeating timer; not a widget.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    int period() const { return period_; }
    void setPeriod(int milliseconds);
    // 0 off, 1 fires once, 2 fires repeatedly. Setting a mode restarts it.
    int mode() const { return mode_; }
    void setMode(int mode);

    std::function<void()> onAction;

private:
    void restart();
    QTimer* timer_;
    int period_ = 1000;
    int mode_ = 0;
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
