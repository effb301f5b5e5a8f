/*
 * Drives an Invoker with a fixed 60 Hz frame and checks in which frame delayed and repeating calls
 * fire, and how they are cancelled. The callbacks raise a shared counter, and the fixture turns
 * its growth into a list of frame numbers. A call scheduled between frames takes the next Advance
 * as its time 0, and the expected frame numbers follow from that.
 */
#include "platform/motion/invoker.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The owners serve only as addresses to tell calls apart; their values are not read.
int owner_a = 0;
int owner_b = 0;

class InvokerTest : public ::testing::Test {
 protected:
  // Runs frames numbered from 1 and records the frames in which `calls_` grew.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame_;
      const int before = calls_;
      invoker_.Advance(kFrame);
      // A frame is listed once however many calls fired in it, so calls_ has to be checked as well
      // to catch doubles.
      if (calls_ != before) fired_in_.push_back(frame_);
    }
  }
  Invoker invoker_;
  int calls_ = 0;
  int frame_ = 0;
  std::vector<int> fired_in_;
};

TEST_F(InvokerTest, RepeatingAtATenthFiresTenTimesInOneSecond) {
  invoker_.InvokeRepeating(&owner_a, "Decrease", 0.0f, 0.1f, [&] { ++calls_; });
  Run(60);
  EXPECT_EQ(calls_, 10);
  // Frame 1 is time 0 and a tenth of a second is six frames, so call n falls in frame 1 + 6(n -
  // 1). The tenth is in frame 55, and the next would be in frame 61.
  EXPECT_EQ(fired_in_, (std::vector<int>{1, 7, 13, 19, 25, 31, 37, 43, 49, 55}));
  EXPECT_TRUE(invoker_.IsInvoking(&owner_a, "Decrease"));
}

TEST_F(InvokerTest, RepeatingDoesNotDriftOverALongRun) {
  invoker_.InvokeRepeating(&owner_a, "Tick", 0.0f, 0.1f, [&] { ++calls_; });
  Run(36000);  // ten minutes
  EXPECT_EQ(calls_, 6000);
  // The last of 6000 calls is due in frame 1 + 5999 * 6 = 35995. Adding up rounded periods could
  // slip a frame over such a run.
  EXPECT_EQ(fired_in_.back(), 35995);  // still exactly every sixth frame
}

TEST_F(InvokerTest, DelayedCallsFireOnceWhenDue) {
  invoker_.Invoke(&owner_a, "Now", 0.0f, [&] { ++calls_; });
  Run(1);
  EXPECT_EQ(fired_in_, (std::vector<int>{1}));

  // Shorter than a frame: the next frame, not lost and not later.
  invoker_.Invoke(&owner_a, "Soon", 0.004f, [&] { ++calls_; });
  Run(5);
  // Frame 2 is time 0 for this call, where 0.004 s has not yet passed, so it fires in frame 3.
  EXPECT_EQ(fired_in_, (std::vector<int>{1, 3}));

  invoker_.Invoke(&owner_a, "Wait", 0.5f, [&] { ++calls_; });
  Run(40);
  // Six frames have run by the time this is scheduled, so frame 7 is its time 0 and 30 frames
  // later is frame 37.
  EXPECT_EQ(fired_in_, (std::vector<int>{1, 3, 37}));
  EXPECT_FALSE(invoker_.IsInvoking(&owner_a, "Wait"));
}

TEST_F(InvokerTest, CallScheduledFromACallbackCountsFromThatFrame) {
  invoker_.Invoke(&owner_a, "Wait", 0.0f,
                  [&] { invoker_.Invoke(&owner_a, "Soon", 0.004f, [&] { ++calls_; }); });
  Run(1);
  EXPECT_EQ(calls_, 0);
  Run(1);  // the very next Advance
  EXPECT_EQ(calls_, 1);
}

TEST_F(InvokerTest, CancelMatchesOwnerAndName) {
  auto count = [&] { ++calls_; };
  invoker_.InvokeRepeating(&owner_a, "Decrease", 0.0f, 0.1f, count);
  invoker_.Invoke(&owner_a, "Wait", 0.2f, count);
  invoker_.Invoke(&owner_b, "Wait", 0.2f, count);

  invoker_.Cancel(&owner_a, "Wait");
  EXPECT_FALSE(invoker_.IsInvoking(&owner_a, "Wait"));
  EXPECT_TRUE(invoker_.IsInvoking(&owner_b, "Wait"));
  EXPECT_TRUE(invoker_.IsInvoking(&owner_a, "Decrease"));
  invoker_.CancelAll(&owner_a);
  EXPECT_FALSE(invoker_.IsInvoking(&owner_a, "Decrease"));

  Run(60);
  EXPECT_EQ(calls_, 1);  // owner b's call only
  EXPECT_EQ(invoker_.PendingCount(), 0u);
}

TEST_F(InvokerTest, RepeatingCallCancelsItselfAfterTenSteps) {
  // A fade: ten steps of a tenth, then the call ends itself.
  float alpha = 1.0f;
  invoker_.InvokeRepeating(&owner_a, "Decrease", 0.0f, 0.1f, [&] {
    ++calls_;
    alpha -= 0.1f;
    // Ten subtractions of 0.1f need not land on exactly zero, hence the small margin. After nine
    // steps alpha is still near 0.1, so the margin cannot end the fade early.
    if (alpha <= 0.001f) invoker_.Cancel(&owner_a, "Decrease");
  });
  Run(120);
  EXPECT_EQ(calls_, 10);
  EXPECT_FALSE(invoker_.IsInvoking(&owner_a, "Decrease"));
}

TEST_F(InvokerTest, LongFrameFiresEveryPeriodItCovered) {
  invoker_.InvokeRepeating(&owner_a, "Tick", 0.0f, 0.1f, [&] { ++calls_; });
  Run(1);
  // One step of 0.35 s passes three due times, and each must give its own call; 0.4 is not
  // reached.
  invoker_.Advance(0.35f);
  EXPECT_EQ(calls_, 4);  // at 0 and at 0.1, 0.2, 0.3
}

}  // namespace
}  // namespace engine
