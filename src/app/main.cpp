// brimblow: boots the main scene and runs the frame loop.
//
//   brimblow [--headless] [--frames N] [--scene PATH]
//   brimblow --headless --simulate N [--mode classic|arcade|challenge] [--seed S]
//
// --headless runs without a window at a fixed 1/60 s step; --frames N stops
// after N frames. --simulate N lets the built-in player play N matches at
// full speed (match i uses seed S + i - 1) and prints one line per match and
// a summary. The game flow writes its state changes to the log, so a
// headless run can be followed on standard error.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "app/simulator/simulator.h"
#include "game/components/game_components.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace {

struct Options {
  bool headless = false;
  long long frames = 0;
  std::string scene = std::string(BRIMBLOW_ASSETS_DIR) + "/scenes/main.json";
  long long simulate = 0;
  long long seed = 0;
  quor::GameMode mode = quor::GameMode::kClassic;
};

bool ParseNumber(std::string_view value, long long* out, const char* option) {
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), *out);
  if (error != std::errc() || end != value.data() + value.size() || *out < 0) {
    std::fprintf(stderr, "brimblow: %s needs a whole number, not \"%.*s\"\n", option,
                 static_cast<int>(value.size()), value.data());
    return false;
  }
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &options->frames, "--frames")) return false;
    } else if (arg == "--scene" && i + 1 < argc) {
      options->scene = argv[++i];
    } else if (arg == "--simulate" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &options->simulate, "--simulate")) return false;
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &options->seed, "--seed")) return false;
    } else if (arg == "--mode" && i + 1 < argc) {
      const std::string_view mode = argv[++i];
      if (mode == "classic") {
        options->mode = quor::GameMode::kClassic;
      } else if (mode == "arcade") {
        options->mode = quor::GameMode::kArcade;
      } else if (mode == "challenge") {
        options->mode = quor::GameMode::kChallenge;
      } else {
        std::fprintf(stderr, "brimblow: --mode is classic, arcade or challenge\n");
        return false;
      }
    } else {
      std::fprintf(stderr,
                   "usage: brimblow [--headless] [--frames N] [--scene PATH]\n"
                   "       brimblow --headless --simulate N [--mode classic|arcade|challenge] "
                   "[--seed S]\n");
      return false;
    }
  }
  return true;
}

// The one place that picks the backend. Only the headless one exists so far,
// so the default run is headless too until the desktop window is built.
std::unique_ptr<engine::Backend> MakeBackend(const Options& options) {
  engine::HeadlessDef def;
  def.max_frames = options.frames;
  return std::make_unique<engine::HeadlessBackend>(def);
}

int Simulate(const Options& options) {
  // The match lines are the output; the game's own log stays on standard
  // error only for its warnings and errors.
  engine::SetLogToStandardError(false);
  struct ErrorEcho : engine::LogSink {
    void Write(std::string_view line) override {
      if (line.rfind("ERROR", 0) == 0 || line.rfind("Error", 0) == 0 ||
          line.rfind("WARNING", 0) == 0) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        ++count;
      }
    }
    int count = 0;
  } errors;
  engine::AddLogSink(&errors);

  SimulatorDef def;
  def.matches = static_cast<int>(options.simulate);
  def.mode = options.mode;
  def.seed = static_cast<int>(options.seed);
  def.scene_path = options.scene;
  long long points = 0, streaks = 0, balloons = 0, phases = 0, capped = 0;
  int best_points = 0, best_streak = 0;
  double seconds = 0.0;
  const auto start = std::chrono::steady_clock::now();
  Simulator simulator(def);
  const bool ok = simulator.Run([&](const MatchResult& r) {
    std::printf("%s\n", Simulator::Line(r).c_str());
    points += r.points;
    streaks += r.best_streak;
    balloons += r.balloons;
    phases += r.phase;
    seconds += r.duration;
    capped += r.capped ? 1 : 0;
    best_points = std::max(best_points, r.points);
    best_streak = std::max(best_streak, r.best_streak);
  });
  engine::RemoveLogSink(&errors);
  if (!ok) return 1;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double n = static_cast<double>(std::max(1, def.matches));
  std::printf(
      "summary: %d %s matches, points mean %.1f max %d, best streak mean %.1f max %d, "
      "balloons mean %.1f, phase mean %.1f, duration mean %.1f s, %lld at the length limit, "
      "%d log warnings or errors; %.2f s wall, %.1f matches/s\n",
      def.matches, std::string(quor::GameModeName(def.mode)).c_str(),
      static_cast<double>(points) / n, best_points, static_cast<double>(streaks) / n, best_streak,
      static_cast<double>(balloons) / n, static_cast<double>(phases) / n, seconds / n, capped,
      errors.count, wall, wall > 0.0 ? def.matches / wall : 0.0);
  return errors.count == 0 ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;
  if (options.simulate > 0) return Simulate(options);

  engine::Engine engine;
  RegisterGameComponents(engine.components());
  if (!engine.scene().LoadFile(options.scene)) return 1;
  std::unique_ptr<engine::Backend> backend = MakeBackend(options);
  engine::Log(options.headless ? "Brimblow: headless" : "Brimblow: headless (no window yet)");
  const int code = backend->Run(engine);
  engine::LogParts("Brimblow: stopped after ", engine.time().frame_count, " frames");
  return code;
}
