// Bracket page layout: page 1 of TabPanel1, 110 controls.
#include "main_window/layout_pages.h"

// clang-format off
namespace mainwindow::layout {
namespace {

using fw::ControlSpec;
using fw::Kind;

constexpr int kPage = kBracketPage;

// Parents as the layout records them. "Sfondo$0" to "Sfondo$7" and "Sfondo"
// without an index ("Sfondo$-2147483648") name no existing control (Sfondo has
// only the elements 8 to 14); they are kept for reference only: every control
// is placed by its own coordinates on page 1.
constexpr const char* kSfondoElement[8] = {
    "Sfondo$0", "Sfondo$1", "Sfondo$2", "Sfondo$3",
    "Sfondo$4", "Sfondo$5", "Sfondo$6", "Sfondo$7",
};
constexpr const char* kSfondoWithoutIndex = "Sfondo$-2147483648";

// The arrays of one round: flags, team labels and score fields.
struct Round {
    const char* flags;
    const char* teams;
    const char* scores;
    const char* scoreEvents; // in the order the bracket page binds them
};
constexpr Round kQuarterFinals = {"BandieraQuarti", "QuartiSquadra", "RisultatoQuarti",
                                  "Open,GotFocus,MouseUp,MouseDown,TextChange"};
constexpr Round kSemiFinals = {"BandieraSemiFinali", "SemifinaleSquadra", "RisultatoSemiFinali",
                               "Open,GotFocus,MouseDown,MouseUp,TextChange"};
constexpr Round kFinal = {"BandieraFinale", "FinaleSquadra", "RisultatoFinale",
                          "Open,GotFocus,MouseDown,MouseUp,TextChange"};

// The six regular match boxes, each placed relative to its origin (X, Y).
struct MatchBox {
    int sfondo;            // Sfondo element
    int x, y;              // origin: left and top of the Sfondo rectangle
    const char* headerBar;
    const char* headerFill;
    int dateLabel;         // TestoDatatabellone element
    const Round* round;
    int upper;             // element 2k of the round's arrays (2k + 1 is the lower row)
    const char* bottomLine;
    const char* leftLine;
    const char* middleLine;
};
constexpr MatchBox kMatchBoxes[] = {
    // quarter-finals 0 to 3
    {8, 35, 72, "Rectangle9", "#3657D1", 0, &kQuarterFinals, 0, "Line25", "Line26", "Line27"},
    {9, 35, 176, "Rectangle10", "#3657D1", 1, &kQuarterFinals, 2, "Line28", "Line29", "Line30"},
    {10, 35, 280, "Rectangle11", "#3657D1", 2, &kQuarterFinals, 4, "Line31", "Line32", "Line33"},
    {11, 35, 384, "Rectangle12", "#3657D1", 3, &kQuarterFinals, 6, "Line34", "Line35", "Line36"},
    // semi-finals 0 and 1
    {12, 210, 120, "Rectangle14", "#2F40D8", 4, &kSemiFinals, 0, "Line44", "Line45", "Line46"},
    {13, 210, 328, "Rectangle15", "#2F40D8", 5, &kSemiFinals, 2, "Line47", "Line48", "Line49"},
};

// The date labels, fixture texts in venue-local time.
constexpr const char* kDateTexts[7] = {
    "19/6/2008 - Ore 20,45 - Basilea", // quarter-final 0
    "20/6/2008 - Ore 20,45 - Vienna",  // quarter-final 1
    "21/6/2008 - Ore 20,45 - Basilea", // quarter-final 2
    "22/6/2008 - Ore 20,45 - Vienna",  // quarter-final 3
    "25/6/2008 - Ore 20,45 - Basilea", // semi-final 0
    "26/6/2008 - Ore 20,45 - Vienna",  // semi-final 1
    "29/6/2008 - Ore 20,45 - Vienna",  // final
};

// The one departure from the box rule: QuartiSquadra(6) stands at Y + 3.
constexpr int kQuartiSquadra6Top = 387;

ControlSpec Box(int sfondo, int left, int top, int width, int height)
{
    // Turned white by its open handler; the border keeps #DDDDDD.
    return {.name = "Sfondo", .index = sfondo, .kind = Kind::Rectangle,
            .left = left, .top = top, .width = width, .height = height, .page = kPage,
            .parent = "TabPanel1",
            .fillColor = "#DDDDDD", .borderColor = "#DDDDDD", .borderColor2 = "#DDDDDD",
            .borderWidth = 1,
            .events = "Open"};
}

ControlSpec Flag(const char* name, int index, int left, int top, const char* parent)
{
    return {.name = name, .index = index, .kind = Kind::Canvas,
            .left = left, .top = top, .width = 25, .height = 16, .page = kPage, .parent = parent,
            .events = "Paint"};
}

ControlSpec TeamLabel(const char* name, int index, int left, int top, int width,
                      const char* parent, const char* color = "#000000")
{
    return {.name = name, .index = index, .kind = Kind::StaticText,
            .left = left, .top = top, .width = width, .height = 16, .page = kPage, .parent = parent,
            .text = "", .textSize = 11, .bold = 1, .textAlign = 0, .textColor = color,
            .events = "Open"};
}

ControlSpec ScoreField(const Round& round, int index, int left, int top, const char* parent)
{
    // Also ScrollbarVertical true, which ControlSpec has no field for.
    return {.name = round.scores, .index = index, .kind = Kind::EditField,
            .left = left, .top = top, .width = 16, .height = 20, .page = kPage, .parent = parent,
            .text = "", .textSize = 12, .bold = 1, .textColor = "#000000", .fillColor = "#FFFFFF",
            .limitText = 2,
            .events = round.scoreEvents};
}

// The header bars and the ranking box: a 1-pixel black border.
ControlSpec BorderedRectangle(const char* name, int left, int top, int width, int height, const char* fill)
{
    return {.name = name, .kind = Kind::Rectangle,
            .left = left, .top = top, .width = width, .height = height, .page = kPage,
            .parent = "TabPanel1",
            .fillColor = fill, .borderColor = "#000000", .borderColor2 = "#000000", .borderWidth = 1};
}

ControlSpec DateLabel(int index, int left, int top, int width, int height, const char* color,
                      const char* parent)
{
    return {.name = "TestoDatatabellone", .index = index, .kind = Kind::StaticText,
            .left = left, .top = top, .width = width, .height = height, .page = kPage,
            .parent = parent,
            .text = kDateTexts[index], .textSize = 9, .bold = 0, .textAlign = 1, .textColor = color,
            .events = "Open"};
}

ControlSpec Line(const char* name, int x1, int y1, int x2, int y2, const char* parent)
{
    return WithBoundingBox({.name = name, .kind = Kind::Line, .page = kPage, .parent = parent,
                            .borderColor = "#000000", .borderWidth = 1,
                            .x1 = x1, .y1 = y1, .x2 = x2, .y2 = y2});
}

ControlSpec Label(const char* name, int left, int top, int width, int height, const char* text,
                  int textSize, int bold, int textAlign, const char* parent,
                  const char* events = nullptr)
{
    return {.name = name, .kind = Kind::StaticText,
            .left = left, .top = top, .width = width, .height = height, .page = kPage,
            .parent = parent,
            .text = text, .textSize = textSize, .bold = bold, .textAlign = textAlign,
            .textColor = "#000000",
            .events = events};
}

// The twelve pieces of a regular box, relative to its origin (X, Y).
void AddMatchBox(std::vector<ControlSpec>& out, const MatchBox& b)
{
    const int X = b.x, Y = b.y;
    const Round& r = *b.round;
    const int upper = b.upper, lower = b.upper + 1;

    out.push_back(Box(b.sfondo, X, Y, 156, 39));
    out.push_back(BorderedRectangle(b.headerBar, X, Y - 12, 156, 13, b.headerFill));
    out.push_back(DateLabel(b.dateLabel, X + 2, Y - 13, 152, 16, "#FFFFFF", "TabPanel1"));
    out.push_back(Flag(r.flags, upper, X + 6, Y + 2, kSfondoElement[upper]));
    out.push_back(Flag(r.flags, lower, X + 6, Y + 21, kSfondoElement[lower]));
    const int upperTeamTop = (&r == &kQuarterFinals && upper == 6) ? kQuartiSquadra6Top : Y + 2;
    out.push_back(TeamLabel(r.teams, upper, X + 37, upperTeamTop, 100, kSfondoElement[upper]));
    out.push_back(TeamLabel(r.teams, lower, X + 37, Y + 22, 100, kSfondoElement[lower]));
    out.push_back(ScoreField(r, upper, X + 140, Y, kSfondoElement[upper]));
    out.push_back(ScoreField(r, lower, X + 140, Y + 19, kSfondoElement[lower]));
    out.push_back(Line(b.bottomLine, X, Y + 38, X + 154, Y + 38, kSfondoWithoutIndex));
    out.push_back(Line(b.leftLine, X, Y - 4, X, Y + 38, "TabPanel1"));
    out.push_back(Line(b.middleLine, X, Y + 19, X + 140, Y + 19, kSfondoWithoutIndex));
}

// The final box: larger, with a yellow header, a right outline line and the
// word "FINALE" above it.
void AddFinalBox(std::vector<ControlSpec>& out)
{
    out.push_back(Box(14, 385, 208, 193, 45));
    out.push_back(BorderedRectangle("Rectangle13", 385, 191, 195, 17, "#FFEA05"));
    out.push_back(DateLabel(6, 388, 194, 189, 12, "#000000", "Rectangle13"));
    out.push_back(Label("StaticText8", 408, 178, 152, 12, "FINALE", 9, 1, 1, "TabPanel1", "Open"));
    out.push_back(Flag("BandieraFinale", 0, 391, 211, kSfondoElement[0]));
    out.push_back(Flag("BandieraFinale", 1, 391, 234, kSfondoElement[1]));
    out.push_back(TeamLabel("FinaleSquadra", 0, 423, 211, 115, kSfondoElement[0]));
    out.push_back(TeamLabel("FinaleSquadra", 1, 423, 234, 115, kSfondoElement[1]));
    out.push_back(ScoreField(kFinal, 0, 563, 209, "TabPanel1"));
    out.push_back(ScoreField(kFinal, 1, 563, 232, "TabPanel1"));
    out.push_back(Line("Line43", 386, 253, 579, 253, "TabPanel1"));          // bottom
    out.push_back(Line("Line50", 385, 204, 385, 253, "TabPanel1"));          // left
    out.push_back(Line("Line96", 579, 204, 579, 253, "TabPanel1"));          // right
    out.push_back(Line("Line51", 385, 230, 578, 230, kSfondoWithoutIndex));  // middle
}

// The final ranking box: champion and runner-up.
void AddRankingBox(std::vector<ControlSpec>& out)
{
    out.push_back(BorderedRectangle("Rectangle34", 425, 366, 156, 17, "#FFF42B"));
    out.push_back(Label("StaticText3", 427, 365, 152, 20, "CLASSIFICA FINALE", 9, 1, 1, "TabPanel1",
                        "Open"));
    out.push_back(BorderedRectangle("Rectangle42", 425, 382, 156, 67, "#FFFFFF"));
    out.push_back(Label("StaticText5", 430, 391, 14, 16, "1°", 12, 1, 0, "Rectangle42"));
    out.push_back(Label("StaticText6", 430, 424, 14, 16, "2°", 12, 1, 0, "Rectangle42"));
    out.push_back(Flag("BandieraClassifica", 0, 446, 391, "Rectangle42"));
    out.push_back(Flag("BandieraClassifica", 1, 446, 424, "Rectangle42"));
    out.push_back(TeamLabel("ClassificaSquadra", 0, 477, 391, 100, "Rectangle42", "#C90A0D"));
    out.push_back(TeamLabel("ClassificaSquadra", 1, 477, 424, 100, "Rectangle42", "#000000"));
    out.push_back(Line("Line97", 426, 415, 579, 415, "Rectangle42"));
}

// Connector pictures and trophy: canvases with a backdrop picture.
constexpr ControlSpec kPictureCanvases[] = {
    {.name = "Canvas2", .kind = Kind::Canvas,
     .left = 191, .top = 60, .width = 19, .height = 364, .page = kPage, .parent = "TabPanel1",
     .picture = "LineeQuartiSemiFinali", .events = "Paint"},
    {.name = "Canvas3", .kind = Kind::Canvas,
     .left = 366, .top = 109, .width = 19, .height = 284, .page = kPage, .parent = "TabPanel1",
     .picture = "LineeSemiFinaliFinale", .events = "Paint"},
    {.name = "Canvas4", .kind = Kind::Canvas,
     .left = 385, .top = 366, .width = 42, .height = 83, .page = kPage, .parent = "TabPanel1",
     .picture = "CoppadelMondo", .events = "Paint"},
};

// Seeding labels at the left margin, beside QuartiSquadra 0 to 7.
struct SeedingLabel {
    const char* name;
    const char* text;
    int top;
};
constexpr SeedingLabel kSeedingLabels[] = {
    {"StaticText1", "1A)", 76},  {"StaticText7", "2B)", 95},
    {"StaticText9", "1B)", 180}, {"StaticText10", "2A)", 199},
    {"StaticText12", "1C)", 284}, {"StaticText13", "2D)", 303},
    {"StaticText14", "1D)", 388}, {"StaticText15", "2C)", 407},
};

// Time-zone strip, element 1 (element 0 is on the groups page).
constexpr ControlSpec kTimeZoneStrip[] = {
    {.name = "TestoDifferenzaFuso", .index = 1, .kind = Kind::StaticText,
     .left = 350, .top = 34, .width = 140, .height = 20, .page = kPage, .parent = "TabPanel1",
     .text = "Differenza Fuso (ore):", .textSize = 10, .bold = 0, .textAlign = 2, .textColor = "#000000",
     .events = "Open"},
    {.name = "CampoDiffFuso", .index = 1, .kind = Kind::EditField,
     .left = 493, .top = 33, .width = 55, .height = 21, .page = kPage, .parent = "TabPanel1",
     .text = "", .textSize = 11, .bold = 1, .textColor = "#CC0000", .fillColor = "#FFFFFF",
     .limitText = 0,
     .events = "TextChange,Open"},
    {.name = "tastoImpostaFuso", .index = 1, .kind = Kind::BevelButton,
     .left = 547, .top = 33, .width = 36, .height = 21, .page = kPage, .parent = "TabPanel1",
     .text = "...", .textSize = 10, .bold = 1, .picture = "TimeZoneWIN",
     .bevel = 0, .captionAlign = 2, .captionPlacement = 2, .iconAlign = 0,
     .iconDX = 0, .iconDY = 0, .captionDelta = 0,
     .events = "Open,Action"},
};

} // namespace

std::vector<ControlSpec> BracketPageControls()
{
    std::vector<ControlSpec> controls;
    for (const MatchBox& box : kMatchBoxes)
        AddMatchBox(controls, box);
    AddFinalBox(controls);
    AddRankingBox(controls);
    controls.insert(controls.end(), std::begin(kPictureCanvases), std::end(kPictureCanvases));
    for (const SeedingLabel& s : kSeedingLabels)
        controls.push_back(Label(s.name, 10, s.top, 20, 12, s.text, 10, 1, 2, "TabPanel1"));
    controls.insert(controls.end(), std::begin(kTimeZoneStrip), std::end(kTimeZoneStrip));
    return controls;
}

} // namespace mainwindow::layout
// clang-format on
