#include "app/simulator/sim_player.h"

#include "game/balloon/balloon_script.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"

namespace {

bool Tappable(const BalloonScript* b, float bottom) {
  return b && b->state() == BalloonScript::State::kMovingUp && b->MidPosition().y > bottom;
}

}  // namespace

int SimPlayer::ChooseTarget() const {
  const PoolManager* pool = PoolManager::instance;
  const LevelManager* level = LevelManager::instance;
  if (!pool || !level) return -1;
  const float bottom = -4.2f;  // a balloon is noticed once it is well into view
  // Now and then the player loses track of the streak and goes by height alone.
  int best = -1;
  float best_score = -1e9f;
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const BalloonScript* b = pool->BalloonRef(i);
    if (!Tappable(b, bottom)) continue;
    float score = b->MidPosition().y;  // closest to escaping first
    if (b->SkinColorIndex() == level->color_bonus()) score += streak_bonus_;
    if (b->Action() == quor::BalloonAction::kDeath) score -= 100.0f;
    if (score > best_score) {
      best_score = score;
      best = i;
    }
  }
  return best;
}

void SimPlayer::Step(engine::Engine& engine, engine::ScriptedInput& input, float dt) {
  PoolManager* pool = PoolManager::instance;
  const engine::Camera* camera = engine.main_camera();
  if (!pool || !camera) return;
  const BalloonScript* target = target_ >= 0 ? pool->BalloonRef(target_) : nullptr;
  if (!Tappable(target, -6.0f)) {
    streak_bonus_ = Uniform(0.0f, 1.0f) < def_.streak_preference ? 20.0f : 0.0f;
    target_ = ChooseTarget();
    if (target_ < 0) return;
    target = pool->BalloonRef(target_);
    const bool skull = target->Action() == quor::BalloonAction::kDeath;
    if (skull && Uniform(0.0f, 1.0f) > def_.skull_tap_chance) {
      target_ = -1;  // leave it alone; look again later
      wait_ = def_.reaction_min;
      return;
    }
    wait_ = Uniform(def_.reaction_min, def_.reaction_max);
  }
  wait_ -= dt;
  if (wait_ > 0.0f) return;
  // Aim at the round body, where it is now.
  const engine::Vec3 p = target->MidPosition();
  const float scale = target->object().transform.scale.y;
  engine::Vec2 aim{p.x, p.y + BalloonScript::kBodyCentreY * scale};
  if (Uniform(0.0f, 1.0f) < def_.miss_chance) {
    aim.x += (Uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f) * BalloonScript::kBodySize.x * scale;
    ++misses_;
  }
  input.Tap(camera->WorldToScreenPoint(aim));
  ++taps_;
  target_ = -1;
  wait_ = 0.0f;
}
