#include "game/pool/pool_manager.h"

#include "game/balloon/balloon_script.h"
#include "game/texts/vanishing_text.h"
#include "platform/core/log.h"
#include "platform/physics/collider2d.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/text_label.h"

namespace {

const std::string kNoAsset;

template <std::size_t N>
const std::string& Pick(const std::array<std::string, N>& table, int index) {
  return index >= 0 && index < static_cast<int>(N) ? table[static_cast<std::size_t>(index)]
                                                   : kNoAsset;
}

}  // namespace

void PoolManager::Start() {
  layer_sprites_ = {"t0_balloon_base_tint", "t0_balloon_base_line", "t0_balloon_shine",
                    "t0_balloon_shadow"};
  const char* groups[] = {"regular", "halloween", "xmas"};
  const char* decals[] = {"skull",       "painter",  "heart", "clock",  "stars_one", "stars_two",
                          "stars_three", "surprise", "bunch", "shield", "bomb"};
  for (int g = 0; g < 3; ++g) {
    for (int d = 0; d < 11; ++d) {
      decal_sprites_[static_cast<std::size_t>(g * 11 + d)] =
          std::string("item_") + groups[g] + "_" + decals[d];
    }
  }
  const char* gradients[] = {"TMP_Points_Positive", "TMP_Points_Negative", "TMP_MegaPoints"};
  for (std::size_t i = 0; i < text_gradients_.size(); ++i) {
    text_gradients_[i] =
        engine::Resources::Shared().LoadGradient(std::string("Gradients/") + gradients[i]);
  }
  sounds_ = {
      "Sound_Regular_BalloonDeath", "Sound_Regular_BalloonExplosion", "Sound_Regular_BalloonFail",
      "Sound_Regular_BrokenGlass",  "Sound_Regular_Button",           "Sound_Regular_CuckooClock",
      "Sound_Regular_Gong",         "Sound_Regular_MenuIn",           "Sound_Regular_MenuOut",
      "Sound_Regular_Powerup",      "Sound_Regular_TickCombo",        "Sound_Regular_TickPoints",
      "Sound_Regular_Yeah",         "Sound_Halloween_BalloonDeath"};

  engine::Scene& s = scene();
  engine::SceneObject& balloons = s.Create("Balloon Container");
  balloons.DontDestroyOnLoad();
  for (int i = 0; i < kMaxBalloonsInPool; ++i) {
    engine::SceneObject& o = s.Create("Balloon", &balloons);
    o.transform.position = {0.0f, -10.0f, 0.0f};
    o.set_layer(engine::kLayerBalloon);
    o.AddComponent<engine::SpriteRenderer>();
    // The round body: 0.446 x 0.482 units at scale 1, centred 0.036 above the pivot.
    auto& collider = o.AddComponent<engine::CircleCollider2D>();
    collider.radius = 0.235f;
    collider.offset = {0.0f, 0.036f};
    for (const char* name : kSprBalloonLayerNames) {
      s.Create(name, &o).AddComponent<engine::SpriteRenderer>();
    }
    s.Create("Img_Decal", &o).AddComponent<engine::SpriteRenderer>();
    engine::SceneObject& ps = s.Create("PS_Explosion", &o);
    s.Create("PS_BalloonBlast", &ps);
    balloon_scripts_[static_cast<std::size_t>(i)] = &o.AddComponent<BalloonScript>();
    o.SetActive(false);
    balloon_pool_[static_cast<std::size_t>(i)] = {i, &o, false};
  }
  engine::SceneObject& texts = s.Create("Vanishing-Text Container");
  texts.DontDestroyOnLoad();
  for (int i = 0; i < kMaxVanishingTextInPool; ++i) {
    engine::SceneObject& o = s.Create("Vanishing Text", &texts);
    o.transform.position = {0.0f, -10.0f, 0.0f};
    // A world label centred on the object, over every balloon.
    auto& label = o.AddComponent<engine::TextLabel>();
    label.SetFontSize(0.55f);
    label.SetAlignment(engine::TextAlign::kCenter, engine::TextVAlign::kMiddle);
    label.SetBox({4.0f, 1.0f}, {0.5f, 0.5f});
    label.SetVertexGradient(true);
    label.SetOutlineWidth(0.15f);
    label.sorting_layer = "Effects";
    label.sorting_order = 200;
    vanishing_texts_[static_cast<std::size_t>(i)] = &o.AddComponent<VanishingText>();
    o.SetActive(false);
    vanishing_text_pool_[static_cast<std::size_t>(i)] = {i, &o, false};
  }
  pool_created_ = true;
}

const std::string& PoolManager::SpriteBaseLayerRef(int index) const {
  return Pick(layer_sprites_, index);
}
const std::string& PoolManager::SpriteDecalName(int index) const {
  return Pick(decal_sprites_, index);
}
const engine::ColorGradient* PoolManager::TextGradientRef(int index) const {
  return index >= 0 && index < static_cast<int>(text_gradients_.size())
             ? text_gradients_[static_cast<std::size_t>(index)].get()
             : nullptr;
}
const std::string& PoolManager::SoundEffectName(int index) const {
  return Pick(sounds_, index);
}

engine::SceneObject* PoolManager::ExtractBalloon(int& bindex) {
  for (PoolObject& slot : balloon_pool_) {
    if (!slot.in_use_) {
      slot.in_use_ = true;
      bindex = slot.index_ref_;
      return slot.object_;
    }
  }
  engine::Log("WARNING: No balloons available in pool");
  bindex = -1;
  return nullptr;
}

void PoolManager::StoreBalloon(int index_ref) {
  if (index_ref >= 0 && index_ref < kMaxBalloonsInPool) {
    balloon_pool_[static_cast<std::size_t>(index_ref)].in_use_ = false;
  }
}

BalloonScript* PoolManager::BalloonRef(int index_ref) const {
  if (index_ref < 0 || index_ref >= kMaxBalloonsInPool) return nullptr;
  return balloon_scripts_[static_cast<std::size_t>(index_ref)];
}

void PoolManager::PauseBalloons(bool pause) {
  for (BalloonScript* balloon : balloon_scripts_) {
    if (balloon) balloon->OnPause(pause);
  }
}

void PoolManager::ClearBalloons() {
  for (std::size_t i = 0; i < balloon_pool_.size(); ++i) {
    if (balloon_scripts_[i]) balloon_scripts_[i]->Clear();
    balloon_pool_[i].in_use_ = false;
  }
}

void PoolManager::UpdateBalloonsColor(int color_index) {
  for (std::size_t i = 0; i < balloon_pool_.size(); ++i) {
    if (balloon_pool_[i].in_use_ && balloon_scripts_[i]) {
      balloon_scripts_[i]->UpdateColor(color_index);
    }
  }
}

int PoolManager::BalloonsInUse() const {
  int n = 0;
  for (const PoolObject& slot : balloon_pool_)
    n += slot.in_use_ ? 1 : 0;
  return n;
}

engine::SceneObject* PoolManager::ExtractReserved(int slot, int& ft_index) {
  vanishing_text_pool_[static_cast<std::size_t>(slot)].in_use_ = true;
  ft_index = slot;
  return vanishing_text_pool_[static_cast<std::size_t>(slot)].object_;
}

engine::SceneObject* PoolManager::ExtractVanishingText_Points(int& ft_index) {
  return ExtractReserved(kVanishingText_Points, ft_index);
}
engine::SceneObject* PoolManager::ExtractVanishingText_MegaPoints(int& ft_index) {
  return ExtractReserved(kVanishingText_MegaPoints, ft_index);
}
engine::SceneObject* PoolManager::ExtractVanishingText_Combo(int& ft_index) {
  return ExtractReserved(kVanishingText_Combo, ft_index);
}

engine::SceneObject* PoolManager::ExtractVanishingText(int& ft_index) {
  for (int i = kMinVanishingTextInPool; i < kMaxVanishingTextInPool; ++i) {
    if (!vanishing_text_pool_[static_cast<std::size_t>(i)].in_use_)
      return ExtractReserved(i, ft_index);
  }
  engine::Log("WARNING: No vanishing text available in pool");
  ft_index = -1;
  return nullptr;
}

void PoolManager::StoreVanishingText(int index_ref) {
  if (index_ref >= 0 && index_ref < kMaxVanishingTextInPool) {
    vanishing_text_pool_[static_cast<std::size_t>(index_ref)].in_use_ = false;
  }
}

VanishingText* PoolManager::VanishingTextRef(int index_ref) const {
  if (index_ref < 0 || index_ref >= kMaxVanishingTextInPool) return nullptr;
  return vanishing_texts_[static_cast<std::size_t>(index_ref)];
}

bool PoolManager::VanishingTextInUse(int index_ref) const {
  return index_ref >= 0 && index_ref < kMaxVanishingTextInPool &&
         vanishing_text_pool_[static_cast<std::size_t>(index_ref)].in_use_;
}
