/*
 * Builds the program's single menu bar, a File and an Edit menu whose items each carry a name, an
 * Italian caption and a shortcut, and answers the menu commands. The enabling pass finds the items
 * again by those names and swaps in English captions when the program runs in English. It enables
 * the online update, proxy, web site and donation items on every pass, and enables saving only
 * while DatiModificati is set. Each action handler opens one dialog or web page.
 */
#include "core/menu.h"

#include "core/app.h"
#include "framework/seams.h"
#include "framework/window.h"

Menu& Menu::Instance()
{
    // The bar is allocated and never deleted, so no destructor runs for it at exit. A
    // function-local static is built once, on the first call.
    static Menu* instance = new Menu; // lives for the whole run
    return *instance;
}

// File is built before Edit, which is the order the two menus are added.
Menu::Menu()
{
    Untitled1();
    Untitled2();
}

void Menu::Untitled1()
{
    fw::MenuItem* file = addMenu("MenuArchivio", " File");
    file->append("SaveDatabase", "Registra Database Risultati", "Cmd+S", false);
    file->appendSeparator();
    file->append("OpzioniAggiornaOnline", "Aggiornamento Online ...", "Cmd+U", false);
    file->append("SetTimezone", "Imposta Fuso Orario...", "Cmd+T", false);
    file->append("SetProxy", "Impostazioni Proxy...", "Cmd+P", false);
    file->appendSeparator();
    file->append("GotoSite", "Vai al sito di Brisko 2008...", "Cmd+G", false);
    file->append("MakeDonation", "Fai una donazione...", "Cmd+D", true);
    file->appendSeparator();
    file->append("FileQuit", "Esci", "Cmd+Q", true);
}

void Menu::Untitled2()
{
    fw::MenuItem* edit = addMenu("MenuEdit", "Edit");
    edit->append("EditUndo", "Annulla", "Cmd+Z", false);
    edit->appendSeparator();
    edit->append("EditCut", "Taglia", "Cmd+X", false);
    edit->append("EditCopy", "Copia", "Cmd+C", false);
    edit->append("EditCopiaDati", "Copia Dati", "Cmd+Shift+C", false);
    edit->append("EditPaste", "Incolla", "Cmd+V", false);
    edit->append("EditClear", "Cancella", "", false);
    edit->appendSeparator();
    edit->append("Appleinfosu", "Info su Brisko 2008...", "", false);
}

// Items are found by the names given in Untitled1 and Untitled2, so a name changed there must
// change here too. Any caption not set here stays as it was built.
void App::Event_EnableMenuItems()
{
    fw::MenuBar* bar = Menu();
    if (InEnglish()) {
        bar->item("Appleinfosu")->setText("About " + AppName + " ...");
        bar->item("SaveDatabase")->setText("Save Results Database");
        bar->item("OpzioniAggiornaOnline")->setText("Online Update...");
        bar->item("SetTimezone")->setText("Set Timezone...");
        bar->item("SetProxy")->setText("Set Proxy...");
        bar->item("GotoSite")->setText("Go to Brisko 2008 web site...");
        bar->item("MakeDonation")->setText("Make a donation...");
        bar->item("FileQuit")->setText("Quit");
        bar->item("EditUndo")->setText("Undo");
        bar->item("EditCut")->setText("Cut");
        bar->item("EditCopy")->setText("Copy");
        bar->item("EditPaste")->setText("Paste");
        bar->item("EditClear")->setText("Clear");
    }
    bar->item("OpzioniAggiornaOnline")->enable();
    bar->item("SetProxy")->enable();
    bar->item("GotoSite")->enable();
    bar->item("MakeDonation")->enable();
    if (DatiModificati)
        bar->item("SaveDatabase")->enable();
}

// Each handler below carries the name of a menu item built above, runs one command and returns
// false.
bool App::_OpzioniAggiornaOnline_Action()
{
    ShowOnlineUpdateDialog();
    return false;
}

bool App::_SaveDatabase_Action()
{
    ComandoSalva();
    return false;
}

bool App::_SetTimezone_Action()
{
    SetTimeZoneCommand();
    return false;
}

void App::SetTimeZoneCommand()
{
    ShowTimeZoneDialog();
}

bool App::_SetProxy_Action()
{
    ShowProxyDialog();
    return false;
}

bool App::_GotoSite_Action()
{
    fw::ShowURL(WebSiteURL);
    return false;
}

bool App::_MakeDonation_Action()
{
    fw::ShowURL(DonationURL);
    return false;
}
