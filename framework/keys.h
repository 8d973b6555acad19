#pragma once
// Keys as the program sees them: the character a key stands for, and which
// presses are commands rather than typing.
#include <QObject>
#include <QString>
#include <functional>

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
// That is how Qt 6.4.2's AT-SPI bridge (Debian 12) was read to hold keys; on
// another Qt, check with Orca running by hand: Alt+Down opens a popup's list
// on a busy machine, and a held Ctrl+1 sorts the schedule once.
bool FromWindowSystem(const QKeyEvent& key);

// Drops the presses that only repeat a held key, for a widget on which those
// keys act once however long they are held. The window system sends each
// repeat as a release and a press at one time stamp; Qt flags the pair as a
// repeat only when the press has come in by the time it handles the
// release. While a reader listens, the bridge's untimed copies reach the
// widget whenever the reader has answered: no time stamp and no time window
// tells a repeat from a new press there. So the window system's own events
// are judged as they come, before the bridge holds them back: an application
// filter, put in front of the bridge's at each press's shortcut override to
// the focused widget (which comes before the press, as Qt's menu bar does
// for Alt), drops a repeat's press, which then reaches neither the widget
// nor a reader. A press that reaches the widget is a new one, unless
// flagged as a repeat.
class KeyRepeats : public QObject {
public:
    // keys: the presses whose repeats are dropped.
    KeyRepeats(QWidget* widget, std::function<bool(const QKeyEvent&)> keys);
    // True for a press that reached the widget flagged as a repeat.
    static bool repeats(const QKeyEvent& press);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    std::function<bool(const QKeyEvent&)> keys_;
    int releasedKey_ = 0; // the window system's last release, and its time
    quint64 releasedAt_ = 0;
};

} // namespace fw
