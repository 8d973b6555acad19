// One statistics computation over all matches, every score filled in.
#include "logic/statistics_computation.h"

#include <benchmark/benchmark.h>

namespace {

// Sixteen teams, "Team 0" to "Team 15"; group g holds teams 4g to 4g + 3.
stats::Input AllMatchesPlayed()
{
    stats::Input input;
    for (int r = 0; r < 16; ++r)
        input.teams[r] = QString("Team %1").arg(r);
    // Each group plays its four teams round robin.
    const int pairs[6][2] = {{0, 1}, {2, 3}, {0, 2}, {3, 1}, {3, 0}, {1, 2}};
    // Group 1's third match (k = 2) is Team 4 against Team 6, scored "2" to "1".
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 6; ++k)
            input.groupMatches[6 * g + k] = {input.teams[4 * g + pairs[k][0]], input.teams[4 * g + pairs[k][1]],
                                             QString::number(k % 3), QString::number((k + 1) % 2)};
    // Each pair holds two team indices, and every match is scored 2-1.
    const int knockout[7][2] = {{0, 5}, {4, 1}, {8, 13}, {12, 9}, {0, 4}, {8, 12}, {0, 8}};
    for (int m = 0; m < 7; ++m)
        input.knockoutMatches[m] = {input.teams[knockout[m][0]], input.teams[knockout[m][1]], "2", "1"};
    return input;
}

void BM_StatisticsAllMatches(benchmark::State& state)
{
    // Built once, outside the loop, so that only Compute is timed.
    const stats::Input input = AllMatchesPlayed();
    for (auto _ : state)
        benchmark::DoNotOptimize(stats::Compute(input, stats::Type::All));
}
BENCHMARK(BM_StatisticsAllMatches);

} // namespace

BENCHMARK_MAIN();
