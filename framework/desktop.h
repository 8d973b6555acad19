#pragma once
// The real outside services behind the seams of seams.h: message boxes, the
// browser, the save dialog, the clipboard and the random source. Program code
// goes through seams.h, never here.
#include <QString>

namespace fw::desktop {

bool AskYesNo(const QString& text, bool yesIsDefault = true);
void ShowMessage(const QString& text);
QString AskSavePath(const QString& proposedName);
void OpenInBrowser(const QString& url);
void SetClipboardText(const QString& text);
QString ClipboardText();
double RandomNumber();

// True on a platform that draws windows into memory only, as Qt's offscreen
// platform does for the tests and benchmarks: nobody sees a window there, so
// nobody can answer a dialog, and no window manager is there to raise or
// activate one (activating would take the focus at once, which a desktop
// leaves to its window manager).
bool ShowsNoWindows();

} // namespace fw::desktop
