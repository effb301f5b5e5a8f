#include "app/simulator/sim_player.h"

#include "game/balloon/balloon_script.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

static_assert(PoolManager::kMaxBalloonsInPool == 50, "one left-alone mark per pool slot");

namespace {

bool Tappable(const BalloonScript* b, float bottom) {
  return b && b->state() == BalloonScript::State::kMovingUp && b->MidPosition().y > bottom;
}

}  // namespace

int SimPlayer::ChooseTarget() {
  const PoolManager* pool = services().pool();
  const LevelManager* level = services().level();
  if (!pool || !level) return -1;
  const float bottom = -4.2f;  // a balloon is noticed once it is well into view
  // Now and then the player loses track of the streak and goes by height alone.
  int best = -1;
  float best_score = -1e9f;
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const BalloonScript* b = pool->BalloonRef(i);
    bool& left_alone = left_alone_[static_cast<std::size_t>(i)];
    if (!b || b->state() != BalloonScript::State::kMovingUp) left_alone = false;
    if (left_alone || !Tappable(b, bottom)) continue;
    float score = b->MidPosition().y;  // closest to escaping first
    if (b->SkinColorIndex() == level->color_bonus()) score += streak_bonus_;
    // A balloon about to get away beats the streak: losing it costs a life
    // or a second.
    const float rise = b->rise_speed();
    const float escape_in = rise > 0.0f ? (b->out_of_screen_y() - b->MidPosition().y) / rise : 1e9f;
    if (escape_in < def_.urgent_seconds) score += 50.0f - escape_in;
    if (b->Action() == quor::BalloonAction::kDeath) score -= 100.0f;
    if (score > best_score) {
      best_score = score;
      best = i;
    }
  }
  return best;
}

bool SimPlayer::ClearAim(engine::Engine& engine, int target, engine::Vec2& aim) {
  const BalloonScript* balloon = services().pool()->BalloonRef(target);
  const engine::Vec3 p = balloon->MidPosition();
  const float scale = balloon->object().transform.scale.y;
  const engine::Vec2 centre{p.x, p.y + BalloonScript::kBodyCentreY * scale};
  const float r = 0.3f * BalloonScript::kBodySize.x * scale;
  const engine::Vec2 tries[] = {{0, 0}, {0, r}, {-r, 0}, {r, 0}, {0, -r}};
  const engine::LayerMask mask = engine::LayerMask::GetMask({"Balloon"});
  for (const engine::Vec2 offset : tries) {
    const engine::Vec2 point{centre.x + offset.x, centre.y + offset.y};
    const int n = engine.scene().physics().Raycast(point, {0, 0}, 0.0f, hits_, mask);
    int front = -1;
    for (int i = 0; i < n; ++i) {
      if (front < 0 || hits_[i].sorting_order > hits_[front].sorting_order) front = i;
    }
    const BalloonScript* hit =
        front >= 0 ? hits_[front].object()->GetComponent<BalloonScript>() : nullptr;
    if (hit == balloon || !hit || hit->Action() != quor::BalloonAction::kDeath) {
      aim = point;
      return true;
    }
  }
  return false;
}

void SimPlayer::Step(engine::Engine& engine, engine::ScriptedInput& input, float dt) {
  PoolManager* pool = services().pool();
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
      left_alone_[static_cast<std::size_t>(target_)] = true;
      target_ = -1;  // look again at the next frame, past this skull
      return;
    }
    wait_ = Uniform(def_.reaction_min, def_.reaction_max);
  }
  wait_ -= dt;
  if (wait_ > 0.0f) return;
  // Aim at the round body, where it is now, at a part no skull covers.
  engine::Vec2 aim;
  if (target->Action() != quor::BalloonAction::kDeath && !ClearAim(engine, target_, aim)) {
    target_ = -1;  // hidden behind a skull: look again next frame
    return;
  }
  if (target->Action() == quor::BalloonAction::kDeath) {
    const engine::Vec3 p = target->MidPosition();
    aim = {p.x, p.y + BalloonScript::kBodyCentreY * target->object().transform.scale.y};
  }
  const float scale = target->object().transform.scale.y;
  if (Uniform(0.0f, 1.0f) < def_.miss_chance) {
    aim.x += (Uniform(0.0f, 1.0f) < 0.5f ? -1.0f : 1.0f) * BalloonScript::kBodySize.x * scale;
    ++misses_;
  }
  // A player taps balloons, not the interface over them (the score bar and
  // its pause button): one under the bar waits until it shows.
  const engine::Vec2 screen = camera->WorldToScreenPoint(aim);
  if (const engine::SceneObject* ui = engine.scene().Find("Canvas")) {
    const auto* canvas = ui->GetComponent<engine::Canvas>();
    if (canvas && canvas->RaycastTop(screen) != nullptr) {
      target_ = -1;
      return;
    }
  }
  input.Tap(screen);
  ++taps_;
  target_ = -1;
  wait_ = 0.0f;
}
