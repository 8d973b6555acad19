#pragma once
// The schedule list's matches: which ones a filter row selects and the
// cells of a listed match's row.
#include <QString>
#include <QStringList>

namespace schedule {

enum class Round { Group, QuarterFinal, SemiFinal, Final };

// One match as the schedule reads it: group matches from the database rows,
// knockout matches from the bracket page and the kept knockout date texts.
struct Match {
    Round round = Round::Group;
    int group = 0; // 1 to 4 for a group match
    QString date;  // the venue-local fixture text, never rewritten
    QString home;
    QString away;
    QString homeGoals;
    QString awayGoals;
};

// Whether the filter row with this caption and tag lists the match. An
// unknown or empty tag (a separator's) lists nothing; "TEAM" compares the
// caption with both teams.
bool Selects(const Match& match, const QString& caption, const QString& tag);

// The seven cells of the match's row: the shifted kick-off as a sortable
// key, the shown date and time with the first "2008" shortened, home team,
// home goals, away goals, away team, and the venue alone.
QStringList Cells(const Match& match, double secondsDiff);

} // namespace schedule
