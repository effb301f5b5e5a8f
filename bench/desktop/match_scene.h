// The heaviest match state of the real game, staged in a real window: the
// main scene (pools, themes, interface) with all 50 pooled balloons in play at
// their five depths, each with its four layers (one in five with a decal),
// explosions and broken hearts in flight, and the score bar shown. Shared by
// the frame benchmark and the desktop test that checks its draw calls.
#pragma once

#include <array>
#include <memory>

#include "game/components/game_components.h"
#include "game/flow/game_manager.h"
#include "game/pool/pool_manager.h"
#include "hud/manager/hud_manager.h"
#include "platform/backend/glfw/desktop_backend.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

struct MatchScene {
  static constexpr std::array<const char*, 5> kDepthLayers = {"DepthFar", "DepthMidFar", "DepthMid",
                                                              "DepthMidNear", "DepthNear"};
  static constexpr std::array<const char*, 4> kLayerChildren = {"Img_Base_Tint", "Img_Base_Line",
                                                                "Img_Shine", "Img_Shadow"};

  // Opens the window and stages the match; `open` tells whether it worked.
  MatchScene() {
    DesktopDef def;
    def.window.vsync = false;
    def.sound = false;
    backend = std::make_unique<DesktopBackend>(def);
    if (!backend->Open(engine)) return;
    RegisterGameComponents(engine.components());
    if (!engine.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json")) return;
    // Until the main menu waits for a mode (its entry has run).
    for (int i = 0;
         i < 600 && (GameManager::instance == nullptr ||
                     GameManager::instance->state() != GameManager::State::kMenu ||
                     GameManager::instance->state_menu() != GameManager::StateMenu::kWaiting);
         ++i) {
      backend->Step(engine);
    }
    PoolManager* pool = PoolManager::instance;
    if (pool == nullptr || !pool->PoolCreated()) return;
    // The interface as a Classic match has it: the menus put away, the score
    // bar set up.
    if (HudManager* hud = HudManager::instance) {
      hud->DisableAll();
      hud->PrepareModeClassic(0, 0);
    }
    if (SceneObject* menu = engine.scene().Find("Panel_MainMenu")) menu->SetActive(false);
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i)
      StageBalloon(*pool, i);
    // Broken hearts in flight, as after a run of misses.
    for (int i = 0; i < 6; ++i) {
      if (SceneObject* ps = pool->ExtractPS_BrokenHeart()) {
        ps->transform.position = {-2.0f + 0.8f * static_cast<float>(i), -1.0f, 0.0f};
        ps->SetActive(true);
        if (auto* system = ps->GetComponent<ParticleSystem>()) {
          system->main.looping = true;
          system->Play();
        }
      }
    }
    open = true;
  }

  void StageBalloon(PoolManager& pool, int i) {
    int32_t index = -1;
    SceneObject* b = pool.ExtractBalloon(index);
    if (b == nullptr) return;
    const int depth = i % 5;
    const float scale = 0.7f + 0.25f * static_cast<float>(depth);
    b->transform.position = {-2.4f + 4.8f * static_cast<float>((i * 37) % 100) / 100.0f,
                             -4.5f + 9.0f * static_cast<float>((i * 61) % 100) / 100.0f, 0.0f};
    b->transform.scale = {scale, scale, 1.0f};
    b->SetActive(true);
    const int base = 5 * i - depth;
    auto* body = b->GetComponent<SpriteRenderer>();
    body->SetSprite(pool.SpriteBaseLayerRef(PoolManager::kSprBalloonLayer_Base_Tint));
    body->color = Color::FromBytes(static_cast<uint8_t>(80 + (i * 53) % 176),
                                   static_cast<uint8_t>(80 + (i * 97) % 176),
                                   static_cast<uint8_t>(80 + (i * 31) % 176));
    body->sorting_layer = kDepthLayers[static_cast<size_t>(depth)];
    body->sorting_order = base;
    for (int l = 1; l < PoolManager::kMaxSprBalloonLayers; ++l) {
      SceneObject* child = b->FindChild(kLayerChildren[static_cast<size_t>(l)]);
      if (child == nullptr) continue;
      auto* r = child->GetComponent<SpriteRenderer>();
      r->SetSprite(pool.SpriteBaseLayerRef(l));
      r->sorting_layer = body->sorting_layer;
      r->sorting_order = base + l;
    }
    if (SceneObject* tint = b->FindChild("Img_Base_Tint")) {
      tint->GetComponent<SpriteRenderer>()->visible = false;  // the body draws the tint
    }
    if (SceneObject* decal = b->FindChild("Img_Decal")) {
      auto* r = decal->GetComponent<SpriteRenderer>();
      r->SetSprite(i % 5 == 0 ? pool.SpriteDecalRef(i % 3) : nullptr);
      r->sorting_layer = body->sorting_layer;
      r->sorting_order = base + 4;
    }
    if (i % 10 == 3) {  // an explosion under way
      if (SceneObject* ps = b->FindChild("PS_Explosion")) {
        if (auto* system = ps->GetComponent<ParticleSystem>()) {
          system->main.start_color = body->color;
          system->sorting_layer = body->sorting_layer;
          system->sorting_order = base + 4;
          system->Play();
        }
      }
    }
  }

  Engine engine;
  std::unique_ptr<DesktopBackend> backend;
  bool open = false;
};

}  // namespace engine
