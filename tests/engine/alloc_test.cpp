// Counts heap allocations in the frame loop and the ray cast. The counting
// operator new and delete come from the allocation counter (tests/support).
#include <gtest/gtest.h>

#include <array>

#include "alloc_counter.h"
#include "platform/audio/audio_source.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/collider2d.h"
#include "platform/resources/audio_clip.h"
#include "platform/scene/animator.h"
#include "platform/scene/camera.h"
#include "platform/scene/sprite_renderer.h"

using alloc_counter::CountAllocations;

namespace {

// Does a little of everything a game behaviour does each frame.
class Busy : public engine::Behaviour {
 public:
  // Rises one unit per second of game time. The objects therefore stay close to the origin during
  // the fixture's five frames, which the ray cast test relies on.
  void Update() override {
    transform().position.y += engine().time().delta_time;
    taps_ += engine().input().GetPointerDown() ? 1 : 0;
  }
  void FixedUpdate() override { transform().rotation += 1.0f; }
  int taps_ = 0;
};

// Each test gets a freshly built engine, already run for a few frames, so its counts begin after
// the scene has started.
class AllocTest : public ::testing::Test {
 protected:
  AllocTest() {
    engine::SceneObject& eye = engine_.scene().Create("Main Camera");
    eye.transform.position = {0, 0, -10};
    eye.AddComponent<engine::Camera>();
    for (int i = 0; i < 200; ++i) {
      engine::SceneObject& o = engine_.scene().Create("Balloon");
      o.set_layer(engine::kLayerBalloon);
      // Turns off indices 0, 4, 8 and so on up to 196: 50 of the 200 objects, which leaves 150
      // active.
      o.SetActive(i % 4 != 0);
      o.AddComponent<engine::CircleCollider2D>().radius = 10.0f;
      o.AddComponent<engine::SpriteRenderer>().sorting_order = i;
      o.AddComponent<Busy>();
    }
    backend_.Step(engine_, 5);  // starts everything
  }
  engine::Engine engine_;
  engine::HeadlessBackend backend_;
};

TEST_F(AllocTest, IdleFrameLoopAllocatesNothing) {
  // The expectations stay outside the counted lambda, so what they allocate themselves is not
  // included. Queuing the taps is inside it and must not allocate either.
  const long allocations = CountAllocations([&] {
    for (int frame = 0; frame < 240; ++frame) {
      if (frame % 10 == 0) backend_.input().Tap({360, 640});
      backend_.Step(engine_);
    }
  });
  EXPECT_EQ(allocations, 0);
  // The fixture's 5 frames plus the 240 counted here.
  EXPECT_EQ(engine_.time().frame_count, 245);
}

TEST_F(AllocTest, RayCastFillsTheCallersBufferWithoutAllocating) {
  std::array<engine::RaycastHit2D, 60> hits;
  int count = 0;
  const long allocations = CountAllocations([&] {
    // Origin and direction are both zero, so this asks what covers one point. Building the layer
    // mask is part of the count too.
    count = engine_.scene().physics().Raycast({0, 0}, {0, 0}, 100.0f, hits,
                                              engine::LayerMask::GetMask({"Balloon"}));
  });
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(count, 60);  // 150 active balloons overlap the point; the buffer holds 60
}

TEST_F(AllocTest, ParticlesAnimatorsAndPlayersRunWithoutAllocating) {
  engine::AudioClip clip;
  clip.channels = 1;
  clip.sample_rate = 1000;
  clip.samples.assign(100, 0);
  engine::SceneObject& fx = engine_.scene().Create("Effect");
  auto& ps = fx.AddComponent<engine::ParticleSystem>();
  // Capacity, burst and scale keys are set up before counting begins, so their storage is not held
  // against the frame loop.
  ps.SetCapacity(128);
  ps.main.duration = 0.5f;
  ps.main.start_lifetime = {0.3f, 0.9f};
  ps.emission.rate_over_time = 100.0f;
  ps.emission.bursts.push_back({0.0f, 40});
  ps.over_lifetime.fade = true;
  auto& animator = fx.AddComponent<engine::Animator>();
  animator.clip.length = 0.3f;
  animator.clip.scale = {{0.0f, 1.0f}, {0.3f, 0.5f}};
  // Switching itself off at the end lets the next set_enabled(true) in the loop start a new run.
  animator.SetEndCallback([&animator] { animator.set_enabled(false); });
  auto& player = fx.AddComponent<engine::AudioSource>();
  player.SetClip(&clip);
  backend_.Step(engine_);
  const long allocations = CountAllocations([&] {
    for (int frame = 0; frame < 240; ++frame) {
      if (frame % 60 == 0) {
        ps.Play();
        animator.set_enabled(true);
        player.Play();
      }
      // Stops at frames 40, 100, 160 and 220, and the Clear at 200 falls inside the last play, so
      // both paths are counted while particles may be alive.
      if (frame % 60 == 40) ps.Stop();
      if (frame == 200) ps.Clear();
      backend_.Step(engine_);
    }
  });
  EXPECT_EQ(allocations, 0);
  // The starts at frames 0, 60, 120 and 180 each reach their end once.
  EXPECT_EQ(animator.EndCount(), 4);
}

}  // namespace
