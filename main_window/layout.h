#pragma once
// The main window's layout as data, one table per page: the 384 controls
// of Window1, in the window's creation order, which is also the stacking order.
#include "framework/layout.h"

#include <span>
#include <vector>

namespace mainwindow {

// TabPanel1 first, then every control of the four pages, each exactly once.
const std::vector<fw::ControlSpec>& Window1Controls();

// A control the keyboard reaches, with the name assistive technology reads
// for it where its caption gives none, in the edition's language. In a
// name, "{team}" stands for the text of the team label `team`(`teamIndex`)
// and "{group}" for the letter of the group shown.
struct KeyboardStop {
    const char* name;
    int index = fw::NoIndex;
    const char* english = nullptr; // nullptr: named by its caption
    const char* italian = nullptr;
    const char* team = nullptr;
    int teamIndex = fw::NoIndex;
};

// The Tab order: page by page, each page in reading order.
const std::vector<KeyboardStop>& Window1KeyboardStops();

// The name assistive technology reads for a column of the schedule list,
// where its heading says too little ("Team" twice, "-" for the goals).
struct ColumnName {
    int column;
    const char* english;
    const char* italian;
};
std::span<const ColumnName> ScheduleColumnNames();

// Where the focus starts when the window opens: the first score.
constexpr struct {
    const char* name;
    int index;
} kWindow1FirstFocus = {"Risultato", 0};

} // namespace mainwindow
