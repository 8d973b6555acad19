// Copies the data of the page shown to the clipboard: a header line in the
// application's language, then one line per match or team, fields joined by
// TAB and every line ended by CR. It reads what the page's controls show.
#include "main_window/window1.h"

#include "core/app.h"
#include "framework/seams.h"
#include "logic/text.h"
#include "statistics/statistics.h"

namespace {

using stats::OneField;

enum Page { Groups = 0, Bracket = 1, Statistics = 2, Schedule = 3 };

// The copy text, built whole before the clipboard is touched; every line
// gets its CR as it is added.
class CopyText {
public:
    explicit CopyText(const QString& language)
        : italian_(fw::IsItalianEdition(language)), english_(fw::IsEnglishEdition(language))
    {
    }

    // Only "IT" and "EN" have a header line.
    void header(const QString& italian, const QString& english)
    {
        if (italian_)
            add(italian);
        else if (english_)
            add(english);
    }
    // Italian for "IT", English for any other language.
    void label(const QString& italian, const QString& english) { add(italian_ ? italian : english); }
    void add(const QString& line) { text_ += line + "\r"; }
    const QString& text() const { return text_; }

private:
    bool italian_;
    bool english_;
    QString text_;
};

// Date, the two teams, and the results field: a blank, then the goals.
// Each text keeps to its own field.
QString MatchLine(const QString& date, const QString& home, const QString& away, const QString& homeGoals,
                  const QString& awayGoals)
{
    return OneField(date) + "\t" + OneField(home) + " - " + OneField(away) + "\t" + " " + OneField(homeGoals) + " - "
           + OneField(awayGoals);
}

void CopyGroupsPage(const Window1& w, const App& app, CopyText& copy)
{
    const QString letter = fw::Chr(64 + app.GruppoAttivo);
    copy.header("Data\tIncontri (Gruppo " + letter + ")\tRisultati", "Date\tMatches (Group " + letter + ")\tResults");
    for (int k = 0; k <= 5; ++k)
        copy.add(MatchLine(w.Testo(3 * k)->text(), w.Testo(3 * k + 1)->text(), w.Testo(3 * k + 2)->text(),
                           w.Risultato(2 * k)->text(), w.Risultato(2 * k + 1)->text()));
}

void CopyBracketPage(const Window1& w, CopyText& copy)
{
    copy.header("Data\tIncontri\tRisultati", "Date\tMatches\tResults");
    copy.label("Quarti", "Quarterfinals");
    for (int m = 0; m <= 3; ++m)
        copy.add(MatchLine(w.TestoDatatabellone(m)->text(), w.QuartiSquadra(2 * m)->text(),
                           w.QuartiSquadra(2 * m + 1)->text(), w.RisultatoQuarti(2 * m)->text(),
                           w.RisultatoQuarti(2 * m + 1)->text()));
    copy.label("Semifinali", "Semifinals");
    for (int s = 0; s <= 1; ++s)
        copy.add(MatchLine(w.TestoDatatabellone(4 + s)->text(), w.SemifinaleSquadra(2 * s)->text(),
                           w.SemifinaleSquadra(2 * s + 1)->text(), w.RisultatoSemiFinali(2 * s)->text(),
                           w.RisultatoSemiFinali(2 * s + 1)->text()));
    copy.label("Finale", "Final");
    copy.add(MatchLine(w.TestoDatatabellone(6)->text(), w.FinaleSquadra(0)->text(), w.FinaleSquadra(1)->text(),
                       w.RisultatoFinale(0)->text(), w.RisultatoFinale(1)->text()));
    copy.label("Classifica Finale", "Final Rank");
    copy.add(QString::fromUtf8("1° ") + OneField(w.ClassificaSquadra(0)->text()));
    copy.add(QString::fromUtf8("2° ") + OneField(w.ClassificaSquadra(1)->text()));
}

// The statistics table the exports write, its header line included.
void CopyStatisticsPage(const Window1& w, CopyText& copy)
{
    for (const QString& line : stats::TabSeparatedLines(stats::ReadTable(w)))
        copy.add(line);
}

// The list's rows in the order shown; its hidden key is not copied.
void CopySchedulePage(const Window1& w, CopyText& copy)
{
    copy.header(QString::fromUtf8("Data - Ora\tIncontri\tRisultati\tLocalità"),
                "Date - Time\tMatches\tResults\tLocation");
    const fw::ListBox* list = w.ListBoxCalendario();
    for (int row = 0; row < list->listCount(); ++row)
        copy.add(MatchLine(list->cell(row, 1), list->cell(row, 2), list->cell(row, 5), list->cell(row, 3),
                           list->cell(row, 4))
                 + "\t" + OneField(list->cell(row, 6)));
}

} // namespace

void Window1::CopiaDatiNegliAppunti()
{
    const App& app = TheApp();
    CopyText copy(app.AppLanguage);
    switch (TabPanel1()->value()) {
    case Groups: CopyGroupsPage(*this, app, copy); break;
    case Bracket: CopyBracketPage(*this, copy); break;
    case Statistics: CopyStatisticsPage(*this, copy); break;
    case Schedule: CopySchedulePage(*this, copy); break;
    }
    // Always replaces the whole clipboard, also with an empty copy.
    fw::SetClipboardText(copy.text());
}
