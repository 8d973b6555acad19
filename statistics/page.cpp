// Statistics page: English rows, headings and legend, the flag column, the
// export buttons, and the table read as one by the keyboard.
#include "main_window/window1.h"

#include "core/app.h"

#include <QRect>

namespace {

// What a reader hears beside a row's figures, in each edition: the group a
// team is drawn beside (its letter in the strip right of the names), and a
// cell without a figure (no points over all matches), in the word Orca says
// for a blank cell it reads alone, so that it is the same word either way.
struct Texts {
    const char* team;
    const char* blank;
};
const Texts kItalian = {.team = "{team}, gruppo {group}", .blank = "vuota"};
const Texts kEnglish = {.team = "{team}, group {group}", .blank = "blank"};

} // namespace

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

void Window1::TestoSquadraStat_Open(int index)
{
    (void)index;
}

void Window1::GroupBox3_Open()
{
    if (InEnglish())
        GroupBox3()->setCaption("Legend");
}

void Window1::ColoreLegenda_Open(int index)
{
    (void)index;
}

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

// The labels of the table as one table: a row per team, headed by its name
// under the team column's heading, and a column per counter, headed by what
// the legend says it counts ("points" for "Pt"), so that a reader says more
// than a letter.
void Window1::SetUpStatisticsTable()
{
    using Labels = fw::StaticText* (Window1::*)(int) const;
    static constexpr Labels kCounters[] = {
        &Window1::TestoPuntiStat,      &Window1::TestoGiocateStat,   &Window1::TestoVittorieStat,
        &Window1::TestoPareggiStat,    &Window1::TestoSconfitteStat, &Window1::TestoRetiFatteStat,
        &Window1::TestoRetiSubiteStat,
    };
    std::vector<std::vector<const fw::StaticText*>> columns;
    for (Labels counter : kCounters) {
        columns.emplace_back();
        for (int r = 0; r < 16; ++r)
            columns.back().push_back((this->*counter)(r));
    }
    std::vector<const fw::StaticText*> teams;
    teams.reserve(16);
    for (int r = 0; r < 16; ++r)
        teams.push_back(TestoSquadraStat(r));
    const std::vector<const fw::StaticText*> headings = {StaticText11(), StaticText2(),  StaticText18(), StaticText19(),
                                                         StaticText26(), StaticText27(), StaticText28()};
    const auto meaning = [this, headings](int column) {
        const QString legend = Legenda(column)->text();
        const int equals = legend.indexOf('=');
        return equals < 0 ? headings[column]->text() : legend.mid(equals + 1).trimmed();
    };

    // Over the header bar and the two canvases the rows lie on.
    QRect area;
    for (const fw::Control* part : std::initializer_list<const fw::Control*>{Rectangle24(), Canvas5(), Canvas7()})
        area |= QRect(part->left(), part->top(), part->width(), part->height());
    fw::LabelTable* table = addView<fw::LabelTable>("TabellaStatistiche", Canvas5()->page());
    table->setBounds(area.left(), area.top(), area.width(), area.height());
    table->setCells(std::move(columns), std::move(teams), headings, meaning, StaticText56());
    // The group letters stand four rows each in the order of the groups, as
    // App::DisegnaTabellaSquadreStat writes the teams.
    const Texts& texts = InEnglish() ? kEnglish : kItalian;
    table->setRowHeadingNames([this, &texts](int row) {
        const QString team = TestoSquadraStat(row)->text().trimmed();
        if (team.isEmpty())
            return QString();
        QString name = QString::fromUtf8(texts.team);
        name.replace("{group}", QChar('A' + row / 4)).replace("{team}", team);
        return name;
    });
    table->setBlankName(QString::fromUtf8(texts.blank));
    // Like the type popup, it waits for the first visit, which brings the teams.
    table->setEnabled(false);
}
