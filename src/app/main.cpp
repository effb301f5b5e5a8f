// brimblow: boots the main scene and runs the frame loop.
//
//   brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] [--timings]
//
// With no flag the game opens its desktop window when a display is there and
// runs headless (with a log line saying so) when not. --headless runs without
// a window at a fixed 1/60 s step; --frames N stops after N frames; --bundle
// DIR loads the baked resources from DIR instead of the build's bundle;
// --timings prints how long start-up took to the first drawn frame and to the
// moment every manager was ready (the game flow left its first state).
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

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
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
    } else if (arg == "--timings") {
      options->timings = true;
    } else if (arg == "--frames" && i + 1 < argc) {
      const std::string_view value = argv[++i];
      const auto [end, error] =
          std::from_chars(value.data(), value.data() + value.size(), options->frames);
      if (error != std::errc() || end != value.data() + value.size() || options->frames < 0) {
        std::fprintf(stderr, "brimblow: --frames needs a whole number, not \"%s\"\n", argv[i]);
        return false;
      }
    } else if (arg == "--scene" && i + 1 < argc) {
      options->scene = argv[++i];
    } else if (arg == "--bundle" && i + 1 < argc) {
      options->bundle = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: brimblow [--headless] [--frames N] [--scene PATH] [--bundle DIR] "
                   "[--timings]\n");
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
