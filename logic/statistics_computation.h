#pragma once
// The statistics computation as a pure function of a copy of what it reads,
// so it can run away from the UI thread.
#include <QString>
#include <array>
#include <cstddef>

namespace stats {

// What the statistics count; the values are the rows of the statistics
// type popup, which an out-of-range row keeps (it counts nothing).
enum class Type { FirstStage = 0, SecondStage = 1, All = 2 };

// One match: the two teams' names and goal texts as the source holds them.
struct Match {
    QString home;
    QString away;
    QString homeGoals;
    QString awayGoals;
};

// What a computation reads, copied on the UI thread when it is requested.
struct Input {
    std::array<QString, 16> teams;        // the team column, row by row
    std::array<Match, 24> groupMatches;   // groups A to D, matches 0 to 5 of each
    std::array<Match, 7> knockoutMatches; // quarter-finals 0 to 3, semi-finals 0 and 1, final
};

// The figures of one team row, in column order.
enum class Figure { Points, Played, Won, Drawn, Lost, GoalsFor, GoalsAgainst };
inline constexpr std::size_t kFigureCount = 7;
inline constexpr std::array<Figure, kFigureCount> kFigures = {
    Figure::Points, Figure::Played, Figure::Won, Figure::Drawn, Figure::Lost, Figure::GoalsFor, Figure::GoalsAgainst};

// One value per figure, reached by figure.
template <typename T>
struct PerFigure : std::array<T, kFigureCount> {
    T& operator[](Figure f) { return std::array<T, kFigureCount>::operator[](static_cast<std::size_t>(f)); }
    const T& operator[](Figure f) const { return std::array<T, kFigureCount>::operator[](static_cast<std::size_t>(f)); }
};

// A team row's figure texts; an empty text is a blank cell.
using Row = PerFigure<QString>;
// A struct rather than an alias, so that headers can declare it ahead.
struct Figures : std::array<Row, 16> {};

// The first row of the team column holding name, 16 when none does.
int TeamNumber(const std::array<QString, 16>& teams, const QString& name);

// The figures of every team row for a type.
Figures Compute(const Input& input, Type type);

} // namespace stats
