// Bracket page: white match boxes, English captions and venue names, the
// flags beside the team labels, the connector and trophy pictures, the score
// fields' focus, and the handlers that change nothing.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/text.h"

void Window1::Sfondo_Open(int index)
{
    // Every match box is filled pure white on opening, whatever colour its layout gave it.
    Sfondo(index)->setFillColor(QColor(0xFF, 0xFF, 0xFF));
}

void Window1::TestoDatatabellone_Open(int index)
{
    // The English edition names the venue "Basel".
    if (!InEnglish())
        return;
    // Only labels 0, 2 and 4 are rewritten; at any other index the label keeps its text in both
    // editions.
    if (index == 0 || index == 2 || index == 4) {
        fw::StaticText* label = TestoDatatabellone(index);
        label->setText(fw::Replace(label->text(), "Basilea", "Basel"));
    }
}

void Window1::StaticText8_Open()
{
    // The Italian edition keeps the caption from the layout.
    if (InEnglish())
        StaticText8()->setText("FINAL");
}

void Window1::StaticText3_Open()
{
    if (InEnglish())
        StaticText3()->setText("FINAL RANK");
}

void Window1::BandieraQuarti_Paint(int index, fw::Graphics& g)
{
    // Each flag paints from the team label with the same index, so flag i follows the text of
    // label i whenever it repaints.
    PaintFlagOf(QuartiSquadra(index), g);
}

void Window1::BandieraSemiFinali_Paint(int index, fw::Graphics& g)
{
    PaintFlagOf(SemifinaleSquadra(index), g);
}

void Window1::BandieraFinale_Paint(int index, fw::Graphics& g)
{
    PaintFlagOf(FinaleSquadra(index), g);
}

void Window1::BandieraClassifica_Paint(int index, fw::Graphics& g)
{
    PaintFlagOf(ClassificaSquadra(index), g);
}

// The same pictures as the canvases' backdrops, drawn again over them.
void Window1::Canvas2_Paint(fw::Graphics& g)
{
    // Drawn at the canvas origin, so the picture lines up with the backdrop it repeats.
    g.DrawPicture(NamedPicture("LineeQuartiSemiFinali"), 0, 0);
}

void Window1::Canvas3_Paint(fw::Graphics& g)
{
    g.DrawPicture(NamedPicture("LineeSemiFinaliFinale"), 0, 0);
}

void Window1::Canvas4_Paint(fw::Graphics& g)
{
    // The trophy picture is drawn the same way, at the canvas origin.
    g.DrawPicture(NamedPicture("CoppadelMondo"), 0, 0);
}

// A typed key replaces the whole score.
void Window1::RisultatoQuarti_GotFocus(int index)
{
    RisultatoQuarti(index)->selectAll();
}

void Window1::RisultatoSemiFinali_GotFocus(int index)
{
    RisultatoSemiFinali(index)->selectAll();
}

void Window1::RisultatoFinale_GotFocus(int index)
{
    RisultatoFinale(index)->selectAll();
}

// Opening a team label changes nothing; each label keeps its laid-out text until the bracket
// writes it.
void Window1::QuartiSquadra_Open(int index)
{
    (void)index;
}
void Window1::SemifinaleSquadra_Open(int index)
{
    (void)index;
}
void Window1::FinaleSquadra_Open(int index)
{
    (void)index;
}
void Window1::ClassificaSquadra_Open(int index)
{
    (void)index;
}

// Score fields open as laid out; nothing is set here.
void Window1::RisultatoQuarti_Open(int index)
{
    (void)index;
}
void Window1::RisultatoSemiFinali_Open(int index)
{
    (void)index;
}
void Window1::RisultatoFinale_Open(int index)
{
    (void)index;
}

bool Window1::RisultatoQuarti_MouseDown(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    // Returns false and ignores the position: a press on a score field does nothing extra in any
    // round.
    return false;
}

bool Window1::RisultatoSemiFinali_MouseDown(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    return false;
}

bool Window1::RisultatoFinale_MouseDown(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
    return false;
}

// Releasing the mouse over a score field does nothing in any of the three rounds.
void Window1::RisultatoQuarti_MouseUp(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
}
void Window1::RisultatoSemiFinali_MouseUp(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
}
void Window1::RisultatoFinale_MouseUp(int index, int x, int y)
{
    (void)index, (void)x, (void)y;
}
