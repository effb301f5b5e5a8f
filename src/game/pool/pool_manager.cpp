/*
 * Loads the game's shared art, sound and materials and builds fixed pools of balloons, floating
 * texts, backgrounds and particle effects, so that a match borrows ready-made objects instead of
 * creating them. Start has to run before anything is borrowed: it makes the containers, fills the
 * asset tables and then instantiates the pools under those containers. Extracting a slot marks it
 * in use and storing it clears the mark; neither switches the object on or off, which is left to
 * the borrower. Particle effects are taken in rotation instead of by looking for a free slot.
 * Lookups hand out raw pointers to assets this manager holds, and null when the index is out of
 * range or the asset did not load.
 */
#include "game/pool/pool_manager.h"

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/pool/color_marks.h"
#include "game/pool/gradient_image_h.h"
#include "game/pool/pooled_balloon.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "themes/record/theme.h"

namespace {

// Shared and read-only: several holders can keep one loaded asset alive, and none can alter it
// through this type.
template <class T>
using Ref = std::shared_ptr<const T>;

// The position in each name table is the index the matching lookup takes, so reordering entries
// changes what callers get. A table shorter than its count still compiles, but its tail is filled
// with null pointers that the name building cannot take.
constexpr std::array<const char*, PoolManager::kMaxSprBalloonLayers> kBalloonLayerSprites = {
    "t0_balloon_base_tint", "t0_balloon_base_line", "t0_balloon_shine", "t0_balloon_shadow"};

// Decal groups of eleven, each in BalloonDecal order.
constexpr std::array<const char*, 3> kDecalGroups = {"regular", "halloween", "xmas"};
// A decal's index is group * kBalloonDecalCount + position here, so a new decal has to be added to
// this list, to the enum and to each group's art together.
constexpr std::array<const char*, quor::kBalloonDecalCount> kDecalNames = {
    "skull",       "painter",  "heart", "clock",  "stars_one", "stars_two",
    "stars_three", "surprise", "bunch", "shield", "bomb"};

// Interface tiles: six groups of six, each in UiSpriteType order.
constexpr std::array<const char*, 6> kUiGroups = {"regular", "halloween", "cottoncandy",
                                                  "night",   "xmas",      "sunset"};
// Combined with kUiGroups in the same way as the decals: the group is the quotient of the index,
// the part is the remainder.
constexpr std::array<const char*, quor::kUiSpriteTypeCount> kUiParts = {
    "base_tile",      "background_tile",       "resume_tile",
    "score_bar_tile", "score_bar_bottom_tile", "score_heart"};

constexpr std::array<const char*, quor::kUiTitleTypeCount> kTitleNames = {"ui_regular_game_title"};

// In ThemeType order. CreatePools uses the same number for the pool slot, for this sprite and for
// the theme name given to the object.
constexpr std::array<const char*, quor::kThemeTypeCount> kBackgroundNames = {
    "hgradient_day",   "hgradient_halloween", "hgradient_cottoncandy",
    "hgradient_xmas",  "hgradient_grayscale", "hgradient_night",
    "hgradient_tv80s", "hgradient_pulp",      "hgradient_sunset"};

constexpr std::array<const char*, PoolManager::kMaxTextGradients> kTextGradientNames = {
    "TMP_Points_Positive", "TMP_Points_Negative", "TMP_MegaPoints"};

constexpr std::array<const char*, quor::kThemeMusicTrackCount> kMusicNames = {
    "Rainbows_Loop_2", "One-eyed Maestro Loop Short", "Jingle Bells Full Loop"};

// In sound effect order. SoundEffectName puts the folder in front, so an entry has to match the
// resource's file name exactly; the music names work the same way.
constexpr std::array<const char*, quor::kThemeSoundEffectCount> kSoundNames = {
    "Sound_Regular_BalloonDeath", "Sound_Regular_BalloonExplosion", "Sound_Regular_BalloonFail",
    "Sound_Regular_BrokenGlass",  "Sound_Regular_Button",           "Sound_Regular_CuckooClock",
    "Sound_Regular_Gong",         "Sound_Regular_MenuIn",           "Sound_Regular_MenuOut",
    "Sound_Regular_Powerup",      "Sound_Regular_TickCombo",        "Sound_Regular_TickPoints",
    "Sound_Regular_Yeah",         "Sound_Halloween_BalloonDeath"};

// Heart and clock alternate within each theme's pair, and PsMaterialRef indexes this order
// directly.
constexpr std::array<const char*, PoolManager::kMaxPsMaterials> kPsMaterialNames = {
    "Material Regular Broken Heart", "Material Regular Broken Clock",
    "Material Halloween Broken Heart", "Material Halloween Broken Clock"};

constexpr const char* kLogoName = "Icon 512x512";
// Atlas paths serve twice: to load the atlas itself and to say which atlas a named sprite is
// looked up in.
constexpr const char* kAtlasBalloon = "Atlas/AtlasBalloon";
constexpr const char* kAtlasItems = "Atlas/AtlasItems";
constexpr const char* kAtlasUi = "Atlas/AtlasUI";

// Splits a flat decal index into group and name. With eleven decals to a group, index 13 gives
// group 13 / 11 = 1 and name 13 % 11 = 2, so "item_halloween_heart". The index is not checked and
// must stay below 33, three groups of eleven.
std::string DecalSpriteName(int index) {
  return std::string("item_") +
         kDecalGroups[static_cast<size_t>(index / quor::kBalloonDecalCount)] + "_" +
         kDecalNames[static_cast<size_t>(index % quor::kBalloonDecalCount)];
}

// Builds the name from group and part. With six parts to a group, index 8 gives group 1 and part
// 2, so "ui_halloween_resume_tile". The shared hearts are tested first because the general rule
// would ask for a sprite those groups do not have.
std::string UiSpriteName(int index) {
  // Two hearts are shared with another group instead of having their own.
  if (index == static_cast<int>(quor::ThemeUiSpriteType::kCottonCandyScoreHeart)) {
    return "ui_regular_score_heart";
  }
  if (index == static_cast<int>(quor::ThemeUiSpriteType::kNightScoreHeart)) {
    return "ui_halloween_score_heart";
  }
  return std::string("ui_") + kUiGroups[static_cast<size_t>(index / quor::kUiSpriteTypeCount)] +
         "_" + kUiParts[static_cast<size_t>(index % quor::kUiSpriteTypeCount)];
}

// Bounds-checked read behind the public lookups. The test for a negative index comes before the
// cast to size_t, which would turn -1 into a huge number. Null can also mean that the entry is in
// range but holds no loaded asset.
template <class T, size_t N>
const T* At(const std::array<Ref<T>, N>& table, int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)].get()
                                                      : nullptr;
}

// Tolerates a slot whose object was never created, so CreatePools can call it without checking the
// template again.
PooledBalloon* BalloonOf(const PoolManager::PoolObject& slot) {
  return slot.object_ ? slot.object_->GetComponent<PooledBalloon>() : nullptr;
}

}  // namespace

// Owns one reference to each loaded asset. The lookups return bare pointers that do not extend an
// asset's life, so a borrower must not count on one after the manager is gone or the entry has
// been replaced.
struct PoolManager::Assets {
  // Sprites are requested by atlas path and not through these references; holding them keeps the
  // atlases alive as long as the manager's assets.
  Ref<engine::SpriteAtlas> atlas_balloon_;
  Ref<engine::SpriteAtlas> atlas_items_;
  Ref<engine::SpriteAtlas> atlas_ui_;
  std::array<Ref<engine::Sprite>, kMaxSprBalloonLayers> balloon_layers_;
  std::array<Ref<engine::Sprite>, quor::kThemeDecalCount> decals_;
  std::array<Ref<engine::Sprite>, quor::kColorMarkCount> color_marks_;
  std::array<Ref<engine::Sprite>, quor::kThemeUiSpriteTypeCount> ui_sprites_;
  std::array<Ref<engine::Sprite>, quor::kUiTitleTypeCount> titles_;
  std::array<Ref<engine::Sprite>, quor::kThemeTypeCount> backgrounds_;
  Ref<engine::TextureData> logo_texture_;
  std::array<Ref<engine::ColorGradient>, kMaxTextGradients> text_gradient_;
  std::array<Ref<engine::AudioClip>, quor::kThemeMusicTrackCount> music_clip_;
  std::array<Ref<engine::AudioClip>, quor::kThemeSoundEffectCount> sound_clip_;
  std::array<Ref<engine::Material>, kMaxPsMaterials> ps_material_;
};

// A function-local static is built on the first call, so the links can be bound before a manager
// exists and do not depend on the order in which globals are initialised.
PoolManager::Links& PoolManager::links() {
  static Links bound;
  return bound;
}

PoolManager::PoolManager() : assets_(std::make_unique<Assets>()) {}
// Defaulted here and not where the class is declared, because deleting the held Assets needs its
// complete type.
PoolManager::~PoolManager() = default;

void PoolManager::OnAwake() {
  // Stays false until Start has finished, so the flag does not report pools that are only partly
  // built.
  pool_created_ = false;
}

// Reads template names from the scene data. It has to run before Start, which uses the names to
// build the pools; later changes do not affect objects that already exist.
void PoolManager::Load(const nlohmann::json& data) {
  // The present name is passed as the default, so a missing key keeps it. A key that is there but
  // holds something other than a string makes the JSON library throw.
  balloon_template_name_ = data.value("balloon_template", balloon_template_name_);
  vanishing_text_template_name_ =
      data.value("vanishing_text_template", vanishing_text_template_name_);
  background_template_name_ = data.value("background_template", background_template_name_);
  // Read leniently: anything but an array is ignored, entries that are not strings keep their old
  // name, and surplus entries are dropped. Position carries the meaning: 0 is the broken heart, 1
  // the broken clock, 2 the fireworks.
  if (auto it = data.find("ps_templates"); it != data.end() && it->is_array()) {
    for (size_t i = 0; i < ps_template_names_.size() && i < it->size(); ++i) {
      if ((*it)[i].is_string()) ps_template_names_[i] = (*it)[i].get<std::string>();
    }
  }
}

// The order matters. Pooled objects need their containers as parents, and each background takes
// its sprite while the pool is being built, so sprites must be loaded before CreatePools.
void PoolManager::Start() {
  CreateContainers();
  LoadSprites();
  LoadAudio();
  LoadMaterials();
  CreatePools();
  pool_created_ = true;
}

// --- Loading -----------------------------------------------------------------

void PoolManager::CreateContainers() {
  engine::Scene& s = scene();
  // Under the manager, so the pooled objects share its life across scene loads.
  bll_cnt_ = &s.Create("Balloon Container", &object());
  vt_cnt_ = &s.Create("Vanishing-Text Container", &object());
  bkg_cnt_ = &s.Create("Background Container", &object());
  ps_cnt_ = &s.Create("Particle System Container", &object());
}

void PoolManager::LoadSprites() {
  engine::Resources& res = engine::Resources::Shared();
  Assets& a = *assets_;
  a.atlas_balloon_ = res.LoadAtlas(kAtlasBalloon);
  a.atlas_items_ = res.LoadAtlas(kAtlasItems);
  a.atlas_ui_ = res.LoadAtlas(kAtlasUi);
  for (int i = 0; i < kMaxSprBalloonLayers; ++i) {
    a.balloon_layers_[static_cast<size_t>(i)] =
        res.LoadSprite(kAtlasBalloon, kBalloonLayerSprites[static_cast<size_t>(i)]);
  }
  // The tables are indexed without a check in these loops, so limits such as max_decals_ must not
  // exceed the array sizes. Entries past a lower limit stay null, and the lookups report them as
  // absent.
  for (int i = 0; i < max_decals_; ++i) {
    a.decals_[static_cast<size_t>(i)] = res.LoadSprite(kAtlasItems, DecalSpriteName(i));
  }
  for (int i = 0; i < quor::kColorMarkCount; ++i) {
    a.color_marks_[static_cast<size_t>(i)] =
        res.LoadSprite(kAtlasBalloon, quor::kColorMarkSprites[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < quor::kThemeUiSpriteTypeCount; ++i) {
    a.ui_sprites_[static_cast<size_t>(i)] = res.LoadSprite(kAtlasUi, UiSpriteName(i));
  }
  for (size_t i = 0; i < kTitleNames.size(); ++i) {
    a.titles_[i] = res.LoadSprite(kAtlasUi, kTitleNames[i]);
  }
  for (int i = 0; i < max_bkgnd_themes_; ++i) {
    a.backgrounds_[static_cast<size_t>(i)] =
        res.LoadSprite(kAtlasUi, kBackgroundNames[static_cast<size_t>(i)]);
  }
  a.logo_texture_ = res.LoadTexture(std::string("Logos/") + kLogoName);
  for (int i = 0; i < max_text_gradients_; ++i) {
    a.text_gradient_[static_cast<size_t>(i)] =
        res.LoadGradient(std::string("Gradients/") + kTextGradientNames[static_cast<size_t>(i)]);
  }
}

// Picks up assets that were not available when Start ran. All audio is requested again and its
// table entries are overwritten, so clip pointers should be looked up afresh afterwards. The logo
// is requested only if it is still missing, and sprites and materials are left as they are.
void PoolManager::LoadDownloaded() {
  LoadAudio();
  if (!assets_->logo_texture_)
    assets_->logo_texture_ =
        engine::Resources::Shared().LoadTexture(std::string("Logos/") + kLogoName);
}

// An index outside the table gives an empty name, not an error. LoadAudio uses this same function,
// so the name reported for a track is the one it is loaded by.
std::string PoolManager::MusicTrackName(int index_music) {
  if (index_music < 0 || static_cast<size_t>(index_music) >= kMusicNames.size()) return {};
  return std::string("Audio/music/") + kMusicNames[static_cast<size_t>(index_music)];
}

std::string PoolManager::SoundEffectName(int index_sound) {
  if (index_sound < 0 || static_cast<size_t>(index_sound) >= kSoundNames.size()) return {};
  return std::string("Audio/sound/") + kSoundNames[static_cast<size_t>(index_sound)];
}

void PoolManager::LoadAudio() {
  engine::Resources& res = engine::Resources::Shared();
  for (size_t i = 0; i < kMusicNames.size(); ++i) {
    assets_->music_clip_[i] = res.LoadAudioClip(MusicTrackName(static_cast<int>(i)));
  }
  for (size_t i = 0; i < kSoundNames.size(); ++i) {
    assets_->sound_clip_[i] = res.LoadAudioClip(SoundEffectName(static_cast<int>(i)));
  }
}

void PoolManager::LoadMaterials() {
  engine::Resources& res = engine::Resources::Shared();
  for (int i = 0; i < max_ps_materials_; ++i) {
    assets_->ps_material_[static_cast<size_t>(i)] =
        res.LoadMaterial(std::string("Materials/") + kPsMaterialNames[static_cast<size_t>(i)]);
  }
}

// Reads and parses the text on each call; nothing is cached here, so CreatePools calls it once per
// kind of object and instantiates many times from the result.
std::optional<engine::Template> PoolManager::LoadTemplate(const std::string& name) const {
  auto text = engine::Resources::Shared().LoadText(name);
  if (!text) return std::nullopt;  // the loader has logged it
  return engine::Template::FromText(text->text, name);
}

// Checks the balloon template without creating an object: it must load, hold a "components" array,
// and list a component of type "BalloonScript" there.
bool PoolManager::BalloonTemplateUsable() const {
  const auto balloon = LoadTemplate(balloon_template_name_);
  if (!balloon) return false;
  const auto components = balloon->data().find("components");
  if (components == balloon->data().end() || !components->is_array()) return false;
  for (const auto& component : *components) {
    // The default is a null JSON value, so a component with a missing or non-string type simply
    // compares unequal instead of throwing.
    if (component.is_object() && component.value("type", nlohmann::json()) == "BalloonScript")
      return true;
  }
  return false;
}

// Fills each pool to its fixed size. When a template cannot be loaded the slots are still set up
// with their index but with no object, so the indices stay valid and users of a slot have to
// expect a null object.
void PoolManager::CreatePools() {
  engine::Scene& s = scene();

  const auto balloon = LoadTemplate(balloon_template_name_);
  for (int i = 0; i < kMaxBalloonsInPool; ++i) {
    PoolObject& slot = balloon_pool_[static_cast<size_t>(i)];
    slot = {i, balloon ? s.Instantiate(*balloon, {0.0f, -10.0f, 0.0f}, bll_cnt_) : nullptr, false};
    // Caches the component so that loops over the balloons need not search for it. This array runs
    // parallel to the pool and must be changed together with it.
    balloon_scripts_[static_cast<size_t>(i)] = BalloonOf(slot);
    if (slot.object_) {
      slot.object_->transform.rotation = 0.0f;
      slot.object_->SetActive(false);
    }
  }

  const auto text = LoadTemplate(vanishing_text_template_name_);
  for (int i = 0; i < kMaxVanishingTextInPool; ++i) {
    PoolObject& slot = vanishing_text_pool_[static_cast<size_t>(i)];
    slot = {i, text ? s.Instantiate(*text, {0.0f, -10.0f, 0.0f}, vt_cnt_) : nullptr, false};
    if (slot.object_) slot.object_->SetActive(false);
  }

  const auto background = LoadTemplate(background_template_name_);
  for (int i = 0; i < kMaxBackgrounds; ++i) {
    PoolObject& slot = background_pool_[static_cast<size_t>(i)];
    slot = {i, background ? s.Instantiate(*background, {0.0f, 0.0f, 0.0f}, bkg_cnt_) : nullptr,
            false};
    if (!slot.object_) continue;
    engine::SceneObject& obj = *slot.object_;
    GradientImageH* gradient = obj.GetComponent<GradientImageH>();
    // The template may leave this component out; it is then added, so each background that exists
    // can be given its gradient.
    if (!gradient) gradient = &obj.AddComponent<GradientImageH>();
    // Behind the farthest balloons (z 1200).
    gradient->Create({0.0f, 0.0f, 1450.0f}, SpriteBkgndThemeRef(i));
    obj.set_name(std::string("Background-") +
                 std::string(quor::ThemeTypeName(static_cast<quor::ThemeType>(i))));
    obj.SetActive(false);
  }

  // The three kinds of effect share one array, each in its own half-open index range. The template
  // number passed to make, 0 to 2, must match the range it fills.
  std::array<std::optional<engine::Template>, 3> ps;
  for (size_t t = 0; t < ps.size(); ++t)
    ps[t] = LoadTemplate(ps_template_names_[t]);
  auto make = [&](int index, int template_index) {
    PoolObject& slot = particle_system_pool_[static_cast<size_t>(index)];
    const auto& tpl = ps[static_cast<size_t>(template_index)];
    // Parked away from the origin. Unlike the balloons, texts and backgrounds, these instances are
    // not switched off here.
    slot = {index, tpl ? s.Instantiate(*tpl, {-10.0f, -10.0f, 0.0f}, ps_cnt_) : nullptr, false};
    CreateParticleSystem(index, template_index);
  };
  for (int i = kMinPSBrokenHeartIndex; i < kMaxPSBrokenHeartIndex; ++i)
    make(i, 0);
  for (int i = kMinPSBrokenClockIndex; i < kMaxPSBrokenClockIndex; ++i)
    make(i, 1);
  for (int i = kMinPSFireworksIndex; i < kMaxPSFireworksIndex; ++i)
    make(i, 2);

  // These cursors are offsets within each kind's range, not indices into the whole array; the
  // extract methods add the start of the range.
  current_ps_broken_heart_index_ = 0;
  current_ps_broken_clock_index_ = 0;
  current_ps_fireworks_index_ = 0;
}

// Despite its name it creates nothing: the object is already in the slot, and this labels it by
// kind. The number is the index in the whole array, so slot 3 holding a heart becomes "PS BH - 3".
// An unknown template number is logged and the name is left alone.
void PoolManager::CreateParticleSystem(int index, int template_index) {
  engine::SceneObject* obj = particle_system_pool_[static_cast<size_t>(index)].object_;
  const char* prefix = template_index == 0   ? "PS BH - "
                       : template_index == 1 ? "PS BC - "
                       : template_index == 2 ? "PS FW - "
                                             : nullptr;
  if (!prefix) {
    engine::Log("Error: index in Particle system is not valid");
    return;
  }
  if (obj) obj->set_name(prefix + std::to_string(index));
}

// --- Lookups -----------------------------------------------------------------

const engine::Sprite* PoolManager::SpriteBaseLayerRef(int index_spr_layer) const {
  return At(assets_->balloon_layers_, index_spr_layer);
}
const engine::Sprite* PoolManager::SpriteDecalRef(int index_decal) const {
  return At(assets_->decals_, index_decal);
}
const engine::Sprite* PoolManager::SpriteColorMarkRef(int color_index) const {
  return At(assets_->color_marks_, color_index);
}
const engine::Sprite* PoolManager::UiSpriteRef(int index_ui_spr) const {
  return At(assets_->ui_sprites_, index_ui_spr);
}
const engine::Sprite* PoolManager::UiTitleRef(int index_ui_title) const {
  return At(assets_->titles_, index_ui_title);
}
const engine::Sprite* PoolManager::SpriteBkgndThemeRef(int index_theme) const {
  return At(assets_->backgrounds_, index_theme);
}
const engine::ColorGradient* PoolManager::TextGradientRef(int index_color) const {
  return At(assets_->text_gradient_, index_color);
}
const engine::AudioClip* PoolManager::SoundEffectRef(int index_sound) const {
  return At(assets_->sound_clip_, index_sound);
}
const engine::AudioClip* PoolManager::MusicTrackRef(int index_music) const {
  return At(assets_->music_clip_, index_music);
}
const engine::Material* PoolManager::PsMaterialRef(int index_ps_mat) const {
  return At(assets_->ps_material_, index_ps_mat);
}
const engine::TextureData* PoolManager::LogoTextureRef() const {
  return assets_->logo_texture_.get();
}

// Answers for free slots as well as for those in use. Null means a bad index, a balloon that was
// never created or has been destroyed, or an object without the component.
BalloonScript* PoolManager::BalloonRef(int index_ref) const {
  if (index_ref < 0 || index_ref >= kMaxBalloonsInPool) return nullptr;
  PooledBalloon* balloon = balloon_scripts_[static_cast<size_t>(index_ref)];
  return balloon ? balloon->Script() : nullptr;
}

// --- Balloons ----------------------------------------------------------------

engine::SceneObject* PoolManager::ExtractBalloon(int32_t& bindex) {
  // Takes the lowest free slot: with 0 and 2 in use, it hands out 1. A slot without an object is
  // claimed too, giving null with a valid index, so it is the index -1 and not the null pointer
  // that tells a full pool.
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

// Frees the slot for the next extract at once, so the balloon should be finished with by then. The
// -1 from a failed extract is ignored, and storing a free slot again changes nothing.
void PoolManager::StoreBalloon(int32_t index_ref) {
  if (index_ref >= 0 && index_ref < kMaxBalloonsInPool) {
    balloon_pool_[static_cast<size_t>(index_ref)].in_use_ = false;
  }
}

int PoolManager::BalloonsInUse() const {
  int n = 0;
  for (const PoolObject& slot : balloon_pool_)
    n += slot.in_use_ ? 1 : 0;
  return n;
}

void PoolManager::PauseBalloons(bool pause) {
  // Free balloons are told as well, so the pause state does not depend on which slots are out at
  // the moment.
  for (PooledBalloon* b : balloon_scripts_) {
    if (b) b->OnPause(pause);
  }
}

// Resets balloons whether or not they are in use, then frees every slot. The objects survive and
// can be extracted again, unlike after DestroyBalloons.
void PoolManager::ClearBalloons() {
  for (size_t i = 0; i < balloon_pool_.size(); ++i) {
    if (PooledBalloon* b = balloon_scripts_[i]) b->Clear();
    balloon_pool_[i].in_use_ = false;
  }
}

void PoolManager::UpdateBalloonsColor(int color_index) {
  for (size_t i = 0; i < balloon_pool_.size(); ++i) {
    // Only balloons in play are recoloured; free ones are skipped.
    if (!balloon_pool_[i].in_use_) continue;
    if (PooledBalloon* b = balloon_scripts_[i]) b->UpdateColor(color_index);
  }
}

// --- Floating texts ----------------------------------------------------------

engine::SceneObject* PoolManager::ExtractReservedText(int slot_index, int32_t& ft_index) {
  PoolObject& slot = vanishing_text_pool_[static_cast<size_t>(slot_index)];
  slot.in_use_ = true;
  ft_index = slot.index_ref_;
  return slot.object_;
}

engine::SceneObject* PoolManager::ExtractVanishingText_Points(int32_t& ft_index) {
  return ExtractReservedText(kVanishingText_Points, ft_index);
}
engine::SceneObject* PoolManager::ExtractVanishingText_MegaPoints(int32_t& ft_index) {
  return ExtractReservedText(kVanishingText_MegaPoints, ft_index);
}
engine::SceneObject* PoolManager::ExtractVanishingText_Combo(int32_t& ft_index) {
  return ExtractReservedText(kVanishingText_Combo, ft_index);
}

// Searches from kMinVanishingTextInPool upwards, so slots below that are never handed out here. A
// full range gives null and -1.
engine::SceneObject* PoolManager::ExtractVanishingText(int32_t& ft_index) {
  for (int i = kMinVanishingTextInPool; i < kMaxVanishingTextInPool; ++i) {
    PoolObject& slot = vanishing_text_pool_[static_cast<size_t>(i)];
    if (!slot.in_use_) {
      slot.in_use_ = true;
      ft_index = slot.index_ref_;
      return slot.object_;
    }
  }
  engine::Log("WARNING: No vanishing text available in pool");
  ft_index = -1;
  return nullptr;
}

bool PoolManager::VanishingTextInUse(int32_t index_ref) const {
  return index_ref >= 0 && index_ref < kMaxVanishingTextInPool &&
         vanishing_text_pool_[static_cast<size_t>(index_ref)].in_use_;
}

void PoolManager::StoreVanishingText(int32_t index_ref) {
  if (index_ref >= 0 && index_ref < kMaxVanishingTextInPool) {
    vanishing_text_pool_[static_cast<size_t>(index_ref)].in_use_ = false;
  }
}

// --- Particle effects --------------------------------------------------------

engine::SceneObject* PoolManager::ExtractPS_BrokenHeart() {
  PoolObject& slot = particle_system_pool_[static_cast<size_t>(kMinPSBrokenHeartIndex +
                                                               current_ps_broken_heart_index_)];
  slot.in_use_ = true;
  current_ps_broken_heart_index_ = (current_ps_broken_heart_index_ + 1) % kMaxPSBrokenHeartInPool;
  return slot.object_;
}

engine::SceneObject* PoolManager::ExtractPS_BrokenClock() {
  PoolObject& slot = particle_system_pool_[static_cast<size_t>(kMinPSBrokenClockIndex +
                                                               current_ps_broken_clock_index_)];
  slot.in_use_ = true;
  current_ps_broken_clock_index_ = (current_ps_broken_clock_index_ + 1) % kMaxPSBrokenClockInPool;
  return slot.object_;
}

engine::SceneObject* PoolManager::ExtractPS_Fireworks() {
  PoolObject& slot = particle_system_pool_[static_cast<size_t>(kMinPSFireworksIndex +
                                                               current_ps_fireworks_index_)];
  slot.in_use_ = true;
  current_ps_fireworks_index_ = (current_ps_fireworks_index_ + 1) % kMaxPSFireworksInPool;
  return slot.object_;
}

// Gives the pooled hearts and clocks the current theme's materials, so it has to be called again
// after a theme change. Without a bound link or a current theme they keep what they have.
// Fireworks are not touched.
void PoolManager::UpdateParticleSystemColors() {
  const Links& bound = links();
  const Theme* theme = bound.current_theme ? bound.current_theme() : nullptr;
  if (!theme) return;
  const engine::Material* heart = theme->PsMaterialRef(quor::PsMaterialType::kBrokenHeart);
  const engine::Material* clock = theme->PsMaterialRef(quor::PsMaterialType::kBrokenclock);
  auto assign = [this](int from, int to, const engine::Material* material) {
    for (int i = from; i < to; ++i) {
      engine::SceneObject* obj = particle_system_pool_[static_cast<size_t>(i)].object_;
      if (!obj) continue;
      if (auto* ps = obj->GetComponent<engine::ParticleSystem>()) ps->SetMaterial(material);
    }
  };
  assign(kMinPSBrokenHeartIndex, kMaxPSBrokenHeartIndex, heart);
  assign(kMinPSBrokenClockIndex, kMaxPSBrokenClockIndex, clock);
}

// --- Backgrounds -------------------------------------------------------------

void PoolManager::EnableBackground(quor::ThemeType theme, bool enable) {
  const int i = quor::ToIndex(theme);
  if (i < 0 || i >= kMaxBackgrounds) return;
  PoolObject& slot = background_pool_[static_cast<size_t>(i)];
  slot.in_use_ = enable;
  if (slot.object_) slot.object_->SetActive(enable);
}

void PoolManager::DisableBackgrounds() {
  for (PoolObject& slot : background_pool_) {
    if (slot.object_) slot.object_->SetActive(false);
  }
}

bool PoolManager::BackgroundShown(quor::ThemeType theme) const {
  const int i = quor::ToIndex(theme);
  if (i < 0 || i >= kMaxBackgrounds) return false;
  const PoolObject& slot = background_pool_[static_cast<size_t>(i)];
  // The object's own state decides when there is an object; the slot's mark stands in for it only
  // when the background could not be created.
  return slot.object_ ? slot.object_->activeSelf() : slot.in_use_;
}

// --- Tear-down ---------------------------------------------------------------

void PoolManager::DestroyChildren(engine::SceneObject* container) {
  // Containers do not exist before Start, so tearing down earlier does nothing.
  if (!container) return;
  // Copy: destroying detaches children from the list being walked.
  const std::vector<engine::SceneObject*> children = container->children();
  for (engine::SceneObject* child : children) {
    child->Destroy();
    // Empties the container right away instead of waiting for the scene to remove the object. This
    // relies on the child still being valid after Destroy returns.
    child->SetParent(nullptr);
  }
}

// The slots keep their indices but lose their objects, so later extracts return null until the
// pool is built again. The cached scripts are cleared in the same step because they belong to the
// destroyed objects and would otherwise dangle.
void PoolManager::DestroyBalloons() {
  DestroyChildren(bll_cnt_);
  for (PoolObject& slot : balloon_pool_)
    slot = {slot.index_ref_, nullptr, false};
  balloon_scripts_.fill(nullptr);
}

void PoolManager::DestroyFloatingTexts() {
  DestroyChildren(vt_cnt_);
  for (PoolObject& slot : vanishing_text_pool_)
    slot = {slot.index_ref_, nullptr, false};
}

// Afterwards EnableBackground only records the mark in the slot, as there is no object left to
// switch.
void PoolManager::DestroyBackgrounds() {
  DestroyChildren(bkg_cnt_);
  for (PoolObject& slot : background_pool_)
    slot = {slot.index_ref_, nullptr, false};
}

// The rotation cursors are left where they are; CreatePools sets them back to zero when it
// rebuilds the effects.
void PoolManager::DestroyParticleSystems() {
  DestroyChildren(ps_cnt_);
  for (PoolObject& slot : particle_system_pool_)
    slot = {slot.index_ref_, nullptr, false};
}
