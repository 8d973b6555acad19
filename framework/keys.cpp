#include "framework/keys.h"

#include "framework/window_frame.h"

#include <QKeyEvent>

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

void KeyRepeats::released(const QKeyEvent& release)
{
    key_ = release.key();
    timestamp_ = release.timestamp();
    since_.start();
}

bool KeyRepeats::repeats(const QKeyEvent& press) const
{
    if (press.isAutoRepeat())
        return true;
    if (press.key() != key_ || !since_.isValid())
        return false;
    // The window system's own events: a repeat shares the release's time.
    if (press.timestamp() != 0)
        return press.timestamp() == timestamp_;
    // Handed on by the accessibility bridge (posted, untimed): a repeat
    // comes right after its release, sooner than any hand presses a key again.
    constexpr qint64 kPairMilliseconds = 25;
    return !press.spontaneous() && timestamp_ == 0 && since_.elapsed() < kPairMilliseconds;
}

} // namespace fw
