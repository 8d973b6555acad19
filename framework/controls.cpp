/*
 * Implements the Control base and each concrete control kind, every one wrapping a Qt widget made
 * in its constructor. setWidget parents that widget to the window's content area, hidden, and
 * updateShown shows it when its own visibility and page allow. Changes made by the program block
 * the widget's signals and then run the handler once, while user actions reach the same handler
 * through a connected signal. Every handler runs through call, which skips an empty one and
 * swallows exceptions. The tab panel reports its current page to the window, and the timer, which
 * has no widget, runs a QTimer according to its mode.
 */
#include "framework/controls.h"

#include "framework/picture.h"
#include "framework/window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QValidator>

namespace fw {

namespace {

// Empty until SetSystemFontFamily sets it; while it is empty, SystemFont keeps Qt's default
// family.
QString& systemFamily()
{
    static QString family;
    return family;
}

// Runs a handler unless it is empty; handlers never let an exception escape.
template <class F, class... Args>
auto call(const F& handler, Args&&... args)
{
    using Result = decltype(handler(std::forward<Args>(args)...));
    // An empty handler gives a default result: false for a bool handler, so an unset mouse handler
    // lets the press go on.
    if (!handler)
        return Result();
    try {
        return handler(std::forward<Args>(args)...);
    } catch (const std::exception& error) {
        qWarning("Unhandled exception in an event handler: %s", error.what());
    } catch (...) {
        qWarning("Unhandled exception in an event handler");
    }
    return Result();
}

QString hexColor(const QColor& color)
{
    // Gives "#rrggbb": the alpha is dropped from style sheets.
    return color.name(QColor::HexRgb);
}

} // namespace

QFont SystemFont(int size, bool bold)
{
    // Built afresh on each call with nothing cached; a size of zero or less becomes 12 pixels.
    QFont font;
    if (!systemFamily().isEmpty())
        font.setFamily(systemFamily());
    font.setPixelSize(size > 0 ? size : 12);
    font.setBold(bold);
    return font;
}

void SetSystemFontFamily(const QString& family)
{
    systemFamily() = family;
}

QColor ColorFromHex(const char* hex, QColor fallback)
{
    if (!hex || !*hex)
        return fallback;
    // An unparsable name gives the fallback, as a null or empty one does.
    QColor color(QString::fromLatin1(hex));
    return color.isValid() ? color : fallback;
}

// ---------------------------------------------------------------- Control

Control::Control(Window* window, const QString& name, int index)
    : window_(window), name_(name), index_(index)
{
}

Control::~Control() = default;

void Control::setWidget(QWidget* widget, Kind kind)
{
    widget_ = widget;
    kind_ = kind;
    // Every widget lies on the content area, whatever its page, and stays hidden until updateShown
    // decides.
    widget_->setParent(window_->content());
    // For example "Field$3" for element 3; NoIndex keeps the bare name.
    widget_->setObjectName(index_ == NoIndex ? name_ : QString("%1$%2").arg(name_).arg(index_));
    widget_->setAttribute(Qt::WA_MacShowFocusRect, true);
    widget_->hide();
}

void Control::setLeft(int value) { setBounds(value, top_, width_, height_); }
void Control::setTop(int value) { setBounds(left_, value, width_, height_); }
void Control::setWidth(int value) { setBounds(left_, top_, value, height_); }
void Control::setHeight(int value) { setBounds(left_, top_, width_, value); }

void Control::setBounds(int left, int top, int width, int height)
{
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    geometryChanged();
}

void Control::geometryChanged()
{
    // Negative sizes show as zero; the stored values stay as given.
    if (widget_)
        widget_->setGeometry(left_, top_, qMax(width_, 0), qMax(height_, 0));
}

void Control::setPage(int page)
{
    // A new page shows or hides the widget at once.
    page_ = page;
    updateShown();
}

void Control::setVisible(bool visible)
{
    visible_ = visible;
    updateShown();
}

void Control::setEnabled(bool enabled)
{
    enabled_ = enabled;
    // Forwarded on every call, also when unchanged.
    if (widget_)
        widget_->setEnabled(enabled);
}

void Control::updateShown()
{
    if (!widget_)
        return;
    // Shown only while visible and either on the window or on the page the window shows.
    bool onShownPage = page_ == OnWindow || page_ == window_->shownPage();
    widget_->setVisible(visible_ && onShownPage);
}

void Control::refresh()
{
    if (widget_)
        widget_->update();
}

void Control::apply(const ControlSpec& record)
{
    // The page is taken first, so setVisible judges against it; visibility comes last, after
    // bounds and enabled state.
    page_ = record.page;
    setBounds(record.left, record.top, record.width, record.height);
    setEnabled(record.enabled);
    setVisible(record.visible);
}

// ---------------------------------------------------------------- TextStyled

void TextStyled::setTextSize(int size)
{
    // No equality check here: each call restyles.
    textSize_ = size;
    styleChanged();
}

void TextStyled::setBold(bool bold)
{
    bold_ = bold;
    styleChanged();
}

void TextStyled::setTextColor(const QColor& color)
{
    textColor_ = color;
    styleChanged();
}

void TextStyled::apply(const ControlSpec& record)
{
    if (record.textSize > 0)
        textSize_ = record.textSize;
    if (record.bold != Default)
        bold_ = record.bold != 0;
    // A missing or unparsable colour keeps the current one.
    textColor_ = ColorFromHex(record.textColor, textColor_);
    Control::apply(record);
    styleChanged();
}

void TextStyled::styleChanged()
{
    // Sets only the base font; the kinds add their own colours and sheets on top of it.
    if (widget())
        widget()->setFont(SystemFont(textSize_, bold_));
}

// ---------------------------------------------------------------- StaticText

StaticText::StaticText(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), label_(new QLabel)
{
    label_->setTextFormat(Qt::PlainText); // names come from downloaded files
    label_->setWordWrap(false);
    setWidget(label_, Kind::StaticText);
    // Styled at once with the defaults, before any apply.
    styleChanged();
}

QString StaticText::text() const { return label_->text(); }
void StaticText::setText(const QString& text) { label_->setText(text); }

void StaticText::setTextAlign(int align)
{
    textAlign_ = align;
    styleChanged();
}

void StaticText::apply(const ControlSpec& record)
{
    if (record.textAlign != Default)
        textAlign_ = record.textAlign;
    label_->setWordWrap(record.multiline);
    if (record.text)
        label_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void StaticText::styleChanged()
{
    TextStyled::styleChanged();
    // 0 is left, 2 is right, and any other value (1, for one) is centred.
    Qt::Alignment horizontal = textAlign_ == 0 ? Qt::AlignLeft : textAlign_ == 2 ? Qt::AlignRight : Qt::AlignHCenter;
    // A wrapping label starts at the top, and a single line sits centred vertically. apply sets
    // the wrap before styling, so this sees the record's setting.
    label_->setAlignment(horizontal | (label_->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, textColor_);
    // Disabled text shows a lighter shade of the text colour.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, textColor_.lighter(160));
    label_->setPalette(palette);
}

// ---------------------------------------------------------------- EditField

namespace {

// Limits what the user types; text set by the program is never validated.
class TypingLimit : public QValidator {
public:
    // limit_ points at the field's limitText_, so a later apply changes the limit this validator
    // checks.
    TypingLimit(QLineEdit* edit, const int* limit) : QValidator(edit), edit_(edit), limit_(limit) {}
    State validate(QString& input, int&) const override
    {
        // Accepted with no limit (zero or less), within the limit, or when shorter than the
        // current text, so deleting always works. With limit 5 on "abcde", typing "f" makes 6
        // characters and is rejected; a backspace makes 4 and is accepted.
        if (*limit_ <= 0 || input.size() <= *limit_ || input.size() < edit_->text().size())
            return Acceptable;
        return Invalid;
    }

private:
    QLineEdit* edit_;
    const int* limit_;
};

class EditEvents : public QObject {
public:
    // Parented to the field's line edit, so it is deleted along with that widget.
    explicit EditEvents(EditField* field) : QObject(field->lineEdit()), field_(field) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            QString text = key->text();
            // Tab and Backtab type no text of their own, so they reach the handler as a tab
            // character (code 9); a true answer eats the key before the line edit handles it.
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                text = QString(QChar(9));
            if (text.isEmpty())
                return false; // modifiers and other keys that type nothing
            // The handler's answer decides whether the key is eaten; with no handler the answer is
            // false and the line edit types the key.
            return call(field_->onKeyDown, text);
        }
        case QEvent::FocusIn:
            // The focus handlers are told but never stop the event.
            call(field_->onGotFocus);
            return false;
        case QEvent::FocusOut:
            call(field_->onLostFocus);
            return false;
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QPoint at = mouse->position().toPoint();
            // A true answer eats the press, so the line edit neither moves its cursor nor takes
            // the click.
            return call(field_->onMouseDown, at.x(), at.y());
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            QPoint at = mouse->position().toPoint();
            call(field_->onMouseUp, at.x(), at.y());
            return false;
        }
        default:
            return false;
        }
    }

private:
    EditField* field_;
};

} // namespace

EditField::EditField(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), edit_(new QLineEdit)
{
    // Edit fields default to bold, centred text.
    bold_ = true;
    edit_->setAlignment(Qt::AlignCenter);
    edit_->setValidator(new TypingLimit(edit_, &limitText_));
    edit_->installEventFilter(new EditEvents(this));
    // textEdited comes only from the user; setText runs the handler itself for program text.
    QObject::connect(edit_, &QLineEdit::textEdited, edit_, [this] { call(onTextChange); });
    setWidget(edit_, Kind::EditField);
    styleChanged();
}

QString EditField::text() const { return edit_->text(); }

void EditField::setText(const QString& text)
{
    {
        QSignalBlocker block(edit_);
        edit_->setText(text);
    }
    // Runs once after the text is in, also when the text did not change.
    call(onTextChange);
}

void EditField::selectAll()
{
    // After a click the focus arrives before the press places the cursor:
    // select once the event has been handled, too.
    edit_->selectAll();
    // With zero delay it runs after the current event. Using the edit as context drops the call if
    // the widget is gone, and it selects only if the field still has focus.
    QTimer::singleShot(0, edit_, [edit = edit_] {
        if (edit->hasFocus())
            edit->selectAll();
    });
}

void EditField::setFocus() { edit_->setFocus(Qt::OtherFocusReason); }

void EditField::apply(const ControlSpec& record)
{
    // Default keeps the limit already in force.
    if (record.limitText != Default)
        limitText_ = record.limitText;
    backColor_ = ColorFromHex(record.fillColor, backColor_);
    // The record's text goes in without a handler call.
    if (record.text)
        edit_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void EditField::styleChanged()
{
    TextStyled::styleChanged();
    // Each call replaces the whole sheet, so both colours and both borders are stated every time;
    // the focused border is two pixels, one more than the normal one.
    edit_->setStyleSheet(QString("QLineEdit { color: %1; background: %2; border: 1px solid #8e8e8e;"
                                 " padding: 0px; margin: 0px; }"
                                 " QLineEdit:focus { border: 2px solid #5b93d6; }")
                             .arg(hexColor(textColor_), hexColor(backColor_)));
}

// ---------------------------------------------------------------- PopupMenu

PopupMenu::PopupMenu(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), combo_(new QComboBox)
{
    // It can be reached by mouse only.
    combo_->setFocusPolicy(Qt::NoFocus);
    // activated comes only from a user's choice, never from setCurrentIndex.
    QObject::connect(combo_, &QComboBox::activated, combo_, [this] { call(onChange); });
    setWidget(combo_, Kind::PopupMenu);
    styleChanged();
}

void PopupMenu::addRow(const QString& text)
{
    QSignalBlocker block(combo_);
    // Adding to an empty combo makes the new row current; restoring the old index keeps, for
    // example, no selection (-1) after the first row is added. Signals are blocked, so no handler
    // runs.
    int selected = combo_->currentIndex();
    combo_->addItem(text);
    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
}

void PopupMenu::addSeparator()
{
    QSignalBlocker block(combo_);
    int selected = combo_->currentIndex();
    // Inserted at count, so it is appended.
    combo_->insertSeparator(combo_->count());
    if (combo_->currentIndex() != selected)
        combo_->setCurrentIndex(selected);
}

void PopupMenu::deleteAllRows()
{
    QSignalBlocker block(combo_);
    // Leaves no selection (-1) and runs no handler.
    combo_->clear();
}

int PopupMenu::listCount() const { return combo_->count(); }
QString PopupMenu::list(int row) const { return combo_->itemText(row); }
QVariant PopupMenu::rowTag(int row) const { return combo_->itemData(row); }

void PopupMenu::setRowTag(int row, const QVariant& tag)
{
    combo_->setItemData(row, tag);
}

int PopupMenu::listIndex() const { return combo_->currentIndex(); }

void PopupMenu::setListIndex(int row)
{
    {
        QSignalBlocker block(combo_);
        // A row out of range, such as 5 among 3 rows or -2, clears the selection to -1; the
        // handler runs once either way.
        combo_->setCurrentIndex(row >= 0 && row < combo_->count() ? row : -1);
    }
    call(onChange);
}

QString PopupMenu::text() const
{
    // No selection reads as empty text.
    return combo_->currentIndex() < 0 ? QString() : combo_->currentText();
}

void PopupMenu::apply(const ControlSpec& record)
{
    {
        QSignalBlocker block(combo_);
        combo_->clear();
        // Rows are separated by '\r': "Red\rGreen" makes two rows.
        if (record.rows)
            for (const QString& row : QString::fromUtf8(record.rows).split('\r'))
                combo_->addItem(row);
        // Default selects the first row, and an index at or past the row count selects none.
        int row = record.listIndex == Default ? 0 : record.listIndex;
        combo_->setCurrentIndex(row < combo_->count() ? row : -1);
    }
    TextStyled::apply(record);
}

// ---------------------------------------------------------------- TabPanel

TabPanel::TabPanel(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), tabs_(new QTabWidget)
{
    // Tab captions default to bold, and neither the panel nor its bar takes focus.
    bold_ = true;
    tabs_->setFocusPolicy(Qt::NoFocus);
    tabs_->tabBar()->setFocusPolicy(Qt::NoFocus);
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this] {
        // The window is told first, so it knows the page before the handler runs.
        pageShown();
        call(onChange);
    });
    setWidget(tabs_, Kind::TabPanel);
    styleChanged();
}

int TabPanel::value() const { return tabs_->currentIndex(); }

void TabPanel::setValue(int page)
{
    {
        QSignalBlocker block(tabs_);
        tabs_->setCurrentIndex(page);
    }
    // Signals were blocked, so the window is told here, and then the handler runs once.
    pageShown();
    call(onChange);
}

int TabPanel::pageCount() const { return tabs_->count(); }
QString TabPanel::caption(int page) const { return tabs_->tabText(page); }
void TabPanel::setCaption(int page, const QString& caption) { tabs_->setTabText(page, caption); }

void TabPanel::apply(const ControlSpec& record)
{
    {
        QSignalBlocker block(tabs_);
        // Deleting a page's widget removes its tab too. The pages hold no controls, since
        // setWidget places those on the content area.
        while (tabs_->count() > 0)
            delete tabs_->widget(0);
        if (record.text)
            for (const QString& caption : QString::fromUtf8(record.text).split('\r'))
                tabs_->addTab(new QWidget, caption);
        // Default shows the first page.
        tabs_->setCurrentIndex(record.listIndex == Default ? 0 : record.listIndex);
    }
    TextStyled::apply(record);
    // The signal was blocked while the pages were rebuilt, so the window learns the page here.
    pageShown();
}

void TabPanel::styleChanged()
{
    // Sets only the tab bar's font: it does not call the base, so the panel's own font stays as it
    // is.
    tabs_->tabBar()->setFont(SystemFont(textSize_, bold_));
}

void TabPanel::pageShown()
{
    window()->setShownPage(tabs_->currentIndex());
}

// ---------------------------------------------------------------- Canvas

class Canvas::Surface : public QWidget {
public:
    // Made without a parent; setWidget places it on the content area.
    explicit Surface(Canvas* canvas) : canvas_(canvas) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        Graphics graphics(painter);
        // The backdrop goes first, with the program's painting over it.
        graphics.DrawPicture(canvas_->backdrop_, 0, 0);
        call(canvas_->onPaint, graphics);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QPoint at = event->position().toPoint();
        // With no handler or a false answer, the press passes on to the parent widget.
        if (!call(canvas_->onMouseDown, at.x(), at.y()))
            event->ignore();
    }

private:
    Canvas* canvas_;
};

Canvas::Canvas(Window* window, const QString& name, int index) : Control(window, name, index)
{
    auto* surface = new Surface(this);
    surface->setFocusPolicy(Qt::NoFocus);
    setWidget(surface, Kind::Canvas);
}

void Canvas::setBackdrop(const Picture* picture)
{
    backdrop_ = picture;
    refresh();
}

// ---------------------------------------------------------------- Rectangle

class Rectangle::Surface : public QWidget {
public:
    explicit Surface(Rectangle* rectangle) : rectangle_(rectangle) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Fills the whole rectangle, then draws the top and left strips in one colour and the
        // bottom and right strips in the other over them, so the top-right and bottom-left corners
        // take the second colour. A width of zero or less gives the fill only.
        const int w = width(), h = height(), b = rectangle_->borderWidth_;
        painter.fillRect(rect(), rectangle_->fill_);
        if (b <= 0)
            return;
        painter.fillRect(0, 0, w, b, rectangle_->topLeft_);
        painter.fillRect(0, 0, b, h, rectangle_->topLeft_);
        painter.fillRect(0, h - b, w, b, rectangle_->bottomRight_);
        painter.fillRect(w - b, 0, b, h, rectangle_->bottomRight_);
    }

private:
    Rectangle* rectangle_;
};

Rectangle::Rectangle(Window* window, const QString& name, int index) : Control(window, name, index)
{
    auto* surface = new Surface(this);
    // Clicks pass through to the widgets beneath.
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(surface, Kind::Rectangle);
}

void Rectangle::setFillColor(const QColor& color)
{
    fill_ = color;
    refresh();
}

void Rectangle::apply(const ControlSpec& record)
{
    // Each colour the record lacks keeps its current value.
    fill_ = ColorFromHex(record.fillColor, fill_);
    topLeft_ = ColorFromHex(record.borderColor, topLeft_);
    bottomRight_ = ColorFromHex(record.borderColor2, bottomRight_);
    if (record.borderWidth != Default)
        borderWidth_ = record.borderWidth;
    Control::apply(record);
}

// ---------------------------------------------------------------- Line

class Line::Surface : public QWidget {
public:
    explicit Surface(Line* line) : line_(line) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPen pen(line_->color_);
        pen.setWidth(line_->lineWidth_);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // The points are shifted into widget coordinates: (10,40)-(30,20) gives ox 10 and oy 20,
        // so a line from (0,20) to (20,0).
        const int ox = qMin(line_->x1_, line_->x2_), oy = qMin(line_->y1_, line_->y2_);
        painter.drawLine(line_->x1_ - ox, line_->y1_ - oy, line_->x2_ - ox, line_->y2_ - oy);
    }

private:
    Line* line_;
};

Line::Line(Window* window, const QString& name, int index) : Control(window, name, index)
{
    auto* surface = new Surface(this);
    surface->setAttribute(Qt::WA_TransparentForMouseEvents);
    setWidget(surface, Kind::Line);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    // The widget covers the end points, at least one pixel each way.
    widget()->setGeometry(qMin(x1, x2), qMin(y1, y2), qAbs(x2 - x1) + lineWidth_, qAbs(y2 - y1) + lineWidth_);
}

void Line::apply(const ControlSpec& record)
{
    color_ = ColorFromHex(record.borderColor, color_);
    if (record.borderWidth != Default)
        lineWidth_ = record.borderWidth;
    Control::apply(record);
    // Comes after Control::apply, whose bounds would otherwise replace the box the end points
    // need.
    setPoints(record.x1, record.y1, record.x2, record.y2);
}

// ---------------------------------------------------------------- GroupBox

GroupBox::GroupBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), box_(new QGroupBox)
{
    bold_ = true;
    setWidget(box_, Kind::GroupBox);
    styleChanged();
}

QString GroupBox::caption() const { return box_->title(); }
void GroupBox::setCaption(const QString& caption) { box_->setTitle(caption); }

void GroupBox::apply(const ControlSpec& record)
{
    if (record.text)
        box_->setTitle(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

void GroupBox::styleChanged()
{
    TextStyled::styleChanged();
    // The top margin leaves room above the frame for the title, which is placed in that margin.
    box_->setStyleSheet("QGroupBox { border: 1px solid #b4b4b4; border-radius: 4px; margin-top: 8px; }"
                        " QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 3px; }");
}

// ---------------------------------------------------------------- Separator

Separator::Separator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    // A sunken horizontal line across its bounds.
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    setWidget(frame, Kind::Separator);
}

// ---------------------------------------------------------------- BevelButton

BevelButton::BevelButton(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), button_(new QToolButton)
{
    // It can be reached by mouse only.
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAutoRaise(false);
    QObject::connect(button_, &QToolButton::clicked, button_, [this] { call(onAction); });
    setWidget(button_, Kind::BevelButton);
    styleChanged();
}

QString BevelButton::caption() const { return button_->text(); }

void BevelButton::setCaption(const QString& caption)
{
    button_->setText(caption);
    arrange();
}

void BevelButton::setIcon(const Picture* picture)
{
    icon_ = picture;
    // The icon size is the picture's own, so the picture shows unscaled.
    button_->setIcon(picture ? QIcon(picture->pixmap()) : QIcon());
    if (picture)
        button_->setIconSize(picture->pixmap().size());
    arrange();
}

void BevelButton::apply(const ControlSpec& record)
{
    if (record.text)
        button_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
    // Rearranged after apply, because the height and text size the choice rests on may have
    // changed.
    arrange();
}

void BevelButton::push() { button_->click(); }

void BevelButton::styleChanged()
{
    TextStyled::styleChanged();
    // The caption colour must not hide the disabled state.
    const QColor disabled = button_->palette().color(QPalette::Disabled, QPalette::ButtonText);
    button_->setStyleSheet(QString("QToolButton { color: %1; padding: 0px; } QToolButton:disabled { color: %2; }")
                               .arg(hexColor(textColor_), hexColor(disabled)));
    arrange();
}

// The stored height decides: a 32-pixel picture with text size 12 needs a height of 50 or more for
// the caption to go underneath; below that it goes beside the picture.
void BevelButton::arrange()
{
    // A tall button puts its caption under the picture; a short one beside it.
    if (icon_ && !button_->text().isEmpty())
        button_->setToolButtonStyle(height() >= icon_->height() + textSize_ + 6 ? Qt::ToolButtonTextUnderIcon
                                                                             : Qt::ToolButtonTextBesideIcon);
    else
        button_->setToolButtonStyle(icon_ ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

// ---------------------------------------------------------------- PushButton

PushButton::PushButton(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), button_(new QPushButton)
{
    QObject::connect(button_, &QPushButton::clicked, button_, [this] { call(onAction); });
    setWidget(button_, Kind::PushButton);
    styleChanged();
}

QString PushButton::caption() const { return button_->text(); }
void PushButton::setCaption(const QString& caption) { button_->setText(caption); }

void PushButton::setDefault(bool isDefault)
{
    // Both flags follow the one setting.
    button_->setDefault(isDefault);
    button_->setAutoDefault(isDefault);
}

bool PushButton::isDefault() const { return button_->isDefault(); }

void PushButton::apply(const ControlSpec& record)
{
    if (record.text)
        button_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

// click emits clicked and so runs onAction, as a user's click would; a disabled button ignores it.
void PushButton::push() { button_->click(); }

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Window* window, const QString& name, int index)
    : TextStyled(window, name, index), box_(new QCheckBox)
{
    QObject::connect(box_, &QCheckBox::clicked, box_, [this] { call(onAction); });
    setWidget(box_, Kind::CheckBox);
    styleChanged();
}

QString CheckBox::caption() const { return box_->text(); }
void CheckBox::setCaption(const QString& caption) { box_->setText(caption); }
bool CheckBox::value() const { return box_->isChecked(); }

void CheckBox::setValue(bool checked)
{
    {
        QSignalBlocker block(box_);
        box_->setChecked(checked);
    }
    // Runs once, also when the state is unchanged.
    call(onAction);
}

void CheckBox::apply(const ControlSpec& record)
{
    if (record.text)
        box_->setText(QString::fromUtf8(record.text));
    TextStyled::apply(record);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Window* window, const QString& name, int index)
    : Control(window, name, index), bar_(new QProgressBar)
{
    bar_->setTextVisible(false);
    // Starts at 0 of 100, with no percentage text.
    bar_->setRange(0, 100);
    bar_->setValue(0);
    setWidget(bar_, Kind::ProgressBar);
}

int ProgressBar::maximum() const { return bar_->maximum(); }

void ProgressBar::setMaximum(int maximum)
{
    // A maximum of 0 shows an indeterminate bar.
    bar_->setRange(0, qMax(maximum, 0));
}

int ProgressBar::value() const { return bar_->value(); }
void ProgressBar::setValue(int value) { bar_->setValue(value); }

// ---------------------------------------------------------------- BusyIndicator

namespace {

class ChasingArrows : public QWidget {
public:
    ChasingArrows()
    {
        // Twelve steps of 80 ms make one turn a little under one second.
        timer_.setInterval(80);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % 12;
            update();
        });
    }

protected:
    // Runs only while shown, so a hidden indicator costs no redraws.
    void showEvent(QShowEvent*) override { timer_.start(); }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(width() / 2.0, height() / 2.0);
        const double radius = qMin(width(), height()) / 2.0;
        for (int i = 0; i < 12; ++i) {
            QColor color(60, 60, 60);
            // The alpha grows with (i - step) mod 12. With step 3, spoke 2 is opaque (1.0) and
            // spoke 3 is the faintest (0.15); each step moves the dark head one spoke clockwise.
            color.setAlphaF(0.15 + 0.85 * ((i + 12 - step_) % 12) / 11.0);
            // The pen is a quarter of the radius wide, but at least 1.5.
            QPen pen(color, qMax(1.5, radius / 4));
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.save();
            painter.rotate(i * 30);
            // Spoke i is turned i times 30 degrees from straight up and runs from 45 to 85 percent
            // of the radius.
            painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius * 0.85));
            painter.restore();
        }
    }

private:
    QTimer timer_;
    int step_ = 0;
};

} // namespace

BusyIndicator::BusyIndicator(Window* window, const QString& name, int index) : Control(window, name, index)
{
    setWidget(new ChasingArrows, Kind::BusyIndicator);
}

// ---------------------------------------------------------------- Timer

Timer::Timer() : timer_(new QTimer)
{
    QObject::connect(timer_, &QTimer::timeout, timer_, [this] {
        // Mode 1 fires once: it falls back to 0 before the handler runs, so the handler reads the
        // mode as 0.
        if (mode_ == 1)
            mode_ = 0;
        call(onAction);
    });
}

Timer::~Timer()
{
    // The timer is owned here and has no widget parent.
    delete timer_;
}

void Timer::setPeriod(int milliseconds)
{
    period_ = milliseconds;
    // A running timer restarts with the new period, counting from now.
    if (mode_ != 0)
        restart();
}

void Timer::setMode(int mode)
{
    mode_ = mode;
    // Restarts even when the mode is the same, which puts the next firing a full period away.
    restart();
}

void Timer::restart()
{
    timer_->stop();
    // Mode 0 leaves the timer stopped, 1 fires once, and any other value repeats.
    if (mode_ == 0)
        return;
    timer_->setSingleShot(mode_ == 1);
    timer_->start(period_);
}

} // namespace fw
