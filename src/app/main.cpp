// brimblow: boots the main scene and runs the frame loop.
//
//   brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] [--timings]
//   brimblow --headless --simulate N [--mode classic|arcade|challenge] [--seed S]
//
// With no flag the game opens its desktop window when a display is there and
// runs headless (with a log line saying so) when not. --headless runs without
// a window at a fixed 1/60 s step; --frames N stops after N frames; --bundle
// DIR loads the baked resources from DIR instead of the build's bundle;
// --timings prints how long start-up took to the first drawn frame and to the
// moment every manager was ready (the game flow left its first state).
// --simulate N lets the built-in player play N matches at full speed (match i
// uses seed S + i - 1) and prints one line per match and a summary.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/simulator/simulator.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#if BRIMBLOW_HAS_DESKTOP
#include "platform/backend/glfw/desktop_backend.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  bool headless = false;
  bool timings = false;
  long long frames = 0;
  std::string scene = std::string(BRIMBLOW_ASSETS_DIR) + "/scenes/main.json";
  std::string bundle = BRIMBLOW_DEFAULT_BUNDLE;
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
    } else if (arg == "--timings") {
      options->timings = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], &options->frames, "--frames")) return false;
    } else if (arg == "--scene" && i + 1 < argc) {
      options->scene = argv[++i];
    } else if (arg == "--bundle" && i + 1 < argc) {
      options->bundle = argv[++i];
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
                   "usage: brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] "
                   "[--timings]\n"
                   "       brimblow --headless --simulate N [--mode classic|arcade|challenge] "
                   "[--seed S]\n");
      return false;
    }
  }
  return true;
}

// Start-up milestones for --timings.
class Timings {
 public:
  explicit Timings(Clock::time_point start) : start_(start) {}

  // After each frame: `drawn` says whether it reached a window.
  void AfterFrame(bool drawn) {
    const double now = Seconds();
    if (drawn && first_draw_ < 0) first_draw_ = now;
    if (ready_ < 0 && GameManager::instance != nullptr &&
        GameManager::instance->state() != GameManager::State::kNone &&
        GameManager::instance->state() != GameManager::State::kInit) {
      ready_ = now;
    }
  }

  void Print() const {
    if (first_draw_ >= 0) {
      std::printf("Start-up to the first drawn frame: %.1f ms\n", first_draw_ * 1000.0);
    } else {
      std::printf("Start-up to the first drawn frame: no frame was drawn (no window)\n");
    }
    if (ready_ >= 0) {
      std::printf("Start-up to the managers ready: %.1f ms\n", ready_ * 1000.0);
    } else {
      std::printf("Start-up to the managers ready: not reached\n");
    }
    std::fflush(stdout);
  }

 private:
  double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  Clock::time_point start_;
  double first_draw_ = -1.0;
  double ready_ = -1.0;
};

bool DisplayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

int RunHeadless(engine::Engine& engine, const Options& options, Timings& timings) {
  engine::HeadlessBackend backend;
  while (!engine.quit_requested() &&
         (options.frames <= 0 || backend.frames_run() < options.frames)) {
    backend.Step(engine);
    timings.AfterFrame(false);
  }
  return 0;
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
  const Clock::time_point start = Clock::now();
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;
  std::error_code error;
  if (!std::filesystem::is_directory(options.bundle, error)) {
    std::fprintf(stderr, "brimblow: the bundle folder \"%s\" is missing\n", options.bundle.c_str());
    return 2;
  }
  engine::Resources::SetSharedRoot(options.bundle);
  if (options.simulate > 0) return Simulate(options);

  engine::Engine engine;
  RegisterGameComponents(engine.components());
  Timings timings(start);
  int code = 0;
#if BRIMBLOW_HAS_DESKTOP
  // The window (and with it the sound device) opens before the scene loads,
  // so the scene's audio players get voices of the real sound device.
  std::unique_ptr<engine::DesktopBackend> desktop;
  if (!options.headless) {
    if (!DisplayAvailable()) {
      engine::Log("Brimblow: no display; running headless");
    } else {
      engine::DesktopDef def;
      def.max_frames = options.frames;
      def.after_frame = [&timings](std::int64_t) { timings.AfterFrame(true); };
      desktop = std::make_unique<engine::DesktopBackend>(def);
      if (!desktop->Open(engine)) {
        desktop.reset();
        engine::Log("Brimblow: the window could not open; running headless");
      }
    }
  }
  if (!engine.scene().LoadFile(options.scene)) return 1;
  if (desktop) {
    engine::Log("Brimblow: desktop window");
    code = desktop->Run(engine);
  }
  const bool ran = desktop != nullptr;
#else
  if (!options.headless) engine::Log("Brimblow: built without the desktop; running headless");
  if (!engine.scene().LoadFile(options.scene)) return 1;
  const bool ran = false;
#endif
  if (!ran) {
    if (options.headless) engine::Log("Brimblow: headless");
    code = RunHeadless(engine, options, timings);
  }
  engine::LogParts("Brimblow: stopped after ", engine.time().frame_count, " frames");
  if (options.timings) timings.Print();
  return code;
}
