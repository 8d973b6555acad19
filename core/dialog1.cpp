/*
 * Builds the splash window from a fixed control layout and fills its labels: the credit line when
 * the controls are made, and the version and a random slogan when their labels open. The timer
 * fires after the layout's 2500 ms, or after a period a test sets under kSplashDelayName, and runs
 * Inizializzazione inside fw::Guard. If anything in it fails, StartUpFailed takes over.
 * Inizializzazione locks the results file first, then reads it, marks it, resets two flags, reads
 * the settings row and shows the main window. CreditLine, DonationSlogan and the two Show
 * functions are shared with the about box.
 */
#include "core/dialog1.h"

#include "core/app.h"
#include "core/startup.h"
#include "framework/binder.h"
#include "framework/guard.h"
#include "framework/seams.h"
#include "logic/text.h"
#include "main_window/window1.h"

namespace {

const std::vector<fw::ControlSpec>& splashLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "StaticText1", .kind = fw::Kind::StaticText, .left = 6, .top = 184, .width = 240, .height = 18,
         .textSize = 9, .bold = 0, .textAlign = 0, .multiline = true, .textColor = "#FFFFFF"},
        {.name = "Timer1", .kind = fw::Kind::Timer, .period = 2500, .mode = 1, .events = "Action"},
        {.name = "StaticText2", .kind = fw::Kind::StaticText, .left = 238, .top = 183, .width = 38, .height = 15,
         .text = "v x.x", .textSize = 10, .bold = 1, .textAlign = 2, .multiline = true, .textColor = "#FFFFFF",
         .events = "Open"},
        {.name = "StaticText3", .kind = fw::Kind::StaticText, .left = 6, .top = 164, .width = 274, .height = 15,
         .text = "freeware, ma con contributo opzionale ;-)", .textSize = 10, .bold = 0, .textAlign = 1,
         .multiline = true, .textColor = "#000000", .events = "Open"},
    };
    // clang-format on
    return layout;
}

} // namespace

QString CreditLine()
{
    return QString::fromUtf8("© 2008 ZUVA Software - Brisko 2008");
}

// The draw picks the slogan and the language picks its text. For example, 0.3 gives the first
// slogan, 0.55 the second and 0.9 the third.
QString DonationSlogan(double draw, const QString& language)
{
    struct Slogan {
        const char* it;
        const char* en;
    };
    static const Slogan slogans[] = {
        {"freeware, ma con contributo opzionale ;-)", "freeware, but with optional contribution ;-)"},
        {"supporta gli sviluppatori del software che ti piace ;-)", "support developers of software that you like ;-)"},
        {"il tuo contributo mantiene il software gratuito ;-)", "your donation keep the software free ;-)"},
    };
    // A draw of exactly 0.7 falls in neither of the upper ranges: it takes
    // the third slogan rather than leaving the layout's Italian text.
    const Slogan& slogan = draw <= 0.4 ? slogans[0] : draw < 0.7 ? slogans[1] : slogans[2];
    // Italian is checked before English, so a language that matched both would get the Italian
    // text.
    if (fw::IsItalianEdition(language))
        return QString::fromUtf8(slogan.it);
    if (fw::IsEnglishEdition(language))
        return QString::fromUtf8(slogan.en);
    // An empty result tells ShowDonationSlogan to leave the label alone.
    return {};
}

Dialog1::Dialog1() = default;

void Dialog1::Layout(fw::WindowSettings& settings)
{
    settings.backdrop = NamedPicture("Splash2008");
    settings.width = 286;
    settings.height = 199;
    settings.frame = fw::Frame::PlainModal;
    settings.placement = 2;
    settings.title.clear();
    settings.closeButton = false;
    settings.minimizeButton = false;
    settings.maximizeButton = false;
}

void Dialog1::CreateControls()
{
    buildControls(splashLayout());
    // StaticText1 has no Open event, so its text is set here, once, when the controls are built.
    find<fw::StaticText>("StaticText1")->setText(CreditLine());
    auto* timer = find<fw::Timer>("Timer1");
    // fw::Period returns the period registered under that name, or the layout's 2500 ms when none
    // is.
    timer->setPeriod(fw::Period(kSplashDelayName, timer->period()));
}

std::span<const fw::Handler> Dialog1::EventHandlers() const
{
    static const fw::Handler handlers[] = {
        FW_HANDLER(Dialog1, Timer1_Action),
        FW_HANDLER(Dialog1, StaticText2_Open),
        FW_HANDLER(Dialog1, StaticText3_Open),
    };
    return handlers;
}

void ShowVersion(fw::StaticText& label)
{
    label.setText("v " + TheApp().AppVersion);
}

void ShowDonationSlogan(fw::StaticText& label)
{
    // The slogan is drawn again each time the label opens.
    const QString slogan = DonationSlogan(fw::RandomNumber(), TheApp().AppLanguage);
    if (!slogan.isEmpty())
        label.setText(slogan);
}

void Dialog1::StaticText2_Open()
{
    ShowVersion(*find<fw::StaticText>("StaticText2"));
}

void Dialog1::StaticText3_Open()
{
    ShowDonationSlogan(*find<fw::StaticText>("StaticText3"));
}

void Dialog1::Timer1_Action()
{
    // A start-up that fails for any reason must not leave the splash up
    // forever with nothing behind it.
    if (!fw::Guard([this] { Inizializzazione(); }))
        StartUpFailed(TheApp());
}

// The order matters: the lock comes before any read, so a start that loses the lock never touches
// the rows.
void Dialog1::Inizializzazione()
{
    App& app = TheApp();
    // One window at a time works on a results file: a second start on the
    // same file leaves it untouched and ends.
    if (!app.BloccaDatabase()) {
        // Every window closes, this splash included, and the application quits with status 1. The
        // return then skips everything after the lock.
        fw::Windows::closeAll();
        app.quit(1);
        return;
    }
    app.LeggiDatabase();

    app.SegnaDatabaseLetto();
    if (app.DatabaseDiffersFromFile())
        app.SegnaRigheDiverseDalFile();
    app.DisabilitaSensibilitaMenuQualifiche = false;
    app.SospendiSensibilitaTabellone = false;

    // The settings row is read only after the flags are cleared and before the main window
    // appears.
    app.LeggiRigaImpostazioni();

    // The main window is placed at 3, 48 and shown only once every step above has finished, so a
    // failure leaves it hidden.
    Window1* main = fw::Windows::get<Window1>();
    main->setLeft(3);
    main->setTop(48);
    main->show();
}
