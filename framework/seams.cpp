#include "framework/seams.h"

#include "framework/desktop.h"

#include <QCoreApplication>
#include <QHash>

namespace fw {

namespace {

struct State {
    QString applicationFolder;
    QString language = "EN";
    std::function<double()> random;
    QHash<QString, QString> serverBases;
    std::function<void(const QString&)> urlOpener;
    std::optional<bool> nextYesNo;
    std::optional<QString> nextSavePath;
    QStringList shownMessages;
};

State& state()
{
    static State s;
    return s;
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

QString ServerBase(const QString& key, const QString& builtIn)
{
    auto it = state().serverBases.constFind(key);
    if (it != state().serverBases.constEnd())
        return *it;
    QByteArray fromEnvironment = qgetenv(QString("BRISKO_%1_URL").arg(key.toUpper()).toLatin1());
    if (!fromEnvironment.isEmpty()) {
        QString base = QString::fromUtf8(fromEnvironment);
        while (base.endsWith('/'))
            base.chop(1);
        return base;
    }
    return builtIn;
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

bool AskYesNo(const QString& text)
{
    state().shownMessages.append(text);
    if (state().nextYesNo) {
        bool answer = *state().nextYesNo;
        state().nextYesNo.reset();
        return answer;
    }
    return desktop::AskYesNo(text);
}

void SetNextYesNoAnswer(std::optional<bool> answer)
{
    state().nextYesNo = answer;
}

void ShowMessage(const QString& text)
{
    state().shownMessages.append(text);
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
    return desktop::AskSavePath(proposedName);
}

void SetNextSavePath(std::optional<QString> path)
{
    state().nextSavePath = std::move(path);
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
