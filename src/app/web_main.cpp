// brimblow in the browser: boots the main scene in the page's canvas and hands
// the frames to the browser. The page (web/index.html) provides the canvas and
// crypto-js; the build preloads the bundle at /bundle and the scene at
// /assets/scenes.
//
// The start-up waits until the persistent folder holds what the browser had
// stored, so a save written when the game quits never races the folder's
// first read. The engine's log goes to the browser's console, one line per
// event (warnings and errors as such), which is where the page's test reads
// the game's state changes.
#include <emscripten.h>
#include <emscripten/console.h>

#include <string>
#include <string_view>

#include "game/components/game_components.h"
#include "platform/backend/web/web_backend.h"
#include "platform/core/log.h"
#include "platform/device/web/web_device.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"

namespace {

// Tells the page, which then shows the player why nothing is drawn.
EM_JS(void, ReportStartFailure, (const char* why), {
  if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(why));
});

constexpr const char* kBundle = "/bundle";
constexpr const char* kScene = "/assets/scenes/main.json";

class ConsoleLog : public engine::LogSink {
 public:
  void Write(std::string_view line) override {
    const std::string text(line);
    if (line.starts_with("ERROR") || line.starts_with("Error")) {
      emscripten_console_error(text.c_str());
    } else if (line.starts_with("WARNING")) {
      emscripten_console_warn(text.c_str());
    } else {
      emscripten_console_log(text.c_str());
    }
  }
};

// Everything lives for the page's lifetime: the browser calls the frames
// after main has returned.
struct Game {
  engine::Engine engine{engine::EngineDef{.web_build = true}};
  engine::WebBackend backend{engine::WebDef{.ready = [this](engine::Engine&) { return Start(); }}};
  bool started = false;
  bool failed = false;

  bool Start() {
    if (started) return true;
    if (failed || !engine::PersistentReady()) return false;
    if (!engine.scene().LoadFile(kScene)) {
      failed = true;
      engine::Log("ERROR: Brimblow: the main scene could not load");
      ReportStartFailure("Brimblow could not load its scene: please reload the page.");
      return false;
    }
    started = true;
    engine::Log("Brimblow: web page");
    return true;
  }
};

}  // namespace

int main() {
  static ConsoleLog* console = new ConsoleLog;
  engine::SetLogToStandardError(false);
  engine::AddLogSink(console);
  engine::Resources::SetSharedRoot(kBundle);
  engine::MountPersistent();
  static Game* game = new Game;
  RegisterGameComponents(game->engine.components());
  if (!game->backend.Open(game->engine)) {
    ReportStartFailure("Brimblow needs WebGL, which this browser has switched off.");
    return 1;
  }
  return game->backend.Run(game->engine);
}
