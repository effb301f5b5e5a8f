// Particle systems, the animator and the headless audio players, stepped
// through the real frame loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/audio_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using engine::ParticleSystem;

// Runs effects in a real engine under the headless backend. A test builds a component, starts it,
// advances time with Seconds and then reads the component's state. The animator tests derive from
// this fixture, so engine_ exists before their own members are set up.
class EffectsTest : public ::testing::Test {
 protected:
  // A system built from data, as a template would build it.
  ParticleSystem& System(const char* json) {
    engine::SceneObject& o = engine_.scene().Create("PS");
    // Loaded before it is attached, so the object receives a fully configured system. Ownership
    // moves to the object, and the returned reference is good for as long as that object lives.
    auto ps = std::make_unique<ParticleSystem>();
    ps->Load(nlohmann::json::parse(json));
    return static_cast<ParticleSystem&>(o.AddComponent(std::move(ps)));
  }
  void Seconds(float s) { backend_.StepSeconds(engine_, s); }

  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};

// --- Particles -----------------------------------------------------------------

struct EmissionCase {
  const char* name;
  const char* json;
  // Time stepped after Play(); zero means no frame runs at all.
  float seconds;
  // Particles alive at the end. Every case has a lifetime of 5 s, longer than its wait, so this
  // equals the number emitted.
  int expected;
};

TEST_F(EffectsTest, EmitsByRateAndBurstsOverACycle) {
  // The rate case gives 20 per second for its 1 s cycle, and the extra half second adds nothing
  // because it does not loop. The looping case bursts at 0, 0.5 and 1.0 s within 1.25 s, so 3 x 4
  // = 12.
  const EmissionCase cases[] = {
      {"burst shows on the frame it plays",
       R"({"duration": 1, "looping": false, "rate_over_time": 0, "max_particles": 64,
           "start_lifetime": 5, "bursts": [{"time": 0, "count": 30}]})",
       0.0f, 30},
      {"rate over one cycle",
       R"({"duration": 1, "looping": false, "rate_over_time": 20, "max_particles": 64,
           "start_lifetime": 5})",
       1.5f, 20},
      {"later burst waits for its time",
       R"({"duration": 1, "looping": false, "rate_over_time": 0, "max_particles": 64,
           "start_lifetime": 5, "bursts": [{"time": 0.5, "count": 7}]})",
       0.4f, 0},
      {"looping repeats its bursts each cycle",
       R"({"duration": 0.5, "looping": true, "rate_over_time": 0, "max_particles": 64,
           "start_lifetime": 5, "bursts": [{"time": 0, "count": 4}]})",
       1.25f, 12},
      {"a full buffer drops new particles",
       R"({"duration": 1, "looping": false, "rate_over_time": 0, "max_particles": 8,
           "start_lifetime": 5, "bursts": [{"time": 0, "count": 20}]})",
       0.1f, 8},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem& ps = System(c.json);
    ps.Play();
    // Skipping the step at zero checks that a burst at time 0 is emitted inside Play() itself.
    if (c.seconds > 0.0f) Seconds(c.seconds);
    EXPECT_EQ(ps.ParticleCount(), c.expected);
    // The finished system is destroyed and a frame is run before the next case creates its own.
    ps.object().Destroy();
    backend_.Step(engine_);
  }
}

// The waits add up to 0.25, 0.4 and 0.6 s: past the 0.2 s cycle with all particles alive, then
// well into the fade, then past the 0.5 s lifetime.
TEST_F(EffectsTest, ParticlesDieAtTheirLifetimeAndASingleCycleThenStopsPlaying) {
  ParticleSystem& ps = System(R"({"duration": 0.2, "looping": false, "rate_over_time": 0,
      "start_lifetime": 0.5, "start_speed": 2, "gravity": 4, "bursts": [{"time": 0, "count": 5}],
      "shape": {"kind": "point"}, "fade": {"from": 0.5}})");
  ps.object().transform.position = {1, 2, 0};
  ps.Play();
  ASSERT_EQ(ps.ParticleCount(), 5);
  Seconds(0.25f);
  ASSERT_EQ(ps.ParticleCount(), 5);
  const engine::ParticleState& p = ps.Particles()[0];
  EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);  // straight up from the emitter
  // With 4 as a downward acceleration, 0.25 s gives a rise of 2 x 0.25 - 0.5 x 4 x 0.0625 = 0.375,
  // so y is near 2.375 and the upward speed has dropped to about 1.
  EXPECT_GT(p.position.y, 2.2f);
  EXPECT_LT(p.velocity.y, 2.0f);     // gravity has slowed it
  EXPECT_FLOAT_EQ(p.color.a, 1.0f);  // fading starts at half its life
  // The cycle is already over, but living particles keep the system playing.
  EXPECT_TRUE(ps.IsPlaying());
  Seconds(0.15f);
  // At about 0.4 s the particle is 80% through its life and 60% through its fade; a linear fade
  // would leave alpha near 0.4.
  EXPECT_LT(ps.Particles()[0].color.a, 0.7f);
  Seconds(0.2f);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsPlaying());
}

TEST_F(EffectsTest, LoopingKeepsPlayingUntilStoppedAndStopLetsParticlesFinish) {
  ParticleSystem& ps = System(R"({"duration": 0.3, "looping": true, "rate_over_time": 10,
      "start_lifetime": 1.0, "max_particles": 32})");
  ps.Play();
  // Twice the lifetime, so births and deaths have balanced out before the count is taken.
  Seconds(2.0f);
  EXPECT_TRUE(ps.IsPlaying());
  const int alive = ps.ParticleCount();
  EXPECT_GE(alive, 9);
  EXPECT_LE(alive, 11);  // a steady state: ten a second living one second
  ps.Stop();
  // An explicit Stop() ends IsPlaying() at once, even with particles in the air, unlike a cycle
  // that runs out by itself. IsAlive() is what still reports them.
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.IsAlive());
  Seconds(0.5f);
  EXPECT_GT(ps.ParticleCount(), 0);
  EXPECT_LT(ps.ParticleCount(), alive);  // none born after the stop
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
}

TEST_F(EffectsTest, PlayingAnEffectPlaysItsChildSystemsToo) {
  ParticleSystem& parent = System(R"({"duration": 0.1, "looping": false, "rate_over_time": 0,
      "start_lifetime": 0.1, "bursts": [{"time": 0, "count": 1}]})");
  engine::SceneObject& child = engine_.scene().Create("Blast", &parent.object());
  auto blast = std::make_unique<ParticleSystem>();
  blast->Load(nlohmann::json::parse(R"({"duration": 1, "looping": false, "rate_over_time": 0,
      "start_lifetime": 0.8, "bursts": [{"time": 0, "count": 3}]})"));
  auto& child_ps = static_cast<ParticleSystem&>(child.AddComponent(std::move(blast)));
  parent.Play();
  // Checked before any frame runs: the parent's Play() has started the child and emitted its
  // burst.
  EXPECT_EQ(child_ps.ParticleCount(), 3);
  Seconds(0.5f);
  EXPECT_EQ(parent.ParticleCount(), 0);
  EXPECT_TRUE(parent.IsPlaying());  // the child still runs
  // Brings the total to 1.1 s, past both the child's 1 s cycle and its 0.8 s particles, so nothing
  // holds the parent in the playing state.
  Seconds(0.6f);
  EXPECT_FALSE(parent.IsPlaying());
}

TEST_F(EffectsTest, ShapeCanGrowWithTheObjectsScale) {
  for (bool follows : {false, true}) {
    SCOPED_TRACE(follows ? "follows the scale" : "fixed radius");
    ParticleSystem& ps = System(R"({"duration": 1, "looping": false, "rate_over_time": 0,
        "start_lifetime": 5, "start_speed": 0, "max_particles": 200,
        "bursts": [{"time": 0, "count": 200}], "shape": {"kind": "circle", "radius": 0.5}})");
    // Must be set before Play(), since the burst is placed there. With zero speed and no frames
    // stepped, the positions read below are the spawn points.
    ps.shape.scale_with_object = follows;
    ps.object().transform.scale = {4, 4, 1};
    ps.Play();
    float farthest = 0.0f;
    for (const engine::ParticleState& p : ps.Particles()) {
      farthest = std::max(farthest, std::hypot(p.position.x, p.position.y));
    }
    // Scaling turns the 0.5 radius into 0.5 x 4 = 2.0. The lower bounds need just one of the 200
    // particles to land near the rim.
    EXPECT_LE(farthest, follows ? 2.0f : 0.5f);
    EXPECT_GT(farthest, follows ? 1.5f : 0.4f);
    ps.object().Destroy();
    backend_.Step(engine_);
  }
}

// What decides whether Play() starts a new cycle is whether the old one is still emitting, not
// whether particles remain. The 0.1 s cycle is over after 0.3 s, so the second call adds 2 to the
// 2 still alive; the third comes during the new cycle and adds none.
TEST_F(EffectsTest, PlayAgainAfterACycleEndedStartsANewOne) {
  ParticleSystem& ps = System(R"({"duration": 0.1, "looping": false, "rate_over_time": 0,
      "start_lifetime": 2, "bursts": [{"time": 0, "count": 2}]})");
  ps.Play();
  Seconds(0.3f);
  ps.Play();  // its first particles are still in the air
  EXPECT_EQ(ps.ParticleCount(), 4);
  ps.Play();  // still emitting: no second burst
  EXPECT_EQ(ps.ParticleCount(), 4);
}

// --- Animator ------------------------------------------------------------------

class Receiver : public engine::Behaviour, public engine::AnimationEventReceiver {
 public:
  // Counts just the event named as end_event in the fixture's clip.
  void OnAnimationEvent(std::string_view event) override {
    if (event == "OnBalloonExploded") ++ended;
  }
  int ended = 0;
};

// An object with a sprite, a child sprite and an event receiver, driven by an animator that starts
// disabled. The object owns the components, and the pointers here merely observe them.
class AnimatorTest : public EffectsTest {
 protected:
  AnimatorTest() : object_(engine_.scene().Create("Balloon")) {
    body_ = &object_.AddComponent<engine::SpriteRenderer>();
    // The child has its own renderer to show that the clip's opacity reaches sprites below the
    // animated object.
    child_ = &engine_.scene().Create("Img_Shine", &object_).AddComponent<engine::SpriteRenderer>();
    receiver_ = &object_.AddComponent<Receiver>();
    auto animator = std::make_unique<engine::Animator>();
    animator->Load(nlohmann::json::parse(R"({"enabled": false, "clip": {"length": 0.3,
        "end_event": "OnBalloonExploded", "scale": [[0, 1], [0.1, 2], [0.3, 0.5]],
        "opacity": [[0, 1], [0.3, 0]]}})"));
    animator_ = &static_cast<engine::Animator&>(object_.AddComponent(std::move(animator)));
    animator_->SetEndCallback([this] { ++callbacks_; });
  }
  engine::SceneObject& object_;
  engine::SpriteRenderer* body_;
  engine::SpriteRenderer* child_;
  Receiver* receiver_;
  engine::Animator* animator_;
  int callbacks_ = 0;
};

TEST_F(AnimatorTest, PlaysWhileOnAndCallsItsEndOnce) {
  Seconds(0.5f);
  EXPECT_EQ(callbacks_, 0);  // off: nothing plays
  object_.transform.scale = {3, 3, 1};
  animator_->set_enabled(true);
  Seconds(0.1f);
  // Scale keys multiply the pose it started from: 1 to 2 over the first 0.1 s.
  EXPECT_NEAR(object_.transform.scale.x, 3.0f * (1.0f + animator_->PlayTime() / 0.1f), 1e-4f);
  // A factor above 5/3 means more than 0.067 s has played. The first frame after switching on
  // shows time zero, so PlayTime() trails the stepped time.
  EXPECT_GT(object_.transform.scale.x, 5.0f);
  Seconds(1.0f);
  // The clip's end is reported two ways, by callback and by event, and holding the last key
  // afterwards must not repeat either.
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(receiver_->ended, 1);
  EXPECT_FLOAT_EQ(object_.transform.scale.x, 1.5f);  // holds the last key
  EXPECT_FLOAT_EQ(body_->color.a, 0.0f);
  EXPECT_FLOAT_EQ(child_->color.a, 0.0f);
}

TEST_F(AnimatorTest, SwitchingOffStopsItAndSwitchingOnPlaysFromTheStart) {
  animator_->set_enabled(true);
  Seconds(0.15f);
  animator_->set_enabled(false);
  // Stopping at 0.15 s comes before the 0.3 s end, so neither report fires and the pose stays
  // where it was, without going back to the start.
  const float held = object_.transform.scale.x;
  Seconds(1.0f);
  EXPECT_EQ(callbacks_, 0);
  EXPECT_EQ(receiver_->ended, 0);
  EXPECT_FLOAT_EQ(object_.transform.scale.x, held);
  // Scale keys multiply the pose found at the start, so the held scale is reset by hand before the
  // new run.
  object_.transform.scale = {1, 1, 1};
  body_->color.a = 1.0f;
  animator_->set_enabled(true);
  backend_.Step(engine_);
  EXPECT_FLOAT_EQ(animator_->PlayTime(), 0.0f);
  Seconds(0.5f);
  EXPECT_EQ(callbacks_, 1);
  EXPECT_EQ(receiver_->ended, 1);
}

// --- Audio players -------------------------------------------------------------

TEST_F(EffectsTest, HeadlessPlayerSoundsForItsClipsLengthUnlessLooped) {
  engine::AudioClip clip;
  clip.channels = 1;
  clip.sample_rate = 8000;
  clip.samples.assign(4000, 0);  // half a second
  auto& source = engine_.scene().Create("Audio").AddComponent<engine::AudioSource>();
  // Volume is clamped to the range 0 to 1.
  source.SetVolume(1.7f);
  EXPECT_FLOAT_EQ(source.volume(), 1.0f);
  source.SetVolume(-0.2f);
  EXPECT_FLOAT_EQ(source.volume(), 0.0f);

  source.Play();  // no clip: nothing sounds
  EXPECT_FALSE(source.IsPlaying());

  source.SetClip(&clip);
  source.Play();
  EXPECT_TRUE(source.IsPlaying());
  Seconds(0.3f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Position(), 0.3, 0.02);
  Seconds(0.3f);
  EXPECT_FALSE(source.IsPlaying());

  source.SetLoop(true);
  source.Play();
  // More than two laps of the half-second clip, so the position has wrapped to about 0.2 s.
  Seconds(1.2f);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_LT(source.Position(), 0.5);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());

  source.Play();
  Seconds(0.1f);
  source.Play();  // starts over from the beginning
  EXPECT_NEAR(source.Position(), 0.0, 1e-9);
  // Counts the calls to Play(): one without a clip, one plain, and three with looping on, the
  // restart included.
  EXPECT_EQ(source.PlayCount(), 5);
}

}  // namespace
