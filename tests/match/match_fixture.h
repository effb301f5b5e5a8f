// The main scene in a headless engine with helpers for match scenarios:
// balloons launched in place, spawns recorded, the HUD's calls read back.
#pragma once

#include <fstream>
#include <sstream>
#include <vector>

#include "../flow/flow_fixture.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "game/texts/vanishing_text.h"
#include "hud/localization/localization_text.h"
#include "platform/ui/text_label.h"

using quor::BalloonAction;
using quor::BalloonSize;

class SpawnLog : public SpawnListener {
 public:
  void OnSpawn(const SpawnRecord& spawn) override { spawns.push_back(spawn); }
  std::vector<SpawnRecord> spawns;
};

class MatchFixture : public FlowFixture {
 public:
  MatchFixture() {
    engine::SetLogToStandardError(false);
    // The text table from the source tree, as the bundle would hold it.
    LocalizationText::Reset();
    LocalizationText::SetTextLoader([](std::string_view) -> std::optional<std::string> {
      std::ifstream in(BRIMBLOW_SOURCE_DIR "/assets/texts/LocalizationText.xml");
      std::stringstream text;
      text << in.rdbuf();
      return text.str();
    });
  }
  ~MatchFixture() {
    LocalizationText::Reset();
    engine::SetLogToStandardError(true);
  }

  PoolManager& pool() { return *PoolManager::instance; }

  // Rules of `mode` set up, the spawner not running: balloons come only from
  // the scenario.
  void Prepare(GameMode mode) {
    ToMenu();
    level().PrepareLevel(mode);
  }

  // A pooled balloon launched standing still (as the tutorial launches them)
  // and placed at (x, 0).
  BalloonScript& Launch(BalloonAction action, int color = 1,
                        BalloonSize size = BalloonSize::kMedium, int value = 3, int bonus = 0,
                        float x = 0.0f) {
    int slot = -1;
    engine::SceneObject* o = pool().ExtractBalloon(slot);
    EXPECT_NE(o, nullptr);
    BalloonScript& b = *pool().BalloonRef(slot);
    b.Create(slot, quor::BalloonType::kSpheric, size, action, color, value, bonus, 0, 0.0f,
             nullptr);
    o->transform.position = {x, 0.0f, o->transform.position.z};
    return b;
  }

  // Pops every balloon on its way up except the skulls, and holds the lives
  // at three, since escapes keep taking them.
  void PopAllButSkulls() {
    for (int b = 0; b < PoolManager::kMaxBalloonsInPool; ++b) {
      BalloonScript* balloon = pool().BalloonRef(b);
      if (balloon->state() == BalloonScript::State::kMovingUp &&
          balloon->Action() != BalloonAction::kDeath) {
        balloon->OnBalloonTapped();
      }
    }
    level().SetLifes(3);
  }

  VanishingText& Text(int slot) {
    return *pool().VanishingTextSlot(slot).object_->GetComponent<VanishingText>();
  }
  // What the score bar shows: the time text, and how many hearts are grey.
  std::string TimeText() {
    return engine_.scene().Find("TextMP_Score_Time")->GetComponent<engine::TextLabel>()->text();
  }
  int GreyHearts() {
    int n = 0;
    for (const char* heart : {"HeartRightImage", "HeartMidImage", "HeartLeftImage"}) {
      const auto* image = engine_.scene().Find(heart)->GetComponent<engine::Image>();
      n += image->color == engine::Color{0.4f, 0.4f, 0.4f, 1.0f} ? 1 : 0;
    }
    return n;
  }
};
