#include "core/startup.h"

#include "core/app.h"
#include "core/dialog1.h"
#include "framework/controls.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "framework/text.h"

#include <QApplication>
#include <QFontDatabase>

namespace {

// The system font: Liberation Sans when installed (its metrics fit the
// fixed boxes of the layouts), else the platform's default.
void chooseSystemFont()
{
    if (QFontDatabase::families().contains("Liberation Sans"))
        fw::SetSystemFontFamily("Liberation Sans");
    QFont font = fw::SystemFont(12, false);
    QApplication::setFont(font);
}

} // namespace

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
    fw::ShowMessage(fw::TextEqual(app.AppLanguage, "IT")
                        ? app.AppName + " non riesce ad avviarsi e verrà chiuso."
                        : app.AppName + " could not start and will now quit.");
    fw::Windows::closeAll();
    app.quit(1);
}

void StartApplication(App& app)
{
    // No display name: the platform would append it to every window title.
    QApplication::setApplicationName("Brisko 2008");
    chooseSystemFont();
    fw::SetPictureResolver(NamedPicture);

    BindMenuCommands(app);
    app.open();
    fw::Windows::get<Dialog1>();
}
