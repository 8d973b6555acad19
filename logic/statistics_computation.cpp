#include "statistics_computation.h"

#include "scores.h"
#include "text.h"

#include <cmath>
#include <limits>

namespace stats {

namespace {

constexpr int kNoTeam = 16;
constexpr int kBlank = -1; // a counter shown as an empty cell

using Counters = std::array<PerFigure<int>, 16>;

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

void CountMatch(Counters& c, const std::array<QString, 16>& teams, const Match& match,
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

    ++c[h][Figure::Played];
    ++c[a][Figure::Played];
    c[h][Figure::GoalsFor] = AddGoals(c[h][Figure::GoalsFor], x);
    c[a][Figure::GoalsFor] = AddGoals(c[a][Figure::GoalsFor], y);
    c[h][Figure::GoalsAgainst] = AddGoals(c[h][Figure::GoalsAgainst], y);
    c[a][Figure::GoalsAgainst] = AddGoals(c[a][Figure::GoalsAgainst], x);
    if (x == y) {
        ++c[h][Figure::Drawn];
        ++c[a][Figure::Drawn];
    } else if (y < x) {
        ++c[h][Figure::Won];
        ++c[a][Figure::Lost];
    } else {
        ++c[h][Figure::Lost];
        ++c[a][Figure::Won];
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

Figures Compute(const Input& input, Type type)
{
    Counters c{};
    if (type == Type::FirstStage || type == Type::All) {
        for (const Match& match : input.groupMatches)
            CountMatch(c, input.teams, match, GroupGoals);
        for (auto& row : c)
            row[Figure::Points] = 3 * row[Figure::Won] + row[Figure::Drawn];
    }
    if (type == Type::SecondStage || type == Type::All) {
        for (const Match& match : input.knockoutMatches)
            CountMatch(c, input.teams, match, scores::Value); // as the bracket judges it
        for (auto& row : c)
            row[Figure::Points] = kBlank; // group points mean nothing past the groups
    }
    if (type == Type::SecondStage) {
        for (auto& row : c)
            if (row[Figure::Played] == 0)
                for (Figure f : kFigures)
                    if (f != Figure::Points)
                        row[f] = kBlank; // no knockout match: the whole row stays empty
    }

    Figures figures;
    for (int r = 0; r < 16; ++r)
        for (Figure f : kFigures)
            figures[r][f] = c[r][f] == kBlank ? QString() : fw::Str(c[r][f]);
    return figures;
}

} // namespace stats
