#include "core/startup.h"

#include "core/app.h"
#include "core/dialog1.h"
#include "core/results_place.h"
#include "framework/controls.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/text.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// Names the desktop entry, the icon and the AppStream metadata.
const char* const kApplicationId = "example.zuva.brisko2008";

// The system font: Liberation Sans when installed (its metrics fit the
// fixed boxes of the layouts), else the platform's default.
void chooseSystemFont()
{
    if (QFontDatabase::families().contains("Liberation Sans"))
        fw::SetSystemFontFamily("Liberation Sans");
    QFont font = fw::SystemFont(12, false);
    QApplication::setFont(font);
}

// The application's icon: the desktop theme's, as installed with the
// desktop entry, else the copy compiled into the program.
QIcon applicationIcon()
{
    QIcon builtIn;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        builtIn.addFile(QString(":/resources/icons/%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(kApplicationId, builtIn);
}

// What start-up tells the user, in each edition.
struct Texts {
    // %1 the folder, %2 the system's reason.
    const char* folderRefused;
    // The same, where the results file there may itself be written: %3 its
    // name, %4 the folder its copy is kept in.
    const char* savedInPlace;
    // %1 the program's name.
    const char* cannotStart;
};

const Texts kItalian = {
    .folderRefused = "I risultati non possono essere registrati nella cartella \"%1\": %2. "
                     "Si possono inserire, ma non registrare finché la cartella non è scrivibile; "
                     "il file dei risultati già presente resta intatto.",
    .savedInPlace = "La cartella \"%1\" non accetta nuovi file: %2. Il database dei risultati che "
                    "contiene (%3) è scrivibile, quindi la registrazione lo riscrive sul posto, "
                    "dopo averne conservato una copia nella cartella \"%4\".",
    .cannotStart = "%1 non riesce ad avviarsi e verrà chiuso.",
};

const Texts kEnglish = {
    .folderRefused = "The results cannot be saved in the folder \"%1\": %2. "
                     "They can be typed, but not saved until that folder can be written; "
                     "a results file already there stays as it is.",
    .savedInPlace = "The folder \"%1\" takes no new file: %2. The results database there (%3) may "
                    "be written, so saving rewrites it in place, after keeping a copy of it in the "
                    "folder \"%4\".",
    .cannotStart = "%1 could not start and will now quit.",
};

const Texts& TextsFor(const App& app)
{
    return app.InItalian() ? kItalian : kEnglish;
}

} // namespace

void NameApplication()
{
    QCoreApplication::setOrganizationName("Brisko");
    QCoreApplication::setOrganizationDomain("zuva.example");
    // No display name: the platform would append it to every window title.
    QCoreApplication::setApplicationName("Brisko 2008");
    QCoreApplication::setApplicationVersion(BRISKO_VERSION);
    // The desktop entry's name: the desktop finds its icon and groups the
    // windows by it.
    QGuiApplication::setDesktopFileName(kApplicationId);
    // The file a folder's write test makes for a moment.
    fw::SetProbeFilePrefix(".brisko-probe-");
}

QStringList ResultsFileNames()
{
    return {"Brisko 2008 DB (ITA).tdb", "Brisko 2008 DB (EN).tdb"};
}

bool PrepareApplicationFolder(App& app)
{
    return PrepareApplicationFolder(app, QCoreApplication::applicationDirPath());
}

bool PrepareApplicationFolder(App& app, const QString& programFolder)
{
    // A results file of either edition beside the program keeps the copy
    // portable: both editions then keep their files there.
    const QString reason = fw::ChooseApplicationFolder(ResultsFileNames(), programFolder);
    app.FolderRefused = !reason.isEmpty();
    if (reason.isEmpty())
        return true;
    const QString folder = QDir::toNativeSeparators(fw::ApplicationFolder());
    // A results file there that may itself be written is saved in place.
    const QString file = fw::ApplicationFile(app.NomeDB);
    const QString copy = core::InPlaceCopy(file);
    if (fw::WouldWriteInPlace(file, copy)) {
        app.InPlaceNotice =
            QString::fromUtf8(TextsFor(app).savedInPlace).arg(folder, reason, app.NomeDB, core::FolderOf(copy));
        return false;
    }
    fw::ShowMessage(QString::fromUtf8(TextsFor(app).folderRefused).arg(folder, reason));
    return false;
}

bool UseToolkitTranslations(const QString& language)
{
    // The one installed, until another edition's texts are asked for.
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!fw::IsItalianEdition(language))
        return true; // Qt's texts are English
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    installed = std::move(translator);
    QCoreApplication::installTranslator(installed.get());
    return true;
}

void BindMenuCommands(App& app)
{
    app.addMenuHandler("OpzioniAggiornaOnline", [&app] { return app._OpzioniAggiornaOnline_Action(); });
    app.addMenuHandler("SaveDatabase", [&app] { return app._SaveDatabase_Action(); });
    app.addMenuHandler("SetTimezone", [&app] { return app._SetTimezone_Action(); });
    app.addMenuHandler("SetProxy", [&app] { return app._SetProxy_Action(); });
    app.addMenuHandler("GotoSite", [&app] { return app._GotoSite_Action(); });
    app.addMenuHandler("MakeDonation", [&app] { return app._MakeDonation_Action(); });
}

void StartUpFailed(App& app)
{
    fw::ShowMessage(QString::fromUtf8(TextsFor(app).cannotStart).arg(app.AppName));
    fw::Windows::closeAll();
    app.quit(1);
}

void StartApplication(App& app)
{
    NameApplication();
    QApplication::setWindowIcon(applicationIcon());
    chooseSystemFont();
    fw::SetPictureResolver(NamedPicture);

    BindMenuCommands(app);
    app.open();
    UseToolkitTranslations(app.AppLanguage);
    PrepareApplicationFolder(app);
    fw::Windows::get<Dialog1>();
}
