// A built-in player for balancing and soak runs. It looks at the balloons on
// screen, picks one as a person would (one about to escape first, then the
// current streak's colour, then whichever is highest; skulls mostly left
// alone, each judged once), reacts
// after a human-like delay, and taps where the balloon is by then, missing
// now and then. Its taps go through the headless backend's pointer events,
// the same road as a finger's.
//
// It has its own random generator: the game's seeded one is left to the
// match, so the spawn sequence of a seed is the same with or without it.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "platform/physics/physics2d.h"

namespace engine {
class Engine;
class ScriptedInput;
}  // namespace engine

struct SimPlayerDef {
  float reaction_min = 0.28f;  // seconds from seeing a balloon to the tap
  float reaction_max = 0.55f;
  float miss_chance = 0.08f;        // taps that land beside the balloon
  float skull_tap_chance = 0.05f;   // skulls a hurried player pops anyway
  float streak_preference = 0.85f;  // looks for the streak's colour first
  float urgent_seconds = 1.2f;      // ... unless a balloon is this close to escaping
};

class SimPlayer {
 public:
  explicit SimPlayer(std::uint32_t seed, SimPlayerDef def = {}) : def_(def), rng_(seed) {}

  // Looks, decides and, when a tap is due, queues it for the next frame.
  void Step(engine::Engine& engine, engine::ScriptedInput& input, float dt);
  int taps() const { return taps_; }
  int misses() const { return misses_; }

 private:
  int ChooseTarget();
  // A point of the target's body that a tap would reach, not covered by a
  // skull drawn in front of it (a player aims at what they can see). False
  // when every point tried is covered.
  bool ClearAim(engine::Engine& engine, int target, engine::Vec2& aim);
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  SimPlayerDef def_;
  std::mt19937 rng_;
  float streak_bonus_ = 20.0f;
  int target_ = -1;
  // Skulls the player has looked at and chosen to leave alone, by pool slot,
  // until that balloon is gone: the choice is made once per skull, not
  // again every frame.
  std::array<bool, 50> left_alone_{};
  std::array<engine::RaycastHit2D, 16> hits_{};
  float wait_ = 0.0f;
  int taps_ = 0;
  int misses_ = 0;
};
