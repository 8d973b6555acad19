#pragma once
// The pieces that Window1Controls() is assembled from: one table per page
// and the creation order which puts them together.
#include "framework/layout.h"

#include <vector>

namespace mainwindow::layout {

// Pages of TabPanel1, counted from 0.
constexpr int kGroupsPage = 0;
constexpr int kBracketPage = 1;
constexpr int kStatisticsPage = 2;
constexpr int kSchedulePage = 3;

std::vector<fw::ControlSpec> FrameControls(); // TabPanel1
std::vector<fw::ControlSpec> GroupsPageControls();
std::vector<fw::ControlSpec> BracketPageControls();
std::vector<fw::ControlSpec> StatisticsPageControls();
std::vector<fw::ControlSpec> SchedulePageControls();

// One control of the creation order: a single control (index NoIndex) or
// one element of a control array.
struct ControlKey {
    const char* name;
    int index;
};

// The creation order of every control (also the stacking order), built in eleven steps.
std::vector<ControlKey> CreationOrder();

// The records put in the order of `order`, each looked up by name and index.
// Every key must match exactly one record and every record must be used exactly
// once; anything else is a programming error and ends the program with a
// message naming the control.
std::vector<fw::ControlSpec> ArrangeInCreationOrder(const std::vector<ControlKey>& order,
                                                    const std::vector<fw::ControlSpec>& records);

// A line's Left, Top, Width and Height are the bounding box of its end
// points X1, Y1, X2, Y2.
constexpr fw::ControlSpec WithBoundingBox(fw::ControlSpec line)
{
    line.left = line.x1 < line.x2 ? line.x1 : line.x2;
    line.top = line.y1 < line.y2 ? line.y1 : line.y2;
    line.width = line.x1 < line.x2 ? line.x2 - line.x1 : line.x1 - line.x2;
    line.height = line.y1 < line.y2 ? line.y2 - line.y1 : line.y1 - line.y2;
    return line;
}

} // namespace mainwindow::layout
