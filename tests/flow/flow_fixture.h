// The main scene running in a headless engine, with helpers that walk the
// game flow to a given point through the real frame loop.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/resources/resources.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "themes/manager/theme_manager.h"
#include "tutorial/controller/tutorial.h"

using State = GameManager::State;
using StateMenu = GameManager::StateMenu;
using StateGame = GameManager::StateGame;
using quor::GameMode;

inline bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

inline constexpr engine::Vec2 kScreenCentre{360.0f, 640.0f};

class FlowFixture {
 public:
  explicit FlowFixture(engine::EngineDef def = {}) : engine_(def) {
    PlayerPrefsManager::Reset();
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    RegisterGameComponents(engine_.components());
    EXPECT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
  }
  ~FlowFixture() { PlayerPrefsManager::Reset(); }

  void Frames(int n = 1) { backend_.Step(engine_, n); }
  // Frames of 1/hz s from now on (call before the first frame).
  void SetFrameRate(int hz) {
    backend_ = engine::HeadlessBackend(engine::HeadlessDef{1.0f / static_cast<float>(hz)});
  }

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }
  LevelManager& level() { return *LevelManager::instance; }
  Tutorial& tutorial() { return *Tutorial::instance; }
  engine::ScriptedInput& input() { return backend_.input(); }

  // What an element of the interface shows.
  bool Shown(std::string_view element) {
    const engine::SceneObject* o = engine_.scene().Find(element);
    return o && o->ActiveInHierarchy();
  }
  engine::Color ImageColor(std::string_view element) {
    const engine::SceneObject* o = engine_.scene().Find(element);
    const auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image ? image->color : engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
  }
  std::string TextOf(std::string_view element) {
    const engine::SceneObject* o = engine_.scene().Find(element);
    const auto* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : std::string("<no label>");
  }

  // Start-up to the main menu waiting for a mode.
  void ToMenu() {
    Frames(1);
    for (int i = 0; i < 2000 && game().state() != State::kMenu; ++i)
      Frames(1);
    Frames(1);
    ASSERT_EQ(game().state_menu(), StateMenu::kWaiting);
  }

  // From the menu into a match of `mode` (with a record, tutorial off).
  void ToPlaying(GameMode mode = GameMode::kClassic) {
    // A record in the mode, so the match opens without the tutorial.
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.best_score_classic = 100;
    saved.best_combo_classic = 9;
    if (mode == GameMode::kArcade) saved.best_score_arcade = 100;
    if (mode == GameMode::kChallenge) saved.best_score_challenge = 100;
    ToMenu();
    hud().SetTutorialEnabled(false);
    ChooseMode(mode);
    Frames(3);  // exiting the menu, match set-up, starting
    ASSERT_EQ(game().state_game(), StateGame::kStarting);
    ToBalloons();
  }

  // Frames until `done` holds, at most `limit` of them; whether it came.
  template <class Done>
  bool FramesUntil(Done done, int limit = 60 * 20) {
    for (int i = 0; i < limit && !done(); ++i)
      Frames(1);
    return done();
  }
  // A match being set up or starting, on to its balloons: the start texts
  // run their 3 s, then the balloons start.
  void ToBalloons() {
    ASSERT_TRUE(FramesUntil([&] { return game().state_game() == StateGame::kPlaying; }));
  }
  // A match over, on to its results: the game-over text runs its 2 s.
  void ToResults() {
    ASSERT_TRUE(FramesUntil([&] { return game().state_game() == StateGame::kInResumeScore; }));
  }
  // The results' count skipped by a tap, on to their buttons.
  void ToResultsButtons() {
    input().Tap(kScreenCentre, /*over_ui=*/true);
    ASSERT_TRUE(FramesUntil([&] { return hud().CanExitResume(); }));
  }

  void ChooseMode(GameMode mode) {
    switch (mode) {
      case GameMode::kClassic:
        game().OnMainMenuClassic();
        break;
      case GameMode::kArcade:
        game().OnMainMenuArcade();
        break;
      case GameMode::kChallenge:
        game().OnMainMenuChallenge();
        break;
      default:
        game().OnMainMenuRelax();
        break;
    }
  }

  // A pooled balloon launched and held still under the screen's centre
  // (world origin), its body drawn with `order`, on `layer`, at the depth of
  // `size`.
  BalloonScript& Balloon(int order, int layer = engine::kLayerBalloon,
                         quor::BalloonSize size = quor::BalloonSize::kMedium) {
    int slot = -1;
    engine::SceneObject* o = PoolManager::instance->ExtractBalloon(slot);
    BalloonScript& balloon = *PoolManager::instance->BalloonRef(slot);
    balloon.Create(slot, quor::BalloonType::kSpheric, size, quor::BalloonAction::kRegular, 1, 3, 0,
                   0, /*factor_speed=*/0.0f, nullptr);
    o->transform.position = {0.0f, 0.0f, o->transform.position.z};
    o->GetComponent<engine::SpriteRenderer>()->sorting_order = order;
    o->set_layer(layer);
    return balloon;
  }

  // The game-flow lines of the log, without the prefix.
  std::vector<std::string> FlowLines() const {
    std::vector<std::string> out;
    for (const std::string& line : log_.lines) {
      if (line.rfind("Game flow: ", 0) == 0) out.push_back(line.substr(11));
    }
    return out;
  }

  engine::LogCapture log_;
  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};

inline constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color kGrey{0.4f, 0.4f, 0.4f, 1.0f};
