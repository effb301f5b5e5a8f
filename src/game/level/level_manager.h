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
#pragma once

#include <optional>

#include "game/balloon/balloon_types.h"
#include "game/shared/game_types.h"
#include "platform/core/math.h"
#include "platform/scene/single_instance.h"

class BalloonScript;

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
  enum class State : int { kIdle = 0, kInGame = 1, kFinish = 2 };

  static constexpr int kMaxLifes = 3;
  static constexpr int kMaxBalloonBunchInScreen = 2;
  static constexpr int kMaxBalloonArmorInScreen = 2;
  static constexpr int kMaxBalloonTimeInScreen = 1;
  static constexpr int kMaxBalloonChangerInScreen = 1;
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
  quor::GameMode game_mode() const { return game_mode_; }
  int lifes() const { return lifes_; }
  int time_match() const { return time_match_; }
  int current_phase() const { return current_phase_; }
  int velocity_increment() const { return velocity_increment_; }
  int total_balloons() const { return total_balloons_; }
  int active_balloons() const { return active_balloons_; }
  int exploded_balloons() const { return exploded_balloons_; }
  int color_bonus() const { return color_bonus_; }
  int total_same_color() const { return total_same_color_; }
  int balloons_on_screen_life() const { return balloons_on_screen_life_; }
  int balloons_on_screen_time() const { return balloons_on_screen_time_; }
  int balloons_on_screen_bunch() const { return balloons_on_screen_bunch_; }
  int balloons_on_screen_changer() const { return balloons_on_screen_changer_; }

  // Test hooks: put the counters where a scenario needs them.
  void SetLifes(int lifes) { lifes_ = lifes; }
  void SetTimeMatch(int seconds) { time_match_ = seconds; }
  void SetPhase(int phase) { current_phase_ = phase; }

 private:
  void ResetCombo();
  void UpdateCombo(int color_index);
  void ShowComboMessage();
  void StartMatchTimer();
  void OneSecondElapsed();
  void UpdateForBalloonGeneration();
  void GenerateBunchOfBalloons(const BalloonScript& parent);
  void DeathBalloonTapped(engine::Vec3 position);
  void ShowPenaltyText(const char* text, engine::Vec3 position);
  quor::BalloonAction DrawAction();
  quor::BalloonAction ApplyCaps(quor::BalloonAction action);
  quor::BalloonSize DrawSize(quor::BalloonAction action);
  int TransparentColorIndex() const;
  // Lowers a cap counter, clamping at 0 with a log line.
  static void Decrement(int& counter, const char* line);

  quor::GameMode game_mode_ = quor::GameMode::kClassic;
  State state_ = State::kIdle;
  float elapsed_time_in_match_ = 0.0f;
  float elapsed_time_ = 0.0f;
  float generation_elapsed_time_ = 0.0f;
  int total_balloons_ = 0;
  int balloons_in_phase_ = 0;
  int active_balloons_ = 0;
  int exploded_balloons_ = 0;
  int balloons_on_screen_life_ = 0;
  int balloons_on_screen_time_ = 0;
  int balloons_on_screen_changer_ = 0;
  int balloons_on_screen_bunch_ = 0;
  int balloons_on_screen_armor_ = 0;
  int balloons_on_screen_bomb_ = 0;
  int color_bonus_ = 0;
  int total_same_color_ = 0;
  int lifes_ = 0;
  int time_match_ = 0;
  quor::BalloonAction last_action_ = quor::BalloonAction::kRegular;
  quor::BalloonSize last_size_ = quor::BalloonSize::kMedium;
  int velocity_increment_ = 0;
  int current_phase_ = 0;
  bool change_phase_ = false;
  int balloon_action_max_ = quor::kBalloonActionCount;
  int balloon_size_max_ = quor::kBalloonSizeCount;

  std::optional<int> seed_override_;
  SpawnListener* spawn_listener_ = nullptr;
  int last_column_ = 0;
};
