/*
 * Keeps every seam setting in one State, made on first use, and answers each request from an
 * override there before falling back to the desktop layer or the standard paths. Scripted answers
 * for questions and save dialogs are used once and then cleared. Each question is recorded, then
 * answered from the script, then refused where nobody sees the windows, and only then shown.
 * ResetSeamsForTest rebuilds the State but keeps the three fields the test program sets once.
 */
#include "framework/seams.h"

#include "framework/binder.h"
#include "framework/desktop.h"
#include "framework/guard.h"
#include "framework/picture.h"
#include "framework/textfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fw {

namespace {

struct State {
    QString applicationFolder;
    QString chosenFolder;
    QString language;
    std::function<QString(const QStringList&)> editionRule;
    // Cache of the rule's answer; while it is empty, the rule is asked again on the next call.
    QString systemLanguage; // the user's, worked out once
    std::function<double()> random;
    QHash<QString, QString> serverBases;
    QHash<QString, int> periods;
    std::function<void(const QString&)> urlOpener;
    // When set, the next question is answered with this value and nothing is shown.
    std::optional<bool> nextYesNo;
    std::optional<QString> nextSavePath;
    bool recordingMessages = false;
    QStringList shownMessages;
    std::function<void(const QString&)> unansweredDialog;
    bool messageBoxesShown = false;
};

State& state()
{
    // A function-local static, built on the first call, so every seam shares one State.
    static State s;
    return s;
}

void record(const QString& text)
{
    // Texts are kept only while recording is on; questions reach here through ask as well.
    if (state().recordingMessages)
        state().shownMessages.append(text);
}

// Nobody sees the windows, and no test has asked for the message boxes to
// be shown all the same: nobody could answer a dialog.
bool nobodyAnswers()
{
    return desktop::ShowsNoWindows() && !state().messageBoxesShown;
}

// True when nobody could answer a dialog; it is then reported.
bool unanswerable(const QString& text)
{
    if (!nobodyAnswers())
        return false;
    // A reporter the test program set takes the place of the warning.
    if (state().unansweredDialog)
        state().unansweredDialog(text);
    else
        qWarning("A dialog nobody can answer was shown: %s", qPrintable(text));
    return true;
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Empty when a new file can be made in the folder, else the system's reason.
QString whyNotWritable(const QString& folder)
{
    const int refusal = FolderRefusal(folder);
    // A nonzero refusal is taken as a C error number and turned into text by strerror.
    return refusal ? QString::fromLocal8Bit(std::strerror(refusal)) : QString();
}

// Creates the folder and its parents; empty text, or the system's reason.
QString whyNotCreated(const QString& folder)
{
    std::error_code error;
    // The error_code overload reports failure in error instead of throwing; a folder that already
    // exists is no error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    // A path that still is not a folder afterwards is reported as not_a_directory even when
    // creation raised no error.
    if (!error && !QFileInfo(folder).isDir())
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

} // namespace

QString ApplicationFolder()
{
    // Order of precedence: the folder set by a test, then the one chosen for the run, then the
    // user's data folder.
    if (!state().applicationFolder.isEmpty())
        return state().applicationFolder;
    if (!state().chosenFolder.isEmpty())
        return state().chosenFolder;
    return UserDataFolder();
}

void SetApplicationFolder(const QString& folder)
{
    state().applicationFolder = folder;
}

QString ChooseApplicationFolder(const QStringList& portableFiles)
{
    return ChooseApplicationFolder(portableFiles, QCoreApplication::applicationDirPath());
}

QString ChooseApplicationFolder(const QStringList& portableFiles, const QString& programFolder)
{
    // Reset on each call, so a later call without a portable file does not keep an earlier program
    // folder.
    state().chosenFolder = UserDataFolder();
    for (const QString& name : portableFiles) {
        if (QFileInfo(QDir(programFolder).filePath(name)).isFile()) {
            state().chosenFolder = programFolder;
            break;
        }
    }
    // Goes through ApplicationFolder, so a folder set by SetApplicationFolder is the one created
    // and checked.
    const QString folder = ApplicationFolder();
    const QString notCreated = whyNotCreated(folder);
    // A creation failure is reported first; writability is tested only on a folder that was
    // created or already stood.
    return notCreated.isEmpty() ? whyNotWritable(folder) : notCreated;
}

QString EditionLanguage()
{
    if (!state().language.isEmpty())
        return state().language;
    if (state().systemLanguage.isEmpty() && state().editionRule)
        state().systemLanguage = state().editionRule(QLocale::system().uiLanguages());
    return state().systemLanguage;
}

void SetEditionRule(std::function<QString(const QStringList& uiLanguages)> rule)
{
    state().editionRule = std::move(rule);
    // Dropping the cached answer makes the next EditionLanguage ask the new rule.
    state().systemLanguage.clear();
}

void SetEditionLanguage(const QString& language)
{
    state().language = language;
}

double RandomNumber()
{
    if (state().random)
        return state().random();
    return desktop::RandomNumber();
}

void SetRandomSource(std::function<double()> source)
{
    state().random = std::move(source);
}

QString ServerBase(const QString& key, const QString& programBase)
{
    return state().serverBases.value(key, programBase);
}

void SetServerBase(const QString& key, const QString& base)
{
    // An empty base removes the override, so ServerBase returns the program's base again.
    if (base.isEmpty())
        state().serverBases.remove(key);
    else
        state().serverBases.insert(key, base);
}

void ShowURL(const QString& url)
{
    // A set opener takes the place of the browser entirely.
    if (state().urlOpener) {
        state().urlOpener(url);
        return;
    }
    desktop::OpenInBrowser(url);
}

void SetUrlOpener(std::function<void(const QString&)> opener)
{
    state().urlOpener = std::move(opener);
}

namespace {

bool ask(const QString& text, bool yesIsDefault)
{
    // Recorded before the scripted answer is used, so scripted questions appear in the record too.
    record(text);
    if (state().nextYesNo) {
        bool answer = *state().nextYesNo;
        state().nextYesNo.reset();
        return answer;
    }
    // A question nobody can answer counts as No.
    if (unanswerable(text))
        return false;
    // yesIsDefault chooses which button Return presses in the shown box.
    return desktop::AskYesNo(text, yesIsDefault);
}

} // namespace

bool AskYesNo(const QString& text)
{
    return ask(text, true);
}

bool AskYesNoDefaultNo(const QString& text)
{
    return ask(text, false);
}

void SetNextYesNoAnswer(std::optional<bool> answer)
{
    state().nextYesNo = answer;
}

void SetUnansweredDialogReporter(std::function<void(const QString& text)> reporter)
{
    state().unansweredDialog = std::move(reporter);
}

void ShowMessage(const QString& text)
{
    record(text);
    // Unlike a question, an unseen message is recorded but not reported, since OK is its only
    // possible answer.
    if (nobodyAnswers())
        return; // nobody could press OK, and OK is the only answer
    desktop::ShowMessage(text);
}

void ShowMessageBoxesOffscreen(bool shown)
{
    state().messageBoxesShown = shown;
}

void RecordShownMessages(bool on)
{
    state().recordingMessages = on;
    // Cleared both when turning on and when turning off.
    state().shownMessages.clear();
}

const QStringList& ShownMessages()
{
    // A reference to the live list, which keeps growing while recording stays on.
    return state().shownMessages;
}

QString AskSavePath(const QString& proposedName)
{
    // A scripted path is used once, and an empty scripted path reads as a cancelled dialog.
    if (state().nextSavePath) {
        QString path = *state().nextSavePath;
        state().nextSavePath.reset();
        return path;
    }
    if (unanswerable(proposedName))
        return {};
    return desktop::AskSavePath(proposedName);
}

void SetNextSavePath(std::optional<QString> path)
{
    state().nextSavePath = std::move(path);
}

int Period(const QString& name, int builtIn)
{
    return state().periods.value(name, builtIn);
}

void SetPeriod(const QString& name, std::optional<int> milliseconds)
{
    // No value removes the override, so Period returns the built-in period again.
    if (milliseconds)
        state().periods.insert(name, *milliseconds);
    else
        state().periods.remove(name);
}

void SetClipboardText(const QString& text)
{
    desktop::SetClipboardText(text);
}

QString ClipboardText()
{
    return desktop::ClipboardText();
}

void ResetSeamsForTest()
{
    // A fresh state but for what the test program sets once: the edition
    // rule, with the edition it gave for the user's languages, and the
    // unanswered-dialog reporter.
    State& s = state();
    // A default-built State: no overrides, nothing scripted, recording off, message boxes not
    // shown.
    State fresh;
    fresh.editionRule = std::move(s.editionRule);
    fresh.systemLanguage = std::move(s.systemLanguage);
    fresh.unansweredDialog = std::move(s.unansweredDialog);
    s = std::move(fresh);
    // The seams held outside State are reset by handing each an empty value.
    SetPictureResolver({});
    SetExceptionReporter({});
    SetHandlerObserver({});
}

} // namespace fw
