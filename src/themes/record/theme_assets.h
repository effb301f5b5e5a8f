// The asset catalogue as a theme record sees it: the loaded sprites, sounds,
// materials and backgrounds by themed identifier. The catalogue lives above
// the records (game/pool implements this), so a theme reaches it only
// through this interface, bound once at start-up (Theme::Links).
#pragma once

#include "game/shared/game_types.h"

namespace engine {
struct Sprite;
struct AudioClip;
struct Material;
}  // namespace engine

class ThemeAssets {
 public:
  virtual const engine::Sprite* SpriteDecalRef(int index_decal) const = 0;     // ThemeDecal
  virtual const engine::AudioClip* SoundEffectRef(int index_sound) const = 0;  // ThemeSoundEffect
  virtual const engine::Sprite* UiSpriteRef(int index_ui_spr) const = 0;       // ThemeUiSpriteType
  virtual const engine::Material* PsMaterialRef(int index_ps_mat) const = 0;  // PsThemeMaterialType
  virtual const engine::AudioClip* MusicTrackRef(int index_music) const = 0;  // ThemeMusicTrack
  virtual void EnableBackground(quor::ThemeType theme, bool enable) = 0;

 protected:
  ~ThemeAssets() = default;
};
