#include "game/balloon/balloon_script.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/manager/audio_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "hud/manager/hud_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "themes/colors/color_table.h"
#include "themes/manager/theme_manager.h"

using quor::BalloonAction;
using quor::BalloonDecal;

namespace {

// Sprite names are long enough to leave the small-string buffer; reserving
// once keeps later sprite changes from allocating.
constexpr std::size_t kSpriteNameCapacity = 48;

const Theme* CurrentTheme() {
  return ThemeManager::instance ? ThemeManager::instance->CurrentTheme() : nullptr;
}

// The current theme's decal sprite for a generic decal, or "" for none.
const std::string& DecalSprite(BalloonDecal decal) {
  static const std::string kNone;
  const Theme* theme = CurrentTheme();
  if (!theme || !PoolManager::instance) return kNone;
  const auto themed = theme->ThemedDecal(decal);
  if (!themed) return kNone;
  return PoolManager::instance->SpriteDecalName(static_cast<int>(*themed));
}

void SetSprite(engine::SpriteRenderer* renderer, const std::string& sprite) {
  renderer->sprite.assign(sprite.data(), sprite.size());
}

}  // namespace

double BalloonScript::Now() const {
  return engine().time().time;
}

void BalloonScript::Awake() {
  id_ = static_id_counter++;
  rise_speed_ = rotate_speed_ = rotate_amount_ = 0.0f;
  index_ref_ = 0;
  out_of_screen_y_ = 0.0f;
  state_ = State::kInLimbo;
  object().set_name("Balloon - " + std::to_string(id_));
  layer_balloon_ = engine::NameToLayer("Balloon");
  layer_explosion_ = engine::NameToLayer("Ignore Raycast");
  object().set_layer(layer_balloon_);
  // The template's children exist by now: finding the parts here, not on the
  // first active frame, keeps a balloon's first launch from allocating.
  FindParts();
}

void BalloonScript::Start() {
  FindParts();
  ComputeCameraMetrics();
}

void BalloonScript::FindParts() {
  if (parts_found_) return;
  parts_found_ = true;
  const auto& names = PoolManager::kSprBalloonLayerNames;
  for (int i = 0; i < kMaxSprRenderLayers; ++i) {
    engine::SceneObject* child = object().FindChild(names[i]);
    spr_render_layer_[i] = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (!spr_render_layer_[i]) {
      engine::LogParts("ERROR: balloon template has no layer \"", names[i], "\"");
      spr_render_layer_[i] = &object().AddComponent<engine::SpriteRenderer>();
    }
    spr_render_layer_[i]->sprite.reserve(kSpriteNameCapacity);
    spr_render_layer_[i]->sprite.clear();
  }
  spr_render_ref_ = object().GetComponent<engine::SpriteRenderer>();
  if (!spr_render_ref_) spr_render_ref_ = &object().AddComponent<engine::SpriteRenderer>();
  spr_render_ref_->sprite.reserve(kSpriteNameCapacity);
  spr_render_ref_->sprite.clear();
  spr_render_tint_ = spr_render_ref_;
  engine::SceneObject* decal = object().FindChild("Img_Decal");
  decal_spr_render_ = decal ? decal->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!decal_spr_render_) {
    engine::Log("ERROR: balloon template has no \"Img_Decal\"");
    engine::SceneObject& made = scene().Create("Img_Decal", &object());
    decal_spr_render_ = &made.AddComponent<engine::SpriteRenderer>();
  }
  decal_spr_render_->sprite.reserve(kSpriteNameCapacity);
  effects_.SetAnimatorEnabled(false, Now());
}

void BalloonScript::OnDestroy() {
  engine().motion().StopAllOf(this);
}

void BalloonScript::ComputeCameraMetrics() {
  const engine::Camera* camera = engine().main_camera();
  const engine::Vec2 screen = engine().screen_size();
  camera_aspect_ = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  camera_size_half_height_ = camera ? camera->orthographic_size : 5.0f;
  camera_size_height_ = 2.0f * camera_size_half_height_;
  camera_size_width_ = camera_size_height_ * camera_aspect_;
  camera_size_half_width_ = camera_size_width_ / 2.0f;
}

engine::Color BalloonScript::BodyColor(int color_index) const {
  const Theme* theme = CurrentTheme();
  const quor::GameColor color = theme ? theme->getGameColor(color_index) : quor::GameColor::kWhite;
  return quor::ColorTable::ColorFloat(color);
}

void BalloonScript::Create(int index_ref, quor::BalloonType type, quor::BalloonSize size,
                           BalloonAction action, int color_index, int value, int bonus_value,
                           int increment, float factor_speed, const BalloonScript* parent) {
  FindParts();  // a pooled balloon may be launched before its first frame
  ComputeCameraMetrics();
  effects_.SetAnimatorEnabled(false, Now());
  engine().motion().StopAllOf(this);
  index_ref_ = index_ref;
  profile_ = {type, size, action, color_index, value};

  // Children of a bunch share their parent's tier although they are tiny.
  depth_index_ = parent ? parent->depth_index_ : quor::ToIndex(size);
  const int tier = depth_index_;
  const int depth = kDepthTable[tier];
  const int base_order = 5 * index_ref - depth;
  const char* sorting_layer = kSortingLayer[tier];

  object().set_layer(layer_balloon_);
  transform().scale = {1.0f, 1.0f, 0.0f};
  transform().rotation = 0.0f;

  const PoolManager* pool = PoolManager::instance;
  for (int i = 0; i < kMaxSprRenderLayers; ++i) {
    engine::SpriteRenderer* layer = spr_render_layer_[i];
    if (pool) SetSprite(layer, pool->SpriteBaseLayerRef(i));
    layer->color = engine::Color{};
    layer->sorting_layer.assign(sorting_layer);
    layer->sorting_order = base_order + i;
  }
  if (const Theme* theme = CurrentTheme()) {
    spr_render_layer_[2]->color = quor::ColorTable::ColorFloat(theme->ColorBalloon_Shine());
  }

  // The body draws the tinted base; the base layer itself stays off.
  engine::SpriteRenderer* tint = spr_render_layer_[kSprRenderLayerTint];
  SetSprite(spr_render_ref_, tint->sprite);
  spr_render_ref_->color = BodyColor(color_index);
  spr_render_ref_->sorting_layer.assign(sorting_layer);
  spr_render_ref_->sorting_order = base_order;
  spr_render_ref_->visible = true;
  tint->visible = false;
  spr_render_tint_ = spr_render_ref_;

  const engine::Color body = spr_render_ref_->color;
  effects_.StopBursts();
  effects_.explosion.start_color = body;
  effects_.explosion.looping = true;
  effects_.explosion.start_speed = kPsStartSpeed[tier];
  effects_.explosion.start_size = kPsStartSize[tier];
  effects_.explosion.sorting_layer = sorting_layer;
  effects_.explosion.sorting_order = base_order + 4;
  effects_.blast.start_color = body;
  effects_.blast.start_size = 4.0f * tier + 4.0f;
  effects_.blast.sorting_layer = sorting_layer;
  effects_.blast.sorting_order = base_order + 4;
  effects_.pop_volume = kVolumeTable[tier];

  decal_spr_render_->sprite.clear();
  decal_spr_render_->color = engine::Color{};
  decal_spr_render_->sorting_layer.assign(sorting_layer);
  decal_spr_render_->sorting_order = base_order + 4;
  decal_spr_render_->object().transform.scale = {kDecalScale, kDecalScale, 1.0f};

  touches_to_explode_ = 1;
  touches_received_ = 0;
  switch (action) {
    case BalloonAction::kLife:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kHeart));
      break;
    case BalloonAction::kBunch:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kBunch));
      break;
    case BalloonAction::kArmor:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kShield));
      touches_to_explode_ = 3;
      break;
    case BalloonAction::kPoints:
      if (bonus_value == 15) {
        SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kStarsThree));
      } else if (bonus_value == 10) {
        SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kStarsTwo));
      } else if (bonus_value == 5) {
        SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kStarsOne));
      } else {
        engine::Log("MERDA con el bonus del GLOBITOOOOOO");
      }
      break;
    case BalloonAction::kTime:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kTime));
      break;
    case BalloonAction::kChanger:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kPainter));
      break;
    case BalloonAction::kDeath:
      SetSprite(decal_spr_render_, DecalSprite(BalloonDecal::kSkull));
      break;
    case BalloonAction::kRegular:
      break;
  }

  const float scale = kSizeTable[tier];
  transform().scale = {scale, scale, 0.0f};
  real_size_ = {kSpriteSize.x * scale, kSpriteSize.y * scale, 0.0f};

  const float h = real_size_.y;
  const float knot = type == quor::BalloonType::kSpheric ? kKnotShare * h : 0.0f;
  const float top_bar =
      HudManager::instance ? HudManager::instance->TopBarWorldHeight() : camera_size_half_height_;
  out_of_screen_y_ = top_bar + (h - knot) / 2.0f;

  const float reach = camera_size_half_width_ - real_size_.x / 2.0f;
  engine::Vec3& position = transform().position;
  position.z = static_cast<float>(depth);
  if (!parent) {
    position.x = quor::RNG_Perlin::RandomRange(-reach, reach);
    position.y = -h / 2.0f - camera_size_half_height_;
  } else {
    const float s = static_cast<float>(tier + 1);
    const engine::Vec3 from = parent->transform().position;
    position.x =
        std::clamp(from.x + quor::RNG_Perlin::RandomRange(-0.5f * s, 0.5f * s), -reach, reach);
    position.y = from.y + quor::RNG_Perlin::RandomRange(-0.25f * s, 0.25f * s);
  }

  rise_speed_ =
      (kRiseTable[tier] + kIncrementRiseTable[tier] * static_cast<float>(increment)) * factor_speed;
  rotate_speed_ = kRotateSpeedTable[tier];
  rotate_amount_ = kRotateAmountTable[tier];
  base_velocity_ = {0.0f, rise_speed_, 0.0f};

  state_ = State::kMovingUp;
  decal_spr_render_->visible = true;
  decal_spr_render_->object().SetActive(true);
  for (int i = 1; i < kMaxSprRenderLayers; ++i)
    spr_render_layer_[i]->visible = true;
  object().SetActive(true);
  base_time_ = Now();
}

void BalloonScript::FixedUpdate() {
  if (state_ != State::kMovingUp) return;
  // The sway uses the sum of the launch time and the clock, so balloons
  // launched at different moments sway out of step.
  const double t = base_time_ + Now();
  transform().rotation =
      static_cast<float>(std::sin(t * rotate_speed_)) * rotate_amount_;  // degrees
  const float dt = engine().time().fixed_delta_time;
  const float drift = static_cast<float>(std::sin(t)) * kDerivationTable[depth_index_];
  transform().position += engine::Vec3{drift, base_velocity_.y, base_velocity_.z} * dt;
}

void BalloonScript::Update() {
  switch (state_) {
    case State::kMovingUp:
      if (transform().position.y > out_of_screen_y_) {
        state_ = State::kDestroyed;
        if (LevelManager::instance) {
          LevelManager::instance->OnBalloonOutOfScreen(index_ref_, BottomMidPosition());
        }
      }
      break;
    case State::kExploding:
      spr_render_ref_->color.a = std::max(0.0f, spr_render_ref_->color.a - 0.05f);
      if (effects_.ClipFinished(Now())) {
        effects_.clip_reported_ = true;
        OnBalloonExploded();
      }
      break;
    case State::kDestroyed:
      if (!effects_.BurstsPlaying(Now())) {
        effects_.StopBursts();
        if (PoolManager::instance) PoolManager::instance->StoreBalloon(index_ref_);
        Clear();
      }
      break;
    default:
      break;
  }
}

void BalloonScript::OnBalloonTapped() {
  if (state_ != State::kMovingUp) return;
  ++touches_received_;
  if (touches_received_ >= touches_to_explode_ || profile_.action_ != BalloonAction::kArmor) {
    Explode();
  } else {
    ArmourFeedback();
  }
}

void BalloonScript::Explode() {
  state_ = State::kExploding;
  effects_.SetAnimatorEnabled(true, Now());
  effects_.PlayBursts(Now());
  effects_.explosion.looping = false;
  effects_.blast.looping = false;
  object().set_layer(layer_explosion_);  // later taps pass through
  if (AudioManager::instance && AudioManager::instance->SoundEnabled()) effects_.PlayPop();
  decal_spr_render_->visible = false;
  for (engine::SpriteRenderer* layer : spr_render_layer_)
    layer->visible = false;
  transform().scale = transform().scale * 1.5f;
  if (LevelManager::instance) LevelManager::instance->OnBalloonTapped(index_ref_);
}

void BalloonScript::ArmourFeedback() {
  engine::Tweens& tweens = engine().motion().tweens();
  engine::TweenParams bounce;
  bounce.duration = 0.5f;
  bounce.ease = engine::Ease::kOutBounce;
  tweens.ScaleFrom(this, &decal_spr_render_->object().transform.scale, {1.0f, 1.0f, 1.0f}, bounce);
  engine::TweenParams fade;
  fade.duration = 0.5f;
  const engine::Color from = decal_spr_render_->color;
  const int step = std::min(touches_received_, static_cast<int>(kTableAlpha.size()) - 1);
  tweens.Value(this, from, from.WithAlpha(kTableAlpha[step]), fade,
               [this](engine::Color c) { decal_spr_render_->color = c; });
}

void BalloonScript::OnBalloonExploded() {
  state_ = State::kDestroyed;
  spr_render_ref_->sprite.clear();
}

void BalloonScript::UpdateColor(int color_index) {
  profile_.color_index = color_index;
  spr_render_ref_->color = BodyColor(color_index);
  effects_.explosion.start_color = spr_render_ref_->color;
  effects_.blast.start_color = spr_render_ref_->color;
}

void BalloonScript::OnPause(bool pause) {
  if (pause) {
    // A second pause keeps the state from before the first.
    if (state_ != State::kInPause) prev_state_ = state_;
    state_ = State::kInPause;
  } else if (state_ == State::kInPause) {
    state_ = prev_state_;
  }
}

void BalloonScript::Clear() {
  state_ = State::kInLimbo;
  effects_.StopBursts();
  effects_.SetAnimatorEnabled(false, Now());
  engine().motion().StopAllOf(this);
  object().SetActive(false);
}

engine::Vec3 BalloonScript::MidPosition() const {
  return object().WorldPosition();
}

engine::Vec3 BalloonScript::TopMidPosition() const {
  const engine::Vec3 p = object().WorldPosition();
  return {p.x, p.y + kSpriteSize.y * transform().scale.y / 2.0f, p.z};
}

engine::Vec3 BalloonScript::BottomMidPosition() const {
  const engine::Vec3 p = object().WorldPosition();
  return {p.x, p.y - kSpriteSize.y * transform().scale.y / 2.0f, p.z};
}

void BalloonScript::SortingLayerForPS(const char** sl_id, int* sl_order) const {
  *sl_id = kSortingLayer[depth_index_];
  *sl_order = spr_render_ref_->sorting_order + 4;
}
