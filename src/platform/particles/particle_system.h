// A CPU particle system: emits particles from a shape (point, circle or cone)
// over time and in bursts, moves them under gravity and drag, and fades,
// scales and spins them over their lifetime. It simulates in the frame update;
// the renderer reads `Particles()` and draws them as quads of the system's
// sprite (or its material's sprite) on its sorting layer and order.
//
// Particles live in world space: moving the object after emission leaves the
// particles where they were born, as sparks and shards should.
//
// Storage: the particle buffer is allocated once, when the settings are
// loaded (or SetCapacity is called), with room for `max_particles`; playing,
// emitting and clearing never allocate. When the buffer is full, new
// particles are dropped.
//
// Play, Stop and Clear also reach the particle systems on the object's
// children, and IsPlaying / IsAlive count them, so an effect made of several
// systems (sparks with stars and confetti) acts as one.
//
// Play / Stop / IsPlaying:
//   Play()      starts a cycle from time 0 (a system already playing goes on)
//   Stop()      stops emitting; the particles alive finish their lives
//   Clear()     removes every live particle at once
//   IsPlaying() true from Play until Stop, or, for a system that does not
//               loop, until its duration has passed and its last particle died
//
// Data keys (all optional), e.g. in a template:
//   {"type": "ParticleSystem", "duration": 1, "looping": false,
//    "play_on_awake": false, "max_particles": 64,
//    "start_lifetime": [0.6, 1.0], "start_speed": [2, 4], "start_size": [0.1, 0.2],
//    "start_rotation": [0, 360], "rotation_speed": [-180, 180],
//    "start_color": [1, 1, 1, 1], "start_color_alt": [1, 0.5, 0.5, 1],
//    "size_scale": 1, "speed_scale": 1, "size_jitter": 0.2, "speed_jitter": 0.3,
//    "gravity": 9.8, "drag": 0.5,
//    "rate_over_time": 0, "bursts": [{"time": 0, "count": 30}],
//    "shape": {"kind": "cone", "angle": 25, "radius": 0.1, "rotation": 0,
//              "scale_with_object": false},
//    "fade": {"from": 0.6}, "size_over_lifetime": {"end": 0.2},
//    "material": "Materials/Material Regular Broken Heart",
//    "atlas": "Atlas/AtlasEffects", "sprite": "fx_spark", "blend": "additive",
//    "sorting_layer": "Effects", "order": 0}
// A two-number array is a random range; a single number is a fixed value.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

struct Material;
struct Sprite;

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  static FloatRange Fixed(float v) { return {v, v}; }
};

enum class ParticleShape : std::uint8_t {
  kPoint,   // every particle starts at the emitter, direction up the cone axis
  kCircle,  // starts inside a circle of `radius`, flies outward from its centre
  kCone,    // starts inside `radius`, flies within `angle` degrees of the axis
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into the cycle
  int count = 0;
};

// One live particle, in world units.
struct ParticleState {
  Vec2 position;
  Vec2 velocity;
  float size = 0.1f;        // current size (start size times size over lifetime)
  float start_size = 0.1f;  // size at birth
  float rotation = 0.0f;    // degrees, counter-clockwise
  float rotation_speed = 0.0f;
  Color color;  // current colour (start colour with the fade applied)
  Color start_color;
  float age = 0.0f;
  float lifetime = 1.0f;
  float z = 0.0f;  // the emitter's depth at birth
};

// The main module: what every new particle starts with and how long a cycle is.
struct ParticleMain {
  float duration = 1.0f;  // length of one cycle, seconds
  bool looping = true;
  bool play_on_awake = false;
  int max_particles = 64;
  FloatRange start_lifetime = FloatRange::Fixed(1.0f);
  FloatRange start_speed = FloatRange::Fixed(1.0f);
  FloatRange start_size = FloatRange::Fixed(0.1f);
  FloatRange start_rotation = FloatRange::Fixed(0.0f);  // degrees
  FloatRange rotation_speed = FloatRange::Fixed(0.0f);  // degrees per second
  Color start_color;
  // A second colour: each particle starts at a random blend of the two. Off
  // when it equals start_color (the default follows start_color).
  bool random_between_colors = false;
  Color start_color_alt;
  // Multipliers on every start size and speed, and a random spread around
  // them (0.25 = each particle within +-25 %). Owners that set a fixed size
  // or speed per use (a balloon by its depth) keep the template's look.
  float size_scale = 1.0f;
  float speed_scale = 1.0f;
  float size_jitter = 0.0f;
  float speed_jitter = 0.0f;
  float gravity = 0.0f;  // world units per second squared, downward
  float drag = 0.0f;     // fraction of speed lost per second (0 = none)
};

struct ParticleEmission {
  float rate_over_time = 10.0f;       // particles per second while emitting
  std::vector<ParticleBurst> bursts;  // fired once per cycle each
};

struct ParticleShapeModule {
  ParticleShape kind = ParticleShape::kCone;
  float angle = 25.0f;    // cone half-angle, degrees
  float radius = 0.0f;    // start radius, world units
  float rotation = 0.0f;  // axis direction, degrees from straight up (counter-clockwise)
  // The start radius grows with the object's world scale, so an effect on a
  // near, large balloon spreads over its whole body.
  bool scale_with_object = false;
};

struct ParticleLifetimeModules {
  bool fade = false;
  float fade_from = 0.0f;  // fraction of life after which opacity falls linearly to 0
  bool fade_in = false;
  float fade_in_until = 0.1f;  // fraction of life over which opacity rises from 0
  bool size_over_lifetime = false;
  float size_end = 0.0f;  // size multiplier at the end of life (1 at birth)
};

class ParticleSystem : public Behaviour {
 public:
  ParticleMain main;
  ParticleEmission emission;
  ParticleShapeModule shape;
  ParticleLifetimeModules over_lifetime;

  // What it draws with: a material (whose atlas and sprite name the picture),
  // or an atlas and sprite named directly; the direct sprite wins when set.
  std::string material_name;
  const Material* material = nullptr;
  std::string atlas;
  std::string sprite;
  // The loaded picture the renderer draws (from `atlas` and `sprite`).
  const Sprite* sprite_asset = nullptr;
  bool additive = true;
  std::string sorting_layer = "Effects";
  int sorting_order = 0;

  ParticleSystem();
  ~ParticleSystem() override;

  // Draws with `material` from now on: its atlas, sprite and blend replace
  // the current ones (nullptr keeps them). Set-up and theme changes only.
  void SetMaterial(const Material* material);

  void Play();
  void Stop();
  void Clear();
  bool IsPlaying() const;
  // Particles still alive (they outlive Stop).
  bool IsAlive() const;

  // Live particles, for drawing and for tests.
  std::span<const ParticleState> Particles() const { return {particles_.data(), count_}; }
  int ParticleCount() const { return static_cast<int>(count_); }
  int Capacity() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float Time() const { return time_; }

  // Re-sizes the buffer (set-up only: it allocates) and clears the particles.
  void SetCapacity(int max_particles);
  // Emits `count` particles now, whether playing or not (a one-off puff).
  void Emit(int count);
  // Runs the simulation by `dt` seconds; Update calls it with the frame time.
  void Simulate(float dt);

  // Seeds this system's own random numbers (they never touch the game's).
  void SetSeed(std::uint32_t seed) { rng_ = seed ? seed : 1u; }

  void Load(const nlohmann::json& data) override;
  void Awake() override;
  void Update() override;

 private:
  float Random01();
  float RandomIn(FloatRange range);
  void EmitOne(Vec3 origin, float object_rotation_degrees);
  void UpdateRadiusScale();
  void RunCycleEmission(float from, float to, Vec3 origin, float object_rotation_degrees);
  void ResolveSprite();
  void PlaySelf();
  template <class F>
  void ForChildren(F&& f) const;

  std::shared_ptr<const Material> owned_material_;  // a material named in data
  std::shared_ptr<const Sprite> owned_sprite_;

  std::vector<ParticleState> particles_;
  std::size_t count_ = 0;
  float time_ = 0.0f;
  float emit_accumulator_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  std::uint32_t rng_ = 1u;
  float radius_scale_ = 1.0f;  // the object's scale while emitting, when the shape follows it
};

}  // namespace engine
