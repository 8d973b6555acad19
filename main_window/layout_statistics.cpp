// Statistics page layout: page 2 of TabPanel1.
#include "main_window/layout_pages.h"

// clang-format off
namespace mainwindow::layout {
namespace {

using fw::ControlSpec;
using fw::Kind;

// Every record built in this file goes on page 2 of TabPanel1, the value kStatisticsPage has in
// layout_pages.h.
constexpr int kPage = kStatisticsPage;

// The controls that are not array elements. Their order here does not matter, because
// Window1Controls passes every record through ArrangeInCreationOrder, which places each one by
// name and index. MenuTipoStat starts disabled and FrecceRotanti starts hidden.
constexpr ControlSpec kSingleControls[] = {
    // Top strip.
    {.name = "StaticText22", .kind = Kind::StaticText,
     .left = 91, .top = 57, .width = 80, .height = 20, .page = kPage, .parent = "TabPanel1",
     .text = "Visualizza:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#000000",
     .events = "Open"},
    {.name = "MenuTipoStat", .kind = Kind::PopupMenu,
     .left = 180, .top = 57, .width = 180, .height = 20, .page = kPage, .parent = "TabPanel1",
     .rows = "Incontri 1° Turno \rIncontri 2° Turno\rTutti gli Incontri", // row 0 ends in a blank
     .listIndex = 0, .textSize = 12, .bold = 0,
     .enabled = false,
     .events = "Open,Change"},
    {.name = "FrecceRotanti", .kind = Kind::BusyIndicator,
     .left = 367, .top = 58, .width = 16, .height = 16, .page = kPage, .parent = "TabPanel1",
     .visible = false, .enabled = true},

    // Table frame.
    {.name = "Canvas7", .kind = Kind::Canvas,
     .left = 201, .top = 113, .width = 160, .height = 321, .page = kPage, .parent = "TabPanel1",
     .picture = "GrigliaStatistiche"},
    {.name = "Canvas5", .kind = Kind::Canvas,
     .left = 26, .top = 113, .width = 175, .height = 321, .page = kPage, .parent = "TabPanel1",
     .picture = "GironiABCD"},
    {.name = "Rectangle21", .kind = Kind::Rectangle,
     .left = 230, .top = 96, .width = 27, .height = 18, .page = kPage, .parent = "TabPanel1",
     .fillColor = "#FFFFFF", .borderColor = "#000000", .borderColor2 = "#000000", .borderWidth = 1},
    {.name = "Rectangle24", .kind = Kind::Rectangle,
     .left = 26, .top = 96, .width = 335, .height = 18, .page = kPage, .parent = "TabPanel1",
     .fillColor = "#2F40D8", .borderColor = "#000000", .borderColor2 = "#000000", .borderWidth = 1},

    // Legend and export box frames.
    {.name = "GroupBox3", .kind = Kind::GroupBox,
     .left = 402, .top = 97, .width = 170, .height = 201, .page = kPage, .parent = "TabPanel1",
     .text = "Legenda:", .textSize = 12, .bold = 1,
     .events = "Open"},
    {.name = "GroupBox4", .kind = Kind::GroupBox,
     .left = 402, .top = 326, .width = 170, .height = 109, .page = kPage, .parent = "TabPanel1",
     .text = "Esporta dati:", .textSize = 12, .bold = 1,
     .events = "Open"},

    // Export buttons: plain push buttons without icon or menu, disabled.
    {.name = "TastoEsportaTXT", .kind = Kind::BevelButton,
     .left = 418, .top = 359, .width = 140, .height = 22, .page = kPage, .parent = "GroupBox4",
     .text = "Formato Testo ...", .textSize = 12, .bold = 1,
     .enabled = false,
     .bevel = 0, .captionAlign = 3, .captionPlacement = 1, .iconAlign = 0,
     .iconDX = 0, .iconDY = 0, .captionDelta = 0,
     .events = "Open,Action"},
    {.name = "TastoEsportaHTML", .kind = Kind::BevelButton,
     .left = 418, .top = 399, .width = 140, .height = 22, .page = kPage, .parent = "GroupBox4",
     .text = "Formato HTML ...", .textSize = 12, .bold = 1,
     .enabled = false,
     .bevel = 0, .captionAlign = 3, .captionPlacement = 1, .iconAlign = 0,
     .iconDX = 0, .iconDY = 0, .captionDelta = 0,
     .events = "Open,Action"},
};

// Rules: lines 1 pixel wide, #000000.
struct Rule {
    const char* name;
    // End points of the line. The line's Left, Top, Width and Height are not stored here;
    // WithBoundingBox derives them.
    int x1, y1, x2, y2;
    const char* parent;
};
// A vertical rule has a width of 0. Line98, from (201, 97) to (201, 112), gets Left 201, Top 97,
// Width 0 and Height 15.
constexpr Rule kRules[] = {
    {"Line57", 26, 96, 317, 96, "Rectangle24"},
    {"Line62", 26, 112, 360, 112, "Rectangle24"},
    {"Line60", 26, 434, 360, 434, "TabPanel1"},
    {"Line98", 201, 97, 201, 112, "Rectangle24"},
    {"Line94", 223, 97, 223, 112, "Rectangle24"},
    {"Line37", 245, 97, 245, 112, "Rectangle24"},
    {"Line38", 268, 97, 268, 112, "Rectangle24"},
    {"Line53", 291, 97, 291, 112, "Rectangle24"},
    {"Line54", 314, 97, 314, 112, "Rectangle24"},
    {"Line55", 337, 97, 337, 112, "Rectangle24"},
};

// Column headings in the header bar: Top 97, Height 16, 12 pt bold, white, centred.
struct Heading {
    const char* name;
    // Only the horizontal placement varies per heading. StatisticsPageControls fixes Top, Height
    // and style for all of them.
    int left, width;
    const char* text;
};
// Each heading sits over its counter column. "Pt" at Left 202, Width 19 matches TestoPuntiStat's
// Left 202, Width 19 in kColumns.
constexpr Heading kHeadings[] = {
    {"StaticText56", 33, 120, "Squadra"},
    {"StaticText11", 202, 19, "Pt"},
    {"StaticText2", 224, 19, "I"},
    {"StaticText18", 247, 19, "V"},
    {"StaticText19", 270, 19, "P"},
    {"StaticText26", 293, 19, "S"},
    {"StaticText27", 316, 19, "RF"},
    {"StaticText28", 340, 19, "RS"},
};

// The table: nine arrays of sixteen elements; element r is in row r,
// Top = 116 + 20r, Height 16. Cells are empty when created.
struct Column {
    const char* name;
    Kind kind;
    int left, width;
    const char* parent;
    int textAlign, textSize, bold; // static texts only
    // A column may have nullptr here, which is passed unchanged as the cells' events. All seven
    // counter columns have nullptr.
    const char* events;
};
// Each entry becomes sixteen records, giving 9 x 16 = 144 controls. Flags and team names are
// children of Canvas5; the counters are children of Canvas7.
constexpr Column kColumns[] = {
    {"BandieraStat", Kind::Canvas, 29, 25, "Canvas5", fw::Default, 0, fw::Default, "Paint"},
    {"TestoSquadraStat", Kind::StaticText, 58, 130, "Canvas5", 0, 11, 1, "Open"},
    {"TestoPuntiStat", Kind::StaticText, 202, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoGiocateStat", Kind::StaticText, 225, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoVittorieStat", Kind::StaticText, 248, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoPareggiStat", Kind::StaticText, 271, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoSconfitteStat", Kind::StaticText, 293, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoRetiFatteStat", Kind::StaticText, 316, 19, "Canvas7", 1, 12, 0, nullptr},
    {"TestoRetiSubiteStat", Kind::StaticText, 339, 19, "Canvas7", 1, 12, 0, nullptr},
};

// Builds element r of column c. Row 15 has Top 116 + 20 * 15 = 416, so its bottom edge is 432.
// That is inside the table frame, whose Canvas7 ends at 113 + 321 = 434, where Line60 is drawn.
ControlSpec Cell(const Column& c, int r)
{
    ControlSpec cell{.name = c.name, .index = r, .kind = c.kind,
                     .left = c.left, .top = 116 + 20 * r, .width = c.width, .height = 16,
                     .page = kPage, .parent = c.parent,
                     .textSize = c.textSize, .bold = c.bold, .textAlign = c.textAlign,
                     .events = c.events};
    // Only static texts get an empty caption and black text. The BandieraStat canvas cells keep
    // ControlSpec's defaults for these fields.
    if (c.kind == Kind::StaticText) {
        cell.text = "";
        cell.textColor = "#000000";
    }
    return cell;
}

// Legend entries i = 0 to 6, inside GroupBox3: swatch ColoreLegenda(i) at
// Left 418, 20 x 12, and text Legenda(i), 10 pt plain, left-aligned.
struct LegendEntry {
    // Each entry gives its own text box because the text is not aligned to the swatch. For
    // example, entry 2 has its swatch at Top 183 and its text at Top 181.
    int swatchTop;
    const char* swatchFill;
    int left, top, width, height; // of the text
    const char* text;
};
// Entry i yields both ColoreLegenda(i) and Legenda(i). CreationOrder lists indexes 1 to 6 before
// index 0, but that reordering happens there, not in this table.
constexpr LegendEntry kLegend[7] = {
    {128, "#FFFDD1", 445, 123, 56, 22, "Pt = punti"},
    {148, "#EAEAFF", 446, 147, 64, 15, "I = incontri"},
    {183, "#F9F9F9", 444, 181, 60, 14, "V = vittorie"},
    {200, "#F2F2F2", 444, 198, 60, 14, "P = pareggi"},
    {217, "#EAEAEA", 444, 216, 66, 14, "S = sconfitte"},
    {250, "#FFF2F2", 444, 249, 70, 14, "RF = reti fatte"},
    {270, "#FFE5DB", 444, 269, 90, 14, "RS = reti subite"},
};

} // namespace

// Builds the page's records group by group: singles, rules, headings, table cells, then legend.
// That is 11 + 10 + 8 + 144 + 14 = 187 records. A duplicate name and index here, or one absent
// from CreationOrder, ends the program in ArrangeInCreationOrder.
std::vector<ControlSpec> StatisticsPageControls()
{
    std::vector<ControlSpec> controls(std::begin(kSingleControls), std::end(kSingleControls));
    // Only the end points and stroke are set here. Line57, from (26, 96) to (317, 96), comes out
    // with Left 26, Top 96, Width 291 and Height 0.
    for (const Rule& l : kRules) {
        controls.push_back(WithBoundingBox({.name = l.name, .kind = Kind::Line,
                                            .page = kPage, .parent = l.parent,
                                            .borderColor = "#000000", .borderWidth = 1,
                                            .x1 = l.x1, .y1 = l.y1, .x2 = l.x2, .y2 = l.y2}));
    }
    // All headings are children of Rectangle24, the blue header bar. They share Top 97, which lies
    // one pixel below the bar's top edge at 96.
    for (const Heading& h : kHeadings) {
        controls.push_back({.name = h.name, .kind = Kind::StaticText,
                            .left = h.left, .top = 97, .width = h.width, .height = 16,
                            .page = kPage, .parent = "Rectangle24",
                            .text = h.text, .textSize = 12, .bold = 1, .textAlign = 1,
                            .textColor = "#FFFFFF",
                            .events = "Open"});
    }
    // Records are pushed one column at a time, all sixteen rows of a column before the next.
    // CreationOrder instead wants the seven counters of each row together, and
    // ArrangeInCreationOrder reconciles the two orders.
    for (const Column& c : kColumns)
        for (int r = 0; r < 16; ++r)
            controls.push_back(Cell(c, r));
    // The bound 7 matches the size of kLegend. For each i, the swatch record is pushed before the
    // text record.
    for (int i = 0; i < 7; ++i) {
        const LegendEntry& e = kLegend[i];
        controls.push_back({.name = "ColoreLegenda", .index = i, .kind = Kind::Rectangle,
                            .left = 418, .top = e.swatchTop, .width = 20, .height = 12,
                            .page = kPage, .parent = "GroupBox3",
                            .fillColor = e.swatchFill, .borderColor = "#000000",
                            .borderColor2 = "#000000", .borderWidth = 1,
                            .events = "Open"});
        controls.push_back({.name = "Legenda", .index = i, .kind = Kind::StaticText,
                            .left = e.left, .top = e.top, .width = e.width, .height = e.height,
                            .page = kPage, .parent = "GroupBox3",
                            .text = e.text, .textSize = 10, .bold = 0, .textAlign = 0,
                            .textColor = "#000000",
                            .events = "Open"});
    }
    // The caller combines this vector with the other pages before the creation order is applied.
    // The order of records within it therefore carries no meaning.
    return controls;
}

} // namespace mainwindow::layout
// clang-format on
