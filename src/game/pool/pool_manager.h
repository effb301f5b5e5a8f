// Placeholder until the asset catalogue and pools land: it loads nothing and
// reports its pools ready when first active. Its lookups by themed value
// answer "no asset" (the catalogue has none loaded yet), and it records which
// theme backgrounds were shown or hidden, so the themes can be checked before
// the backgrounds exist.
#pragma once

#include <array>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"

namespace engine {
class SceneObject;
struct Sprite;
struct AudioClip;
struct Material;
}  // namespace engine

class PoolManager : public engine::SingleInstance<PoolManager> {
 public:
  void Start() override { pool_created_ = true; }
  bool PoolCreated() const { return pool_created_; }

  // Loaded assets by themed value; nullptr when there is none.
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

  // The next effect of each rotating pool; the placeholder has none to hand
  // out and counts the requests.
  engine::SceneObject* ExtractPS_BrokenHeart() {
    ++broken_hearts_extracted_;
    return nullptr;
  }
  engine::SceneObject* ExtractPS_BrokenClock() {
    ++broken_clocks_extracted_;
    return nullptr;
  }
  engine::SceneObject* ExtractPS_Fireworks() {
    ++fireworks_extracted_;
    return nullptr;
  }

  bool pool_created_ = false;
  int broken_hearts_extracted_ = 0;
  int broken_clocks_extracted_ = 0;
  int fireworks_extracted_ = 0;

 private:
  std::array<bool, quor::kThemeTypeCount> background_shown_{};
};
