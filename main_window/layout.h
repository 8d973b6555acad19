#pragma once
// The main window's layout as data, one table per page: the 384 controls
// of Window1, in the window's creation order, which is also the stacking order.
#include "framework/layout.h"

#include <vector>

namespace mainwindow {

// TabPanel1 first, then every control of the four pages, each exactly once.
const std::vector<fw::ControlSpec>& Window1Controls();

} // namespace mainwindow
