// A built-in player for balancing and soak runs. It looks at the balloons on
// screen, picks one as a person would (the current streak's colour first,
// then whichever is closest to escaping; skulls mostly left alone), reacts
// after a human-like delay, and taps where the balloon is by then, missing
// now and then. Its taps go through the headless backend's pointer events,
// the same road as a finger's.
//
// It has its own random generator: the game's seeded one is left to the
// match, so the spawn sequence of a seed is the same with or without it.
#pragma once

#include <cstdint>
#include <random>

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
};

class SimPlayer {
 public:
  explicit SimPlayer(std::uint32_t seed, SimPlayerDef def = {}) : def_(def), rng_(seed) {}

  // Looks, decides and, when a tap is due, queues it for the next frame.
  void Step(engine::Engine& engine, engine::ScriptedInput& input, float dt);
  int taps() const { return taps_; }
  int misses() const { return misses_; }

 private:
  int ChooseTarget() const;
  float Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  SimPlayerDef def_;
  std::mt19937 rng_;
  float streak_bonus_ = 20.0f;
  int target_ = -1;
  float wait_ = 0.0f;
  int taps_ = 0;
  int misses_ = 0;
};
