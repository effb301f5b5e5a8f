// Simulation across processes: the seed range split into contiguous parts,
// each played by a child process forked after the scene has loaded, the
// results handed back through pipes and reported in seed order. Since a
// simulated match depends on its seed alone, the lines are the ones a
// single process would print.
#pragma once

#include <functional>

#include "app/simulator/simulator.h"

// Plays `simulator`'s matches (its definition's count and first seed) in
// `jobs` processes (1 plays here, in this process) and calls `on_match` in
// seed order. `log_problems` counts the warnings and errors logged so far in
// the calling process; the children's counts are added to *child_problems.
// False when the scene did not load or a child failed.
bool RunSimulationJobs(Simulator& simulator, const SimulatorDef& def, int jobs,
                       const std::function<void(const MatchResult&)>& on_match,
                       const std::function<int()>& log_problems, int* child_problems);
