// brimblow: boots the main scene and runs the frame loop.
//
//   brimblow [--headless] [--frames N] [--scene PATH]
//
// --headless runs without a window at a fixed 1/60 s step; --frames N stops
// after N frames. The game flow writes its state changes to the log, so a
// headless run can be followed on standard error.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "game/components/game_components.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace {

struct Options {
  bool headless = false;
  long long frames = 0;
  std::string scene = std::string(BRIMBLOW_ASSETS_DIR) + "/scenes/main.json";
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      options->headless = true;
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
    } else {
      std::fprintf(stderr, "usage: brimblow [--headless] [--frames N] [--scene PATH]\n");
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

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, &options)) return 2;

  engine::Engine engine;
  RegisterGameComponents(engine.components());
  if (!engine.scene().LoadFile(options.scene)) return 1;
  std::unique_ptr<engine::Backend> backend = MakeBackend(options);
  engine::Log(options.headless ? "Brimblow: headless" : "Brimblow: headless (no window yet)");
  const int code = backend->Run(engine);
  engine::LogParts("Brimblow: stopped after ", engine.time().frame_count, " frames");
  return code;
}
