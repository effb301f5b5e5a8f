// brimblow in the browser: boots the main scene in the page's canvas and hands
// the frames to the browser. The page (web/index.html) provides the canvas and
// crypto-js; the build preloads the first part of the bundle, with the main
// scene and its layout, at /bundle.
//
// The bundle's second part (web/later.txt: the locked themes' music, sounds
// and type faces) is fetched once the first menu is up, or at once when a
// theme that needs it is chosen; /bundle-later.txt names its resources,
// which the game treats as on their way until the part has arrived. The page
// asks for it again when the network fails; a theme chosen again while it
// waits makes a page that has given up try once more.
//
// The start-up waits until the persistent folder holds what the browser had
// stored, so no save ever races the folder's first read. A page can be
// hidden, closed or thrown away without another frame, so the game saves as
// the page is hidden or left (visibilitychange to hidden, pagehide), at once
// and inside the browser's event; each save is written back to IndexedDB. The engine's log goes to
// the browser's console, one line per event (warnings and errors as such), which is where the
// page's test reads the game's state changes.
#include <emscripten.h>
#include <emscripten/console.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/flow/playable_check.h"
#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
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

// The page fetches the bundle's second part; it has arrived once the page
// says so.
EM_JS(void, FetchLaterPart, (), {
  if (Module.fetchLater) Module.fetchLater();
});
EM_JS(int, LaterPartArrived, (), { return Module.laterArrived ? 1 : 0; });
// The game's own loading screen has been drawn: the page's gives way.
EM_JS(void, ReportLoadingScreen, (), {
  if (Module.onLoadingScreen) Module.onLoadingScreen();
});

// (JavaScript: clang-format would split its operators.)
// clang-format off
EM_JS(void, ListenForLeaving, (), {
  document.addEventListener("visibilitychange", function() {
    if (document.visibilityState == "hidden") _BrimblowPageLeaving();
  });
  window.addEventListener("pagehide", function() { _BrimblowPageLeaving(); });
});
// clang-format on

constexpr const char* kBundle = "/bundle";
constexpr const char* kLaterNames = "/bundle-later.txt";
constexpr const char* kScene = "/bundle/scenes/main.json";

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

  bool fetching_later = false;
  int later_wants_seen = 0;
  bool loading_screen_reported = false;

  bool Start() {
    if (started) {
      ReportFirstLoadingScreen();
      FollowLaterPart();
      return true;
    }
    if (failed || !engine::PersistentReady()) return false;
    std::string why = engine.scene().LoadFile(kScene)
                          ? MissingPlayableResource()
                          : std::string("the main scene could not load");
    if (!why.empty()) {
      failed = true;
      engine::LogParts("ERROR: Brimblow cannot start: ", why);
      ReportStartFailure("Brimblow could not load its game files: please reload the page.");
      return false;
    }
    started = true;
    engine::Log("Brimblow: web page");
    return true;
  }

  // Before the frame after the one that drew the loading screen.
  void ReportFirstLoadingScreen() {
    const GameManager* game = services().game();
    if (loading_screen_reported || !game) return;
    const GameManager::State state = game->state();
    if (state == GameManager::State::kNone || state == GameManager::State::kInit) return;
    loading_screen_reported = true;
    engine::Log("Web: the loading screen is drawn");
    ReportLoadingScreen();
  }

  void FollowLaterPart() {
    engine::Resources& resources = engine::Resources::Shared();
    if (!resources.Awaiting()) return;
    if (!fetching_later) {
      const GameManager* game = services().game();
      const bool menu_up = game && game->state() == GameManager::State::kMenu;
      if (!menu_up && !resources.LaterWanted()) return;
      fetching_later = true;
      later_wants_seen = resources.LaterWants();
      engine::Log("Web: fetching the rest of the bundle");
      FetchLaterPart();
      return;
    }
    if (!LaterPartArrived()) {
      // Asked again (a tap on a theme that waits): a page that has given up
      // on the part tries again.
      if (resources.LaterWants() != later_wants_seen) {
        later_wants_seen = resources.LaterWants();
        FetchLaterPart();
      }
      return;
    }
    resources.LaterArrived();
    if (PoolManager* pool = services().pool()) pool->LoadDownloaded();
    engine::Log("Web: the rest of the bundle has arrived");
  }
};

// The names of the bundle's second part, one a line.
std::vector<std::string> LaterNames() {
  std::vector<std::string> names;
  std::ifstream in(kLaterNames);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) names.push_back(line);
  return names;
}

}  // namespace

// The page is being hidden or left: the game may get no further frame.
extern "C" EMSCRIPTEN_KEEPALIVE void BrimblowPageLeaving() {
  if (GameManager* game = services().game()) game->SaveOnLeaving();
}

int main() {
  static ConsoleLog* console = new ConsoleLog;
  engine::SetLogToStandardError(false);
  engine::AddLogSink(console);
  engine::Resources::SetSharedRoot(kBundle);
  engine::Resources::Shared().AwaitLater(LaterNames());
  engine::MountPersistent();
  ListenForLeaving();
  static Game* game = new Game;
  RegisterGameComponents(game->engine.components());
  if (!game->backend.Open(game->engine)) {
    ReportStartFailure("Brimblow needs WebGL, which this browser has switched off.");
    return 1;
  }
  return game->backend.Run(game->engine);
}
