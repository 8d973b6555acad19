#include "statistics/computation.h"

#include "core/scores.h"
#include "framework/text.h"

#include <cmath>
#include <limits>

namespace {

constexpr int kNoTeam = 16;
constexpr int kBlank = -1; // a counter shown as an empty cell

using Counters = std::array<std::array<int, FigureCount>, 16>;

// Adds goals to a whole-number sum at once, truncating a fraction. Goal texts
// from a downloaded file can hold anything ("1e308"): the sum stops at the
// range of a whole number instead of overflowing it.
int AddGoals(int sum, double goals)
{
    const double total = sum + goals;
    if (std::isnan(total))
        return sum;
    if (total >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (total <= std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(total);
}

double GroupGoals(const QString& text)
{
    return fw::Val(text);
}

void CountMatch(Counters& c, const std::array<QString, 16>& teams, const StatisticsMatch& match,
                double (*goalsOf)(const QString&))
{
    const int h = TeamNumber(teams, match.home);
    const int a = TeamNumber(teams, match.away);
    if (h == kNoTeam || a == kNoTeam)
        return; // an undecided knockout match, or a team missing from the column
    if (match.homeGoals.isEmpty() || match.awayGoals.isEmpty())
        return; // not played
    const double x = goalsOf(match.homeGoals);
    const double y = goalsOf(match.awayGoals);

    ++c[h][Played];
    ++c[a][Played];
    c[h][GoalsFor] = AddGoals(c[h][GoalsFor], x);
    c[a][GoalsFor] = AddGoals(c[a][GoalsFor], y);
    c[h][GoalsAgainst] = AddGoals(c[h][GoalsAgainst], y);
    c[a][GoalsAgainst] = AddGoals(c[a][GoalsAgainst], x);
    if (x == y) {
        ++c[h][Drawn];
        ++c[a][Drawn];
    } else if (y < x) {
        ++c[h][Won];
        ++c[a][Lost];
    } else {
        ++c[h][Lost];
        ++c[a][Won];
    }
}

} // namespace

int TeamNumber(const std::array<QString, 16>& teams, const QString& name)
{
    for (int r = 0; r < 16; ++r)
        if (fw::TextEqual(teams[r], name))
            return r;
    return kNoTeam;
}

StatisticsFigures ComputeStatistics(const StatisticsInput& input, int tipo)
{
    Counters c{};
    if (tipo == 0 || tipo == 2) {
        for (const StatisticsMatch& match : input.groupMatches)
            CountMatch(c, input.teams, match, GroupGoals);
        for (auto& row : c)
            row[Points] = 3 * row[Won] + row[Drawn];
    }
    if (tipo == 1 || tipo == 2) {
        for (const StatisticsMatch& match : input.knockoutMatches)
            CountMatch(c, input.teams, match, scores::Value); // as the bracket judges it
        for (auto& row : c)
            row[Points] = kBlank; // group points mean nothing past the groups
    }
    if (tipo == 1) {
        for (auto& row : c)
            if (row[Played] == 0)
                for (int f = Played; f < FigureCount; ++f)
                    row[f] = kBlank; // no knockout match: the whole row stays empty
    }

    StatisticsFigures figures;
    for (int r = 0; r < 16; ++r)
        for (int f = 0; f < FigureCount; ++f)
            figures[r][f] = c[r][f] == kBlank ? QString() : fw::Str(c[r][f]);
    return figures;
}
