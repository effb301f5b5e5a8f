#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/motion/motion.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

int owner_a = 0;
int owner_b = 0;

// Sets a flag when the sequence's frame is destroyed.
struct DestroyFlag {
  bool* destroyed;
  ~DestroyFlag() { *destroyed = true; }
};

Sequence Steps(std::vector<std::string>* log, bool* destroyed) {
  // A local of the coroutine lives in its frame, so the flag is set both when the body runs to its
  // end and when the sequence is dropped at a wait.
  DestroyFlag flag{destroyed};
  log->push_back("first");
  co_await WaitSeconds(1.0f);
  log->push_back("after 1 s");
  co_await NextFrame();
  log->push_back("next frame");
  co_await WaitSeconds(0.5f);
  log->push_back("after 0.5 s");
}

class SequencesTest : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i)
      motion_.Tick(kFrame);
  }
  Motion motion_;
  Sequences& sequences_ = motion_.sequences();
  std::vector<std::string> log_;
  bool destroyed_ = false;
};

TEST_F(SequencesTest, RunsStepByStepAndIsRemovedWhenFinished) {
  sequences_.Start(&owner_a, "Steps", Steps(&log_, &destroyed_));
  EXPECT_EQ(log_, (std::vector<std::string>{"first"}));  // the first step runs inside Start
  EXPECT_TRUE(sequences_.IsRunning(&owner_a, "Steps"));

  // Started between frames: the next frame is its time 0, so one second
  // later is the 61st frame.
  Run(60);
  EXPECT_EQ(log_.size(), 1u);
  Run(1);
  EXPECT_EQ(log_.back(), "after 1 s");
  Run(1);
  EXPECT_EQ(log_.back(), "next frame");
  // This wait began inside frame 62, which is its time 0. Its 30 frames therefore end in frame 92,
  // and after these 29 frames the count stands at 91.
  Run(29);
  EXPECT_EQ(log_.size(), 3u);
  Run(1);
  EXPECT_EQ(log_.back(), "after 0.5 s");
  EXPECT_TRUE(destroyed_);
  EXPECT_FALSE(sequences_.IsRunning(&owner_a, "Steps"));
  EXPECT_EQ(sequences_.RunningCount(), 0u);
}

Sequence UntilFlag(const bool* flag, std::vector<std::string>* log) {
  co_await WaitForFlag(*flag, 0.25f);
  log->push_back("flag");
}

// The flag is looked at every 0.25 s (15 frames), as a loop of waits would,
// and a flag already set does not wait at all.
TEST_F(SequencesTest, WaitForFlagResumesAtThePollAfterTheFlagIsSet) {
  bool flag = true;
  sequences_.Start(&owner_a, "Until", UntilFlag(&flag, &log_));
  EXPECT_EQ(log_, (std::vector<std::string>{"flag"}));

  log_.clear();
  flag = false;
  sequences_.Start(&owner_a, "Until", UntilFlag(&flag, &log_));
  Run(1 + 15 * 2);  // time 0, then two polls that find it unset
  flag = true;
  Run(14);
  EXPECT_TRUE(log_.empty());
  Run(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"flag"}));
  EXPECT_EQ(sequences_.RunningCount(), 0u);

  // Stopped while waiting, it never looks at the flag again.
  log_.clear();
  flag = false;
  sequences_.Start(&owner_a, "Until", UntilFlag(&flag, &log_));
  Run(20);
  sequences_.Stop(&owner_a, "Until");
  flag = true;
  Run(60);
  EXPECT_TRUE(log_.empty());
}

TEST_F(SequencesTest, StoppedAtItsWaitNeverResumes) {
  sequences_.Start(&owner_a, "Steps", Steps(&log_, &destroyed_));
  Run(30);
  sequences_.Stop(&owner_a, "Steps");
  EXPECT_TRUE(destroyed_);  // abandoned at once: its locals are gone
  EXPECT_FALSE(sequences_.IsRunning(&owner_a, "Steps"));
  // Well past frame 61, where the one-second wait would have ended.
  Run(300);
  EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
}

TEST_F(SequencesTest, StopMatchesOwnerAndName) {
  bool destroyed[4] = {};
  std::vector<std::string> logs[4];
  sequences_.Start(&owner_a, "Blink", Steps(&logs[0], &destroyed[0]));
  sequences_.Start(&owner_a, "Blink", Steps(&logs[1], &destroyed[1]));  // same name twice
  sequences_.Start(&owner_a, "Other", Steps(&logs[2], &destroyed[2]));
  sequences_.Start(&owner_b, "Blink", Steps(&logs[3], &destroyed[3]));

  // Starting a second sequence under the same owner and name does not replace the first, and one
  // Stop ends both.
  sequences_.Stop(&owner_a, "Blink");
  EXPECT_TRUE(destroyed[0]);
  EXPECT_TRUE(destroyed[1]);
  EXPECT_FALSE(destroyed[2]);
  EXPECT_FALSE(destroyed[3]);
  EXPECT_TRUE(sequences_.IsRunning(&owner_b, "Blink"));

  // Goes by owner alone, so it also takes "Other", which the Stop by name left running.
  motion_.StopAllOf(&owner_a);
  EXPECT_TRUE(destroyed[2]);
  EXPECT_FALSE(destroyed[3]);
  EXPECT_EQ(sequences_.RunningCount(), 1u);
}

// Fires "fireworks" with zero waits: one per frame, never several in one.
Sequence ZeroWaits(int* count) {
  for (int i = 0; i < 5; ++i) {
    ++*count;
    co_await WaitSeconds(0.0f);
  }
}

TEST_F(SequencesTest, ZeroWaitResumesOncePerFrame) {
  int count = 0;
  sequences_.Start(&owner_a, "Fireworks", ZeroWaits(&count));
  EXPECT_EQ(count, 1);
  Run(1);  // time 0 of the wait begun in Start
  EXPECT_EQ(count, 1);
  // Frames 2 to 5 each resume the sequence once, because the new zero wait begun in a resumed step
  // is not due again within the same frame.
  for (int expected = 2; expected <= 5; ++expected) {
    Run(1);
    EXPECT_EQ(count, expected);
  }
  // After the fifth count the sequence is still held at its last wait; one more frame lets the
  // loop end and the sequence be removed.
  Run(1);
  EXPECT_EQ(sequences_.RunningCount(), 0u);
}

Sequence StopsOther(Sequences* sequences, const void* other, int* steps) {
  ++*steps;
  co_await NextFrame();
  sequences->Stop(other, "Steps");
  ++*steps;
}

Sequence StopsItself(Sequences* sequences, int* steps) {
  ++*steps;
  co_await NextFrame();
  // A coroutine may not be destroyed while it is executing, so a Stop from inside must put off the
  // removal until this step reaches its next wait.
  sequences->Stop(&owner_a, "Self");
  ++*steps;  // the rest of this step still runs
  co_await NextFrame();
  ++*steps;  // never reached
}

TEST_F(SequencesTest, StoppingFromInsideSequencesAndTweens) {
  int steps = 0;
  sequences_.Start(&owner_b, "Steps", Steps(&log_, &destroyed_));
  sequences_.Start(&owner_a, "Stopper", StopsOther(&sequences_, &owner_b, &steps));
  // Frame 1 is time 0 for the NextFrame begun in Start, so the stopper resumes in frame 2.
  Run(2);
  EXPECT_TRUE(destroyed_);
  EXPECT_EQ(steps, 2);

  int self_steps = 0;
  sequences_.Start(&owner_a, "Self", StopsItself(&sequences_, &self_steps));
  Run(10);
  // Counts the step inside Start and the one that calls Stop; a third would mean the stopped
  // sequence was resumed.
  EXPECT_EQ(self_steps, 2);
  EXPECT_FALSE(sequences_.IsRunning(&owner_a, "Self"));

  // From a tween's end callback.
  bool destroyed_by_tween = false;
  std::vector<std::string> log;
  sequences_.Start(&owner_b, "Steps", Steps(&log, &destroyed_by_tween));
  // The tween ends in frame 7, six frames after its time 0, long before the sequence's one-second
  // wait is over.
  motion_.tweens().Value(
      &owner_a, 0.0f, 1.0f, {.duration = 0.1f}, [](float) {},
      [&] { sequences_.Stop(&owner_b, "Steps"); });
  Run(10);
  EXPECT_TRUE(destroyed_by_tween);
  // Brings the total to 110 frames, beyond the 61st, where the stopped sequence would have logged
  // its second entry.
  Run(100);
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(sequences_.RunningCount(), 0u);
}

Sequence StartsChild(Sequences* sequences, std::vector<std::string>* log, bool* destroyed) {
  co_await NextFrame();
  // Start is called here while the sequences are being advanced, so adding one must not disturb
  // the parent that is still running.
  sequences->Start(&owner_b, "Child", Steps(log, destroyed));
}

TEST_F(SequencesTest, SequenceStartedFromASequenceCountsFromThatFrame) {
  sequences_.Start(&owner_a, "Parent", StartsChild(&sequences_, &log_, &destroyed_));
  Run(2);  // frame 2 resumes the parent, whose child runs its first step
  EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
  EXPECT_FALSE(sequences_.IsRunning(&owner_a, "Parent"));
  // The child's time 0 is frame 2 itself, so its second is up in frame 62; these frames stop at
  // 61.
  Run(59);
  EXPECT_EQ(log_.size(), 1u);
  Run(1);  // 60 frames after the frame that started it
  EXPECT_EQ(log_.back(), "after 1 s");
}

}  // namespace
}  // namespace engine
