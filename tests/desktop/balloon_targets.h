// Balloons a window test can pop by a tap and be sure of what it hits: plain,
// clearly tinted, well inside the window, in front where the tap lands, and
// with no skull close enough to rise into their place before the tap does.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "game/balloon/balloon_script.h"
#include "game/flow/tap_target.h"
#include "game/pool/pool_manager.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

// Whether `balloon` is in front of every other balloon at its centre (the
// tap's own hit test says which is in front).
inline bool InFrontAtItsCentre(SceneObject& balloon) {
  std::array<RaycastHit2D, 60> hits{};
  const Vec3 p = balloon.WorldPosition();
  const int n = balloon.scene().physics().Raycast({p.x, p.y}, {0, 0}, 100.0f, hits,
                                                  LayerMask::GetMask({"Balloon"}));
  std::array<TapCandidate, 60> candidates{};
  for (int h = 0; h < n; ++h) {
    const auto* body = hits[h].object()->GetComponent<SpriteRenderer>();
    candidates[h] = {body ? DepthTierOfSortingLayer(body->sorting_layer) : -1,
                     hits[h].sorting_order};
  }
  const int front = FrontMostCandidate(std::span(candidates).first(static_cast<size_t>(n)));
  return front >= 0 && hits[front].object() == &balloon;
}

// Whether a skull floats within `radius` world units of `balloon`: a tap
// lands a frame or two after it is aimed, and a skull rising into the
// balloon's place by then would end a Classic match.
inline bool SkullNear(const SceneObject& balloon, float radius) {
  const Vec3 p = balloon.WorldPosition();
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
    if (!slot.in_use_ || slot.object_ == nullptr || slot.object_ == &balloon ||
        !slot.object_->ActiveInHierarchy())
      continue;
    const auto* script = slot.object_->GetComponent<BalloonScript>();
    if (!script || script->Action() != quor::BalloonAction::kDeath) continue;
    const Vec3 q = slot.object_->WorldPosition();
    if (std::hypot(q.x - p.x, q.y - p.y) < radius) return true;
  }
  return false;
}

// The world point a tap aims at on `balloon`: the middle of its body, a
// little above the object's origin.
inline Vec2 BodyPoint(const SceneObject& balloon) {
  const Vec3 p = balloon.WorldPosition();
  return {p.x, p.y + 0.036f * balloon.WorldScale().y};
}

// A plain balloon (no decal over its centre) of a clearly coloured tint that
// is rising, well inside a screen of `screen` pixels, in front at its centre
// and with no skull close by, or nullptr; `colour_index` asks for one of the
// theme's colour slots (-1: any), `other_than` leaves one balloon out.
inline SceneObject* BalloonOnScreen(const Camera& camera, int colour_index = -1,
                                    const SceneObject* other_than = nullptr,
                                    Vec2 screen = {540.0f, 960.0f}) {
  for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
    const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
    if (!slot.in_use_ || slot.object_ == nullptr || slot.object_ == other_than ||
        !slot.object_->ActiveInHierarchy())
      continue;
    const auto* script = slot.object_->GetComponent<BalloonScript>();
    const auto* body = slot.object_->GetComponent<SpriteRenderer>();
    if (!script || !body || script->Action() != quor::BalloonAction::kRegular ||
        script->state() != BalloonScript::State::kMovingUp)
      continue;
    if (colour_index >= 0 && script->SkinColorIndex() != colour_index) continue;
    const Color c = body->color;
    if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 0.3f) continue;  // greys, whites
    const Vec3 p = slot.object_->WorldPosition();
    const Vec2 s = camera.WorldToScreenPoint({p.x, p.y});
    if (!(s.x > screen.x * 0.11f && s.x < screen.x * 0.89f && s.y > screen.y * 0.21f &&
          s.y < screen.y * 0.79f))
      continue;
    if (InFrontAtItsCentre(*slot.object_) && !SkullNear(*slot.object_, 2.0f)) return slot.object_;
  }
  return nullptr;
}

}  // namespace engine
