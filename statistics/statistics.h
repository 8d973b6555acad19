#pragma once
// Between the statistics and the main window: what the computation reads is
// copied from the rows and the pages, what it gives is written into the
// statistics page's labels, and the table is read from them. All on the UI
// thread.
#include "logic/statistics_computation.h"
#include "logic/statistics_table.h"

class App;
class Window1;

namespace stats {

// The team column as the statistics page shows it.
std::array<QString, 16> TeamColumn(const Window1& window);

// The group matches from the rows, the knockout matches from the bracket
// page's team labels and score fields, the team column from the page.
Input ReadInput(const App& app, const Window1& window);

// Writes the seven figure labels of every row, and nothing else.
void WriteFigures(Window1& window, const Figures& figures);

// The table of the statistics page as it stands: the type the popup shows,
// the application's language, the labels' texts.
Table ReadTable(const Window1& window);

} // namespace stats
