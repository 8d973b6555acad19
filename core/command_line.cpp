#include "core/command_line.h"

#include "core/startup.h"
#include "framework/seams.h"
#include "logic/text.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Texts of both editions; the one of the edition chosen is shown.
struct Texts {
    const char* description;
    const char* help;
    const char* version;
    const char* language;
    const char* badLanguage;
    const char* noArguments;
    const char* tryHelp;
    const char* noDisplay;
    const char* unreachableDisplay;
};

const Texts kItalian = {
    "Segue il torneo di calcio a sedici squadre del giugno 2008: risultati, tabellone,\n"
    "statistiche e calendario. Il programma è in italiano e in inglese: l'edizione segue\n"
    "la lingua dell'utente (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), oppure --language.",
    "Mostra questo aiuto ed esce.",
    "Mostra la versione ed esce.",
    "Edizione da usare: IT (italiano) o EN (inglese).",
    "Lingua sconosciuta \"%1\": usa IT o EN.",
    "Il programma non accetta argomenti: %1",
    "Prova con --help.",
    "%1 ha bisogno di una sessione grafica: né DISPLAY né WAYLAND_DISPLAY sono impostati.",
    "%1 non riesce a raggiungere la sessione grafica: nessuna risposta da %2.",
};

const Texts kEnglish = {
    "Follows the sixteen-team football tournament of June 2008: results, bracket,\n"
    "statistics and schedule. The program comes in Italian and English: the edition\n"
    "follows your interface language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or --language.",
    "Shows this help and quits.",
    "Shows the version and quits.",
    "Edition to use: IT (Italian) or EN (English).",
    "Unknown language \"%1\": use IT or EN.",
    "The program takes no arguments: %1",
    "Try --help.",
    "%1 needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.",
    "%1 cannot reach the graphical session: nothing answers at %2.",
};

const Texts& textsFor(const QString& language)
{
    return fw::IsItalianEdition(language) ? kItalian : kEnglish;
}

void print(std::FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text.endsWith('\n') ? text : text + '\n'), stream);
    std::fflush(stream);
}

CommandLine leave(int exitCode)
{
    return {.exitCode = exitCode, .language = {}};
}

const char* const kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// True when a window can be shown: a display or a platform is named.
bool hasGraphicalSession()
{
    for (const char* name : kDisplayVariables)
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
}

// The toolkit's messages held while it connects to the display.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct Watch {
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
};

Watch& watch()
{
    static Watch state;
    return state;
}

void passOn(const HeldMessage& message)
{
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    watch().previous(message.type, context, message.text);
}

// True for a platform's word that it found no display where it looked: xcb
// says "could not connect to display", wayland "Failed to create wl_display"
// (Qt 6.4) or "Failed to create wayland connection".
bool saysNoDisplayAnswered(const QString& text)
{
    return text.contains("connect", Qt::CaseInsensitive) || text.contains("wl_display");
}

// The toolkit ends the run after a fatal message: with no platform it could
// start. When a platform found no display, that is said in one line; any
// other failure (a platform plugin missing or broken) is passed on as the
// toolkit says it.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        watch().held.push_back({type, QByteArray(context.category), text});
        return;
    }
    for (const HeldMessage& message : watch().held) {
        if (saysNoDisplayAnswered(message.text)) {
            QStringList named;
            for (const char* name : kDisplayVariables)
                if (!qEnvironmentVariableIsEmpty(name))
                    named << QString(name) + "=" + qEnvironmentVariable(name);
            const Texts& texts = textsFor(fw::EditionLanguage());
            print(
                stderr,
                QString::fromUtf8(texts.unreachableDisplay).arg(QCoreApplication::applicationName(), named.join(", ")));
            std::_Exit(1); // nothing was started that needs ending
        }
    }
    for (const HeldMessage& message : watch().held)
        passOn(message);
    watch().previous(type, context, text);
}

} // namespace

QString EditionFor(const QStringList& uiLanguages)
{
    if (!uiLanguages.isEmpty() && QLocale(uiLanguages.first()).language() == QLocale::Italian)
        return "IT";
    return "EN";
}

CommandLine ReadCommandLine(const QStringList& arguments)
{
    // The language option is looked at first: it picks the language of the
    // help and of the messages below.
    QString language;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == "--language" && i + 1 < arguments.size())
            language = arguments[i + 1];
        else if (arguments[i].startsWith("--language="))
            language = arguments[i].mid(int(QString("--language=").size()));
    }
    const bool knownLanguage = fw::IsItalianEdition(language) || fw::IsEnglishEdition(language);
    const QString edition = knownLanguage ? language.toUpper() : fw::EditionLanguage();
    const Texts& texts = textsFor(edition);
    UseToolkitTranslations(edition); // the parser's own words ("Usage:", errors)

    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(texts.description));
    const QCommandLineOption help({"h", "help"}, QString::fromUtf8(texts.help));
    const QCommandLineOption version({"v", "version"}, QString::fromUtf8(texts.version));
    const QCommandLineOption languageOption("language", QString::fromUtf8(texts.language), "IT|EN");
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(languageOption);

    if (!parser.parse(arguments)) {
        print(stderr, parser.errorText() + "\n" + QString::fromUtf8(texts.tryHelp));
        return leave(2);
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return leave(0);
    }
    if (parser.isSet(version)) {
        print(stdout, QCoreApplication::applicationName() + " " + QCoreApplication::applicationVersion());
        return leave(0);
    }
    if (parser.isSet(languageOption) && !knownLanguage) {
        print(stderr, QString::fromUtf8(texts.badLanguage).arg(parser.value(languageOption)) + "\n"
                          + QString::fromUtf8(texts.tryHelp));
        return leave(2);
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, QString::fromUtf8(texts.noArguments).arg(parser.positionalArguments().join(' ')) + "\n"
                          + QString::fromUtf8(texts.tryHelp));
        return leave(2);
    }
    if (!hasGraphicalSession()) {
        print(stderr, QString::fromUtf8(texts.noDisplay).arg(QCoreApplication::applicationName()));
        return leave(1);
    }
    return {.exitCode = std::nullopt, .language = knownLanguage ? language.toUpper() : QString()};
}

DisplayWatch::DisplayWatch()
{
    watch().held.clear();
    watch().previous = qInstallMessageHandler(holdMessage);
}

DisplayWatch::~DisplayWatch()
{
    connected();
}

void DisplayWatch::connected()
{
    if (!watch().previous)
        return;
    qInstallMessageHandler(watch().previous);
    for (const HeldMessage& message : watch().held)
        passOn(message);
    watch().held.clear();
    watch().previous = nullptr;
}
