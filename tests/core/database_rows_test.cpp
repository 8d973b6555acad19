// The map of the results database's rows, against the layout written out
// here row by row: a wrong number in the map moves every reader and writer
// together, which their own tests would not see.
#include "logic/database_rows.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

namespace {

// The file has 165 rows, numbered from 1 like the layout below, and db::kFileRows must agree with
// that count.
constexpr int kRows = 165;

// Every row of the file and what stands in it, written out by hand.
std::map<int, std::string> ExpectedLayout()
{
    // Rows 1 to 3 head the file. Each group block that follows is 31 rows long: one caption, then
    // six matches of five rows each.
    std::map<int, std::string> layout = {{1, "address"}, {2, "caption active group"}, {3, "settings"}};
    const char* groups = "ABCD";
    // Each group caption sits 31 rows after the one before it, e.g. 4 + 31 = 35, 35 + 31 = 66.
    const int groupCaption[] = {4, 35, 66, 97};
    for (int g = 0; g < 4; ++g) {
        layout[groupCaption[g]] = std::string("caption group ") + groups[g];
        for (int k = 0; k < 6; ++k) {
            // Match k takes five rows, starting one row after the group caption. For group B,
            // match 2 the info row is 35 + 1 + 10 = 46, and its teams and goals fill 47 to 50.
            // Group D's last match ends at 97 + 1 + 25 + 4 = 127.
            const int info = groupCaption[g] + 1 + 5 * k;
            const std::string match = std::string(1, groups[g]) + std::to_string(k);
            layout[info] = "info " + match;
            layout[info + 1] = "home " + match;
            layout[info + 2] = "away " + match;
            layout[info + 3] = "home goals " + match;
            layout[info + 4] = "away goals " + match;
        }
    }
    // The group blocks end at row 127. Each group's order block is a caption plus four places:
    // 129-133, 134-138, 139-143 and 144-148.
    layout[128] = "caption orders";
    const int orderCaption[] = {129, 134, 139, 144};
    for (int g = 0; g < 4; ++g) {
        layout[orderCaption[g]] = std::string("caption order ") + groups[g];
        for (int p = 0; p < 4; ++p)
            layout[orderCaption[g] + 1 + p] = std::string("order ") + groups[g] + std::to_string(p + 1);
    }
    layout[149] = "caption quarter-finals";
    // Each quarter-final has a goal row per side from row 150, so match 3 takes rows 156 and 157.
    for (int m = 0; m < 4; ++m) {
        layout[150 + 2 * m] = "quarter-final goals " + std::to_string(m) + " first";
        layout[151 + 2 * m] = "quarter-final goals " + std::to_string(m) + " second";
    }
    // Semi-finals fill rows 158 to 162 and the final fills 163 to 165, so the last row equals
    // kRows.
    layout[158] = "caption semi-finals";
    layout[159] = "semi-final goals 0 first";
    layout[160] = "semi-final goals 0 second";
    layout[161] = "semi-final goals 1 first";
    layout[162] = "semi-final goals 1 second";
    layout[163] = "caption final";
    layout[164] = "final goals first";
    layout[165] = "final goals second";
    return layout;
}

// The same rows as the map names them; a row named twice is reported.
std::map<int, std::string> MappedLayout()
{
    // The map has the same form as ExpectedLayout, so comparing the two checks every row both
    // ways. A function that returns the wrong row shows up as a wrong name, and a row left out
    // shows up as a missing key.
    std::map<int, std::string> layout;
    auto name = [&layout](int row, const std::string& what) {
        // emplace keeps the first name when the row is already taken, so layout[row] in the
        // message shows the earlier name next to the new one.
        const bool fresh = layout.emplace(row, what).second;
        EXPECT_TRUE(fresh) << "row " << row << " is both " << layout[row] << " and " << what;
    };
    name(db::kAddressRow, "address");
    name(db::kActiveGroupCaptionRow, "caption active group");
    name(db::kSettingsRow, "settings");
    const char* groups = "ABCD";
    // The db functions number groups 1 to 4, while ExpectedLayout counts from 0; groups[g - 1]
    // turns group 1 into 'A'.
    for (int g = 1; g <= 4; ++g) {
        const char group = groups[g - 1];
        name(db::GroupCaptionRow(g), std::string("caption group ") + group);
        for (int k = 0; k < 6; ++k) {
            const std::string match = std::string(1, group) + std::to_string(k);
            name(db::MatchInfoRow(g, k), "info " + match);
            name(db::HomeTeamRow(g, k), "home " + match);
            name(db::AwayTeamRow(g, k), "away " + match);
            name(db::HomeGoalsRow(g, k), "home goals " + match);
            name(db::AwayGoalsRow(g, k), "away goals " + match);
        }
        // The order rows are named inside the group loop, although in the file they come after all
        // four groups. The map is keyed by row, so the order of naming does not matter.
        name(db::GroupOrderCaptionRow(g), std::string("caption order ") + group);
        for (int p = 0; p < 4; ++p)
            name(db::GroupOrderRow(g, p), std::string("order ") + group + std::to_string(p + 1));
    }
    name(db::kGroupOrdersCaptionRow, "caption orders");
    name(db::kQuarterFinalsCaptionRow, "caption quarter-finals");
    for (int m = 0; m < 4; ++m) {
        name(db::QuarterFinalGoalsRow(m, 0), "quarter-final goals " + std::to_string(m) + " first");
        name(db::QuarterFinalGoalsRow(m, 1), "quarter-final goals " + std::to_string(m) + " second");
    }
    name(db::kSemiFinalsCaptionRow, "caption semi-finals");
    for (int s = 0; s < 2; ++s) {
        name(db::SemiFinalGoalsRow(s, 0), "semi-final goals " + std::to_string(s) + " first");
        name(db::SemiFinalGoalsRow(s, 1), "semi-final goals " + std::to_string(s) + " second");
    }
    name(db::kFinalCaptionRow, "caption final");
    name(db::FinalGoalsRow(0), "final goals first");
    name(db::FinalGoalsRow(1), "final goals second");
    return layout;
}

TEST(DatabaseRows, NameEveryRowOfTheFileOnceWhereTheLayoutHasIt)
{
    // The total is checked separately so that a wrong kFileRows is reported even when every row
    // function matches.
    EXPECT_EQ(db::kFileRows, kRows);
    const std::map<int, std::string> expected = ExpectedLayout();
    // These three checks together prove the hand-written layout covers rows 1 to 165 exactly: 165
    // integer keys with the smallest 1 and the largest 165 leave no gap.
    ASSERT_EQ(expected.size(), std::size_t{kRows});
    ASSERT_EQ(expected.begin()->first, 1);
    ASSERT_EQ(expected.rbegin()->first, kRows);
    EXPECT_EQ(MappedLayout(), expected);
}

TEST(DatabaseRows, GroupTeamsAreTheTeamsOfTheFirstTwoMatches)
{
    // Group A's match 0 has its info in row 5, so its teams are rows 6 and 7. Match 1 has its info
    // in row 10, so its teams are rows 11 and 12. Group D's matches start at rows 98 and 103.
    const std::array<int, 4> groupA = {6, 7, 11, 12};
    const std::array<int, 4> groupD = {99, 100, 104, 105};
    EXPECT_EQ(db::GroupTeamRows(1), groupA);
    EXPECT_EQ(db::GroupTeamRows(4), groupD);
}

TEST(DatabaseRows, QuarterFinalsPairTheGroupOrdersCrosswise)
{
    // 1A-2B, 1B-2A, 1C-2D, 1D-2C.
    const int seeds[4][2] = {{130, 136}, {135, 131}, {140, 146}, {145, 141}};
    // Each seed is a group order row. 1A is row 130, the first place after caption 129. 2B is row
    // 136, the second place after caption 134. Side 0 holds the winner except where the pairs are
    // crossed.
    for (int m = 0; m < 4; ++m)
        for (int side = 0; side < 2; ++side)
            EXPECT_EQ(db::QuarterFinalSeedRow(m, side), seeds[m][side]) << "quarter-final " << m << " side " << side;
}

} // namespace
