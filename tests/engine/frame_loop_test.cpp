// The frame loop: fixed-step accumulation, time, input, the headless backend.
#include <gtest/gtest.h>
#include <ostream>

#include "platform/backend/headless/headless_backend.h"
#include "platform/engine/engine.h"

namespace {

// A probe the tests attach to an object: it tallies fixed steps, frames and input presses, so the
// totals can be compared with the frames that were run.
class Counter : public engine::Behaviour {
 public:
  void FixedUpdate() override {
    ++fixed_;
    // During a fixed step delta_time reads as the fixed step, not the frame's length; this copy
    // lets a test check that afterwards.
    fixed_delta_ = engine().time().delta_time;
  }
  void Update() override {
    ++updates_;
    back_ += engine().input().GetBackKeyDown() ? 1 : 0;
    taps_ += engine().input().GetPointerDown() ? 1 : 0;
  }
  int fixed_ = 0;
  int updates_ = 0;
  int back_ = 0;
  int taps_ = 0;
  float fixed_delta_ = 0.0f;
};

// Frame length in seconds, how many such frames to run, and the fixed steps expected in total.
struct StepCase {
  float frame;
  int frames;
  int fixed_steps;
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter in its
// output.
void PrintTo(const StepCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.frame << " s";
}

class FixedStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, RunsTheStepsTheElapsedTimeCallsFor) {
  const StepCase c = GetParam();
  engine::Engine engine;
  Counter& counter = engine.scene().Create("c").AddComponent<Counter>();
  // Calls Frame() directly, without a backend, so the frame length is exactly the one in the case.
  for (int i = 0; i < c.frames; ++i)
    engine.Frame(c.frame, {});
  EXPECT_EQ(counter.fixed_, c.fixed_steps);
  EXPECT_EQ(counter.updates_, c.frames);
  // With no step run, fixed_delta_ is still its initial 0 and there is nothing to compare.
  if (c.fixed_steps > 0) {
    EXPECT_FLOAT_EQ(counter.fixed_delta_, 0.02f);
  }
}

// Expected counts are elapsed time over 0.02 s: four frames of 0.05 s make 0.2 s, so 10. The stall
// differs: 1 s would need 50 steps, and even clamped to 0.25 s it would need 12, so the 8 comes
// from a separate limit on steps per frame.
INSTANTIATE_TEST_SUITE_P(
    Frames, FixedStepTest,
    ::testing::Values(StepCase{1.0f / 60.0f, 6, 5},    // 0.1 s exactly: float error loses none
                      StepCase{1.0f / 60.0f, 60, 50},  // one second
                      StepCase{1.0f / 60.0f, 1, 0},    // less than a step
                      StepCase{0.02f, 500, 500},       // one per frame, no drift
                      StepCase{0.05f, 4, 10},          // 2.5 per frame, the half carried
                      StepCase{1.0f / 30.0f, 30, 50},  // slow frames
                      StepCase{1.0f, 1, 8}));          // a stall: capped, not a spiral

// The 0.5 s frame is clamped to 0.25 s, so game time is 0.25 + 0.1 = 0.35 s while real time keeps
// the full 0.6 s.
TEST(FrameLoopTest, TimeKeepsGameTimeClampedAndRealTimeWhole) {
  engine::Engine engine;
  engine.Frame(0.5f, {});
  engine.Frame(0.1f, {});
  EXPECT_FLOAT_EQ(engine.time().delta_time, 0.1f);
  EXPECT_NEAR(engine.time().time, 0.35, 1e-6);  // the stall counts as kMaxFrameDelta
  EXPECT_NEAR(engine.time().real_time_since_startup, 0.6, 1e-6);
  EXPECT_EQ(engine.time().frame_count, 2);
  EXPECT_FLOAT_EQ(engine.time().fixed_delta_time, 0.02f);
}

TEST(FrameLoopTest, ScriptedPressesLastOneFrame) {
  engine::Engine engine;
  engine::HeadlessBackend backend;
  Counter& counter = engine.scene().Create("c").AddComponent<Counter>();
  backend.input().PressBack();
  backend.input().Tap({100, 200}, /*over_ui=*/true);
  backend.Step(engine);
  EXPECT_TRUE(engine.input().IsPointerOverUi());
  EXPECT_EQ(engine.input().PointerPosition(), (engine::Vec2{100, 200}));
  backend.Step(engine, 3);
  // Four frames have run since the presses were queued, yet each was seen in one of them.
  EXPECT_EQ(counter.back_, 1);
  EXPECT_EQ(counter.taps_, 1);
  EXPECT_FALSE(engine.input().IsPointerOverUi());

  // While a touch is held, touch 0 is the pointer.
  backend.input().TouchDown({300, 400});
  backend.Step(engine);
  EXPECT_EQ(engine.input().touch_count(), 1);
  EXPECT_EQ(engine.input().PointerPosition(), (engine::Vec2{300, 400}));
  // A touch going down also counts as a pointer press.
  EXPECT_EQ(counter.taps_, 2);
}

TEST(FrameLoopTest, InterfaceLayerAnswersWhetherThePointerIsOverIt) {
  struct LeftHalf : engine::PointerOverUiQuery {
    bool IsOverElement(engine::Vec2 p) const override { return p.x < 360; }
  } query;
  engine::Engine engine;
  // The engine is given a pointer to query, which is declared first and so outlives it.
  engine.input().set_ui_query(&query);
  engine::HeadlessBackend backend;
  backend.input().Tap({100, 100});
  backend.Step(engine);
  EXPECT_TRUE(engine.input().IsPointerOverUi());
  backend.input().Tap({500, 100});
  backend.Step(engine);
  EXPECT_FALSE(engine.input().IsPointerOverUi());
}

// Both runs share one engine, so the frame count carries on from 25. The second backend is given
// no limit; Quit() during frame 40 ends the run with that frame.
TEST(FrameLoopTest, RunStopsAtTheFrameLimitOrWhenTheGameQuits) {
  engine::Engine engine;
  engine::HeadlessBackend limited({.max_frames = 25});
  EXPECT_EQ(limited.Run(engine), 0);
  EXPECT_EQ(engine.time().frame_count, 25);

  struct Quitter : engine::Behaviour {
    void Update() override {
      if (engine().time().frame_count == 40) engine().Quit();
    }
  };
  engine.scene().Create("q").AddComponent<Quitter>();
  engine::HeadlessBackend open_ended;
  open_ended.Run(engine);
  EXPECT_EQ(engine.time().frame_count, 40);
}

// Live engines nest: the newest is current, and destroying it brings back the one before. The null
// checks need no other engine to be alive in the process.
TEST(FrameLoopTest, CurrentEngineFollowsTheLiveInstances) {
  EXPECT_EQ(engine::Engine::Current(), nullptr);
  {
    engine::Engine outer;
    EXPECT_EQ(engine::Engine::Current(), &outer);
    {
      engine::Engine inner;
      EXPECT_EQ(engine::Engine::Current(), &inner);
    }
    EXPECT_EQ(engine::Engine::Current(), &outer);
  }
  EXPECT_EQ(engine::Engine::Current(), nullptr);
}

}  // namespace
