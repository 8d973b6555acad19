/*
 * Keeps the shared font and palette caches and the behaviour every control has in common. A
 * Control stores its own bounds, visibility, enabled state and accessible name, and pushes them to
 * its widget whenever one exists. A widget on a hidden page can be put off: widget() or
 * makeWidgetNow makes it later on the remembered page surface, then catchUp and updateShown replay
 * the stored settings. TextStyled adds text size, weight and colour, and restyles only on a real
 * change, after apply, or when a late widget is made.
 */
#include "framework/control.h"

#include "framework/accessible_items.h"
#include "framework/guard.h"
#include "framework/window.h"

#include <QApplication>
#include <QHash>
#include <QPalette>
#include <QWidget>

namespace fw {

namespace {

// An empty family, as it starts, leaves Qt's default family in every font made.
QString& systemFamily()
{
    static QString family;
    return family;
}

// One font per size and weight: controls and drawings that look alike share
// it, and with it the font engine Qt found for it.
QHash<int, QFont>& fontsMade()
{
    static QHash<int, QFont> fonts;
    return fonts;
}

} // namespace

QFont SystemFont(int size, bool bold)
{
    // A size of zero or less becomes 12. The key packs size and weight: 14 regular is 28 and 14
    // bold is 29, so each positive size and weight pair has its own entry.
    size = size > 0 ? size : 12;
    const int key = size * 2 + (bold ? 1 : 0);
    auto made = fontsMade().constFind(key);
    if (made == fontsMade().constEnd()) {
        QFont font;
        if (!systemFamily().isEmpty())
            font.setFamily(systemFamily());
        font.setPixelSize(size);
        font.setBold(bold);
        // The cached font is handed out by value; QFont is implicitly shared, so the copies share
        // its data.
        made = fontsMade().insert(key, font);
    }
    return *made;
}

void SetSystemFontFamily(const QString& family)
{
    // Cleared so that fonts made from now on take the new family; fonts already handed out keep
    // the old one.
    systemFamily() = family;
    fontsMade().clear();
}

void SetSharedFont(QWidget* widget, const QFont& font)
{
    // Equal to what it inherits: setting it would change nothing shown.
    if (widget->font() != font)
        widget->setFont(font);
}

void SetSharedPalette(QWidget* widget, std::initializer_list<PaletteColor> colors)
{
    // A disabled group's colours show only while the widget is disabled.
    const QPalette& current = widget->palette();
    // Stays true unless some colour that counts differs; an empty list sets nothing.
    bool shownAlready = true;
    for (const PaletteColor& c : colors)
        if (c.group != QPalette::Disabled || !widget->isEnabled())
            shownAlready = shownAlready && current.color(c.group, c.role) == c.color;
    if (shownAlready)
        return;
    // Made from what the widget inherits, so widgets alike share one palette.
    const QPalette inherited =
        widget->parentWidget() ? widget->parentWidget()->palette() : QApplication::palette(widget);
    // One 64-bit word per colour: the group from bit 40 up, the role in bits 32 to 39, the rgba
    // below. Disabled (1), WindowText (0) and 0xff808080 give 0x100ff808080. The same colours in
    // another order make another key, holding an equal palette.
    QList<quint64> key{quint64(inherited.cacheKey())};
    for (const PaletteColor& c : colors)
        key << (quint64(c.group) << 40 | quint64(c.role) << 32 | c.color.rgba());
    // Never cleared: it holds one entry per inherited palette and colour list met.
    static QHash<QList<quint64>, QPalette> palettes;
    auto made = palettes.constFind(key);
    if (made == palettes.constEnd()) {
        QPalette palette = inherited;
        for (const PaletteColor& c : colors)
            palette.setColor(c.group, c.role, c.color);
        made = palettes.insert(key, palette);
    }
    widget->setPalette(*made);
}

QColor ColorFromHex(const char* hex, QColor fallback)
{
    if (!hex || !*hex)
        return fallback;
    // Takes what QColor::fromString parses, such as "#rrggbb"; text it cannot parse gives the
    // fallback too.
    const QColor color = QColor::fromString(QLatin1StringView(hex));
    return color.isValid() ? color : fallback;
}

// ---------------------------------------------------------------- Control

Control::Control(Window* window, const QString& name, int index)
    : window_(window), name_(name), index_(index), page_(window ? window->pageBeingMade() : OnWindow)
{
}

Control::~Control() = default;

QWidget* Control::home() const
{
    // A put-off control's home is the page surface remembered for it.
    return putOffHome_ ? putOffHome_ : window_->surfaceFor(page_);
}

bool Control::onPageSurface() const
{
    // A put-off widget will be made on a page surface, so it already counts as on one.
    return widget_ ? widget_->parentWidget() != window_->content() : putOffHome_ != nullptr;
}

QWidget* Control::widget() const
{
    // The const_cast lets a const caller force the put-off widget into being.
    if (putOffHome_) // asked for before its page showed
        const_cast<Control*>(this)->makeWidgetNow();
    return widget_;
}

void Control::makeOrPutOff(Kind kind)
{
    kind_ = kind;
    QWidget* surface = window_->surfaceFor(page_);
    // Put off only for a control on a page with its own surface, other than the content area,
    // while another page shows; in every other case the widget is made at once.
    if (page_ != OnWindow && surface != window_->content() && page_ != window_->shownPage()) {
        putOffHome_ = surface;
        return;
    }
    setWidget(makeWidget(), kind);
}

void Control::makeWidgetNow()
{
    if (!putOffHome_)
        return;
    // setWidget runs while putOffHome_ still holds the surface, so home() parents the widget
    // there; only afterwards is it cleared.
    setWidget(makeWidget(), kind_);
    putOffHome_ = nullptr;
    window_->stackInCreationOrder(*this);
    // catchUp replays bounds, enabled state and name; updateShown comes last, so the widget shows
    // already placed.
    catchUp();
    updateShown();
}

void Control::catchUp()
{
    geometryChanged();
    // A new widget starts enabled, so only a disabled state needs replaying.
    if (!enabled_)
        widget_->setEnabled(false);
    updateAccessibleName();
}

void Control::setWidget(QWidget* widget, Kind kind)
{
    widget_ = widget;
    kind_ = kind;
    // Made at home already, as the kinds make theirs.
    if (QWidget* parent = home(); widget_->parentWidget() != parent)
        widget_->setParent(parent);
    // An element of a control array is named "name$index", e.g. "Field$3".
    widget_->setObjectName(index_ == NoIndex ? name_ : name_ + '$' + QString::number(index_));
    widget_->setAttribute(Qt::WA_MacShowFocusRect, true);
}

void Control::setLeft(int value)
{
    setBounds(value, top_, width_, height_);
}
void Control::setWidth(int value)
{
    setBounds(left_, top_, value, height_);
}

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

void Control::setVisible(bool visible)
{
    visible_ = visible;
    updateShown();
}

void Control::setEnabled(bool enabled)
{
    // Stored even without a widget, so catchUp can apply it later.
    enabled_ = enabled;
    // Only a change of the widget's own setting reaches it.
    if (!widget_ || widget_->testAttribute(Qt::WA_ForceDisabled) == !enabled)
        return;
    // Reached only on a real change, so enabledChanged never runs for an unchanged state.
    widget_->setEnabled(enabled);
    enabledChanged();
}

void Control::updateShown()
{
    if (!widget_)
        return;
    // It shows with its page when it lies on the window, on a page surface that the page hides
    // along with itself, or on the page showing.
    const bool pageShown = page_ == OnWindow || onPageSurface() || page_ == window_->shownPage();
    const bool shown = visible_ && pageShown;
    // A widget never shown nor hidden yet appears with its window, when the
    // window first shows: polishing it now would only do that work early.
    if (shown && !widget_->testAttribute(Qt::WA_WState_ExplicitShowHide) && !widget_->parentWidget()->isVisible())
        return;
    // Hiding is always applied; only showing is held back as above.
    widget_->setVisible(shown);
}

void Control::refresh()
{
    if (widget_)
        widget_->update();
}

void Control::setAccessibleName(std::function<QString()> name)
{
    accessibleName_ = std::move(name);
    updateAccessibleName();
}

QString Control::accessibleName() const
{
    if (accessibleName_)
        return Guarded(accessibleName_);
    return defaultAccessibleName();
}

QString Control::defaultAccessibleName() const
{
    // Group boxes take the window's heading, and edit fields and popups the caption beside them;
    // the others return empty and keep the widget's own name.
    if (kind_ == Kind::GroupBox)
        return window_ ? window_->headingOfBox(*this) : QString();
    if (kind_ != Kind::EditField && kind_ != Kind::PopupMenu)
        return {};
    return window_ ? SpokenText(window_->captionBeside(*this)) : QString();
}

void Control::updateAccessibleName()
{
    // Compared first so that an equal name is not set again; put-off widgets get theirs from
    // catchUp.
    if (!widget_ || !Window::accessibilityListening())
        return;
    const QString name = accessibleName();
    if (widget_->accessibleName() != name)
        widget_->setAccessibleName(name);
}

void Control::apply(const ControlSpec& record)
{
    // Visibility comes last, so updateShown sees the final bounds and enabled state.
    setBounds(record.left, record.top, record.width, record.height);
    setEnabled(record.enabled);
    setVisible(record.visible);
}

// ---------------------------------------------------------------- TextStyled

void TextStyled::setTextSize(int size)
{
    // An equal setting returns early, so styleChanged runs only for a real change.
    if (size == textSize_)
        return;
    textSize_ = size;
    styleChanged();
}

void TextStyled::setBold(bool bold)
{
    if (bold == bold_)
        return;
    bold_ = bold;
    styleChanged();
}

void TextStyled::setTextColor(const QColor& color)
{
    if (color == textColor_)
        return;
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
    // Control::apply may call enabledChanged, which styles nothing on the first apply because
    // styled_ is still false; this call styles once, and setting styled_ afterwards lets later
    // enable changes restyle.
    styleChanged();
    styled_ = true;
}

void TextStyled::enabledChanged()
{
    if (styled_)
        styleChanged();
}

void TextStyled::catchUp()
{
    Control::catchUp();
    // A widget made late gets the look that the settings had all along.
    styleChanged();
}

void TextStyled::styleChanged()
{
    // madeWidget rather than widget(), so restyling never forces a put-off widget into being;
    // catchUp styles it once it is made.
    if (QWidget* made = madeWidget())
        SetSharedFont(made, font());
}

} // namespace fw
