// Helpers for the match rules' tests: a prepared match record, and draws
// from a small seeded generator of the rules tests' own (the game's generator
// is not what these tests are about).
#pragma once

#include <cstdint>

#include "game/rules/match_state.h"

using match_rules::MatchState;
using quor::BalloonAction;
using quor::BalloonSize;
using quor::GameMode;

inline MatchState Prepared(GameMode mode) {
  MatchState match;
  match_rules::PrepareMatch(match, mode);
  return match;
}

// A 64-bit linear congruential generator: draws in (0, 1] as the game's
// generator gives them, and whole numbers below a bound.
class TestDraws {
 public:
  explicit TestDraws(uint64_t seed) : state_(seed) {}
  float Unit() {
    Next();
    return static_cast<float>((state_ >> 40) + 1) / static_cast<float>(1u << 24);
  }
  int Below(int bound) {
    Next();
    return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(bound));
  }

 private:
  void Next() { state_ = state_ * 6364136223846793005ull + 1442695040888963407ull; }
  uint64_t state_;
};
