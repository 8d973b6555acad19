#include "framework/keys.h"

#include "framework/window_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <utility>

namespace fw {

QString KeyText(const QKeyEvent& key)
{
    struct Code {
        int key;
        int code;
    };
    // clang-format off
    static constexpr Code codes[] = {
        {Qt::Key_Left, 28},     {Qt::Key_Right, 29},   {Qt::Key_Up, 30},        {Qt::Key_Down, 31},
        {Qt::Key_Home, 1},      {Qt::Key_End, 4},      {Qt::Key_PageUp, 11},    {Qt::Key_PageDown, 12},
        {Qt::Key_Delete, 127},  {Qt::Key_Tab, 9},      {Qt::Key_Backtab, 9},    {Qt::Key_Return, 13},
        {Qt::Key_Enter, 3},     {Qt::Key_Escape, 27},  {Qt::Key_Backspace, 8},
    };
    // clang-format on
    for (const Code& code : codes)
        if (key.key() == code.key)
            return QString(QChar(code.code));
    return key.text();
}

bool IsCommandKey(const QKeyEvent& key)
{
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool IsPressKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

bool ReturnPressesDefault(const QWidget& focused)
{
    // Enabled or not: a disabled default button still takes Return, and
    // does nothing with it.
    const auto* frame = dynamic_cast<const WindowFrame*>(focused.window());
    return frame && frame->owner_ && frame->owner_->defaultButton();
}

bool FromWindowSystem(const QKeyEvent& key)
{
    return key.timestamp() != 0;
}

namespace {

// Keeps a widget's judge of repeats in front of the application's filters
// while the widget has the focus: each press's shortcut override comes to
// the focused widget before the press, and from outside every application
// filter, where the order of those filters may change.
class JudgeInFront : public QObject {
public:
    JudgeInFront(QWidget* widget, QObject* judge) : QObject(judge), judge_(judge) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride)
            qApp->installEventFilter(judge_);
        else if (event->type() == QEvent::FocusOut)
            qApp->removeEventFilter(judge_);
        return false;
    }

private:
    QObject* judge_;
};

} // namespace

KeyRepeats::KeyRepeats(QWidget* widget, std::function<bool(const QKeyEvent&)> keys)
    : QObject(widget), widget_(widget), keys_(std::move(keys))
{
    new JudgeInFront(widget, this);
}

bool KeyRepeats::repeats(const QKeyEvent& press)
{
    return press.isAutoRepeat();
}

bool KeyRepeats::eventFilter(QObject*, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((!press && event->type() != QEvent::KeyRelease) || !event->spontaneous()
        || QApplication::focusWidget() != widget_)
        return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (!FromWindowSystem(key))
        return false;
    if (!press) {
        releasedKey_ = key.key();
        releasedAt_ = key.timestamp();
        return false;
    }
    const bool repeat = key.isAutoRepeat() || (key.key() == releasedKey_ && key.timestamp() == releasedAt_);
    return repeat && keys_(key);
}

} // namespace fw
