// The asset catalogue and the object pools.
//
// As the catalogue it loads, once when first active, every named sprite, clip,
// material and text gradient the game uses, and turns an index (a themed
// identifier's value, or a fixed index) into the loaded asset. As the pool
// keeper it builds, once, every balloon (50), floating text (10), theme
// background (9) and particle effect (110) the game will ever show, from the
// templates named in the scene, keeps them under four container objects and
// hands them out by slot number. Nothing of these kinds is made or destroyed
// during play; handing out and taking back allocate nothing.
//
// Lookups take an index the caller guarantees; an index outside a table
// answers nullptr. A resource missing from the bundle loads as nullptr (the
// loader logs it once).
//
// Scene data: {"type": "PoolManager",
//   "balloon_template": "Prefabs/Balloon",
//   "vanishing_text_template": "Prefabs/VanishingText",
//   "background_template": "Prefabs/Background",
//   "ps_templates": ["Prefabs/PS_BrokenHeart", "Prefabs/PS_BrokenClock", "Prefabs/PS_Fireworks"]}
// (these are also the defaults).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"
#include "platform/scene/template.h"
#include "themes/record/theme_assets.h"
#include "themes/record/theme_types.h"

class BalloonScript;
class PooledBalloon;
class Theme;

namespace engine {
class SceneObject;
struct Sprite;
struct TextureData;
struct AudioClip;
struct Material;
struct ColorGradient;
}  // namespace engine

class PoolManager : public engine::SingleInstance<PoolManager>, public ThemeAssets {
 public:
  // What the pool reaches above its folder, bound once at start-up
  // (game/components/manager_binding.cpp): the theme in force, whose
  // materials its effects take. Unbound, UpdateParticleSystemColors does
  // nothing.
  struct Links {
    std::function<const Theme*()> current_theme;
  };
  static Links& links();

  // The balloon template the pools are filled from, and whether it reads as
  // a balloon (an object with a BalloonScript); without one no match ends.
  const std::string& balloon_template_name() const { return balloon_template_name_; }
  bool BalloonTemplateUsable() const;
  // The template `name` from the bundle, or nothing (with a log line).
  std::optional<engine::Template> LoadTemplate(const std::string& name) const;

  struct PoolObject {
    int32_t index_ref_ = -1;
    engine::SceneObject* object_ = nullptr;
    bool in_use_ = false;
  };

  static constexpr int kMaxBalloonsInPool = 50;
  static constexpr int kMinVanishingTextInPool = 3;
  static constexpr int kMaxVanishingTextInPool = 10;
  static constexpr int kVanishingText_Points = 0;
  static constexpr int kVanishingText_MegaPoints = 1;
  static constexpr int kVanishingText_Combo = 2;
  static constexpr int kMaxPSBrokenHeartInPool = 50;
  static constexpr int kMaxPSBrokenClockInPool = 50;
  static constexpr int kMaxPSFireworksInPool = 10;
  static constexpr int kMinPSBrokenHeartIndex = 0;
  static constexpr int kMaxPSBrokenHeartIndex = 50;
  static constexpr int kMinPSBrokenClockIndex = 50;
  static constexpr int kMaxPSBrokenClockIndex = 100;
  static constexpr int kMinPSFireworksIndex = 100;
  static constexpr int kMaxPSFireworksIndex = 110;
  static constexpr int kMaxParticleSystemsInPool = kMaxPSFireworksIndex;
  static constexpr int kSprBalloonLayer_Base_Tint = 0;
  static constexpr int kSprBalloonLayer_Base_Line = 1;
  static constexpr int kSprBalloonLayer_Shine = 2;
  static constexpr int kSprBalloonLayer_Shadow = 3;
  static constexpr int kMaxSprBalloonLayers = 4;
  static constexpr int kMaxBackgrounds = quor::kThemeTypeCount;
  static constexpr int kMaxTextGradients = 3;
  static constexpr int kMaxPsMaterials = 4;

  // Child names of the balloon's four layer renderers, by layer index.
  static constexpr std::array<std::string_view, kMaxSprBalloonLayers>
      spr_render_balloon_layer_name_{"Img_Base_Tint", "Img_Base_Line", "Img_Shine", "Img_Shadow"};

  PoolManager();
  ~PoolManager() override;

  bool PoolCreated() const { return pool_created_; }

  // --- Asset lookups -------------------------------------------------------
  const engine::Sprite* SpriteBaseLayerRef(int index_spr_layer) const;
  const engine::Sprite* SpriteDecalRef(int index_decal) const override;     // by ThemeDecal
  const engine::Sprite* SpriteColorMarkRef(int color_index) const;          // by colour slot
  const engine::Sprite* UiSpriteRef(int index_ui_spr) const override;       // by ThemeUiSpriteType
  const engine::Sprite* UiTitleRef(int index_ui_title) const;               // by UiTitleType
  const engine::Sprite* SpriteBkgndThemeRef(int index_theme) const;         // by ThemeType
  const engine::ColorGradient* TextGradientRef(int index_color) const;      // by TextGradient
  const engine::AudioClip* SoundEffectRef(int index_sound) const override;  // by ThemeSoundEffect
  const engine::AudioClip* MusicTrackRef(int index_music) const override;   // by ThemeMusicTrack
  const engine::Material* PsMaterialRef(int index_ps_mat) const override;  // by PsThemeMaterialType
  const engine::TextureData* LogoTextureRef() const;
  // The resource names the two audio lookups load ("Audio/music/..."), or
  // an empty name for an index outside the table.
  static std::string MusicTrackName(int index_music);
  static std::string SoundEffectName(int index_sound);
  // The balloon in a slot (0..49), or nullptr; its object is balloon->object().
  BalloonScript* BalloonRef(int index_ref) const;

  // --- Pools ---------------------------------------------------------------
  // The lowest free balloon slot, marked in use; none free: a warning line,
  // bindex = -1 and nullptr.
  engine::SceneObject* ExtractBalloon(int32_t& bindex);
  void StoreBalloon(int32_t index_ref);

  // The reserved floating-text slots 0, 1 and 2 (handed out even when in use).
  engine::SceneObject* ExtractVanishingText_Points(int32_t& ft_index);
  engine::SceneObject* ExtractVanishingText_MegaPoints(int32_t& ft_index);
  engine::SceneObject* ExtractVanishingText_Combo(int32_t& ft_index);
  // The lowest free general slot among 3..9; none free: a warning line, -1.
  engine::SceneObject* ExtractVanishingText(int32_t& ft_index);
  void StoreVanishingText(int32_t index_ref);
  bool VanishingTextInUse(int32_t index_ref) const;

  // The next effect of each rotating pool (never checked for being busy).
  engine::SceneObject* ExtractPS_BrokenHeart();
  engine::SceneObject* ExtractPS_BrokenClock();
  engine::SceneObject* ExtractPS_Fireworks();

  void EnableBackground(quor::ThemeType theme, bool enable) override;
  void DisableBackgrounds();
  // Whether the background of a theme is shown.
  bool BackgroundShown(quor::ThemeType theme) const;

  void PauseBalloons(bool pause);
  void ClearBalloons();
  void UpdateBalloonsColor(int color_index);
  // Gives the broken-heart and broken-clock effects the current theme's materials.
  void UpdateParticleSystemColors();

  void DestroyBalloons();
  void DestroyFloatingTexts();
  void DestroyBackgrounds();
  void DestroyParticleSystems();

  // Read access for the HUD, the tests and diagnostics.
  const PoolObject& BalloonSlot(int index) const { return balloon_pool_[index]; }
  const PoolObject& VanishingTextSlot(int index) const { return vanishing_text_pool_[index]; }
  const PoolObject& BackgroundSlot(int index) const { return background_pool_[index]; }
  const PoolObject& ParticleSystemSlot(int index) const { return particle_system_pool_[index]; }
  int BalloonsInUse() const;

  void Load(const nlohmann::json& data) override;
  void Start() override;
  // Loads the clips and the logo that were still downloading at start (the
  // browser's second part of the bundle); what was loaded stays as it is.
  void LoadDownloaded();

 protected:
  void OnAwake() override;

 private:
  struct Assets;  // the loaded resources, kept alive for the whole run

  void CreateContainers();
  void LoadSprites();
  void LoadAudio();
  void LoadMaterials();
  void CreatePools();
  void CreateParticleSystem(int index, int template_index);
  engine::SceneObject* ExtractReservedText(int slot, int32_t& ft_index);
  static void DestroyChildren(engine::SceneObject* container);

  std::unique_ptr<Assets> assets_;

  std::string balloon_template_name_ = "Prefabs/Balloon";
  std::string vanishing_text_template_name_ = "Prefabs/VanishingText";
  std::string background_template_name_ = "Prefabs/Background";
  std::array<std::string, 3> ps_template_names_{"Prefabs/PS_BrokenHeart", "Prefabs/PS_BrokenClock",
                                                "Prefabs/PS_Fireworks"};

  std::array<PoolObject, kMaxBalloonsInPool> balloon_pool_{};
  // Each balloon slot's script, found once when the pool is filled: the
  // match rules ask for it many times a frame.
  std::array<PooledBalloon*, kMaxBalloonsInPool> balloon_scripts_{};
  std::array<PoolObject, kMaxVanishingTextInPool> vanishing_text_pool_{};
  std::array<PoolObject, kMaxBackgrounds> background_pool_{};
  std::array<PoolObject, kMaxParticleSystemsInPool> particle_system_pool_{};

  engine::SceneObject* bll_cnt_ = nullptr;
  engine::SceneObject* vt_cnt_ = nullptr;
  engine::SceneObject* bkg_cnt_ = nullptr;
  engine::SceneObject* ps_cnt_ = nullptr;

  int max_decals_ = quor::kThemeDecalCount;
  int max_ui_buttons_ = 4;
  int max_ui_icons_ = 13;
  int max_bkgnd_themes_ = quor::kThemeTypeCount;
  int max_text_gradients_ = kMaxTextGradients;
  int max_ps_materials_ = kMaxPsMaterials;

  int current_ps_broken_heart_index_ = 0;
  int current_ps_broken_clock_index_ = 0;
  int current_ps_fireworks_index_ = 0;

  bool pool_created_ = false;
};
