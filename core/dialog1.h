#pragma once
// The splash window: version, a slogan drawn at random, and the timer that
// runs the start-up initialisation once.
#include "framework/window.h"

namespace fw {
class StaticText;
}

class Dialog1 : public fw::Window {
public:
    Dialog1();
    // The start-up initialisation: rows, flags, settings, main window.
    void Inizializzazione();

protected:
    void Layout(fw::WindowSettings& settings) override;
    void CreateControls() override;
    std::span<const fw::Handler> EventHandlers() const override;

private:
    void Timer1_Action();
    void StaticText2_Open();
    void StaticText3_Open();
};

// The slogan of a random draw in [0, 1), for the splash and the about box;
// empty when the language has none (the label keeps its layout text).
QString DonationSlogan(double draw, const QString& language);
// The author credit line of the splash and the about box.
QString CreditLine();
// The version line and a slogan drawn at random, as the splash and the about
// box show them; a language without slogans leaves the label as it is.
void ShowVersion(fw::StaticText& label);
void ShowDonationSlogan(fw::StaticText& label);

// The name under which a test may shorten the splash's wait before the
// start-up runs (fw::SetPeriod); the layout's 2500 ms otherwise.
constexpr const char* kSplashDelayName = "splash delay";
