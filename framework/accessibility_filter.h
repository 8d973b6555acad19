#pragma once
// What the program's accessibility events may tell assistive technology.
// Every event passes one filter before Qt's platform bridge puts it on the
// accessibility bus:
// - a field that hides what is typed (a QLineEdit in a password mode) tells
//   each character typed, pasted or deleted, and a text the program sets,
//   as the mask character it shows, one per character; never the text;
// - a widget no reader can have seen (not on screen, and never shown since
//   a reader listens: a window being built, a page not yet opened) tells no
//   change of its name, value, text, caret, selection or states: a reader
//   asks for them once it is shown, and a window's build would otherwise
//   flood the reader with changes it has no use for; a window's first show
//   is told by the window, which a reader reads whole, not by each widget
//   that shows with it.

namespace fw {

// Puts the filter in place, once a run: the application object calls it,
// and so does every window made (a window may be made without one).
void FilterAccessibilityEvents();

} // namespace fw
