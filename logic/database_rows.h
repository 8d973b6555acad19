#pragma once
// Where everything stands in the results database: App::Riga's row i is line
// i of the file, 165 lines. The one map of the rows; everything that reads or
// writes a row by its meaning names it here.
//
// g is a group, 1 to 4 for A to D; k a match of the group, 0 to 5; p a place
// of the group order, 0 to 3; m a quarter-final, 0 to 3; s a semi-final, 0 or
// 1; side 0 is the team named first, 1 the other.
#include <array>

namespace db {

constexpr int kFileRows = 165;

// The address and settings rows join their fields with this; NthField
// counts them from 1. A field holding it would split on the next start.
inline constexpr char kFieldSeparator[] = "<->";

constexpr int kAddressRow = 1;
constexpr int kSiteAddressField = 1;
constexpr int kVersionField = 2;
constexpr int kDocumentMarkerField = 3;

constexpr int kActiveGroupCaptionRow = 2;

constexpr int kSettingsRow = 3;
constexpr int kActiveGroupField = 1;
constexpr int kTimeZoneHoursField = 2;
constexpr int kProxyServerField = 3;
constexpr int kProxyUserField = 4;
constexpr int kProxyPasswordField = 5; // Base64
constexpr int kSettingsFields = 5;

// The first stage: a caption, then five rows per match (group g takes rows
// 31g - 27 to 31g + 3).
constexpr int GroupCaptionRow(int g)
{
    return 31 * g - 27;
}
// Weekday, date, kick-off time and venue, in venue-local time.
constexpr int MatchInfoRow(int g, int k)
{
    return 31 * g - 26 + 5 * k;
}
constexpr int HomeTeamRow(int g, int k)
{
    return MatchInfoRow(g, k) + 1;
}
constexpr int AwayTeamRow(int g, int k)
{
    return MatchInfoRow(g, k) + 2;
}
constexpr int HomeGoalsRow(int g, int k)
{
    return MatchInfoRow(g, k) + 3;
}
constexpr int AwayGoalsRow(int g, int k)
{
    return MatchInfoRow(g, k) + 4;
}
// A group's four teams as its first two matches name them, the order of its
// popups and of the statistics' team column.
constexpr std::array<int, 4> GroupTeamRows(int g)
{
    return {HomeTeamRow(g, 0), AwayTeamRow(g, 0), HomeTeamRow(g, 1), AwayTeamRow(g, 1)};
}

// The group orders: a caption, then per group its caption again and the
// team placed p + 1-th.
constexpr int kGroupOrdersCaptionRow = 128;
constexpr int GroupOrderCaptionRow(int g)
{
    return 129 + 5 * (g - 1);
}
constexpr int GroupOrderRow(int g, int p)
{
    return GroupOrderCaptionRow(g) + 1 + p;
}
// The group order that sends a team to quarter-final m: A1-B2, B1-A2, C1-D2,
// D1-C2.
constexpr int QuarterFinalSeedRow(int m, int side)
{
    const int firstOfPair = 2 * (m / 2) + 1;
    const int g = side == 0 ? firstOfPair + m % 2 : firstOfPair + 1 - m % 2;
    return GroupOrderRow(g, side);
}

// The knockout goals, each round after its caption; no knockout team is
// stored.
constexpr int kQuarterFinalsCaptionRow = 149;
constexpr int QuarterFinalGoalsRow(int m, int side)
{
    return 150 + 2 * m + side;
}
constexpr int kSemiFinalsCaptionRow = 158;
constexpr int SemiFinalGoalsRow(int s, int side)
{
    return 159 + 2 * s + side;
}
constexpr int kFinalCaptionRow = 163;
constexpr int FinalGoalsRow(int side)
{
    return 164 + side;
}

} // namespace db
