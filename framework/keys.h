#pragma once
// Keys as the program sees them: the character a key stands for, and which
// presses are commands rather than typing.
#include <QElapsedTimer>
#include <QString>

class QKeyEvent;
class QWidget;

namespace fw {

// The text the key types, or the classic control character of a key that
// types none: arrows 28 to 31, Home 1, End 4, Page Up 11, Page Down 12,
// Delete 127, Tab 9, Return 13, Enter 3, Escape 27, Backspace 8.
QString KeyText(const QKeyEvent& key);

// A key pressed with Ctrl, Alt or Meta is a command: it goes to the menus
// and to the controls' own commands, never into the text.
bool IsCommandKey(const QKeyEvent& key);

// Return or Enter pressed alone: a key that presses a button.
bool IsPressKey(const QKeyEvent& key);

// Return presses a window's default button, whichever control has the focus
// (and nothing while that button is disabled): true when the window of this
// widget has one (Window::defaultButton). Only in a window without a default
// button does Return press the button with the focus; Space always does.
bool ReturnPressesDefault(const QWidget& focused);

// A key event the window system sent, with its time stamp. While a screen
// reader listens, Qt's accessibility bridge holds each one back until the
// reader has seen it and hands on a copy: the copy has the key, modifiers,
// native codes and repeat flag, but no time stamp, and reaches the window
// later, in the order the keys came, yet not in step with the other events.
bool FromWindowSystem(const QKeyEvent& key);

// Tells the presses of a held key from new ones. Qt flags a held key's
// repeats only where it can: the window system sends each repeat as a
// release and a press at one time stamp, and Qt looks for the press while it
// handles the release, which it may not have received yet. While a reader
// listens, the accessibility bridge hands both on once more, without their
// time stamps, one right after the other.
class KeyRepeats {
public:
    // Every release of a key the widget takes.
    void released(const QKeyEvent& release);
    // True when the press only repeats a held key.
    bool repeats(const QKeyEvent& press) const;

private:
    int key_ = 0;
    quint64 timestamp_ = 0;
    QElapsedTimer since_;
};

} // namespace fw
