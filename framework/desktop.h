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

} // namespace fw::desktop
