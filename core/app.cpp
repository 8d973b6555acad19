/*
 * Keeps the one application object reachable through TheApp, wires its menu bar and its
 * proxy-password state in the constructor, and fills the edition's texts, file names and web
 * addresses when the application opens. The Segna... transitions each set a fixed group of change
 * flags, so every event marks what it makes stale or unsaved.
 */
#include "core/app.h"

#include "core/menu.h"
#include "core/proxy_password_state.h"
#include "core/web_addresses.h"
#include "framework/seams.h"
#include "logic/builtin_data.h"
#include "logic/text.h"

#include <QLockFile>

namespace {
// Null until an App is built, and null again once that App is destroyed.
App* theApp = nullptr;
}

App& TheApp()
{
    // Calling this before an App exists, or after it is gone, trips the assertion.
    Q_ASSERT(theApp);
    return *theApp;
}

App::App()
{
    theApp = this;
    menu_ = &Menu::Instance();
    setMenuBar(menu_);
    // The Owner names this object's proxy settings, language and file name, plus two callbacks.
    // Both callbacks capture this, so the state must not outlive the App; it is declared last and
    // so is destroyed first.
    proxyPassword_ = std::make_unique<core::ProxyPasswordState>(core::ProxyPasswordState::Owner{
        .server = ProxyServer,
        .user = ProxyUserName,
        .password = ProxyPassword,
        .language = AppLanguage,
        .fileName = NomeDB,
        .shedFromFile = [this](const QString& key, const QString& password) { dropPasswordFromFile(key, password); },
        .quit = [this] { quit(); },
    });
}

App::~App()
{
    // Clears the pointer only when it still names this App, so destroying an older App leaves a
    // newer one reachable.
    if (theApp == this)
        theApp = nullptr;
}

bool App::InEnglish() const
{
    return fw::IsEnglishEdition(AppLanguage);
}

bool App::InItalian() const
{
    return fw::IsItalianEdition(AppLanguage);
}

// ---- Change flags.

void App::SegnaDatabaseLetto()
{
    DatiModificati = false;
    DatiGruppoModificati = false;
    SegnaOgniPaginaDaAggiornare();
}

void App::SegnaRigheDiverseDalFile()
{
    DatiModificati = true;
}

void App::SegnaRigheSostituite()
{
    // The new rows are this edition's, and none holds what the file held.
    rowsAsRead_.clear();
    // After a replacement the rows hold this edition's texts, so a later save writes them in
    // AppLanguage.
    databaseLanguage_ = AppLanguage;
    DatiModificati = true;
    DatiGruppoModificati = true;
    SegnaOgniPaginaDaAggiornare();
}

void App::SegnaOgniPaginaDaAggiornare()
{
    DatiTabelloneModificati = true;
    TabelloneDaAggiornare = true;
    AlberoTabelloneDaAggiornare = true;
    PrimoClickSulTabellone = true;
    PrimoClickSulleStatistiche = true;
    StatisticheDaAggiornare = true;
}

void App::SegnaRisultatoGruppoModificato()
{
    // Touches no bracket flag: a group score alone leaves the bracket pages as they are.
    DatiModificati = true;
    DatiGruppoModificati = true;
    StatisticheDaAggiornare = true;
}

void App::SegnaClassificaScelta()
{
    // Unlike a group score, this leaves DatiGruppoModificati unset but makes the quarter-finals
    // and their tree stale.
    DatiModificati = true;
    TabelloneDaAggiornare = true;
    AlberoTabelloneDaAggiornare = true;
    StatisticheDaAggiornare = true;
}

void App::SegnaRisultatoTabelloneAssegnato()
{
    DatiTabelloneModificati = true;
    StatisticheDaAggiornare = true;
}

void App::SegnaModificato()
{
    DatiModificati = true;
}

void App::SegnaSalvato()
{
    // Has the same effect as SegnaModificheScartate; the two names tell saving apart from giving
    // up.
    DatiModificati = false;
}

void App::SegnaModificheScartate()
{
    DatiModificati = false;
}

fw::MenuBar* App::Menu() const
{
    return menu_;
}

void App::Event_Open()
{
    AppVersion = "1.0";
    WebSiteURL = web::SiteBase() + "/brisko2008/";
    AppName = "Brisko 2008";
    DocType = "brisko2008onlinedb";
    // *TIMEZONEAREANAME* stays in the text here as a marker.
    UrlTimeZoneConverter = web::TimeZoneBase() + "/cgi-bin/tzc.tzc?now=1&tozone=Europe/Zurich&zone=*TIMEZONEAREANAME*";
    DefaultTimeZoneArea = "Europe/Zurich";
    TimeZoneSecondsDiff = 0;
    // The proxy settings start empty on each run.
    ProxyServer.clear();
    ProxyUserName.clear();
    ProxyPassword.clear();
    // Set before InItalian and InEnglish are asked below, since both read it.
    AppLanguage = fw::EditionLanguage();

    auto donation = [](const QString& language) {
        // The edition's code, "IT" or "EN", goes into the lc parameter.
        return web::DonationBase() + "/cgi-bin/webscr?cmd=_donations&business=" + web::DonationAccount()
               + "&item_name=Brisko2008&page_style=Brisko2008&no_shipping=1&cn=Your%20comment&tax=0"
                 "&currency_code=EUR&lc="
               + language + "&bn=PP%2dDonationsBF&charset=UTF%2d8";
    };
    // Two carriage returns set a blank line between the notice and its question.
    const QString cr = fw::Chr(13);

    // These are two separate ifs. For a language neither test accepts, no text, file name or
    // donation address below is set, and all of them stay empty.
    if (InItalian()) {
        DaStabilireTxt = core::PlaceholderText(AppLanguage);
        NomeDB = "Brisko 2008 DB (ITA).tdb";
        NomeDBOnLine = web::UpdateBase() + "/brisko2008/onlineupdate/db_brisko2008_it.txt";
        MsgConnessioneinCorso = "Connessione al server in corso ...";
        MsgHostContattato = "Server contattato. Attendo risposta ...";
        MsgAggiornamentoInCorso = "Aggiornamento in corso. Attendere ...";
        MsgCalcoloTimezoneInCorso = "Calcolo della differenza oraria in corso. Attendere...";
        MsgErroreDiConnessione = "Errore di connessione. Vuoi riprovare?";
        MsgNewAppVersion = "E' disponibile una nuova versione (v *VERSIONNUMBER*) del programma all'indirizzo: "
                           "*UPDATEURL*"
                           + cr + cr + "Vuoi scaricarlo ora?";
        MsgPareggioImpossibile = "pareggio ?!!!";
        DonationURL = donation("IT");
    }
    if (InEnglish()) {
        DaStabilireTxt = core::PlaceholderText(AppLanguage);
        NomeDB = "Brisko 2008 DB (EN).tdb";
        NomeDBOnLine = web::UpdateBase() + "/brisko2008/onlineupdate/db_brisko2008_en.txt";
        MsgConnessioneinCorso = "Contacting host ...";
        MsgHostContattato = "Host contacted. Waiting for reply ...";
        MsgAggiornamentoInCorso = "Updating results. Please wait ...";
        MsgCalcoloTimezoneInCorso = "Computing timezone difference. Please wait...";
        MsgErroreDiConnessione = "A connection error occurred. Retry ?";
        MsgNewAppVersion = "A new version (v *VERSIONNUMBER*) of this application in available at: *UPDATEURL*" + cr
                           + cr + "Do you want to download it?";
        MsgPareggioImpossibile = "draws ?!!!";
        DonationURL = donation("EN");
    }
}
