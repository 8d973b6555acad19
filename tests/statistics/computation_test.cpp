// The statistics computation as a pure function of what it reads: a table of
// fixtures, each computed for the types it matters to.
#include "logic/statistics_computation.h"

#include "logic/text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <clocale>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

using stats::Figure;
using stats::Input;
using stats::Type;

const std::array<QString, 16> kTeams = {
    "Switzerland", "Czech Republic", "Portugal",    "Turkey", "Austria", "Croatia", "Germany", "Poland",
    "Romania",     "France",         "Netherlands", "Italy",  "Spain",   "Russia",  "Greece",  "Sweden",
};

// Team t (0 to 3) of every group meets the others in this order; match k of
// a group is pairing k.
constexpr int kPairings[6][2] = {{0, 1}, {2, 3}, {0, 2}, {3, 1}, {3, 0}, {1, 2}};

// Every match of the tournament, none played; knockout rounds undecided.
Input NothingPlayed()
{
    Input input;
    input.teams = kTeams;
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 6; ++k)
            input.groupMatches[6 * g + k] = {kTeams[4 * g + kPairings[k][0]], kTeams[4 * g + kPairings[k][1]], "", ""};
    for (stats::Match& match : input.knockoutMatches)
        match = {"(not fixed)", "(not fixed)", "", ""};
    return input;
}

// Every group plays the same scores, pairing by pairing.
void PlayAllGroupMatches(Input& input)
{
    const char* const scores[6][2] = {{"0", "1"}, {"2", "0"}, {"1", "3"}, {"1", "2"}, {"2", "2"}, {"1", "0"}};
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 6; ++k) {
            input.groupMatches[6 * g + k].homeGoals = scores[k][0];
            input.groupMatches[6 * g + k].awayGoals = scores[k][1];
        }
}

// The knockout matches in every state a round can be in.
void PlayKnockout(Input& input)
{
    auto& ko = input.knockoutMatches;
    ko[0] = {"Czech Republic", "Germany", "2", "1"};    // counted
    ko[1] = {"Croatia", "Portugal", "-1", "1"};         // level at the value stored: a draw
    ko[2] = {"France", "(not fixed)", "3", "0"};        // placeholder: not counted
    ko[3] = {"Russia", "Netherlands", "a", "2"};        // no leading number: 0 goals
    ko[4] = {"Czech Republic", "draws ?!!!", "1", "0"}; // draw marker: not counted
    ko[5] = {"", "Netherlands", "1", "1"};              // empty label: not counted
    ko[6] = {"", "", "", ""};
}

using Row = stats::Row;
Row Figures(const char* points, int played, int won, int drawn, int lost, int goalsFor, int goalsAgainst)
{
    return {points,
            QString::number(played),
            QString::number(won),
            QString::number(drawn),
            QString::number(lost),
            QString::number(goalsFor),
            QString::number(goalsAgainst)};
}
const Row kBlankRow = {};

struct Case {
    const char* name;
    std::function<Input()> input;
    Type type;
    Row otherRows;           // every row not listed below
    std::map<int, Row> rows; // by team number
};

Input GroupsPlayed()
{
    Input input = NothingPlayed();
    PlayAllGroupMatches(input);
    return input;
}

Input KnockoutPlayed()
{
    Input input = NothingPlayed();
    PlayKnockout(input);
    return input;
}

Input EverythingPlayed()
{
    Input input = GroupsPlayed();
    PlayKnockout(input);
    return input;
}

// In each group, with the scores above: team 0 draws once and loses twice
// (3 for, 6 against), team 1 wins all three (4, 1), team 2 wins twice
// (5, 2), team 3 draws once and loses twice (3, 6).
std::map<int, Row> GroupFigures(const char* points0, const char* points1, const char* points2, const char* points3)
{
    std::map<int, Row> rows;
    for (int g = 0; g < 4; ++g) {
        rows[4 * g] = Figures(points0, 3, 0, 1, 2, 3, 6);
        rows[4 * g + 1] = Figures(points1, 3, 3, 0, 0, 4, 1);
        rows[4 * g + 2] = Figures(points2, 3, 2, 0, 1, 5, 2);
        rows[4 * g + 3] = Figures(points3, 3, 0, 1, 2, 3, 6);
    }
    return rows;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases = {
        {"nothing played, first stage", NothingPlayed, Type::FirstStage, Figures("0", 0, 0, 0, 0, 0, 0), {}},
        {"nothing played, second stage", NothingPlayed, Type::SecondStage, kBlankRow, {}},
        {"nothing played, all matches", NothingPlayed, Type::All, Figures("", 0, 0, 0, 0, 0, 0), {}},
        {"group matches, first stage", GroupsPlayed, Type::FirstStage, {}, GroupFigures("1", "9", "6", "1")},
        {"group matches, second stage", GroupsPlayed, Type::SecondStage, kBlankRow, {}},
        {"group matches, all matches", GroupsPlayed, Type::All, {}, GroupFigures("", "", "", "")},
        {"knockout only, first stage", KnockoutPlayed, Type::FirstStage, Figures("0", 0, 0, 0, 0, 0, 0), {}},
        {"knockout only, second stage",
         KnockoutPlayed,
         Type::SecondStage,
         kBlankRow,
         {
             {1, Figures("", 1, 1, 0, 0, 2, 1)},  // Czech Republic
             {6, Figures("", 1, 0, 0, 1, 1, 2)},  // Germany
             {5, Figures("", 1, 0, 1, 0, 1, 1)},  // Croatia
             {2, Figures("", 1, 0, 1, 0, 1, 1)},  // Portugal
             {13, Figures("", 1, 0, 0, 1, 0, 2)}, // Russia
             {10, Figures("", 1, 1, 0, 0, 2, 0)}, // Netherlands
         }},
    };
    // All matches: the group figures plus the knockout ones, no points.
    std::map<int, Row> all = GroupFigures("", "", "", "");
    all[1] = Figures("", 4, 4, 0, 0, 6, 2);
    all[6] = Figures("", 4, 2, 0, 2, 6, 4);
    all[5] = Figures("", 4, 3, 1, 0, 5, 2);
    all[2] = Figures("", 4, 2, 1, 1, 6, 3);
    all[13] = Figures("", 4, 3, 0, 1, 4, 3);
    all[10] = Figures("", 4, 3, 0, 1, 7, 2);
    cases.push_back({"everything played, all matches", EverythingPlayed, Type::All, {}, all});
    cases.push_back({"everything played, first stage ignores the knockout",
                     EverythingPlayed,
                     Type::FirstStage,
                     {},
                     GroupFigures("1", "9", "6", "1")});
    return cases;
}

TEST(StatisticsComputation, CountsEachSourceForItsTypes)
{
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const stats::Figures figures = stats::Compute(c.input(), c.type);
        for (int r = 0; r < 16; ++r) {
            const auto listed = c.rows.find(r);
            const Row& want = listed == c.rows.end() ? c.otherRows : listed->second;
            for (Figure f : stats::kFigures)
                EXPECT_EQ(figures[r][f].toStdString(), want[f].toStdString())
                    << kTeams[r].toStdString() << " figure " << static_cast<int>(f);
        }
    }
}

// Single matches in group A that the counting rules judge.
struct MatchCase {
    const char* name;
    stats::Match match;
    Type type;
    Row home; // Switzerland's row
    Row away; // Czech Republic's row
};

void JudgeOneMatchCases()
{
    const Row zero = Figures("0", 0, 0, 0, 0, 0, 0);
    const int max = std::numeric_limits<int>::max();
    // clang-format off
    const MatchCase cases[] = {
        {"a win gives three points", {"Switzerland", "Czech Republic", "2", "1"}, Type::FirstStage,
         Figures("3", 1, 1, 0, 0, 2, 1), Figures("0", 1, 0, 0, 1, 1, 2)},
        {"a draw gives one point each", {"Switzerland", "Czech Republic", "1", "1"}, Type::FirstStage,
         Figures("1", 1, 0, 1, 0, 1, 1), Figures("1", 1, 0, 1, 0, 1, 1)},
        {"one score missing counts for nobody", {"Switzerland", "Czech Republic", "1", ""}, Type::FirstStage, zero, zero},
        {"a team missing from the column", {"Switzerland", "Atlantis", "1", "0"}, Type::FirstStage, zero, zero},
        {"names compare ignoring case", {"SWITZERLAND", "czech republic", "0", "2"}, Type::FirstStage,
         Figures("0", 1, 0, 0, 1, 0, 2), Figures("3", 1, 1, 0, 0, 2, 0)},
        {"goal sums saturate", {"Switzerland", "Czech Republic", "1e308", "-1e308"}, Type::FirstStage,
         Figures("3", 1, 1, 0, 0, max, std::numeric_limits<int>::min()),
         Figures("0", 1, 0, 0, 1, std::numeric_limits<int>::min(), max)},
        {"a fraction is dropped from the sums, not from the comparison",
         {"Switzerland", "Czech Republic", "0.5", "0.4"}, Type::FirstStage, Figures("3", 1, 1, 0, 0, 0, 0),
         Figures("0", 1, 0, 0, 1, 0, 0)},
    };
    // clang-format on
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Input input = NothingPlayed();
        input.groupMatches[0] = c.match;
        const stats::Figures figures = stats::Compute(input, c.type);
        EXPECT_EQ(figures[0], c.home);
        EXPECT_EQ(figures[1], c.away);
    }
}

TEST(StatisticsComputation, JudgesOneMatch)
{
    JudgeOneMatchCases();
}

// Numbers are read and written the same under an Italian locale. Without
// that locale the cases would run in the C locale and prove nothing, so its
// absence fails the test: tools/setup.sh generates it for the tests.
TEST(StatisticsComputation, JudgesOneMatchUnderAnItalianLocale)
{
    struct Restore {
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        const QLocale qtDefault;
        ~Restore()
        {
            std::setlocale(LC_ALL, locale.c_str());
            QLocale::setDefault(qtDefault);
        }
    } restore;
    ASSERT_NE(std::setlocale(LC_ALL, "it_IT.UTF-8"), nullptr)
        << "the it_IT.UTF-8 locale is missing: generate it with tools/setup.sh test";
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "it_IT.UTF-8 is set but has no decimal comma";
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    ASSERT_EQ(QLocale().decimalPoint(), ",");
    JudgeOneMatchCases();
}

TEST(StatisticsComputation, GoalSumsStayWholeNumbersOverManyHugeScores)
{
    Input input = NothingPlayed();
    for (int k = 0; k < 6; ++k) {
        input.groupMatches[k] = {"Switzerland", "Czech Republic", "1e400", "nan"};
        input.knockoutMatches[k] = {"Switzerland", "Czech Republic", "-1e308", "3"};
    }
    const stats::Figures figures = stats::Compute(input, Type::All);
    EXPECT_EQ(figures[0][Figure::GoalsFor], QString::number(std::numeric_limits<int>::max()));
    EXPECT_EQ(figures[1][Figure::GoalsAgainst], QString::number(std::numeric_limits<int>::max()));
    EXPECT_EQ(figures[0][Figure::Played], "12");
}

TEST(StatisticsComputation, TeamNumberIsTheFirstRowHoldingTheName)
{
    std::array<QString, 16> teams = kTeams;
    teams[9] = "switzerland"; // a second row with the same name never gets a match
    EXPECT_EQ(stats::TeamNumber(teams, "Switzerland"), 0);
    EXPECT_EQ(stats::TeamNumber(teams, "SWEDEN"), 15);
    EXPECT_EQ(stats::TeamNumber(teams, "(not fixed)"), 16);
    EXPECT_EQ(stats::TeamNumber(teams, ""), 16);

    Input input = NothingPlayed();
    input.teams = teams;
    input.groupMatches[0] = {"Switzerland", "Czech Republic", "1", "0"};
    const stats::Figures figures = stats::Compute(input, Type::FirstStage);
    EXPECT_EQ(figures[0][Figure::Won], "1");
    EXPECT_EQ(figures[9][Figure::Played], "0");
}

} // namespace
