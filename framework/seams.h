#pragma once
// Every outside effect of the program goes through here, so tests can point it
// at a temp folder, a fixed random draw, a scripted answer or a local server.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace fw {

// Folder that holds the application's own files (the results database).
// Decided once per run by ChooseApplicationFolder; until then, and when no
// choice was made, the user's data folder. A folder set here wins over both.
QString ApplicationFolder();
void SetApplicationFolder(const QString& folder); // empty: the rule above

// Decides ApplicationFolder() for the run: the program's own folder when one
// of the given files already stands there (a portable copy, or a file from
// before the data folder was used), else the user's data folder
// (QStandardPaths::AppDataLocation, named after the application and its
// organisation). Creates the folder when missing. Returns empty text when the
// folder can be written, else the system's reason why not.
QString ChooseApplicationFolder(const QStringList& portableFiles);
// The same with the program's folder given, for tests.
QString ChooseApplicationFolder(const QStringList& portableFiles, const QString& programFolder);

// Language of this edition, fixed for the run: the one set (by the command
// line, or by a test); otherwise the one the program's rule picks from the
// user's interface languages; empty when there is neither.
QString EditionLanguage();
void SetEditionLanguage(const QString& language); // empty: the user's language
// The program's editions: its rule gives the edition for a list of
// interface languages, most preferred first. Set once, before the first
// EditionLanguage().
void SetEditionRule(std::function<QString(const QStringList& uiLanguages)> rule);

// Uniform random number in [0, 1).
double RandomNumber();
void SetRandomSource(std::function<double()> source); // empty: the real source

// Base address (scheme and host, no trailing slash) of one of the outside
// servers: the program's own, unless a test has set one for the key.
QString ServerBase(const QString& key, const QString& programBase);
void SetServerBase(const QString& key, const QString& base); // empty: no override

// Opening an address in the user's browser.
void ShowURL(const QString& url);
void SetUrlOpener(std::function<void(const QString&)> opener); // empty: the browser

// Yes/No message box. Returns true for Yes. A scripted answer is used once,
// without showing anything; the texts shown are recorded for tests.
bool AskYesNo(const QString& text);
void SetNextYesNoAnswer(std::optional<bool> answer);
// The same question with No as the default button, for a Yes that loses
// something; the scripted answer above answers it too.
bool AskYesNoDefaultNo(const QString& text);

// Where nobody sees the windows (desktop::ShowsNoWindows) nobody can answer
// a dialog: a Yes/No question or a save dialog without a scripted answer is
// answered No or cancelled at once, and its text (the proposed name for a
// save dialog) goes here; a plain message box is not shown. The test
// programs fail the running test; the default is a warning.
void SetUnansweredDialogReporter(std::function<void(const QString& text)> reporter);

// A test that answers message boxes from the keyboard, as the user does,
// has them shown for real there too.
void ShowMessageBoxesOffscreen(bool shown);

// A plain message box with an OK button.
void ShowMessage(const QString& text);

// For tests: while on, the text of every message box (questions included)
// is kept, newest last; turning it on starts an empty record, off drops it.
void RecordShownMessages(bool on);
const QStringList& ShownMessages();

// The system's save dialog with a proposed file name; empty when cancelled.
QString AskSavePath(const QString& proposedName);
void SetNextSavePath(std::optional<QString> path);

// A period the program waits, in milliseconds: builtIn unless a test has
// set another for that name, so tests need not wait out the real one.
int Period(const QString& name, int builtIn);
void SetPeriod(const QString& name, std::optional<int> milliseconds); // none: the built-in period

// Clipboard text.
void SetClipboardText(const QString& text);
QString ClipboardText();

// For tests, after each test: every seam above back to the program's own
// (no folder, language, random source, server address, URL opener, scripted
// answer, save path or period set; no record; message boxes not shown
// where nobody sees them), and the picture resolver, the exception reporter
// and the handler observer unset. The edition rule and the unanswered-dialog
// reporter are the test program's and stay.
void ResetSeamsForTest();

} // namespace fw
