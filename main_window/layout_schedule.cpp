// Schedule page layout: page 3 of TabPanel1, three controls.
#include "main_window/layout_pages.h"

// clang-format off
namespace mainwindow::layout {
namespace {

using fw::ControlSpec;
using fw::Kind;

constexpr int kPage = kSchedulePage;

constexpr ControlSpec kControls[] = {
    {.name = "StaticText4", .kind = Kind::StaticText,
     .left = 171, .top = 46, .width = 75, .height = 17, .page = kPage, .parent = "TabPanel1",
     .text = "Visualizza:", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#000000",
     .events = "Open"},
    // Also HeadingIndex -1, vertical scroll bar only while needed, no
    // horizontal one, no grid lines, DefaultRowHeight -1, single selection:
    // ControlSpec has no fields for these (the open handler sets the rest).
    {.name = "ListBoxCalendario", .kind = Kind::ListBox,
     .left = 7, .top = 76, .width = 579, .height = 370, .page = kPage, .parent = "TabPanel1",
     .rows = "TimeStamp\rData - Ora\rSquadra\r-\r-\rSquadra\rLocalità",
     .textSize = 11, .bold = 0,
     .columnCount = 7, .columnWidths = "0,110,140,20,20,140", .hasHeading = true,
     .events = "CompareRows,CellTextPaint,CellClick,CellBackgroundPaint,Open"},
    {.name = "PopupMenuFiltroCalendario", .kind = Kind::PopupMenu,
     .left = 256, .top = 45, .width = 170, .height = 20, .page = kPage, .parent = "TabPanel1",
     .listIndex = 0, .textSize = 12, .bold = 0,
     .events = "Open,Change"},
};

} // namespace

std::vector<ControlSpec> SchedulePageControls()
{
    return {std::begin(kControls), std::end(kControls)};
}

} // namespace mainwindow::layout
// clang-format on
