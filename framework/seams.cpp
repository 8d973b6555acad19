#include "framework/seams.h"

#include "framework/desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QLocale>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fw {

namespace {

struct State {
    QString applicationFolder;
    QString chosenFolder;
    QString language;
    QString systemLanguage; // the user's, worked out once
    std::function<double()> random;
    QHash<QString, QString> serverBases;
    QHash<QString, int> periods;
    std::function<void(const QString&)> urlOpener;
    std::optional<bool> nextYesNo;
    std::optional<QString> nextSavePath;
    QStringList shownMessages;
    std::function<void(const QString&)> unansweredDialog;
    bool messageBoxesShown = false;
};

State& state()
{
    static State s;
    return s;
}

// True when nobody could answer a dialog; it is then reported.
bool unanswerable(const QString& text)
{
    if (QGuiApplication::platformName() != "offscreen" || state().messageBoxesShown)
        return false;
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

// Empty when a new file can be made in the folder (made and removed again),
// else the system's reason. Trying is the only test that also holds for
// read-only mounts, access lists and the like.
QString whyNotWritable(const QString& folder)
{
    QByteArray probe = QFile::encodeName(QDir(folder).filePath(".write-test-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    ::close(fd);
    ::unlink(probe.constData());
    return {};
}

// Creates the folder and its parents; empty text, or the system's reason.
QString whyNotCreated(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (!error && !QFileInfo(folder).isDir())
        error = std::make_error_code(std::errc::not_a_directory);
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

} // namespace

QString ApplicationFolder()
{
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
    state().chosenFolder = UserDataFolder();
    for (const QString& name : portableFiles) {
        if (QFileInfo(QDir(programFolder).filePath(name)).isFile()) {
            state().chosenFolder = programFolder;
            break;
        }
    }
    const QString folder = ApplicationFolder();
    const QString notCreated = whyNotCreated(folder);
    return notCreated.isEmpty() ? whyNotWritable(folder) : notCreated;
}

QString EditionLanguageFor(const QStringList& uiLanguages)
{
    if (!uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::Italian)
        return "IT";
    return "EN";
}

QString EditionLanguage()
{
    if (!state().language.isEmpty())
        return state().language;
    if (state().systemLanguage.isEmpty())
        state().systemLanguage = EditionLanguageFor(QLocale::system().uiLanguages());
    return state().systemLanguage;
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
    if (QGuiApplication::platformName() == "offscreen" && !state().messageBoxesShown)
        return; // nobody could press OK, and OK is the only answer
    desktop::ShowMessage(text);
}

void ShowMessageBoxesOffscreen(bool shown)
{
    state().messageBoxesShown = shown;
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
