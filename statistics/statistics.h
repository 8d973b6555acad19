#pragma once
// Between the statistics computation and the main window: what it reads is
// copied from the rows and the pages, what it gives is written into the
// statistics page's labels. Both on the UI thread.
#include "statistics/computation.h"

class App;
class Window1;

// The team column as the statistics page shows it.
std::array<QString, 16> StatisticsTeamColumn(const Window1& window);

// The group matches from the rows, the knockout matches from the bracket
// page's team labels and score fields, the team column from the page.
StatisticsInput ReadStatisticsInput(const App& app, const Window1& window);

// Writes the seven figure labels of every row, and nothing else.
void WriteStatisticsFigures(Window1& window, const StatisticsFigures& figures);
