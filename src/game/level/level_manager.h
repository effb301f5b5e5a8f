// The rules of one match. It sets up lives and time for the mode, releases
// balloons on a schedule that grows harder in phases, draws each balloon's
// action, size, colour and value from the tables, scores taps with a
// same-colour streak multiplier, applies the special balloons' effects,
// counts lives and time, and shows the streak's praise words.
//
// Every spawn makes its draws in one order (action, size, colour, bonus
// column, then the balloon's position), all from the one seeded generator,
// so a seed replays the same match.
//
// Phases advance with the number of balloons created, never with time. Past
// the last row of the phase tables the match stays on that row: its count
// starts over and the rise speed no longer grows.
//
// The rules themselves are the plain functions of game/rules over the match
// record this manager keeps; it makes the random draws and turns what the
// rules return into calls on the game flow, the pools, the sound and the
// screen.
#pragma once

#include <functional>
#include <optional>

#include "game/level/match_events.h"
#include "game/rules/match_state.h"
#include "game/shared/balloon_types.h"
#include "game/shared/game_types.h"
#include "platform/core/math.h"
#include "platform/scene/single_instance.h"

class BalloonScript;
namespace match_rules {
struct Penalty;
}  // namespace match_rules

// What one spawn drew, for tests and the simulator.
struct SpawnRecord {
  quor::BalloonAction action;
  quor::BalloonSize size;
  int color_index;
  int column;
  int value;
  int bonus;
  engine::Vec3 position;
  int pool_slot;
  int phase;
};

class SpawnListener {
 public:
  virtual ~SpawnListener() = default;
  virtual void OnSpawn(const SpawnRecord& spawn) = 0;
};

class LevelManager : public engine::SingleInstance<LevelManager> {
 public:
  // What the match reaches above its folder, bound once at start-up
  // (game/components/manager_binding.cpp): the game flow its events go to.
  struct Links {
    std::function<MatchEvents*()> events;
  };
  static Links& links();

  enum class State : int { kIdle = 0, kInGame = 1, kFinish = 2 };

  static constexpr int kMaxLifes = match_rules::kMaxLifes;
  static constexpr int kMaxBalloonBunchInScreen = match_rules::kMaxBalloonBunchInScreen;
  static constexpr int kMaxBalloonArmorInScreen = match_rules::kMaxBalloonArmorInScreen;
  static constexpr int kMaxBalloonTimeInScreen = match_rules::kMaxBalloonTimeInScreen;
  static constexpr int kMaxBalloonChangerInScreen = match_rules::kMaxBalloonChangerInScreen;
  static constexpr int kBonusByActionIndexMin = 0;
  static constexpr int kBonusByActionIndexMax = 1;

  void Start() override;
  void Update() override;

  // Game flow.
  void PrepareLevel(quor::GameMode mode);
  void StartLevel();
  void PauseElementsInGame(bool pause);
  void EndLevel();

  // Balloons.
  void OnBalloonTapped(int index_ref);
  void OnBalloonOutOfScreen(int index_ref, engine::Vec3 position);
  void InstantiateBalloon(quor::BalloonType type, quor::BalloonSize size,
                          quor::BalloonAction action, int color_index, int value, int bonus,
                          const BalloonScript* parent);

  float ElapsedTime() const { return elapsed_time_; }

  // A fixed seed for every match from now on (the simulator, tests); empty
  // goes back to seeding from the clock.
  void SetSeedOverride(std::optional<int> seed) { seed_override_ = seed; }
  void SetSpawnListener(SpawnListener* listener) { spawn_listener_ = listener; }

  State state() const { return state_; }
  quor::GameMode game_mode() const { return match_.game_mode; }
  int lifes() const { return match_.lifes; }
  int time_match() const { return match_.time_match; }
  int current_phase() const { return match_.current_phase; }
  int velocity_increment() const { return match_.velocity_increment; }
  int total_balloons() const { return match_.total_balloons; }
  int active_balloons() const { return match_.active_balloons; }
  int exploded_balloons() const { return match_.exploded_balloons; }
  int color_bonus() const { return match_.color_bonus; }
  int total_same_color() const { return match_.total_same_color; }
  int balloons_on_screen_life() const { return match_.balloons_on_screen_life; }
  int balloons_on_screen_time() const { return match_.balloons_on_screen_time; }
  int balloons_on_screen_bunch() const { return match_.balloons_on_screen_bunch; }
  int balloons_on_screen_changer() const { return match_.balloons_on_screen_changer; }

  // Test hooks: put the counters where a scenario needs them.
  void SetLifes(int lifes) { match_.lifes = lifes; }
  void SetTimeMatch(int seconds) { match_.time_match = seconds; }
  void SetPhase(int phase) { match_.current_phase = phase; }

 private:
  // Reports the reset streak to the game flow.
  void ResetCombo();
  void ShowComboMessage();
  void StartMatchTimer();
  void OneSecondElapsed();
  void UpdateForBalloonGeneration();
  void GenerateBunchOfBalloons(const BalloonScript& parent, int count);
  void DeathBalloonTapped(const match_rules::Penalty& penalty, engine::Vec3 position);
  void ShowPenaltyText(const char* text, engine::Vec3 position);

  match_rules::MatchState match_;
  State state_ = State::kIdle;
  double elapsed_time_in_match_ = 0.0;
  float elapsed_time_ = 0.0f;

  std::optional<int> seed_override_;
  SpawnListener* spawn_listener_ = nullptr;
  int last_column_ = 0;
};
