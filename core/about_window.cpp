/*
 * Shows an about box whose three labels sit on the splash picture and which closes on a click
 * anywhere or on one of three keys. Layout fixes the window's size, frame and title.
 * CreateControls builds the labels from a fixed table, writes the credit line and lets clicks pass
 * through the labels. Each label's Open event reaches its handler through the EventHandlers table.
 */
#include "core/about_window.h"

#include "core/app.h"
#include "core/dialog1.h"
#include "framework/binder.h"
#include "logic/text.h"

#include <QWidget>

namespace {

// Built once on first call and returned by reference. Each entry's "Open" event is matched to a
// handler of the same label in EventHandlers.
const std::vector<fw::ControlSpec>& aboutLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "StaticText1", .kind = fw::Kind::StaticText, .left = 7, .top = 184, .width = 240, .height = 18,
         .textSize = 9, .bold = 0, .textAlign = 0, .multiline = true, .textColor = "#FCFFED", .events = "Open"},
        {.name = "StaticText2", .kind = fw::Kind::StaticText, .left = 243, .top = 183, .width = 38, .height = 15,
         .text = "v x.x", .textSize = 10, .bold = 1, .textAlign = 2, .multiline = true, .textColor = "#FCFFED",
         .events = "Open"},
        {.name = "StaticText3", .kind = fw::Kind::StaticText, .left = 11, .top = 164, .width = 274, .height = 15,
         .text = "freeware, ma con contributo opzionale ;-)", .textSize = 10, .bold = 0, .textAlign = 1,
         .multiline = true, .textColor = "#000000", .events = "Open"},
    };
    // clang-format on
    return layout;
}

} // namespace

void AboutWindow::Layout(fw::WindowSettings& settings)
{
    settings.backdrop = NamedPicture("Splash2008");
    // The labels fit this size: StaticText2 ends at 243 + 38 = 281 across and 183 + 15 = 198 down,
    // inside 286 by 199.
    settings.width = 286;
    settings.height = 199;
    settings.frame = fw::Frame::MovableModal;
    settings.closeButton = true;
    settings.title = "Informazioni...";
    settings.placement = 0;
}

void AboutWindow::CreateControls()
{
    buildControls(aboutLayout());
    // Must follow buildControls, which creates the label this looks up.
    find<fw::StaticText>("StaticText1")->setText(CreditLine());
    // A press on a label closes the box as a press on the backdrop does.
    for (fw::Control* control : controls())
        control->widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

std::span<const fw::Handler> AboutWindow::EventHandlers() const
{
    // StaticText1_Open does nothing but is listed all the same, so each label's Open event has an
    // entry.
    static const fw::Handler handlers[] = {
        FW_HANDLER(AboutWindow, StaticText1_Open),
        FW_HANDLER(AboutWindow, StaticText2_Open),
        FW_HANDLER(AboutWindow, StaticText3_Open),
    };
    return handlers;
}

void AboutWindow::StaticText2_Open()
{
    ShowVersion(*find<fw::StaticText>("StaticText2"));
}

void AboutWindow::StaticText3_Open()
{
    ShowDonationSlogan(*find<fw::StaticText>("StaticText3"));
}

void AboutWindow::Event_Open()
{
    // The Italian title set in Layout stays for every other language.
    if (TheApp().InEnglish())
        setTitle("About ...");
}

bool AboutWindow::Event_MouseDown(int, int)
{
    // Where the click fell is not looked at.
    close();
    return false;
}

bool AboutWindow::Event_KeyDown(const QString& key)
{
    // Escape, Return and Enter close it, as a click does.
    if (!fw::TextEqual(key, fw::Chr(27)) && !fw::TextEqual(key, fw::Chr(13)) && !fw::TextEqual(key, fw::Chr(3)))
        return false;
    // Other keys return false and leave the box open.
    close();
    return true;
}
