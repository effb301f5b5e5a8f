// The simulator's lines for fixed seeds, against the golden file that
// scripts/golden writes: whatever makes the engine or the game faster must
// leave every simulated match as it was. Played in one process, section
// after section and match after match, and again split across processes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/simulator/sim_jobs.h"
#include "app/simulator/simulator.h"
#include "game/shared/game_types.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace {

// One block of the golden file: its header gives the mode, match count and first seed, and the
// lines after it are the expected output.
struct Section {
  quor::GameMode mode = quor::GameMode::kClassic;
  int matches = 0;
  int first_seed = 0;
  std::vector<std::string> lines;
};

// A file that can't be opened yields an empty list, not an error, so each test asserts on the
// sections before using them.
std::vector<Section> ReadGolden() {
  std::ifstream in(BRIMBLOW_SOURCE_DIR "/tests/match/golden/simulate.txt");
  std::vector<Section> sections;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("# ", 0) == 0) {
      std::istringstream header(line.substr(2));
      std::string mode;
      Section s;
      // A header needs a word and two integers: "# arcade 4 10" opens a section of 4 matches from
      // seed 10, while "# some plain words" fails at the first number and is skipped.
      if (!(header >> mode >> s.matches >> s.first_seed)) continue;  // a comment
      // Any word other than arcade or challenge, even a misspelt one, is read as Classic.
      s.mode = mode == "arcade"      ? quor::GameMode::kArcade
               : mode == "challenge" ? quor::GameMode::kChallenge
                                     : quor::GameMode::kClassic;
      sections.push_back(s);
    } else if (!line.empty() && !sections.empty()) {
      // Text before the first header belongs to no section and is dropped.
      sections.back().lines.push_back(line);
    }
  }
  return sections;
}

// Both tests build their setup here, so they replay a section with identical settings.
SimulatorDef DefFor(const Section& s) {
  SimulatorDef def;
  def.matches = s.matches;
  def.mode = s.mode;
  def.seed = s.first_seed;
  def.scene_path = BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json";
  return def;
}

class SimulateGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogToStandardError(false);
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    PlayerPrefsManager::Reset();
  }
  void TearDown() override { engine::SetLogToStandardError(true); }
};

TEST_F(SimulateGoldenTest, EveryModeSimulatesTheGoldenLines) {
  const std::vector<Section> sections = ReadGolden();
  ASSERT_EQ(sections.size(), 3u);
  for (const Section& s : sections) {
    // Stops on a truncated section before any match is played.
    ASSERT_EQ(s.lines.size(), static_cast<size_t>(s.matches));
    // SetUp resets the preferences once per test; this keeps one section's changes from reaching
    // the next.
    PlayerPrefsManager::Reset();
    std::vector<std::string> lines;
    Simulator(DefFor(s)).Run([&](const MatchResult& r) { lines.push_back(Simulator::Line(r)); });
    EXPECT_EQ(lines, s.lines) << "mode " << static_cast<int>(s.mode)
                              << ": regenerate with scripts/golden only for a rule change";
  }
}

TEST_F(SimulateGoldenTest, JobsGiveTheOneProcessLinesInSeedOrder) {
  const std::vector<Section> sections = ReadGolden();
  ASSERT_FALSE(sections.empty());
  const Section& s = sections.front();  // Classic: five matches in three processes
  Simulator simulator(DefFor(s));
  std::vector<std::string> lines;
  // Starts at -1 so that the check for 0 also proves the call wrote a count.
  int child_problems = -1;
  const bool ok = RunSimulationJobs(
      simulator, DefFor(s), 3, [&](const MatchResult& r) { lines.push_back(Simulator::Line(r)); },
      [] { return 0; }, &child_problems);
  EXPECT_TRUE(ok);
  EXPECT_EQ(child_problems, 0);
  // Vector equality compares order too, so lines arriving out of seed order fail.
  EXPECT_EQ(lines, s.lines);
}

}  // namespace
