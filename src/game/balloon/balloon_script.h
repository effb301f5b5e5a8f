// One balloon: a pooled object that Create configures and launches. It rises
// with a gentle sway in the physics steps, explodes when tapped (an armoured
// one after three taps) or leaves through the top, tells the match rules,
// and returns itself to the pool once its explosion has played out.
//
// Size is depth: the five sizes are five depth tiers, from small and far to
// large and near, and every visual and motion value comes from the tier's
// column of the tables below. Each balloon sorts on its tier's layer with
// the five orders B..B+4, B = 5 x pool slot - tier depth, so within a layer a
// higher slot draws on top and the tap test can compare orders across tiers.
//
// World size: the layer sprites are 392 x 462 px at 784 px per unit, so a
// balloon at scale 1 is 0.5 x 0.589 units, its round body 0.446 x 0.482 with
// its centre 0.036 above the pivot. Tiers scale it 1 to 5: with the camera's
// orthographic size 5 a tiny balloon is a tenth of the screen's width and a
// huge one almost half of it.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "game/pool/pooled_balloon.h"
#include "game/shared/balloon_types.h"
#include "platform/core/math.h"
#include "platform/scene/animator.h"
#include "platform/scene/component.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
class SceneObject;
}  // namespace engine

// The template (the pool's "Prefabs/Balloon") gives the balloon its parts: its
// own sprite renderer (the tinted body), a collider on "Balloon", the four
// layer children, "Img_Decal", "Img_ColorMark" (the colour slot's mark, shown
// only while the player has colour marks on), "PS_Explosion" with its child
// "PS_BalloonBlast", an animator whose explosion clip ends with the event
// "OnBalloonExploded", and an audio source for the pop.
class BalloonScript : public engine::Behaviour,
                      public engine::AnimationEventReceiver,
                      public PooledBalloon {
 public:
  // What a balloon reaches above its folder, bound once at start-up
  // (game/components/manager_binding.cpp): the match it reports an escape
  // and a pop to, the height where the HUD's top bar begins (a balloon past
  // it has escaped; unbound or empty, the top of the view) and the
  // colour-marks switch (unbound: off).
  struct Links {
    std::function<void(int index_ref, engine::Vec3 position)> escaped;
    std::function<void(int index_ref)> popped;
    std::function<std::optional<float>()> top_bar_world_height;
    std::function<bool()> color_marks_enabled;
  };
  static Links& links();

  enum class State : int {
    kInLimbo = 0,
    kInPause = 1,
    kMovingUp = 2,
    kSTying = 3,
    kTied = 4,
    kExploding = 5,
    kDestroyed = 6,
  };

  static constexpr int kMaxSprRenderLayers = 4;
  static constexpr int kSprRenderLayerTint = 0;
  static constexpr int kDepthTiers = quor::kBalloonSizeCount;

  // The layer sprites' size in world units at scale 1, and the round body's.
  static constexpr engine::Vec2 kSpriteSize{392.0f / 784.0f, 462.0f / 784.0f};
  static constexpr engine::Vec2 kBodySize{0.446f, 0.482f};
  static constexpr float kBodyCentreY = 0.036f;
  // Share of a spheric balloon's height taken by the knot under the sphere.
  static constexpr float kKnotShare = 0.13f;

  static constexpr std::array<const char*, kDepthTiers> kSortingLayer = {
      "DepthFar", "DepthMidFar", "DepthMid", "DepthMidNear", "DepthNear"};
  static constexpr std::array<int, kDepthTiers> kDepthTable = {1200, 1000, 800, 400, 200};
  static constexpr std::array<float, kDepthTiers> kSizeTable = {1, 2, 3, 4, 5};
  static constexpr std::array<float, kDepthTiers> kRiseTable = {0.4f, 0.7f, 1.0f, 1.3f, 1.6f};
  static constexpr std::array<float, kDepthTiers> kIncrementRiseTable = {0.01f, 0.03f, 0.05f, 0.07f,
                                                                         0.09f};
  static constexpr std::array<float, kDepthTiers> kRotateSpeedTable = {4.0f, 3.0f, 2.0f, 1.0f,
                                                                       0.5f};
  static constexpr std::array<float, kDepthTiers> kRotateAmountTable = {3, 6, 10, 12, 15};
  static constexpr std::array<float, kDepthTiers> kDerivationTable = {0.2f, 0.4f, 0.7f, 0.8f, 1.0f};
  static constexpr std::array<float, kDepthTiers> kVolumeTable = {0.4f, 0.55f, 0.7f, 0.85f, 1.0f};
  static constexpr std::array<float, kDepthTiers> kPsStartSize = {0.05f, 0.075f, 0.1f, 0.15f, 0.2f};
  static constexpr std::array<float, kDepthTiers> kPsStartSpeed = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f};
  // Decal opacity after each armour tap.
  static constexpr std::array<float, 4> kTableAlpha = {1.0f, 0.5f, 0.0f, 0.0f};
  static constexpr float kDecalScale = 0.45f;
  // An exploding body's opacity falls by this much a second (0.05 a frame at
  // 60 Hz), so the pop looks the same at any frame rate.
  static constexpr float kBodyFadePerSecond = 3.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Configures and launches the balloon. `increment` is the difficulty steps
  // so far; `factor_speed` scales the rise (0 keeps it in place); a bunch's
  // children pass the balloon that released them as `parent`.
  void Create(int index_ref, quor::BalloonType type, quor::BalloonSize size,
              quor::BalloonAction action, int color_index, int value, int bonus_value,
              int increment, float factor_speed, const BalloonScript* parent);

  // A tap: ignored unless rising; explodes once enough taps are in.
  void OnBalloonTapped();
  // The end of the explosion clip.
  void OnBalloonExploded();
  // The animator's end event of the explosion clip.
  void OnAnimationEvent(std::string_view event) override;
  // The changer balloon repaints every balloon in play.
  void UpdateColor(int color_index) override;
  void OnPause(bool pause) override;
  // Back to the pool at once, whatever the state.
  void Clear() override;
  BalloonScript* Script() override { return this; }

  quor::BalloonAction Action() const { return profile_.action_; }
  int Value() const { return profile_.value; }
  int SkinColorIndex() const { return profile_.color_index; }
  quor::BalloonSize Size() const { return profile_.size; }
  engine::Vec3 MidPosition() const;
  engine::Vec3 TopMidPosition() const;
  engine::Vec3 BottomMidPosition() const;
  // The body's sorting layer and its order + 4, to draw an effect over it.
  void SortingLayerForPS(const char** sl_id, int* sl_order) const;

  State state() const { return state_; }
  int id() const { return id_; }
  int index_ref() const { return index_ref_; }
  int depth_index() const { return depth_index_; }
  float rise_speed() const { return rise_speed_; }
  float out_of_screen_y() const { return out_of_screen_y_; }
  engine::Vec3 real_size() const { return real_size_; }
  int touches_received() const { return touches_received_; }
  const engine::SpriteRenderer* body() const { return spr_render_ref_; }
  const engine::SpriteRenderer* decal() const { return decal_spr_render_; }
  const engine::SpriteRenderer* color_mark() const { return mark_spr_render_; }
  const engine::SpriteRenderer* layer(int i) const { return spr_render_layer_[i]; }
  const engine::ParticleSystem* explosion() const { return particle_explosion_; }
  const engine::ParticleSystem* blast() const { return particle_subexplosion_; }
  const engine::Animator* animator() const { return animator_; }
  const engine::AudioSource* pop() const { return sound_explosion_; }

  inline static int static_id_counter = 0;

 private:
  double Now() const;
  void FindParts();
  engine::SpriteRenderer* ChildRenderer(std::string_view name);
  void StopEffects();
  void ComputeCameraMetrics();
  engine::Color BodyColor(int color_index) const;
  void Explode();
  void ArmourFeedback();
  // The colour slot's mark when the player has colour marks on, else none.
  void ShowColorMark();

  int id_ = 0;
  State state_ = State::kInLimbo;
  State prev_state_ = State::kInLimbo;
  BallonProfile profile_;
  engine::Vec3 real_size_;
  float out_of_screen_y_ = 0.0f;
  int touches_to_explode_ = 1;
  int touches_received_ = 0;
  engine::SpriteRenderer* spr_render_ref_ = nullptr;
  engine::SpriteRenderer* spr_render_tint_ = nullptr;
  std::array<engine::SpriteRenderer*, kMaxSprRenderLayers> spr_render_layer_{};
  engine::SpriteRenderer* decal_spr_render_ = nullptr;
  engine::SpriteRenderer* mark_spr_render_ = nullptr;
  engine::ParticleSystem* particle_explosion_ = nullptr;
  engine::ParticleSystem* particle_subexplosion_ = nullptr;
  engine::Animator* animator_ = nullptr;
  engine::AudioSource* sound_explosion_ = nullptr;
  int depth_index_ = 0;
  int index_ref_ = 0;
  engine::Vec3 base_velocity_;
  float rise_speed_ = 0.0f;
  float rotate_speed_ = 0.0f;
  float rotate_amount_ = 0.0f;
  double base_time_ = 0.0;
  int layer_balloon_ = 0;
  int layer_explosion_ = 0;
  float camera_aspect_ = 0.5625f;
  float camera_size_height_ = 10.0f;
  float camera_size_width_ = 5.625f;
  float camera_size_half_height_ = 5.0f;
  float camera_size_half_width_ = 2.8125f;
  bool parts_found_ = false;
};
