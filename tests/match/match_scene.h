// The main scene in a headless engine after its first frame: the pools are
// filled from the real bundle, the themes are built and Day is in force.
#pragma once

#include <gtest/gtest.h>

#include "audio/manager/audio_manager.h"
#include "game/components/game_components.h"
#include "game/pool/pool_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "themes/manager/theme_manager.h"

class MatchScene {
 public:
  MatchScene() {
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    PlayerPrefsManager::Reset();
    RegisterGameComponents(engine_.components());
    EXPECT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    backend_.Step(engine_, 1);
    EXPECT_TRUE(ThemeManager::instance->EnableTheme(quor::ThemeType::kDay));
  }
  ~MatchScene() { PlayerPrefsManager::Reset(); }

  void Frames(int n = 1) { backend_.Step(engine_, n); }
  void Seconds(float s) { backend_.StepSeconds(engine_, s); }

  PoolManager& pool() { return *PoolManager::instance; }
  AudioManager& audio() { return *AudioManager::instance; }
  ThemeManager& themes() { return *ThemeManager::instance; }

  engine::LogCapture log_;  // first: it hears the start-up
  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};
