// Stand-in for the asset catalogue and pools, until the real one lands: it
// keeps the balloon and floating-text pools the match needs, built in code
// with the balloon's named children, and answers the sprite, sound and
// gradient names by the catalogue's tables. Of the resources it loads only
// the three text gradients; its other lookups of loaded assets answer "no
// asset", and it only records which theme backgrounds were shown, building
// no backgrounds or particle effects.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"

class BalloonScript;
class VanishingText;
namespace engine {
class SceneObject;
struct Sprite;
struct AudioClip;
struct Material;
struct ColorGradient;
}  // namespace engine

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

  // Asset names, by the catalogue's tables.
  const std::string& SpriteBaseLayerRef(int index_spr_layer) const;
  const std::string& SpriteDecalName(int index_decal) const;  // by ThemeDecal
  const std::string& SoundEffectName(int index_sound) const;

  // A text's colour-gradient preset (by TextGradient), or nullptr.
  const engine::ColorGradient* TextGradientRef(int index_color) const;

  // Loaded assets by themed value: none are loaded here.
  const engine::Sprite* SpriteDecalRef(int /*index_decal*/) const { return nullptr; }
  const engine::AudioClip* SoundEffectRef(int /*index_sound*/) const { return nullptr; }
  const engine::AudioClip* MusicTrackRef(int /*index_music*/) const { return nullptr; }
  const engine::Sprite* UiSpriteRef(int /*index_ui_spr*/) const { return nullptr; }
  const engine::Sprite* UiTitleRef(int /*index_ui_title*/) const { return nullptr; }
  const engine::Material* PsMaterialRef(int /*index_ps_mat*/) const { return nullptr; }

  // Shows or hides the background object of a theme.
  void EnableBackground(quor::ThemeType theme, bool enable) {
    const int i = quor::ToIndex(theme);
    if (i >= 0 && i < quor::kThemeTypeCount) background_shown_[static_cast<size_t>(i)] = enable;
  }
  bool BackgroundShown(quor::ThemeType theme) const {
    const int i = quor::ToIndex(theme);
    return i >= 0 && i < quor::kThemeTypeCount && background_shown_[static_cast<size_t>(i)];
  }

  // Balloons.
  engine::SceneObject* ExtractBalloon(int& bindex);
  void StoreBalloon(int index_ref);
  BalloonScript* BalloonRef(int index_ref) const;
  void PauseBalloons(bool pause);
  void ClearBalloons();
  void UpdateBalloonsColor(int color_index);
  int BalloonsInUse() const;
  const PoolObject& BalloonSlot(int index) const {
    return balloon_pool_[static_cast<size_t>(index)];
  }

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
  std::array<std::shared_ptr<const engine::ColorGradient>, 3> text_gradients_;
  std::array<std::string, 14> sounds_;
  std::array<bool, quor::kThemeTypeCount> background_shown_{};
};
