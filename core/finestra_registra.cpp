/*
 * Shows a modal prompt asking whether to save changes to the matches database, with three buttons.
 * The layout holds the Italian texts, and each Open handler replaces its control's text with
 * English when the application is in English. Every button goes through answer, which records its
 * number in App.NumeroBottone and closes the window. Event_Close turns a close without any button
 * into the cancel answer, 1. "Registra" (save) is the default button.
 */
#include "core/finestra_registra.h"

#include "core/app.h"
#include "framework/binder.h"
#include "framework/picture.h"

namespace {

const std::vector<fw::ControlSpec>& promptLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "Messaggio", .kind = fw::Kind::StaticText, .left = 83, .top = 16, .width = 259, .height = 48,
         .text = "Registro le modifiche al database degli incontri ?", .textSize = 12, .bold = 1, .textAlign = 0,
         .multiline = true, .textColor = "#000000", .events = "Open"},
        {.name = "BottoneNo", .kind = fw::Kind::PushButton, .left = 27, .top = 77, .width = 120, .height = 20,
         .text = "Non Registrare", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "BottoneAnnulla", .kind = fw::Kind::PushButton, .left = 190, .top = 77, .width = 70, .height = 20,
         .text = "Annulla", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "BottoneSi", .kind = fw::Kind::PushButton, .left = 273, .top = 77, .width = 70, .height = 20,
         .text = "Registra", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "Canvas1", .kind = fw::Kind::Canvas, .left = 32, .top = 17, .width = 32, .height = 32,
         .picture = "SystemAlert", .events = "Paint"},
    };
    // clang-format on
    return layout;
}

} // namespace

void FinestraRegistra::Layout(fw::WindowSettings& settings)
{
    settings.width = 360;
    settings.height = 110;
    settings.frame = fw::Frame::MovableModal;
    settings.closeButton = false;
    settings.title.clear();
    // Unlike the splash's placement 2, this prompt uses placement 0, and alert marks it as a
    // warning.
    settings.placement = 0;
    settings.alert = true;
}

void FinestraRegistra::CreateControls()
{
    buildControls(promptLayout());
    // Without a title, the prompt is named by its question.
    setAccessibleName([this] {
        const auto* question = find<fw::StaticText>("Messaggio");
        return question ? question->text() : QString();
    });
    find<fw::PushButton>("BottoneSi")->setDefault(true);
}

std::span<const fw::Handler> FinestraRegistra::EventHandlers() const
{
    // clang-format off
    static const fw::Handler handlers[] = {
        FW_HANDLER(FinestraRegistra, Messaggio_Open),
        FW_HANDLER(FinestraRegistra, BottoneNo_Open),
        FW_HANDLER(FinestraRegistra, BottoneNo_Action),
        FW_HANDLER(FinestraRegistra, BottoneAnnulla_Open),
        FW_HANDLER(FinestraRegistra, BottoneAnnulla_Action),
        FW_HANDLER(FinestraRegistra, BottoneSi_Open),
        FW_HANDLER(FinestraRegistra, BottoneSi_Action),
        FW_HANDLER(FinestraRegistra, Canvas1_Paint),
    };
    // clang-format on
    return handlers;
}

void FinestraRegistra::Messaggio_Open()
{
    // Only English replaces the text; any other language keeps the Italian question from the
    // layout.
    if (TheApp().InEnglish())
        find<fw::StaticText>("Messaggio")->setText("Do you want to save the changes into the matches database?");
}

void FinestraRegistra::BottoneNo_Open()
{
    if (TheApp().InEnglish())
        find<fw::PushButton>("BottoneNo")->setCaption("Don't Save");
}

void FinestraRegistra::BottoneAnnulla_Open()
{
    if (TheApp().InEnglish())
        find<fw::PushButton>("BottoneAnnulla")->setCaption("Cancel");
}

void FinestraRegistra::BottoneSi_Open()
{
    if (TheApp().InEnglish())
        find<fw::PushButton>("BottoneSi")->setCaption("Save");
}

// answered_ is set before close() so that Event_Close, when it runs, sees that a button chose the
// answer and does not overwrite it.
void FinestraRegistra::answer(int button)
{
    answered_ = true;
    TheApp().NumeroBottone = button;
    close();
}

void FinestraRegistra::BottoneNo_Action()
{
    // The numbers follow the buttons from left to right: "Non Registrare" is 0, "Annulla" is 1 and
    // "Registra" is 2.
    answer(0);
}
void FinestraRegistra::BottoneAnnulla_Action()
{
    answer(1);
}
void FinestraRegistra::BottoneSi_Action()
{
    answer(2);
}

void FinestraRegistra::Canvas1_Paint(fw::Graphics& g)
{
    // The picture is drawn at the canvas's own origin, and the 32 by 32 canvas holds it.
    g.DrawPicture(NamedPicture("SystemAlert"), 0, 0);
}

// Pressing a button and closing the window both reach here. Only the second leaves answered_
// false.
void FinestraRegistra::Event_Close()
{
    // Closed by the window manager rather than a button: never let a stale
    // answer quit without saving.
    if (!answered_)
        TheApp().NumeroBottone = 1;
}
