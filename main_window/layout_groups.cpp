// Groups page layout: page 0 of TabPanel1, 83 controls.
#include "main_window/layout_pages.h"

// clang-format off
namespace mainwindow::layout {
namespace {

using fw::ControlSpec;
using fw::Kind;

// Every spec built in this file, including those parented to GroupBox1 or GroupBox2, carries this
// page.
constexpr int kPage = kGroupsPage;

// Frames, group-order labels and popups, time-zone strip (element 0; element 1
// is on the bracket page) and the donation button.
constexpr ControlSpec kSingleControls[] = {
    // Frames.
    {.name = "GroupBox1", .kind = Kind::GroupBox,
     .left = 18, .top = 43, .width = 73, .height = 284, .page = kPage, .parent = "TabPanel1",
     .text = "Gruppi:", .textSize = 12, .bold = 1,
     .events = "Open"},
    {.name = "GroupBox2", .kind = Kind::GroupBox,
     .left = 109, .top = 43, .width = 475, .height = 337, .page = kPage, .parent = "TabPanel1",
     .text = "Incontri:", .textSize = 12, .bold = 1,
     .events = "Open"},

    // Group order: the labels and the popups of places 1 to 4.
    {.name = "TestoPrimo", .kind = Kind::StaticText,
     .left = 118, .top = 395, .width = 94, .height = 17, .page = kPage, .parent = "TabPanel1",
     .text = "1° Classificato:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#C90A0D",
     .events = "Open"},
    {.name = "TestoSecondo", .kind = Kind::StaticText,
     .left = 118, .top = 430, .width = 94, .height = 17, .page = kPage, .parent = "TabPanel1",
     .text = "2° Classificato:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#0E0A91",
     .events = "Open"},
    {.name = "TestoTerzo", .kind = Kind::StaticText,
     .left = 355, .top = 395, .width = 94, .height = 17, .page = kPage, .parent = "TabPanel1",
     .text = "3° Classificato:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#7F7F7F",
     .events = "Open"},
    {.name = "TestoQuarto", .kind = Kind::StaticText,
     .left = 355, .top = 431, .width = 94, .height = 17, .page = kPage, .parent = "TabPanel1",
     .text = "4° Classificato:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#7F7F7F",
     .events = "Open"},
    {.name = "MenuClassifica", .index = 0, .kind = Kind::PopupMenu,
     .left = 216, .top = 393, .width = 130, .height = 20, .page = kPage, .parent = "TabPanel1",
     .listIndex = 0, .textSize = 12, .bold = 0,
     .events = "Open,Change"},
    {.name = "MenuClassifica", .index = 1, .kind = Kind::PopupMenu,
     .left = 216, .top = 428, .width = 130, .height = 20, .page = kPage, .parent = "TabPanel1",
     .listIndex = 0, .textSize = 12, .bold = 0,
     .events = "Open,Change"},
    {.name = "MenuClassifica", .index = 2, .kind = Kind::PopupMenu,
     .left = 452, .top = 393, .width = 130, .height = 20, .page = kPage, .parent = "TabPanel1",
     .listIndex = 0, .textSize = 12, .bold = 0,
     .events = "Open,Change"},
    {.name = "MenuClassifica", .index = 3, .kind = Kind::PopupMenu,
     .left = 452, .top = 428, .width = 130, .height = 20, .page = kPage, .parent = "TabPanel1",
     .listIndex = 0, .textSize = 12, .bold = 0,
     .events = "Open,Change"},

    // Time-zone strip, element 0.
    {.name = "TestoDifferenzaFuso", .index = 0, .kind = Kind::StaticText,
     .left = 350, .top = 34, .width = 140, .height = 20, .page = kPage, .parent = "TabPanel1",
     .text = "Differenza Fuso (ore):", .textSize = 10, .bold = 0, .textAlign = 2, .textColor = "#000000",
     .events = "Open"},
    {.name = "CampoDiffFuso", .index = 0, .kind = Kind::EditField,
     .left = 493, .top = 33, .width = 55, .height = 21, .page = kPage, .parent = "TabPanel1",
     .text = "", .textSize = 11, .bold = 1, .textColor = "#CC0000", .fillColor = "#FFFFFF",
     .limitText = 0,
     .events = "TextChange,Open"},
    {.name = "tastoImpostaFuso", .index = 0, .kind = Kind::BevelButton,
     .left = 547, .top = 33, .width = 36, .height = 21, .page = kPage, .parent = "TabPanel1",
     .text = "...", .textSize = 10, .bold = 1, .picture = "TimeZoneWIN",
     .bevel = 0, .captionAlign = 2, .captionPlacement = 2, .iconAlign = 0,
     .iconDX = 0, .iconDY = 0, .captionDelta = 0,
     .events = "Open,Action"},

    // Donation button.
    {.name = "BevelButton1", .kind = Kind::BevelButton,
     .left = 18, .top = 387, .width = 73, .height = 63, .page = kPage, .parent = "TabPanel1",
     .text = "Donate....", .textSize = 8, .bold = 0, .picture = "logopaypalcombo",
     .bevel = 4, .captionAlign = 3, .captionPlacement = 4, .iconAlign = 4,
     .iconDX = 0, .iconDY = 2, .captionDelta = 0,
     .events = "Open,Action"},
};

// Group buttons TastoGruppo i (group i + 1), in GroupBox1, 64 pixels apart.
ControlSpec GroupButton(int i)
{
    // The index i is the button's element; the keyboard set-up checks it against GruppoAttivo == i
    // + 1. Worked example: i = 3 gives top 71 + 192 = 263, ending at 311, inside GroupBox1, whose
    // 284 pixels from top 43 end at 327.
    return {.name = "TastoGruppo", .index = i, .kind = Kind::Canvas,
            .left = 30, .top = 71 + 64 * i, .width = 48, .height = 48, .page = kPage,
            .parent = "GroupBox1",
            .events = "MouseDown,Paint"};
}

// The positions of the dashes and score fields of match row k, which follow
// no single rule.
struct At {
    int left, top;
};
// One entry per match row, read by AddMatchRow through kDashesAndScores[k]. The away score field's
// left stays at 546 in every row, while the other three positions shift by a pixel or so from row
// to row.
struct DashesAndScores {
    At trattinoFlags;  // Trattino 2k, between the two flags
    At trattinoScores; // Trattino 2k + 1, between the two score fields
    At risultatoHome;  // Risultato 2k
    At risultatoAway;  // Risultato 2k + 1
};
// The table needs exactly six entries, one for each k of 0 to 5 that GroupsPageControls passes.
constexpr DashesAndScores kDashesAndScores[6] = {
    //  Trattino 2k   Trattino 2k+1  Risultato 2k  Risultato 2k+1
    {{314, 94}, {530, 95}, {506, 92}, {546, 92}},
    {{313, 147}, {530, 144}, {506, 141}, {546, 141}},
    {{313, 198}, {530, 195}, {506, 192}, {546, 192}},
    {{314, 248}, {531, 248}, {507, 245}, {546, 245}},
    {{313, 300}, {531, 297}, {507, 294}, {546, 294}},
    {{313, 351}, {531, 349}, {507, 345}, {546, 345}},
};

// All twelve Risultato fields share this event list. The bracket page's score fields take theirs
// from their round instead.
constexpr const char* kScoreEvents = "GotFocus,MouseDown,MouseUp,Open,KeyDown";

ControlSpec Dash(int index, At at)
{
    // Both dashes of a row use this: 2k between the flags and 2k + 1 between the scores. The spec
    // names no events.
    return {.name = "Trattino", .index = index, .kind = Kind::StaticText,
            .left = at.left, .top = at.top, .width = 13, .height = 16, .page = kPage,
            .parent = "TabPanel1",
            .text = "-", .textSize = 12, .bold = 1, .textAlign = 1, .textColor = "#000000"};
}

// The index picks the element: 2k for the home score and 2k + 1 for the away score. Risultato(0),
// made for row 0, is where the window's focus starts.
ControlSpec ScoreField(int index, At at)
{
    // The edit-field defaults: two characters at most, centred, bold 12,
    // black on white, with a border.
    return {.name = "Risultato", .index = index, .kind = Kind::EditField,
            .left = at.left, .top = at.top, .width = 23, .height = 22, .page = kPage,
            .parent = "TabPanel1",
            .text = "", .textSize = 12, .bold = 1, .textColor = "#000000", .fillColor = "#FFFFFF",
            .limitText = 2,
            .events = kScoreEvents};
}

// Match row k: information line at 72 + 51k; ball, team labels and flags at
// 95 + 51k; the separator below it at 119 + 51k.
void AddMatchRow(std::vector<ControlSpec>& out, int k)
{
    // Rows are 51 pixels apart. Worked example: row k = 2 has its information line at 174, its
    // teams at 197 and its separator at 221.
    const int infoTop = 72 + 51 * k;
    const int rowTop = 95 + 51 * k;
    const DashesAndScores& at = kDashesAndScores[k];

    // Each row takes three Testo elements: 3k for the information line, 3k + 1 for the home team
    // and 3k + 2 for the away team. Six rows therefore use elements 0 to 17.
    out.push_back({.name = "Testo", .index = 3 * k, .kind = Kind::StaticText,
                   .left = 123, .top = infoTop, .width = 420, .height = 18, .page = kPage,
                   .parent = "TabPanel1",
                   .text = "", .textSize = 10, .bold = 0, .textAlign = 0, .textColor = "#000000",
                   .events = "Open"});
    // Only the first ball lies in the match box; the others lie on the page.
    out.push_back({.name = "ImmaginePallone", .index = k, .kind = Kind::Canvas,
                   .left = 121, .top = rowTop, .width = 15, .height = 15, .page = kPage,
                   .parent = k == 0 ? "GroupBox2" : "TabPanel1",
                   .events = "Paint"});
    // The home label ends at 275, just left of the home flag at 283. The away label starts at 367,
    // just right of the away flag, which ends at 358.
    out.push_back({.name = "Testo", .index = 3 * k + 1, .kind = Kind::StaticText,
                   .left = 145, .top = rowTop, .width = 130, .height = 16, .page = kPage,
                   .parent = "TabPanel1",
                   .text = "", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#000000",
                   .events = "Open"});
    // The two flags stand 50 pixels apart, with dash 2k at about 313 between them.
    out.push_back({.name = "Bandiera", .index = 2 * k, .kind = Kind::Canvas,
                   .left = 283, .top = rowTop, .width = 25, .height = 16, .page = kPage,
                   .parent = "TabPanel1",
                   .events = "Paint"});
    out.push_back(Dash(2 * k, at.trattinoFlags));
    out.push_back({.name = "Bandiera", .index = 2 * k + 1, .kind = Kind::Canvas,
                   .left = 333, .top = rowTop, .width = 25, .height = 16, .page = kPage,
                   .parent = "TabPanel1",
                   .events = "Paint"});
    out.push_back({.name = "Testo", .index = 3 * k + 2, .kind = Kind::StaticText,
                   .left = 367, .top = rowTop, .width = 130, .height = 16, .page = kPage,
                   .parent = "TabPanel1",
                   .text = "", .textSize = 12, .bold = 1, .textAlign = 0, .textColor = "#000000",
                   .events = "Open"});
    // The push order is home score, dash, away score. The returned list keeps it, so reordering
    // these lines reorders the controls.
    out.push_back(ScoreField(2 * k, at.risultatoHome));
    out.push_back(Dash(2 * k + 1, at.trattinoScores));
    out.push_back(ScoreField(2 * k + 1, at.risultatoAway));
    // Separators go only between rows, so the six rows get five, Separator1(0) to (4). The last
    // row has none.
    if (k < 5) {
        out.push_back({.name = "Separator1", .index = k, .kind = Kind::Separator,
                       .left = 110, .top = 119 + 51 * k, .width = 472, .height = 5, .page = kPage,
                       .parent = "TabPanel1"});
    }
}

} // namespace

// Worked count: 14 single controls, plus 4 group buttons, plus six rows of 10 controls, plus 5
// separators, gives 83.
std::vector<ControlSpec> GroupsPageControls()
{
    // The single controls come first in the list, ahead of the group buttons and then the rows in
    // order of k.
    std::vector<ControlSpec> controls(std::begin(kSingleControls), std::end(kSingleControls));
    for (int i = 0; i < 4; ++i)
        controls.push_back(GroupButton(i));
    for (int k = 0; k < 6; ++k)
        AddMatchRow(controls, k);
    return controls;
}

} // namespace mainwindow::layout
// clang-format on
