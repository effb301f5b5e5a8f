/*
 * Takes one pooled balloon through its life, over and over. Create dresses, places and launches
 * it; FixedUpdate moves it; Update notices an escape. A tap leads through OnBalloonTapped to
 * Explode, whose clip ends in OnBalloonExploded; Update then waits for the burst, returns the
 * balloon to the pool and calls Clear. state_ decides which of these steps act, and depth_index_
 * picks the row in the size, speed and drawing tables. The rest of the game hears of pops and
 * escapes through the shared callbacks in links().
 */
#include "game/balloon/balloon_script.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "audio/manager/audio_manager.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "game/shared/services.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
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

// Null without a theme manager or a current theme. Callers must cope: the body turns white, the
// decal stays empty.
const Theme* CurrentTheme() {
  return services().themes() ? services().themes()->CurrentTheme() : nullptr;
}

// The current theme's decal sprite for a generic decal, or none.
const engine::Sprite* DecalSprite(BalloonDecal decal) {
  const Theme* theme = CurrentTheme();
  return theme ? theme->SpriteDecalRef(decal) : nullptr;
}

// The pop is the plain, unthemed clip.
constexpr int kPopSound = static_cast<int>(quor::ThemeSoundEffect::kRegularBalloonExplosion);

}  // namespace

// One set of callbacks serves every balloon, so binding one here changes it for all. Each may be
// unset and is tested before use.
BalloonScript::Links& BalloonScript::links() {
  static Links bound;
  return bound;
}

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

// Returns a usable renderer in all cases: the child's own, one added to a child that lacks it, or
// one on a newly made child. Create relies on this and uses the layers, decal and mark without
// null tests.
engine::SpriteRenderer* BalloonScript::ChildRenderer(std::string_view name) {
  engine::SceneObject* child = object().FindChild(name);
  engine::SpriteRenderer* renderer =
      child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
  if (!renderer) {
    // A broken template still gives a balloon that plays, without that part.
    engine::LogParts("ERROR: balloon template has no sprite \"", name, "\"");
    engine::SceneObject& made = child ? *child : scene().Create(std::string(name), &object());
    renderer = &made.AddComponent<engine::SpriteRenderer>();
  }
  renderer->sprite.reserve(kSpriteNameCapacity);
  renderer->SetSprite(nullptr);
  return renderer;
}

void BalloonScript::FindParts() {
  // Awake, Start and Create all call this, in whichever order they come; the flag makes the later
  // calls free.
  if (parts_found_) return;
  parts_found_ = true;
  const auto& names = PoolManager::spr_render_balloon_layer_name_;
  for (int i = 0; i < kMaxSprRenderLayers; ++i)
    spr_render_layer_[i] = ChildRenderer(names[i]);
  // The body's renderer sits on the balloon object itself, unlike the layers, which are children.
  spr_render_ref_ = object().GetComponent<engine::SpriteRenderer>();
  if (!spr_render_ref_) spr_render_ref_ = &object().AddComponent<engine::SpriteRenderer>();
  spr_render_ref_->sprite.reserve(kSpriteNameCapacity);
  spr_render_ref_->SetSprite(nullptr);
  spr_render_tint_ = spr_render_ref_;
  decal_spr_render_ = ChildRenderer("Img_Decal");
  mark_spr_render_ = ChildRenderer("Img_ColorMark");

  engine::SceneObject* explosion = object().FindChild("PS_Explosion");
  particle_explosion_ = explosion ? explosion->GetComponent<engine::ParticleSystem>() : nullptr;
  // Looked up beneath the explosion: playing or stopping the parent is what drives the blast too.
  // Both pointers may stay null, so each use tests them.
  engine::SceneObject* blast = explosion ? explosion->FindChild("PS_BalloonBlast") : nullptr;
  particle_subexplosion_ = blast ? blast->GetComponent<engine::ParticleSystem>() : nullptr;
  if (!particle_explosion_ || !particle_subexplosion_) {
    engine::Log("ERROR: balloon template has no \"PS_Explosion\" with \"PS_BalloonBlast\"");
  }
  animator_ = object().GetComponent<engine::Animator>();
  if (animator_) {
    // Kept off until Explode, since switching the animator on is what starts the explosion clip.
    animator_->set_enabled(false);
  } else {
    engine::Log("ERROR: balloon template has no explosion animator");
  }
  sound_explosion_ = object().GetComponent<engine::AudioSource>();
  if (sound_explosion_) {
    sound_explosion_->Prepare();  // the first pop of a match allocates nothing
  } else {
    engine::Log("ERROR: balloon template has no audio source");
  }
}

void BalloonScript::StopEffects() {
  if (particle_explosion_) {
    particle_explosion_->Stop();  // the blast too: it is the explosion's child
    // Stop ends the emission; Clear also removes particles still in the air, so a reused balloon
    // shows nothing of its last burst.
    particle_explosion_->Clear();
  }
  if (animator_) animator_->set_enabled(false);
}

void BalloonScript::OnDestroy() {
  // Running tweens hold pointers into this balloon and its decal, so they must end before it is
  // destroyed.
  engine().motion().StopAllOf(this);
}

// With an orthographic size of 5 on a 1080 by 1920 screen: aspect 0.5625, height 10, width 5.625,
// half width 2.8125. Without a camera the half height is 5; with a screen of zero height the
// aspect is 1.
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

// Makes a used balloon as good as new: whatever Explode, ArmourFeedback or UpdateColor changed in
// its last life has to be set again here. Sprites, sizes and the escape line are worked out first;
// the state and the active object come at the end, when everything they need is ready.
void BalloonScript::Create(int index_ref, quor::BalloonType type, quor::BalloonSize size,
                           BalloonAction action, int color_index, int value, int bonus_value,
                           int increment, float factor_speed, const BalloonScript* parent) {
  FindParts();  // a pooled balloon may be launched before its first frame
  ComputeCameraMetrics();
  StopEffects();
  // An armour tween left from the last life would go on writing the decal's scale and colour over
  // the values set below.
  engine().motion().StopAllOf(this);
  index_ref_ = index_ref;
  profile_ = {type, size, action, color_index, value};

  // Children of a bunch share their parent's tier although they are tiny.
  depth_index_ = parent ? parent->depth_index_ : quor::ToIndex(size);
  const int tier = depth_index_;
  const int depth = kDepthTable[tier];
  // Each pool slot owns five drawing orders, so the parts of two balloons in one tier don't
  // interleave. Slot 7 with depth 2 gets 33 to 37, slot 8 gets 38 to 42. Decal, mark and particles
  // share the topmost, base + 4.
  const int base_order = 5 * index_ref - depth;
  const char* sorting_layer = kSortingLayer[tier];

  // Explode moved the balloon to the layer that taps pass through; this makes it tappable again.
  object().set_layer(layer_balloon_);
  transform().scale = {1.0f, 1.0f, 0.0f};
  transform().rotation = 0.0f;

  const PoolManager* pool = services().pool();
  for (int i = 0; i < kMaxSprRenderLayers; ++i) {
    engine::SpriteRenderer* layer = spr_render_layer_[i];
    layer->SetSprite(pool ? pool->SpriteBaseLayerRef(i) : nullptr);
    layer->color = engine::Color{};
    layer->sorting_layer.assign(sorting_layer);
    layer->sorting_order = base_order + i;
  }
  if (const Theme* theme = CurrentTheme()) {
    spr_render_layer_[2]->color = quor::ColorTable::ColorFloat(theme->ColorBalloon_Shine());
  }

  // The body draws the tinted base; the base layer itself stays off.
  engine::SpriteRenderer* tint = spr_render_layer_[kSprRenderLayerTint];
  // Takes the sprite that the loop above has just given the tint layer, so it must come after that
  // loop.
  spr_render_ref_->SetSprite(tint->sprite_asset);
  spr_render_ref_->color = BodyColor(color_index);
  spr_render_ref_->sorting_layer.assign(sorting_layer);
  spr_render_ref_->sorting_order = base_order;
  spr_render_ref_->visible = true;
  tint->visible = false;
  spr_render_tint_ = spr_render_ref_;

  const engine::Color body = spr_render_ref_->color;
  if (particle_explosion_) {
    engine::ParticleMain& main = particle_explosion_->main;
    main.start_color = body;
    // Explode turns looping off for its single cycle, so it is restored here.
    main.looping = true;
    main.start_speed = engine::FloatRange::Fixed(kPsStartSpeed[tier]);
    main.start_size = engine::FloatRange::Fixed(kPsStartSize[tier]);
    particle_explosion_->sorting_layer.assign(sorting_layer);
    particle_explosion_->sorting_order = base_order + 4;
  }
  if (particle_subexplosion_) {
    particle_subexplosion_->main.start_color = body;
    // The blast grows by 4 per tier: 4 for tier 0, 8 for tier 1, 12 for tier 2.
    particle_subexplosion_->main.start_size = engine::FloatRange::Fixed(4.0f * tier + 4.0f);
    particle_subexplosion_->sorting_layer.assign(sorting_layer);
    particle_subexplosion_->sorting_order = base_order + 4;
  }
  if (sound_explosion_) {
    sound_explosion_->SetVolume(kVolumeTable[tier]);
    sound_explosion_->SetClip(pool ? pool->SoundEffectRef(kPopSound) : nullptr);
  }

  decal_spr_render_->SetSprite(nullptr);
  // ArmourFeedback fades this colour and bounces the scale set below; both may have been cut off
  // halfway.
  decal_spr_render_->color = engine::Color{};
  decal_spr_render_->sorting_layer.assign(sorting_layer);
  decal_spr_render_->sorting_order = base_order + 4;
  decal_spr_render_->object().transform.scale = {kDecalScale, kDecalScale, 1.0f};
  mark_spr_render_->sorting_layer.assign(sorting_layer);
  mark_spr_render_->sorting_order = base_order + 4;
  ShowColorMark();

  touches_to_explode_ = 1;
  touches_received_ = 0;
  switch (action) {
    case BalloonAction::kLife:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kHeart));
      break;
    case BalloonAction::kBunch:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kBunch));
      break;
    case BalloonAction::kArmor:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kShield));
      // Two taps give feedback and the third pops it. Other actions keep the 1 set above.
      touches_to_explode_ = 3;
      break;
    case BalloonAction::kPoints:
      // The bonus picks the picture alone: 15 shows three stars, 10 two, 5 one. Any other value
      // leaves the decal empty and logs a line.
      if (bonus_value == 15) {
        decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kStarsThree));
      } else if (bonus_value == 10) {
        decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kStarsTwo));
      } else if (bonus_value == 5) {
        decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kStarsOne));
      } else {
        engine::Log("MERDA con el bonus del GLOBITOOOOOO");
      }
      break;
    case BalloonAction::kTime:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kTime));
      break;
    case BalloonAction::kChanger:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kPainter));
      break;
    case BalloonAction::kDeath:
      decal_spr_render_->SetSprite(DecalSprite(BalloonDecal::kSkull));
      break;
    case BalloonAction::kRegular:
      break;
  }

  const float scale = kSizeTable[tier];
  transform().scale = {scale, scale, 0.0f};
  engine::Vec2 sprite = spr_render_ref_->SpriteSize();
  // Without a sprite the nominal size stands in, so the start position and the escape line still
  // allow for a balloon of real height.
  if (sprite.x <= 0.0f || sprite.y <= 0.0f) sprite = kSpriteSize;
  real_size_ = {sprite.x * scale, sprite.y * scale, 0.0f};

  const float h = real_size_.y;
  const float knot = type == quor::BalloonType::kSpheric ? kKnotShare * h : 0.0f;
  const std::optional<float> bar =
      links().top_bar_world_height ? links().top_bar_world_height() : std::nullopt;
  // With no bar bound, or no height from it yet, the top edge of the camera's view is the limit.
  const float top_bar = bar.value_or(camera_size_half_height_);
  // Compared with the balloon's centre. With the bar at 4, a height of 2 and a knot of 0.2, the
  // line is 4.9: the balloon counts as escaped once its lowest point passes 3.9, half a knot short
  // of the bar.
  out_of_screen_y_ = top_bar + (h - knot) / 2.0f;

  // The furthest the centre may lie from the middle with the whole balloon in view: half width
  // 2.8125 and a balloon 1 wide give 2.3125. It must not be negative, as clamp needs its lower
  // bound below its upper one.
  const float reach = camera_size_half_width_ - real_size_.x / 2.0f;
  engine::Vec3& position = transform().position;
  position.z = static_cast<float>(depth);
  if (!parent) {
    position.x = quor::RNG_Perlin::RandomRange(-reach, reach);
    // The top edge just touches the bottom of the view, so the balloon rises in from outside.
    position.y = -h / 2.0f - camera_size_half_height_;
  } else {
    // The scatter grows with the parent's tier: tier 2 gives s = 3, so up to 1.5 sideways and 0.75
    // up or down. Just x is clamped. The draws are separate statements, x before y, which keeps
    // their order fixed.
    const float s = static_cast<float>(tier + 1);
    const engine::Vec3 from = parent->transform().position;
    position.x =
        std::clamp(from.x + quor::RNG_Perlin::RandomRange(-0.5f * s, 0.5f * s), -reach, reach);
    position.y = from.y + quor::RNG_Perlin::RandomRange(-0.25f * s, 0.25f * s);
  }

  // With a base rise of 1.0, 0.1 per increment, increment 5 and factor 1.2, the speed is (1.0 +
  // 0.5) * 1.2 = 1.8 units a second.
  rise_speed_ =
      (kRiseTable[tier] + kIncrementRiseTable[tier] * static_cast<float>(increment)) * factor_speed;
  rotate_speed_ = kRotateSpeedTable[tier];
  rotate_amount_ = kRotateAmountTable[tier];
  base_velocity_ = {0.0f, rise_speed_, 0.0f};

  state_ = State::kMovingUp;
  decal_spr_render_->visible = true;
  decal_spr_render_->object().SetActive(true);
  // Explode hid these layers. Counting starts at 1, so layer 0 is left as it is.
  for (int i = 1; i < kMaxSprRenderLayers; ++i)
    spr_render_layer_[i]->visible = true;
  object().SetActive(true);
  // Start of this launch's sway; FixedUpdate adds the clock to it.
  base_time_ = Now();
}

void BalloonScript::FixedUpdate() {
  if (state_ != State::kMovingUp) return;
  // The sway uses the sum of the launch time and the clock, so balloons
  // launched at different moments sway out of step.
  const double t = base_time_ + Now();
  // Set outright from the clock, not added up, so the tilt stays within rotate_amount_ either way
  // and gathers no error.
  transform().rotation =
      static_cast<float>(std::sin(t * rotate_speed_)) * rotate_amount_;  // degrees
  const float dt = engine().time().fixed_delta_time;
  // A sideways speed, not an offset: it swings back over about 6.3 s, so the balloon weaves along
  // its column. Nothing here holds x within the launch range.
  const float drift = static_cast<float>(std::sin(t)) * kDerivationTable[depth_index_];
  transform().position += engine::Vec3{drift, base_velocity_.y, base_velocity_.z} * dt;
}

void BalloonScript::Update() {
  switch (state_) {
    case State::kMovingUp:
      if (transform().position.y > out_of_screen_y_) {
        // Changed before the callback, so a balloon that has escaped no longer counts as rising
        // and takes no more taps. It plays no burst, and a later Update returns it to the pool.
        state_ = State::kDestroyed;
        if (links().escaped) links().escaped(index_ref_, BottomMidPosition());
      }
      break;
    case State::kExploding:
      spr_render_ref_->color.a = std::max(
          0.0f, spr_render_ref_->color.a - kBodyFadePerSecond * engine().time().delta_time);
      break;
    case State::kDestroyed:
      // Clear switches the object off and would cut the burst short, hence the wait. It ends
      // because Explode has limited the burst to one cycle.
      if (!particle_explosion_ || !particle_explosion_->IsPlaying()) {
        if (particle_explosion_) particle_explosion_->Stop();
        // The slot is handed back before Clear runs, so StoreBalloon must not relaunch this
        // balloon itself: Clear would switch it off again.
        if (PoolManager* pool = services().pool()) pool->StoreBalloon(index_ref_);
        Clear();
      }
      break;
    default:
      break;
  }
}

void BalloonScript::OnBalloonTapped() {
  // A paused, exploding or escaped balloon ignores taps, so none can pop twice.
  if (state_ != State::kMovingUp) return;
  ++touches_received_;
  // The count matters for armour alone; any other balloon pops at the first tap. Armour with three
  // touches goes 1 feedback, 2 feedback, 3 pop.
  if (touches_received_ >= touches_to_explode_ || profile_.action_ != BalloonAction::kArmor) {
    Explode();
  } else {
    ArmourFeedback();
  }
}

void BalloonScript::Explode() {
  state_ = State::kExploding;
  // The clip ends by calling OnBalloonExploded; without an animator the
  // balloon would wait in kExploding until the level ends, so it ends now.
  if (animator_) animator_->set_enabled(true);
  if (particle_explosion_) {
    particle_explosion_->Play();                // with its blast
    particle_explosion_->main.looping = false;  // one cycle
  }
  object().set_layer(layer_explosion_);  // later taps pass through
  // The pop plays on the balloon's own source, outside the manager's ring of players, so the sound
  // switch has to be asked here.
  const AudioManager* audio = services().audio();
  if (sound_explosion_ && audio && audio->SoundEnabled()) {
    sound_explosion_->Play();
  }
  // Decal, mark and layers vanish at once; the body's renderer stays on, to be faded by Update.
  decal_spr_render_->visible = false;
  mark_spr_render_->visible = false;
  for (engine::SpriteRenderer* layer : spr_render_layer_)
    layer->visible = false;
  // Enlarged before the popped callback, so a top or bottom position asked for there is measured
  // on the larger balloon.
  transform().scale = transform().scale * 1.5f;
  if (links().popped) links().popped(index_ref_);
  // The state is tested again because the popped callback may have changed it, for instance by
  // clearing or pausing the balloon.
  if (!animator_ && state_ == State::kExploding) OnBalloonExploded();
}

void BalloonScript::ArmourFeedback() {
  engine::Tweens& tweens = engine().motion().tweens();
  engine::TweenParams bounce;
  bounce.duration = 0.5f;
  bounce.ease = engine::Ease::kOutBounce;
  tweens.ScaleFrom(this, &decal_spr_render_->object().transform.scale, {1.0f, 1.0f, 1.0f}, bounce);
  engine::TweenParams fade;
  fade.duration = 0.5f;
  // Starts from the decal's present colour, so a quick second tap carries on from wherever the
  // first fade has got to.
  const engine::Color from = decal_spr_render_->color;
  // The first tap uses entry 1 and the second entry 2; the limit keeps a higher count on the last
  // entry.
  const int step = std::min(touches_received_, static_cast<int>(kTableAlpha.size()) - 1);
  tweens.Value(this, from, from.WithAlpha(kTableAlpha[step]), fade,
               [this](engine::Color c) { decal_spr_render_->color = c; });
}

// Reached from the clip's event or straight from Explode. It drops the body's sprite, while the
// return to the pool is left to Update, which waits for the particles.
void BalloonScript::OnBalloonExploded() {
  state_ = State::kDestroyed;
  spr_render_ref_->SetSprite(nullptr);
}

void BalloonScript::OnAnimationEvent(std::string_view event) {
  if (event == "OnBalloonExploded") OnBalloonExploded();
}

// The profile changes along with the looks, as the colour mark is chosen from it and the coming
// burst should match the body.
void BalloonScript::UpdateColor(int color_index) {
  profile_.color_index = color_index;
  spr_render_ref_->color = BodyColor(color_index);
  if (particle_explosion_) particle_explosion_->main.start_color = spr_render_ref_->color;
  if (particle_subexplosion_) particle_subexplosion_->main.start_color = spr_render_ref_->color;
  // Explode has hidden the mark; refreshing it in any other state than rising could bring it back.
  if (state_ == State::kMovingUp) ShowColorMark();
}

void BalloonScript::ShowColorMark() {
  const bool on = links().color_marks_enabled && links().color_marks_enabled();
  const PoolManager* pool = services().pool();
  // Reads profile_, so Create fills that in before calling here. A colour without a mark sprite, a
  // missing pool or the option being off hides the renderer.
  mark_spr_render_->SetSprite(on && pool ? pool->SpriteColorMarkRef(profile_.color_index)
                                         : nullptr);
  mark_spr_render_->visible = mark_spr_render_->sprite_asset != nullptr;
}

void BalloonScript::OnPause(bool pause) {
  if (pause) {
    // A second pause keeps the state from before the first.
    if (state_ != State::kInPause) prev_state_ = state_;
    // This state alone stops the balloon: movement, the escape test, the fade and taps all check
    // state_ and do nothing for it.
    state_ = State::kInPause;
  } else if (state_ == State::kInPause) {
    // Resuming a balloon that is not paused changes nothing.
    state_ = prev_state_;
  }
}

// Stops everything and switches the object off, but does not tell the pool; Update does that just
// before calling here.
void BalloonScript::Clear() {
  state_ = State::kInLimbo;
  StopEffects();
  engine().motion().StopAllOf(this);
  object().SetActive(false);
}

engine::Vec3 BalloonScript::MidPosition() const {
  return object().WorldPosition();
}

engine::Vec3 BalloonScript::TopMidPosition() const {
  const engine::Vec3 p = object().WorldPosition();
  // Half the nominal sprite height times the present scale: a sprite 2 high at scale 0.5 puts the
  // point 0.5 above the centre.
  return {p.x, p.y + kSpriteSize.y * transform().scale.y / 2.0f, p.z};
}

engine::Vec3 BalloonScript::BottomMidPosition() const {
  const engine::Vec3 p = object().WorldPosition();
  return {p.x, p.y - kSpriteSize.y * transform().scale.y / 2.0f, p.z};
}

// Gives the layer and order that Create set for this balloon's own particles, so outside effects
// can draw level with them. The name points into the shared table and is not the caller's to free.
void BalloonScript::SortingLayerForPS(const char** sl_id, int* sl_order) const {
  *sl_id = kSortingLayer[depth_index_];
  *sl_order = spr_render_ref_->sorting_order + 4;
}
