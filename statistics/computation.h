#pragma once
// The statistics computation as a pure function of a copy of what it reads,
// so it can run away from the UI thread.
#include <QString>
#include <array>

// One match: the two teams' names and goal texts as the source holds them.
struct StatisticsMatch {
    QString home;
    QString away;
    QString homeGoals;
    QString awayGoals;
};

// What a computation reads, copied on the UI thread when it is requested.
struct StatisticsInput {
    std::array<QString, 16> teams;                   // the team column, row by row
    std::array<StatisticsMatch, 24> groupMatches;    // groups A to D, matches 0 to 5 of each
    std::array<StatisticsMatch, 7> knockoutMatches;  // quarter-finals 0 to 3, semi-finals 0 and 1, final
};

// The figures of one team row, in column order; an empty text is a blank cell.
enum StatisticsFigure { Points, Played, Won, Drawn, Lost, GoalsFor, GoalsAgainst, FigureCount };
using StatisticsRow = std::array<QString, FigureCount>;
// A struct rather than an alias, so that headers can declare it ahead.
struct StatisticsFigures : std::array<StatisticsRow, 16> {};

// The first row of the team column holding name, 16 when none does.
int TeamNumber(const std::array<QString, 16>& teams, const QString& name);

// The figures for type 0 (first stage), 1 (second stage) or 2 (all matches).
StatisticsFigures ComputeStatistics(const StatisticsInput& input, int tipo);
