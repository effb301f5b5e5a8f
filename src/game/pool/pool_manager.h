// Stand-in for the asset catalogue and pools, until the real one lands: it
// keeps the balloon and floating-text pools the match needs, built in code
// with the balloon's named children, and answers the sprite, sound and
// gradient names by the catalogue's tables. It loads no resources and builds
// no backgrounds or particle effects.
#pragma once

#include <array>
#include <string>

#include "platform/scene/single_instance.h"

class BalloonScript;
class VanishingText;
namespace engine {
class SceneObject;
}

class PoolManager : public engine::SingleInstance<PoolManager> {
 public:
  static constexpr int kMaxBalloonsInPool = 50;
  static constexpr int kMinVanishingTextInPool = 3;
  static constexpr int kMaxVanishingTextInPool = 10;
  static constexpr int kVanishingText_Points = 0;
  static constexpr int kVanishingText_MegaPoints = 1;
  static constexpr int kVanishingText_Combo = 2;
  static constexpr int kMaxSprBalloonLayers = 4;
  static constexpr std::array<const char*, kMaxSprBalloonLayers> kSprBalloonLayerNames = {
      "Img_Base_Tint", "Img_Base_Line", "Img_Shine", "Img_Shadow"};

  struct PoolObject {
    int index_ref_ = -1;
    engine::SceneObject* object_ = nullptr;
    bool in_use_ = false;
  };

  void Start() override;
  bool PoolCreated() const { return pool_created_; }

  // Asset names.
  const std::string& SpriteBaseLayerRef(int index_spr_layer) const;
  const std::string& SpriteDecalRef(int index_decal) const;
  const std::string& TextGradientRef(int index_color) const;
  const std::string& SoundEffectRef(int index_sound) const;

  // Balloons.
  engine::SceneObject* ExtractBalloon(int& bindex);
  void StoreBalloon(int index_ref);
  BalloonScript* BalloonRef(int index_ref) const;
  void PauseBalloons(bool pause);
  void ClearBalloons();
  void UpdateBalloonsColor(int color_index);
  int BalloonsInUse() const;

  // Floating texts.
  engine::SceneObject* ExtractVanishingText_Points(int& ft_index);
  engine::SceneObject* ExtractVanishingText_MegaPoints(int& ft_index);
  engine::SceneObject* ExtractVanishingText_Combo(int& ft_index);
  engine::SceneObject* ExtractVanishingText(int& ft_index);
  void StoreVanishingText(int index_ref);
  VanishingText* VanishingTextRef(int index_ref) const;
  bool VanishingTextInUse(int index_ref) const;

  bool pool_created_ = false;

 private:
  engine::SceneObject* ExtractReserved(int slot, int& ft_index);

  std::array<PoolObject, kMaxBalloonsInPool> balloon_pool_{};
  std::array<BalloonScript*, kMaxBalloonsInPool> balloon_scripts_{};
  std::array<PoolObject, kMaxVanishingTextInPool> vanishing_text_pool_{};
  std::array<VanishingText*, kMaxVanishingTextInPool> vanishing_texts_{};
  std::array<std::string, kMaxSprBalloonLayers> layer_sprites_;
  std::array<std::string, 33> decal_sprites_;
  std::array<std::string, 3> text_gradients_;
  std::array<std::string, 14> sounds_;
};
