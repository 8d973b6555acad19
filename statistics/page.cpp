// Statistics page: English rows, headings and legend, the flag column, and
// the export buttons.
#include "main_window/window1.h"

#include "core/app.h"

void Window1::MenuTipoStat_Open()
{
    if (!InEnglish())
        return;
    // Rows 0 to 2 keep their meaning (the statistics type); no row is selected.
    fw::PopupMenu* popup = MenuTipoStat();
    popup->deleteAllRows();
    popup->addRow("1° Stage Matches");
    popup->addRow("2° Stage Matches");
    popup->addRow("All Matches");
}

// Every assignment of a row, also of the one selected, asks for figures.
void Window1::MenuTipoStat_Change()
{
    AggiornaStatistiche();
}

void Window1::StaticText22_Open()
{
    if (InEnglish())
        StaticText22()->setText("Show:");
}

void Window1::BandieraStat_Paint(int index, fw::Graphics& g)
{
    PaintFlagOf(TestoSquadraStat(index), g);
}

void Window1::TestoSquadraStat_Open(int index) { (void)index; }

void Window1::GroupBox3_Open()
{
    if (InEnglish())
        GroupBox3()->setCaption("Legend");
}

void Window1::ColoreLegenda_Open(int index) { (void)index; }

// Column headings.
void Window1::StaticText56_Open()
{
    if (InEnglish())
        StaticText56()->setText("Team");
}

void Window1::StaticText11_Open()
{
    // "Pt" serves both languages.
}

void Window1::StaticText2_Open()
{
    if (InEnglish())
        StaticText2()->setText("M");
}

void Window1::StaticText18_Open()
{
    if (InEnglish())
        StaticText18()->setText("W");
}

void Window1::StaticText19_Open()
{
    if (InEnglish())
        StaticText19()->setText("D");
}

void Window1::StaticText26_Open()
{
    if (InEnglish())
        StaticText26()->setText("L");
}

void Window1::StaticText27_Open()
{
    if (InEnglish())
        StaticText27()->setText("GF");
}

void Window1::StaticText28_Open()
{
    if (InEnglish())
        StaticText28()->setText("GA");
}

void Window1::Legenda_Open(int index)
{
    static const char* const english[] = {
        "Pt = points", "M = matches", "W = wins", "D = draws", "L = losses", "GF = goals for", "GA =goals against",
    };
    if (InEnglish() && index >= 0 && index <= 6)
        Legenda(index)->setText(english[index]);
}

void Window1::GroupBox4_Open()
{
    if (InEnglish())
        GroupBox4()->setCaption("Export data:");
}

void Window1::TastoEsportaTXT_Open()
{
    if (InEnglish())
        TastoEsportaTXT()->setCaption("Text ...");
}

void Window1::TastoEsportaTXT_Action()
{
    EsportaStatTXT();
}

void Window1::TastoEsportaHTML_Open()
{
    // An English caption beside "Text ...", rather than the Italian one.
    if (InEnglish())
        TastoEsportaHTML()->setCaption("HTML ...");
}

void Window1::TastoEsportaHTML_Action()
{
    EsportaStatHTML();
}
