#include "framework/seams.h"

#include "framework/desktop.h"

#include <QGuiApplication>
#include <QHash>

namespace fw {

namespace {

struct State {
    QString applicationFolder;
    QString language = "EN";
    std::function<double()> random;
    QHash<QString, QString> serverBases;
    QHash<QString, int> periods;
    std::function<void(const QString&)> urlOpener;
    std::optional<bool> nextYesNo;
    std::optional<QString> nextSavePath;
    QStringList shownMessages;
    std::function<void(const QString&)> unansweredDialog;
};

State& state()
{
    static State s;
    return s;
}

// True when nobody could answer a dialog; it is then reported.
bool unanswerable(const QString& text)
{
    if (QGuiApplication::platformName() != "offscreen")
        return false;
    if (state().unansweredDialog)
        state().unansweredDialog(text);
    else
        qWarning("A dialog nobody can answer was shown: %s", qPrintable(text));
    return true;
}

} // namespace

QString ApplicationFolder()
{
    if (!state().applicationFolder.isEmpty())
        return state().applicationFolder;
    return QCoreApplication::applicationDirPath();
}

void SetApplicationFolder(const QString& folder)
{
    state().applicationFolder = folder;
}

QString EditionLanguage()
{
    return state().language;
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
    if (base.isEmpty())
        state().serverBases.remove(key);
    else
        state().serverBases.insert(key, base);
}

void ShowURL(const QString& url)
{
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
    state().shownMessages.append(text);
    if (state().nextYesNo) {
        bool answer = *state().nextYesNo;
        state().nextYesNo.reset();
        return answer;
    }
    if (unanswerable(text))
        return false;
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
    state().shownMessages.append(text);
    if (QGuiApplication::platformName() == "offscreen")
        return; // nobody could press OK, and OK is the only answer
    desktop::ShowMessage(text);
}

QStringList& ShownMessages()
{
    return state().shownMessages;
}

QString AskSavePath(const QString& proposedName)
{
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

} // namespace fw
