// Keyboard access to the main window, from its table: every stop in the Tab
// order of its page, named for assistive technology, and the focus starting
// at the first score; the group buttons telling the group shown; the
// schedule's columns named where their headings say too little, their
// headings telling the keys that sort by them and how the rows are sorted,
// and an empty goal cell read where the other side has goals.
#include "main_window/window1.h"

#include "core/app.h"
#include "logic/text.h"

namespace {

// In each edition (the English texts where the window is in English, as its
// names are): a team not known yet, told by its row; a schedule heading's
// tooltip, "{key}" standing for the key that sorts by its column; how the
// sorted column is sorted, read after its heading's name; an empty goal
// cell, in the word Orca says for a blank cell it reads alone (as the
// statistics table reads one).
struct Texts {
    const char* firstTeam;
    const char* secondTeam;
    const char* sortTip;
    const char* sortedAscending;
    const char* sortedDescending;
    const char* blank;
};

const Texts kItalian = {.firstTeam = "prima squadra",
                        .secondTeam = "seconda squadra",
                        .sortTip = "Clic o {key}: ordina per questa colonna; di nuovo: in senso inverso",
                        .sortedAscending = "ordine crescente",
                        .sortedDescending = "ordine decrescente",
                        .blank = "vuota"};
const Texts kEnglish = {.firstTeam = "first team",
                        .secondTeam = "second team",
                        .sortTip = "Click or {key}: sort by this column; again: the other way round",
                        .sortedAscending = "sorted ascending",
                        .sortedDescending = "sorted descending",
                        .blank = "blank"};

// The schedule list's goal columns (schedule::Cells).
constexpr int kHomeGoalsColumn = 3;
constexpr int kAwayGoalsColumn = 4;

const Texts& TextsFor(const App& app)
{
    return app.InEnglish() ? kEnglish : kItalian;
}

} // namespace

void Window1::SetUpKeyboard()
{
    std::vector<fw::Control*> stops;
    for (const mainwindow::KeyboardStop& stop : mainwindow::Window1KeyboardStops()) {
        fw::Control* control = this->control(QString::fromUtf8(stop.name), stop.index);
        if (!control)
            qFatal("Window1: the Tab order names %s(%d), which the layout lacks", stop.name, stop.index);
        stops.push_back(control);
        if (stop.english)
            control->setAccessibleName([this, &stop] { return AccessibleNameOf(stop); });
    }
    setTabOrder(stops);
    setFirstFocus(control(mainwindow::kWindow1FirstFocus.name, mainwindow::kWindow1FirstFocus.index));

    // The group buttons tell which group is shown.
    for (int i = 0; i < 4; ++i)
        TastoGruppo(i)->setAccessibleChecked([i] { return TheApp().GruppoAttivo == i + 1; });
    fw::ListBox* schedule = ListBoxCalendario();
    for (const mainwindow::ColumnName& column : mainwindow::ScheduleColumnNames())
        schedule->setAccessibleHeading(column.column, QString::fromUtf8(InEnglish() ? column.english : column.italian));
    const Texts& texts = TextsFor(TheApp());
    schedule->setAccessibleSortNames(QString::fromUtf8(texts.sortedAscending),
                                     QString::fromUtf8(texts.sortedDescending));
    for (int column = 0; column < schedule->columnCount(); ++column) {
        const QString key = schedule->headingKey(column);
        if (!key.isEmpty())
            schedule->setHeadingToolTip(column, fw::ReplaceAll(QString::fromUtf8(texts.sortTip), "{key}", key));
    }
    // A match typed on one side only: its empty goal cell is read, so that
    // the goals heard belong to a side ("Austria, 2, blank, Croatia"). A
    // match without goals reads its two teams alone, as a reader skips
    // empty cells in a row: 31 rows of "blank, blank" before the first
    // match would tell nothing.
    schedule->onAccessibleCell = [schedule, blank = QString::fromUtf8(texts.blank)](int row, int column) {
        const QString text = schedule->cell(row, column);
        const bool goals = column == kHomeGoalsColumn || column == kAwayGoalsColumn;
        if (!goals || !text.trimmed().isEmpty())
            return text;
        const int other = column == kHomeGoalsColumn ? kAwayGoalsColumn : kHomeGoalsColumn;
        return schedule->cell(row, other).trimmed().isEmpty() ? text : blank;
    };
}

QString Window1::AccessibleNameOf(const mainwindow::KeyboardStop& stop) const
{
    const App& app = TheApp();
    QString name = QString::fromUtf8(InEnglish() ? stop.english : stop.italian);
    if (stop.team) {
        // A team not known yet is told by its row: the first or the second.
        const auto* label = find<fw::StaticText>(QString::fromUtf8(stop.team), stop.teamIndex);
        QString team = label ? label->text().trimmed() : QString();
        const bool unknown = team.isEmpty() || fw::TextEqual(team, app.DaStabilireTxt)
                             || fw::TextEqual(team, app.MsgPareggioImpossibile);
        if (unknown) {
            const bool first = stop.index % 2 == 0;
            team = QString::fromUtf8(first ? TextsFor(app).firstTeam : TextsFor(app).secondTeam);
        }
        name = fw::ReplaceAll(name, "{team}", team);
    }
    return fw::ReplaceAll(name, "{group}", QString(QChar(64 + app.GruppoAttivo)));
}
