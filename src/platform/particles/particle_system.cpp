/*
 * Simulates short-lived sprites on the CPU and reads their settings from JSON. Load fills the
 * settings and sizes the buffer, Awake resolves the picture and may start a cycle, and Update
 * feeds the frame time to Simulate. Simulate first ages and moves the live particles, then walks
 * the cycle clock forward and emits through EmitOne. Live particles fill the front of the buffer,
 * indices 0 to count_ - 1, in no fixed order. playing_ and emitting_ are separate flags, because a
 * cycle that has stopped emitting still counts as playing until its last particle dies.
 */
#include "platform/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/resources/json_read.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
// Enough for the biggest firework; a template asking for more is clamped.
constexpr int kMaxCapacity = 4096;

// Each system gets its own seed so that two effects started together differ.
std::uint32_t NextSeed() {
  static std::uint32_t counter = 0x9e3779b9u;
  counter = counter * 1664525u + 1013904223u;
  // The low bit is forced on because a xorshift generator whose state is 0 returns 0 forever.
  return counter | 1u;
}

// A number n gives the range n to n, and [a, b] gives a to b in the order written. Anything else,
// such as a three-element array or text, leaves the fallback in place.
FloatRange ReadRange(const nlohmann::json& data, const char* key, FloatRange fallback) {
  auto it = data.find(key);
  if (it == data.end()) return fallback;
  if (it->is_number()) return FloatRange::Fixed(it->get<float>());
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  return fallback;
}

// All or nothing: unless the value is an array of exactly four numbers, the whole fallback is
// used, so a colour is never half read.
Color ReadColor(const nlohmann::json& data, const char* key, Color fallback) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() != 4) return fallback;
  for (const auto& v : *it) {
    if (!v.is_number()) return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          (*it)[3].get<float>()};
}

}  // namespace

// The buffer is sized here too, so a system built in code can emit without Load having run.
ParticleSystem::ParticleSystem() : rng_(NextSeed()) {
  SetCapacity(main.max_particles);
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::SetCapacity(int max_particles) {
  // The clamped value is written back, so the setting and the buffer size agree: 5000 becomes 4096
  // and -3 becomes 0. With a capacity of 0 EmitOne drops every particle.
  main.max_particles = std::clamp(max_particles, 0, kMaxCapacity);
  particles_.assign(static_cast<std::size_t>(main.max_particles), ParticleState{});
  count_ = 0;
}

// Visits the direct children. Deeper levels are reached because the callers' lambdas call the
// public method on each child, which visits its own children in turn; a child without a particle
// system ends the walk on its branch.
template <class F>
void ParticleSystem::ForChildren(F&& f) const {
  for (SceneObject* child : object().children()) {
    if (auto* ps = child->GetComponent<ParticleSystem>()) f(*ps);
  }
}

bool ParticleSystem::IsPlaying() const {
  bool any = playing_;
  ForChildren([&any](const ParticleSystem& ps) { any = any || ps.IsPlaying(); });
  return any;
}

bool ParticleSystem::IsAlive() const {
  bool any = playing_ || count_ > 0;
  ForChildren([&any](const ParticleSystem& ps) { any = any || ps.IsAlive(); });
  return any;
}

void ParticleSystem::Play() {
  PlaySelf();
  ForChildren([](ParticleSystem& ps) { ps.Play(); });
}

void ParticleSystem::PlaySelf() {
  // A cycle still emitting goes on; one that has finished emitting starts
  // again even while its last particles are still in the air.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.0f;
  // The fraction of a particle left over from an earlier cycle is dropped, so each fresh start has
  // the same rhythm.
  emit_accumulator_ = 0.0f;
  // Bursts at time 0 go off at once, so an effect played this frame shows now.
  const SceneObject& obj = object();
  // EmitOne reads the cached radius_scale_, so it has to be refreshed before anything is emitted.
  UpdateRadiusScale();
  // The window is open at its lower end, so it must start below 0 to include bursts at time 0. The
  // next Simulate begins at 0 exclusive and does not fire them again.
  RunCycleEmission(-1.0f, 0.0f, obj.WorldPosition(), obj.transform.rotation);
}

void ParticleSystem::UpdateRadiusScale() {
  // The absolute value keeps the radius positive on a mirrored object: an x scale of -2 gives 2.
  radius_scale_ = shape.scale_with_object ? std::fabs(object().WorldScale().x) : 1.0f;
}

void ParticleSystem::Stop() {
  // count_ is left alone, so Update keeps simulating until the remaining particles have died.
  playing_ = false;
  emitting_ = false;
  ForChildren([](ParticleSystem& ps) { ps.Stop(); });
}

void ParticleSystem::Clear() {
  count_ = 0;
  ForChildren([](ParticleSystem& ps) { ps.Clear(); });
}

void ParticleSystem::Emit(int count) {
  const SceneObject& obj = object();
  const Vec3 origin = obj.WorldPosition();
  UpdateRadiusScale();
  for (int i = 0; i < count; ++i)
    EmitOne(origin, obj.transform.rotation);
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, deterministic per system, independent of the game's generator.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, and the largest, 16777215, divided by 16777216 stays
  // below 1. The result is therefore in [0, 1).
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

float ParticleSystem::RandomIn(FloatRange range) {
  // A fixed value draws no random number, so changing a setting from fixed to a range shifts the
  // draws that follow it.
  if (range.min == range.max) return range.min;
  return range.min + (range.max - range.min) * Random01();
}

void ParticleSystem::EmitOne(Vec3 origin, float object_rotation_degrees) {
  if (count_ >= particles_.size()) return;
  // The slot may hold a dead particle's data, so every field of ParticleState has to be set below.
  // A new field needs a line here as well.
  ParticleState& p = particles_[count_++];

  // Angle 0 points up and angles grow counter-clockwise: with (-sin, cos), 0 degrees gives (0, 1)
  // and 90 degrees gives (-1, 0).
  const float axis = (shape.rotation + object_rotation_degrees) * kDegToRad;
  float direction = axis;  // radians from straight up
  Vec2 offset{0.0f, 0.0f};
  switch (shape.kind) {
    case ParticleShape::kPoint:
      break;
    case ParticleShape::kCircle: {
      direction = Random01() * 2.0f * std::numbers::pi_v<float>;
      // The square root spreads the starts evenly over the area. A draw of 0.25 gives half the
      // radius, and the disc inside half the radius is a quarter of the whole; without the root,
      // particles would crowd the centre.
      const float r = shape.radius * radius_scale_ * std::sqrt(Random01());
      offset = {-std::sin(direction) * r, std::cos(direction) * r};
      break;
    }
    case ParticleShape::kCone: {
      direction = axis + (Random01() * 2.0f - 1.0f) * shape.angle * kDegToRad;
      // The start lies on a line through the emitter at right angles to the axis, up to the radius
      // on either side, and is drawn independently of the flight direction.
      const float across = (Random01() * 2.0f - 1.0f) * shape.radius * radius_scale_;
      offset = {std::cos(axis) * across, std::sin(axis) * across};
      break;
    }
  }
  const Vec2 dir{-std::sin(direction), std::cos(direction)};
  // With a speed of 4, a scale of 1 and a jitter of 0.25, a draw of 0 gives 3 and a draw of 0.5
  // gives 4. The jitter number is drawn even when the jitter is 0.
  const float speed = RandomIn(main.start_speed) * main.speed_scale *
                      (1.0f + main.speed_jitter * (Random01() * 2.0f - 1.0f));

  p.position = {origin.x + offset.x, origin.y + offset.y};
  p.z = origin.z;
  p.velocity = {dir.x * speed, dir.y * speed};
  p.start_size = RandomIn(main.start_size) * main.size_scale *
                 (1.0f + main.size_jitter * (Random01() * 2.0f - 1.0f));
  p.size = p.start_size;
  p.rotation = RandomIn(main.start_rotation);
  p.rotation_speed = RandomIn(main.rotation_speed);
  p.start_color = main.random_between_colors
                      ? Lerp(main.start_color, main.start_color_alt, Random01())
                      : main.start_color;
  p.color = p.start_color;
  // A particle can be drawn before its first Simulate step, so it must already start transparent
  // or it would flash at full opacity.
  if (over_lifetime.fade_in) p.color.a = 0.0f;
  p.age = 0.0f;
  // Simulate divides age by lifetime, so the lifetime must stay above 0.
  p.lifetime = std::max(RandomIn(main.start_lifetime), 0.001f);
}

void ParticleSystem::RunCycleEmission(float from, float to, Vec3 origin,
                                      float object_rotation_degrees) {
  // Bursts whose time falls in (from, to].
  for (const ParticleBurst& burst : emission.bursts) {
    // Excluding the start and including the end makes adjoining steps share no burst: one at 0.2
    // fires in the step 0.1 to 0.2 and not in the step that begins at 0.2.
    if (burst.time > from && burst.time <= to) {
      for (int i = 0; i < burst.count; ++i)
        EmitOne(origin, object_rotation_degrees);
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;

  // Age and move the live particles, dropping the dead by moving the last one in.
  const float drag_factor = main.drag > 0.0f ? std::max(0.0f, 1.0f - main.drag * dt) : 1.0f;
  for (std::size_t i = 0; i < count_;) {
    ParticleState& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The index stays put so that the particle moved in, which has not been aged yet, is handled
      // on the next turn of the loop.
      p = particles_[--count_];
      continue;
    }
    p.velocity.y -= main.gravity * dt;
    // The drag factor is held at 0 or above, so a long step stops a particle rather than reversing
    // it. With a drag of 0.5 and a dt of 0.1 the factor is 0.95, and it also damps the gravity
    // just added.
    p.velocity = {p.velocity.x * drag_factor, p.velocity.y * drag_factor};
    p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
    p.rotation += p.rotation_speed * dt;

    const float life = p.age / p.lifetime;
    float opacity = 1.0f;
    // With fade_from at 0.6, a life of 0.8 gives 1 - 0.2 / 0.4 = 0.5. The floor on the divisor
    // matters when fade_from is close to 1.
    if (over_lifetime.fade && life > over_lifetime.fade_from) {
      opacity = 1.0f - (life - over_lifetime.fade_from) /
                           std::max(1.0f - over_lifetime.fade_from, 0.0001f);
    }
    if (over_lifetime.fade_in && life < over_lifetime.fade_in_until) {
      // Multiplied rather than assigned, so fade-in and fade-out combine where they overlap.
      opacity *= life / std::max(over_lifetime.fade_in_until, 0.0001f);
    }
    p.color = p.start_color;
    p.color.a = p.start_color.a * std::clamp(opacity, 0.0f, 1.0f);
    // With size_end at 0.2, a particle halfway through its life has 1 - 0.8 * 0.5 = 0.6 of its
    // start size.
    p.size = over_lifetime.size_over_lifetime
                 ? p.start_size * (1.0f + (over_lifetime.size_end - 1.0f) * life)
                 : p.start_size;
    ++i;
  }

  // Emission comes after the movement pass, so new particles keep age 0 and their birth position
  // until the next call.
  if (!emitting_) return;

  const SceneObject& obj = object();
  const Vec3 origin = obj.WorldPosition();
  const float rotation = obj.transform.rotation;
  UpdateRadiusScale();
  // Without this floor a looping system of duration 0 would take steps of length 0, and the loop
  // below would never use up its time.
  const float duration = std::max(main.duration, 0.001f);
  float remaining = dt;
  // A step is cut at the end of the cycle so that bursts on both sides of the wrap fire. For a
  // looping duration of 1, time_ at 0.9 and dt 0.3 run as 0.1 to the end, then 0.2 into the next
  // cycle.
  while (remaining > 0.0f && emitting_) {
    const float step = std::min(remaining, duration - time_);
    const float from = time_;
    const float to = time_ + step;
    RunCycleEmission(from, to, origin, rotation);
    // Fractions carry over between frames and loops: a rate of 10 over 0.25 s adds 2.5, which
    // emits two particles and keeps 0.5.
    emit_accumulator_ += emission.rate_over_time * step;
    while (emit_accumulator_ >= 1.0f) {
      EmitOne(origin, rotation);
      emit_accumulator_ -= 1.0f;
    }
    time_ = to;
    remaining -= step;
    if (time_ >= duration) {
      if (main.looping) {
        time_ = 0.0f;
        // Bursts at 0 fire again at the start of each new cycle.
        RunCycleEmission(-1.0f, 0.0f, origin, rotation);
      } else {
        // Ends the loop and drops the rest of dt; playing_ stays set until Update finds no
        // particles left.
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::SetMaterial(const Material* m) {
  // Stored without taking ownership, so the caller keeps the material alive while it is set here.
  // Awake does so through owned_material_.
  material = m;
  if (!m) return;
  if (!m->texture.empty()) atlas = m->texture;
  if (!m->sprite.empty()) sprite = m->sprite;
  additive = m->blend == "additive";
  ResolveSprite();
}

void ParticleSystem::ResolveSprite() {
  if (atlas.empty() || sprite.empty()) return;
  if (sprite_asset && owned_sprite_ && owned_sprite_->name == sprite) return;
  // The shared pointer keeps the sprite alive for the raw sprite_asset the renderer reads, so the
  // two must change together.
  owned_sprite_ = Resources::Shared().LoadSprite(atlas, sprite);
  sprite_asset = owned_sprite_.get();
}

void ParticleSystem::Awake() {
  // A material already set in code takes precedence over the name from the data.
  if (!material_name.empty() && !material) {
    owned_material_ = Resources::Shared().LoadMaterial(material_name);
    // A sprite named directly in the data wins over the material's.
    const std::string direct_atlas = atlas;
    // Copied first because SetMaterial overwrites both names. A direct sprite without an atlas is
    // then looked up in the material's atlas.
    const std::string direct_sprite = sprite;
    SetMaterial(owned_material_.get());
    if (!direct_sprite.empty()) {
      sprite = direct_sprite;
      if (!direct_atlas.empty()) atlas = direct_atlas;
    }
  }
  ResolveSprite();
  if (main.play_on_awake) Play();
}

void ParticleSystem::Update() {
  // The count is checked as well, so particles from Emit or left after Stop still move while the
  // system is not playing.
  if (!playing_ && count_ == 0) return;
  Simulate(engine().time().delta_time);
  // A single cycle is over once it stopped emitting and its last particle died.
  if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

// Missing keys keep the current value, so loading a second set of data layers it over the first.
void ParticleSystem::Load(const nlohmann::json& data) {
  main.duration = data.value("duration", main.duration);
  main.looping = data.value("looping", main.looping);
  main.play_on_awake = data.value("play_on_awake", main.play_on_awake);
  main.start_lifetime = ReadRange(data, "start_lifetime", main.start_lifetime);
  main.start_speed = ReadRange(data, "start_speed", main.start_speed);
  main.start_size = ReadRange(data, "start_size", main.start_size);
  main.start_rotation = ReadRange(data, "start_rotation", main.start_rotation);
  main.rotation_speed = ReadRange(data, "rotation_speed", main.rotation_speed);
  main.start_color = ReadColor(data, "start_color", main.start_color);
  if (data.contains("start_color_alt")) {
    // Falls back to the start_color read just above, so the order of the two reads matters. A
    // malformed second colour then blends start_color with itself.
    main.start_color_alt = ReadColor(data, "start_color_alt", main.start_color);
    main.random_between_colors = true;
  }
  main.size_scale = data.value("size_scale", main.size_scale);
  main.speed_scale = data.value("speed_scale", main.speed_scale);
  main.size_jitter = data.value("size_jitter", main.size_jitter);
  main.speed_jitter = data.value("speed_jitter", main.speed_jitter);
  main.gravity = data.value("gravity", main.gravity);
  main.drag = data.value("drag", main.drag);

  emission.rate_over_time = data.value("rate_over_time", emission.rate_over_time);
  if (auto it = data.find("bursts"); it != data.end() && it->is_array()) {
    // A list in the data replaces the existing bursts instead of adding to them.
    emission.bursts.clear();
    for (const auto& b : *it) {
      if (!b.is_object()) continue;
      emission.bursts.push_back(
          {b.value("time", 0.0f), JsonIntOr(b, "count", 0, "a particle burst", 0, kMaxCapacity)});
    }
  }

  if (auto it = data.find("shape"); it != data.end() && it->is_object()) {
    // Unknown text means a cone, and so does a shape object with no kind, even if another shape
    // was set before.
    const std::string kind = it->value("kind", std::string("cone"));
    shape.kind = kind == "point"    ? ParticleShape::kPoint
                 : kind == "circle" ? ParticleShape::kCircle
                                    : ParticleShape::kCone;
    shape.angle = it->value("angle", shape.angle);
    shape.radius = it->value("radius", shape.radius);
    shape.rotation = it->value("rotation", shape.rotation);
    shape.scale_with_object = it->value("scale_with_object", shape.scale_with_object);
  }
  if (auto it = data.find("fade"); it != data.end() && it->is_object()) {
    // The object's presence turns fade-out on, even if it holds just "in"; with the default
    // fade_from of 0, opacity then also falls across the whole life.
    over_lifetime.fade = true;
    over_lifetime.fade_from = it->value("from", over_lifetime.fade_from);
    if (it->contains("in")) {
      over_lifetime.fade_in = true;
      over_lifetime.fade_in_until = it->value("in", over_lifetime.fade_in_until);
    }
  }
  if (auto it = data.find("size_over_lifetime"); it != data.end() && it->is_object()) {
    over_lifetime.size_over_lifetime = true;
    over_lifetime.size_end = it->value("end", over_lifetime.size_end);
  }

  material_name = data.value("material", material_name);
  atlas = data.value("atlas", atlas);
  sprite = data.value("sprite", sprite);
  // The current mode serves as the default, so a missing key changes nothing, while any text other
  // than "additive" turns additive drawing off.
  additive = data.value("blend", std::string(additive ? "additive" : "alpha")) == "additive";
  sorting_layer = data.value("sorting_layer", sorting_layer);
  sorting_order = JsonIntOr(data, "order", sorting_order, "a particle system");

  // Reallocates for the new size and removes any live particles, so loading into a running system
  // clears it.
  SetCapacity(
      JsonIntOr(data, "max_particles", main.max_particles, "a particle system", 0, kMaxCapacity));
}

}  // namespace engine
