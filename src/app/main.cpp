// brimblow: boots the main scene and runs the frame loop.
//
//   brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] [--data DIR] [--timings]
//   brimblow --headless --simulate N [--mode classic|arcade|challenge] [--seed S]
//            [--jobs J] [--data DIR]
//
// With no flag the game opens its desktop window when a display is there and
// runs headless (with a log line saying so) when there is none; a display
// that is there but refuses the window stops the game with exit code 1.
// --headless runs without a window at a fixed 1/60 s step; --frames N stops
// after N frames; --bundle DIR loads the baked resources from DIR instead of
// the game's own bundle (the installed one, else the build's); --scene PATH
// loads that scene file instead of the bundle's scenes/main.json;
// --data DIR keeps the save (and screenshots) in DIR: a window's default is
// the XDG data folder, a headless run's a throw-away folder removed at exit;
// --timings prints how long start-up took to the first drawn frame and to the
// moment every manager was ready (the game flow left its first state).
// --simulate N lets the built-in player play N matches at full speed (match i
// uses seed S + i - 1) and prints one line per match and a summary; --jobs J
// plays the seeds in J processes and prints the same lines and summary. A
// value outside its range is refused with the usage line.
//
// SIGTERM, SIGINT and SIGHUP (logout, shutdown, Ctrl+C) quit the way closing
// the window does: the game saves once and stops; a second one stops at
// once. A display connection that breaks saves, then stops with exit code 1.
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

#include "app/install_paths.h"
#include "app/simulator/sim_jobs.h"
#include "app/simulator/simulator.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/playable_check.h"
#include "game/shared/services.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/device/headless_device.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#if BRIMBLOW_HAS_DESKTOP
#include "platform/backend/glfw/desktop_backend.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kUsage =
    "usage: brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] [--data DIR] "
    "[--timings]\n"
    "       brimblow --headless --simulate N [--mode classic|arcade|challenge] [--seed S] "
    "[--jobs J] [--data DIR]\n";
// A quit asked by a signal that the game has not carried out by then is
// carried out anyway, as for a closed window.
constexpr double kSignalGraceSeconds = 5.0;

struct Options {
  bool headless = false;
  bool timings = false;
  long long frames = 0;
  std::string scene;   // empty: the bundle's scenes/main.json
  std::string bundle;  // empty: the installed bundle, else the build's (install_paths.h)
  std::string data;    // empty: the default folder
  long long simulate = 0;
  long long seed = 0;
  long long jobs = 1;
  quor::GameMode mode = quor::GameMode::kClassic;
};

bool ParseNumber(std::string_view value, long long min, long long max, long long* out,
                 const char* option) {
  long long v = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
  if (error != std::errc() || end != value.data() + value.size() || v < min || v > max) {
    std::fprintf(stderr, "brimblow: %s needs a whole number from %lld to %lld, not \"%.*s\"\n%s",
                 option, min, max, static_cast<int>(value.size()), value.data(), kUsage);
    return false;
  }
  *out = v;
  return true;
}

bool ParseOptions(int argc, char** argv, Options* options) {
  constexpr long long kIntMax = std::numeric_limits<int>::max();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--timings") {
      options->timings = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, std::numeric_limits<std::int64_t>::max(), &options->frames,
                       "--frames"))
        return false;
    } else if (arg == "--scene" && i + 1 < argc) {
      options->scene = argv[++i];
    } else if (arg == "--bundle" && i + 1 < argc) {
      options->bundle = argv[++i];
    } else if (arg == "--data" && i + 1 < argc && argv[i + 1][0] != '\0') {
      options->data = argv[++i];
    } else if (arg == "--simulate" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, kIntMax, &options->simulate, "--simulate")) return false;
    } else if (arg == "--seed" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 0, kIntMax, &options->seed, "--seed")) return false;
    } else if (arg == "--jobs" && i + 1 < argc) {
      if (!ParseNumber(argv[++i], 1, 256, &options->jobs, "--jobs")) return false;
    } else if (arg == "--mode" && i + 1 < argc) {
      const std::string_view mode = argv[++i];
      if (mode == "classic") {
        options->mode = quor::GameMode::kClassic;
      } else if (mode == "arcade") {
        options->mode = quor::GameMode::kArcade;
      } else if (mode == "challenge") {
        options->mode = quor::GameMode::kChallenge;
      } else {
        std::fprintf(stderr, "brimblow: --mode is classic, arcade or challenge\n%s", kUsage);
        return false;
      }
    } else {
      std::fputs(kUsage, stderr);
      return false;
    }
  }
  // Match i plays seed S + i - 1, which must stay a seed.
  if (options->simulate > 0 && options->seed > kIntMax - (options->simulate - 1)) {
    std::fprintf(
        stderr,
        "brimblow: the last match's seed (--seed + --simulate - 1) must be at most %lld\n%s",
        kIntMax, kUsage);
    return false;
  }
  return true;
}

// Signals only set a flag; the frame loop turns it into the game's own quit.
volatile sig_atomic_t g_quit_signal = 0;

void OnQuitSignal(int number) {
  if (g_quit_signal != 0) {
    // Asked twice: stop now, the way the signal would have without us.
    ::signal(number, SIG_DFL);
    ::raise(number);
    return;
  }
  g_quit_signal = number;
}

void ListenForQuitSignals() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : {SIGTERM, SIGINT, SIGHUP})
    ::sigaction(number, &action, nullptr);
}

// Called before every frame: hands a signal's quit to the game (again each
// frame, so a quit that arrives before the game flow has started is not
// lost) and stops the loop if the game has not quit within the grace time.
class SignalQuit {
 public:
  void BeforeFrame(engine::Engine& engine) {
    if (g_quit_signal == 0) return;
    const auto now = Clock::now();
    if (!seen_) {
      seen_ = true;
      since_ = now;
      engine::LogParts("Brimblow: ", strsignal(g_quit_signal), "; quitting");
    }
    if (std::chrono::duration<double>(now - since_).count() > kSignalGraceSeconds) {
      engine::Log("WARNING: the game did not quit after the signal; stopping");
      engine.Quit();
      return;
    }
    engine.RequestQuitFromSystem();
  }

 private:
  bool seen_ = false;
  Clock::time_point since_;
};

// Start-up milestones for --timings.
class Timings {
 public:
  explicit Timings(Clock::time_point start) : start_(start) {}

  // After each frame: `drawn` says whether it reached a window.
  void AfterFrame(bool drawn) {
    const double now = Seconds();
    if (drawn && first_draw_ < 0) first_draw_ = now;
    const GameManager* game = services().game();
    if (ready_ < 0 && game != nullptr && game->state() != GameManager::State::kNone &&
        game->state() != GameManager::State::kInit) {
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

int RunHeadless(engine::Engine& engine, const Options& options, Timings& timings,
                SignalQuit& signal_quit) {
  engine::HeadlessBackend backend;
  while (!engine.quit_requested() &&
         (options.frames <= 0 || backend.frames_run() < options.frames)) {
    signal_quit.BeforeFrame(engine);
    if (engine.quit_requested()) break;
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
  def.data_folder = options.data;
  long long points = 0, streaks = 0, balloons = 0, phases = 0, capped = 0;
  int best_points = 0, best_streak = 0;
  double seconds = 0.0;
  const auto start = std::chrono::steady_clock::now();
  Simulator simulator(def);
  int child_errors = 0;
  const auto on_match = [&](const MatchResult& r) {
    std::printf("%s\n", Simulator::Line(r).c_str());
    points += r.points;
    streaks += r.best_streak;
    balloons += r.balloons;
    phases += r.phase;
    seconds += r.duration;
    capped += r.capped ? 1 : 0;
    best_points = std::max(best_points, r.points);
    best_streak = std::max(best_streak, r.best_streak);
  };
  const bool ok = RunSimulationJobs(
      simulator, def, static_cast<int>(options.jobs), on_match, [&] { return errors.count; },
      &child_errors);
  errors.count += child_errors;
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

// Loads the main scene and checks what no match can be played without;
// false after one line saying what is missing.
bool LoadPlayableScene(engine::Engine& engine, const std::string& scene) {
  std::string why;
  if (!engine.scene().LoadFile(scene)) {
    why = "the main scene \"" + scene + "\" cannot be loaded";
  } else {
    why = MissingPlayableResource();
  }
  if (why.empty()) return true;
  engine::LogParts("ERROR: Brimblow cannot start: ", why);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const Clock::time_point start = Clock::now();
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;
  if (options.bundle.empty()) options.bundle = app::DefaultBundleDir(app::ExecutablePath(argv[0]));
  if (options.scene.empty()) options.scene = options.bundle + "/scenes/main.json";
  std::error_code error;
  if (!std::filesystem::is_directory(options.bundle, error)) {
    std::fprintf(stderr, "brimblow: the bundle folder \"%s\" is missing\n", options.bundle.c_str());
    return 2;
  }
  engine::Resources::SetSharedRoot(options.bundle);
  if (options.simulate > 0) return Simulate(options);
  engine::LogParts("Brimblow: bundle ", options.bundle);

  // Where nothing draws the textures' full pixels are never wanted: only
  // their previews are kept.
  const bool draws = !options.headless && BRIMBLOW_HAS_DESKTOP && DisplayAvailable();
  if (!draws) engine::Resources::Shared().SetKeepPixels(false);
  // The atlases, logos, the interface's type face with its Japanese fallback
  // (which the scene's labels load as it is built) and the sounds decode on
  // worker threads while the window opens and the scene file is read. A
  // window's first frame waits for every atlas: two workers share the
  // pictures there; a headless run keeps to one and to its memory.
  engine::Resources::Shared().PrefetchPngs(
      {"Atlas", "Logos", "Fonts/Quicksand", "Fonts/MotoyaMaruberi"}, draws ? 2 : 1);
  engine::Resources::Shared().PrefetchClips({"Audio/sound", "Audio/music"});
  engine::Engine engine;
  RegisterGameComponents(engine.components());
  Timings timings(start);
  SignalQuit signal_quit;
  ListenForQuitSignals();
  // Until a window installs the desktop's device, the engine's is headless.
  if (auto* headless = dynamic_cast<engine::HeadlessDevice*>(&engine.device());
      headless != nullptr && !options.data.empty()) {
    headless->persistent_folder = options.data;
  }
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
      def.data_folder = options.data;
      def.before_frame = [&](engine::GlfwWindow&, std::int64_t) {
        signal_quit.BeforeFrame(engine);
      };
      def.after_frame = [&timings](std::int64_t) { timings.AfterFrame(true); };
      // The frame loop will not come back: the quitting save happens here.
      def.display_lost = [] {
        if (GameManager* game = services().game()) game->SaveOnLeaving();
      };
      desktop = std::make_unique<engine::DesktopBackend>(def);
      // A player who asked for a window and gets none must hear of it: a
      // game running on unseen, its save in a throw-away folder, helps no one.
      if (!desktop->Open(engine)) {
        engine::Log(
            "ERROR: Brimblow: the window could not open on this display; "
            "--headless runs without one");
        return 1;
      }
    }
  }
  if (!LoadPlayableScene(engine, options.scene)) return 1;
  if (desktop) {
    engine::Log("Brimblow: desktop window");
    code = desktop->Run(engine);
  }
  const bool ran = desktop != nullptr;
#else
  if (!options.headless) engine::Log("Brimblow: built without the desktop; running headless");
  if (!LoadPlayableScene(engine, options.scene)) return 1;
  const bool ran = false;
#endif
  if (!ran) {
    if (options.headless) engine::Log("Brimblow: headless");
    code = RunHeadless(engine, options, timings, signal_quit);
  }
  engine::LogParts("Brimblow: stopped after ", engine.time().frame_count, " frames");
  if (options.timings) timings.Print();
  return code;
}
