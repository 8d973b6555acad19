// The main window's shell: settings, opening, closing, menus, tab captions
// and the donate button.
#include "main_window/window1.h"

#include "core/about_window.h"
#include "core/app.h"
#include "core/dialog1.h"
#include "core/finestra_registra.h"
#include "framework/menu.h"
#include "framework/seams.h"
#include "main_window/layout.h"

#include <QScopedValueRollback>

Window1::Window1() = default;

void Window1::Layout(fw::WindowSettings& settings)
{
    settings.menuBar = TheApp().Menu();
    settings.title = "ZUVA Brisko 2008";
    settings.width = 593;
    settings.height = 462;
    settings.frame = fw::Frame::Document;
    settings.placement = 0;
    settings.closeButton = true;
    settings.minimizeButton = true;
    settings.maximizeButton = false;
}

void Window1::CreateControls()
{
    buildControls(mainwindow::Window1Controls());
    SetUpStatisticsTable();
    SetUpKeyboard();
    SetUpFinalRank();
}

void Window1::AddMenuHandlers()
{
    addMenuHandler("Appleinfosu", [this] { return _Appleinfosu_Action(); });
    addMenuHandler("FileQuit", [this] { return _FileQuit_Action(); });
    addMenuHandler("EditCopiaDati", [this] { return _EditCopiaDati_Action(); });
}

bool Window1::InEnglish()
{
    return TheApp().InEnglish();
}

void Window1::PaintFlagOf(const fw::StaticText* label, fw::Graphics& g)
{
    Immagine = label ? TheApp().AssegnaBandiera(label->text()) : nullptr;
    g.DrawPicture(Immagine, 0, 0);
}

void Window1::Event_Open()
{
    App& app = TheApp();
    if (Dialog1* splash = fw::Windows::find<Dialog1>())
        splash->close();

    app.LeggiDatiGruppo(app.GruppoAttivo);
    app.DisegnaBandiereGruppo();

    {
        const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaTabellone, true);
        app.LeggiRisultatiTabellone();
    }

    // After the labels' own open handlers (English venue names), before any
    // conversion rewrites them.
    for (int i = 0; i <= 6; ++i)
        TestoDatatabelloneMemoria[i] = TestoDatatabellone(i)->text();

    ConvertiOrarioIncontri();
    // Builds the schedule list through the filter's change handler.
    PopupMenuFiltroCalendario()->setListIndex(0);

    // From now on a change of page is the user's page switch.
    handledPage_ = TabPanel1()->value();
}

bool Window1::Event_CancelClose(bool appQuitting)
{
    (void)appQuitting;
    App& app = TheApp();
    // A close request while the prompt waits for its answer: the answer decides.
    if (askingToSave_)
        return true;
    if (!app.DatiModificati) {
        app.Uscita = true;
        return false;
    }
    askingToSave_ = true;
    fw::Windows::get<FinestraRegistra>()->showModal();
    askingToSave_ = false;
    switch (app.NumeroBottone) {
    case 0:
        app.Uscita = true;
        app.SegnaModificheScartate();
        return false;
    case 1: return true;
    case 2:
        // A failed write keeps the window open with its changes.
        if (!app.SalvaDatabase())
            return true;
        app.Uscita = true;
        app.SegnaSalvato();
        return false;
    default: return false;
    }
}

void Window1::Event_Close()
{
    // A password just saved still leaves the file for the credential store.
    if (TheApp().Uscita)
        TheApp().QuitOncePasswordKept();
}

void Window1::Event_EnableMenuItems()
{
    App& app = TheApp();
    fw::MenuBar* bar = app.Menu();
    bar->item("Appleinfosu")->enable();
    bar->item("SetTimezone")->enable();
    // The copy item is captioned by the page shown.
    auto* tabs = find<fw::TabPanel>("TabPanel1");
    const int page = tabs ? tabs->value() : 0;
    const QString letter = QString(QChar(64 + app.GruppoAttivo));
    fw::MenuItem* copy = bar->item("EditCopiaDati");
    if (app.InItalian()) {
        static const char* captions[] = {nullptr, "Copia Dati Tabellone", "Copia Dati Statistiche",
                                         "Copia Dati Calendario"};
        copy->setText(page == 0 ? "Copia Dati Gruppo " + letter : QString(captions[page]));
    }
    if (app.InEnglish()) {
        static const char* captions[] = {nullptr, "Copy Table Data", "Copy Statistics Data", "Copy Schedule Data"};
        copy->setText(page == 0 ? "Copy Group " + letter + " Data" : QString(captions[page]));
    }
    copy->enable();
}

bool Window1::_Appleinfosu_Action()
{
    fw::Windows::get<AboutWindow>()->show();
    return false;
}

bool Window1::_FileQuit_Action()
{
    close();
    return true;
}

bool Window1::_EditCopiaDati_Action()
{
    CopiaDatiNegliAppunti();
    return false;
}

void Window1::TabPanel1_Open()
{
    if (!InEnglish())
        return;
    fw::TabPanel* tabs = TabPanel1();
    tabs->setCaption(0, "1° Stage - Groups");
    tabs->setCaption(1, "2° Stage - Table");
    tabs->setCaption(2, "Statistics");
    tabs->setCaption(3, "Schedule");
}

void Window1::BevelButton1_Open()
{
}

void Window1::BevelButton1_Action()
{
    fw::ShowURL(TheApp().DonationURL);
}
