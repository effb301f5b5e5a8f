/*
 * Runs the match itself: it spawns balloons from seeded random draws and keeps the clock, the
 * lives and the same-colour streak. PrepareLevel must come first, then StartLevel; from there
 * Update counts seconds and feeds the spawner while state_ is not idle. Taps and escapes arrive
 * through OnBalloonTapped and OnBalloonOutOfScreen, which change the counters and report to
 * GameManager. Those reports can call straight back into PauseElementsInGame when a match ends, so
 * state_ may change in the middle of a method.
 */
#include "game/level/level_manager.h"

#include <cmath>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/flow/game_manager.h"
#include "game/level/level_tables.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "game/texts/vanishing_text.h"
#include "hud/localization/localization_text.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "themes/manager/theme_manager.h"

using quor::BalloonAction;
using quor::BalloonSize;
using quor::GameMode;
using quor::RNG_Perlin;
using quor::SoundEffect;
namespace tables = level_tables;

namespace {

GameManager* Game() {
  return GameManager::instance;
}
PoolManager* Pool() {
  return PoolManager::instance;
}
// Null both when there is no ThemeManager and when it has no current theme, so callers need a
// single test and a fallback.
const Theme* CurrentTheme() {
  return ThemeManager::instance ? ThemeManager::instance->CurrentTheme() : nullptr;
}
void PlaySound(SoundEffect sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound, false);
}

// Each mode has its own table, with one row per previous action: what was spawned last decides the
// odds of what comes next.
const tables::ActionTable* ActionTableOf(GameMode mode) {
  switch (mode) {
    case GameMode::kClassic:
      return &tables::kProbActionClassic;
    case GameMode::kArcade:
      return &tables::kProbActionArcade;
    case GameMode::kChallenge:
      return &tables::kProbActionChallenge;
    default:
      return nullptr;  // every threshold counts as -1: the action repeats
  }
}

// Splits the modes by what a mistake costs: time in these two, lives in Classic. It also decides
// whether seconds are counted at all.
bool HasClock(GameMode mode) {
  return mode == GameMode::kArcade || mode == GameMode::kChallenge;
}

}  // namespace

void LevelManager::Start() {
  balloon_action_max_ = quor::kBalloonActionCount;
  balloon_size_max_ = quor::kBalloonSizeCount;
  state_ = State::kIdle;
}

// This colour index stands for no streak. The constant keeps the combo logic working without a
// theme.
int LevelManager::TransparentColorIndex() const {
  const Theme* theme = CurrentTheme();
  return theme ? theme->getTransparentColorIndex() : Theme::kTransparentColorIndex;
}

// --- Game flow ---------------------------------------------------------------

void LevelManager::PrepareLevel(GameMode mode) {
  game_mode_ = mode;
  // Everything from the last match is cleared first and the switch then sets what the mode needs,
  // so a clock mode keeps 0 lives and Classic keeps 0 seconds.
  lifes_ = 0;
  time_match_ = 0;
  total_balloons_ = balloons_in_phase_ = active_balloons_ = exploded_balloons_ = 0;
  balloons_on_screen_life_ = balloons_on_screen_time_ = balloons_on_screen_changer_ = 0;
  balloons_on_screen_bunch_ = balloons_on_screen_armor_ = balloons_on_screen_bomb_ = 0;
  velocity_increment_ = 0;
  current_phase_ = 0;
  change_phase_ = false;
  // Also reports a combo of 0, so GameManager and the HUD drop the streak of the previous match.
  ResetCombo();
  // The first draw has no earlier balloon to follow, so these two values pick the table rows it
  // uses.
  last_action_ = BalloonAction::kRegular;
  last_size_ = BalloonSize::kMedium;
  switch (mode) {
    case GameMode::kClassic:
      lifes_ = kMaxLifes;
      // Modes start part-way through the phase tables. velocity_increment_ still begins at 0,
      // since it counts the phase changes of this match and not the phase index.
      current_phase_ = 2;
      break;
    case GameMode::kArcade:
      time_match_ = 60;
      current_phase_ = 5;
      break;
    case GameMode::kChallenge:
      time_match_ = 90;
      current_phase_ = 3;
      break;
    case GameMode::kRelax:
      lifes_ = kMaxLifes;
      break;
    case GameMode::kNone:
      break;
  }
  // A fixed seed repeats the same spawns as long as the draws are made in the same order and
  // number.
  if (seed_override_) {
    RNG_Perlin::SetSeed(*seed_override_);
  } else {
    // One of 1000 seeds, from the fraction of a second the match starts in.
    const double t = engine().time().real_time_since_startup;
    // A start at 12.25 seconds gives the fraction 0.25 and seed 250. The result lies between 0 and
    // 999.
    RNG_Perlin::SetSeed(static_cast<int>((t - std::floor(t)) * 1000.0));
  }
}

void LevelManager::StartLevel() {
  elapsed_time_ = 0.0f;
  // The first balloon therefore waits the full generation time of the starting phase.
  generation_elapsed_time_ = 0.0f;
  if (HasClock(game_mode_)) StartMatchTimer();
  if (AudioManager::instance) AudioManager::instance->PlayMusic();
  state_ = State::kInGame;
}

// Going idle stops the clock and the spawner, because Update returns at once.
// elapsed_time_in_match_ is kept, so a second that was 0.6 done when paused needs just 0.4 more
// afterwards.
void LevelManager::PauseElementsInGame(bool pause) {
  if (Pool()) Pool()->PauseBalloons(pause);
  state_ = pause ? State::kIdle : State::kInGame;
}

void LevelManager::EndLevel() {
  if (AudioManager::instance) AudioManager::instance->StopMusic();
  // The match counters keep their last values here; PrepareLevel clears them before the next
  // match.
  state_ = State::kIdle;
  if (Pool()) Pool()->ClearBalloons();
}

// --- Per frame ---------------------------------------------------------------

void LevelManager::Update() {
  if (state_ == State::kIdle) return;
  const float dt = engine().time().delta_time;
  if (HasClock(game_mode_)) {
    elapsed_time_in_match_ += dt;
    // With frames of 0.4 seconds the sum goes 0.4, 0.8, 1.2, then one second is taken and the
    // extra 0.2 is lost. A single frame of 3 seconds also takes just one off the clock.
    if (elapsed_time_in_match_ >= 1.0f) {
      // The part above one second is dropped: each counted second is a full one.
      elapsed_time_in_match_ = 0.0f;
      OneSecondElapsed();
    }
  }
  elapsed_time_ += dt;
  // Asked again because OneSecondElapsed may have ended the match a moment ago, and no balloon
  // should follow the last second.
  if (state_ == State::kInGame) UpdateForBalloonGeneration();
}

void LevelManager::StartMatchTimer() {
  // Sends the full time with a bonus of 0 so the display is right before the first second has
  // passed.
  if (Game()) Game()->OnUpdateMatchTime(time_match_, 0);
  elapsed_time_in_match_ = 0.0f;
}

void LevelManager::OneSecondElapsed() {
  time_match_ -= 1;
  // Going from 1 to 0 still reports, and that report is what makes GameManager end the match.
  // Below 0 the clock is put back to 0 and the level goes idle without another report.
  if (time_match_ >= 0) {
    if (Game()) Game()->OnUpdateMatchTime(time_match_, 0);
  } else {
    time_match_ = 0;
    state_ = State::kIdle;
  }
}

// --- Spawner -----------------------------------------------------------------

void LevelManager::UpdateForBalloonGeneration() {
  generation_elapsed_time_ += engine().time().delta_time;
  const int p = current_phase_;
  // The timer keeps running while the screen is full, so once the wait is over a freed place is
  // filled on the next frame.
  if (generation_elapsed_time_ < tables::kGenerationWaitTime[p] ||
      active_balloons_ >= tables::kMaxActiveBalloons[p]) {
    return;
  }
  generation_elapsed_time_ = 0.0f;
  // A phase change asked for by InstantiateBalloon is carried out here, just before the next
  // spawn, so that balloon is the first of the new phase. In the last phase the count restarts but
  // neither the phase nor the speed rises further.
  if (change_phase_) {
    change_phase_ = false;
    balloons_in_phase_ = 0;
    if (current_phase_ < tables::kPhaseCount - 1) {
      current_phase_ += 1;
      velocity_increment_ += 1;
    }
  }

  const BalloonAction action = ApplyCaps(DrawAction());
  // Stores the action after the caps, not the one drawn: if a bunch was turned into a regular
  // balloon, the next draw uses the regular row.
  last_action_ = action;
  const BalloonSize size = DrawSize(action);
  last_size_ = size;
  const Theme* theme = CurrentTheme();
  // Without a theme the colour is 1 and no random number is used.
  const int color_index =
      theme ? RNG_Perlin::RandomRange(theme->MinColorRange(), theme->MaxColorRange() - 1) : 1;
  // Drawn for all actions, though only points and time balloons use it, so the number of draws
  // does not depend on the action. Moving or skipping a draw changes every later balloon of a
  // given seed.
  const int column = RNG_Perlin::RandomRange(kBonusByActionIndexMin, kBonusByActionIndexMax);
  last_column_ = column;

  const int s = quor::ToIndex(size);
  int value = 0;
  int bonus = 0;
  switch (action) {
    case BalloonAction::kRegular:
    case BalloonAction::kArmor:
      value = tables::kValueDepth[s];
      break;
    case BalloonAction::kPoints:
      // Two lookups: size and column give an index, and that index gives the amount. Time balloons
      // share the index table but read their amount from kBonusTime.
      value = bonus = tables::kBonusAdd[tables::kBonusByAction[s][column]];
      break;
    case BalloonAction::kTime:
      value = bonus = tables::kBonusTime[tables::kBonusByAction[s][column]];
      break;
    case BalloonAction::kDeath:
      // Set by game mode, not by size as for the other valued balloons.
      value = tables::kDeathValue[quor::ToIndex(game_mode_)];
      break;
    case BalloonAction::kLife:
    case BalloonAction::kBunch:
    case BalloonAction::kChanger:
      break;
  }
  InstantiateBalloon(quor::BalloonType::kSpheric, size, action, color_index, value, bonus, nullptr);
}

BalloonAction LevelManager::DrawAction() {
  const float r = RNG_Perlin::RandomRange(0.0f, 1.0f);
  const tables::ActionTable* table = ActionTableOf(game_mode_);
  // The draw above is made even without a table. last_action_ starts as kRegular, so such a mode
  // goes on spawning regular balloons.
  if (!table) return last_action_;
  const auto& row = (*table)[static_cast<std::size_t>(quor::ToIndex(last_action_))];
  // Thresholds are running totals and the first one not below r wins. With a row of 0.5, 0.5, 1.0
  // and r = 0.7 the third action is chosen; the second can never be, since any r it would accept
  // is taken by the first.
  for (int a = 0; a < balloon_action_max_; ++a) {
    if (row[static_cast<std::size_t>(a)] >= r) return static_cast<BalloonAction>(a);
  }
  // Reached when r is above all thresholds in the row; the previous action is then repeated.
  return last_action_;
}

BalloonAction LevelManager::ApplyCaps(BalloonAction action) {
  // Counts the balloon as soon as it is allowed; at the cap the draw becomes a regular balloon
  // instead of being repeated, so no extra random number is used.
  auto keep = [&](int& counter, int cap) {
    if (counter < cap) {
      ++counter;
      return action;
    }
    return BalloonAction::kRegular;
  };
  switch (action) {
    case BalloonAction::kLife:
      // The cap is the number of lives missing. At full lives it is 0 and no life balloon appears;
      // with one life missing, one may be on screen.
      return keep(balloons_on_screen_life_, kMaxLifes - lifes_);
    case BalloonAction::kBunch:
      return keep(balloons_on_screen_bunch_, kMaxBalloonBunchInScreen);
    case BalloonAction::kArmor:
      return keep(balloons_on_screen_armor_, kMaxBalloonArmorInScreen);
    case BalloonAction::kTime:
      return keep(balloons_on_screen_time_, kMaxBalloonTimeInScreen);
    case BalloonAction::kChanger:
      return keep(balloons_on_screen_changer_, kMaxBalloonChangerInScreen);
    default:
      return action;
  }
}

BalloonSize LevelManager::DrawSize(BalloonAction action) {
  const float r = RNG_Perlin::RandomRange(0.0f, 1.0f);
  // Regular balloons follow on from the size of the previous balloon, while special ones have odds
  // that depend on their action alone. The row is read as running totals, as in DrawAction.
  const auto& row =
      action == BalloonAction::kRegular
          ? tables::kProbSizeBySize[static_cast<std::size_t>(quor::ToIndex(last_size_))]
          : tables::kProbSizeByAction[static_cast<std::size_t>(quor::ToIndex(action))];
  for (int s = 0; s < balloon_size_max_; ++s) {
    if (row[static_cast<std::size_t>(s)] >= r) return static_cast<BalloonSize>(s);
  }
  return last_size_;
}

void LevelManager::InstantiateBalloon(quor::BalloonType type, BalloonSize size,
                                      BalloonAction action, int color_index, int value, int bonus,
                                      const BalloonScript* parent) {
  // Stays -1 if there is no pool or it hands out nothing. An index of 0 or more therefore also
  // proves that Pool() is not null on the next use.
  int bindex = -1;
  if (Pool()) Pool()->ExtractBalloon(bindex);
  BalloonScript* balloon = bindex >= 0 ? Pool()->BalloonRef(bindex) : nullptr;
  if (!balloon) {
    engine::LogParts("ERROR in InstantiateBalloon: no balloons available. Total Balloons:",
                     total_balloons_);
    return;
  }
  balloon->Create(bindex, type, size, action, color_index, value, bonus, velocity_increment_, 1.0f,
                  parent);
  balloons_in_phase_ += 1;
  active_balloons_ += 1;
  total_balloons_ += 1;
  // With a limit of 20, the 21st balloon raises the flag. Balloons released by a bunch count too,
  // so a large bunch can bring the next phase sooner.
  if (balloons_in_phase_ > tables::kTotalPhaseBalloons[current_phase_]) change_phase_ = true;
  if (spawn_listener_) {
    // Balloons with a parent draw no column, so they report -1 instead of one left from an earlier
    // spawn.
    spawn_listener_->OnSpawn({action, size, color_index, parent ? -1 : last_column_, value, bonus,
                              balloon->MidPosition(), bindex, current_phase_});
  }
}

// The small balloons take the parent's colour, so tapping them carries on the streak begun by
// tapping the bunch. They skip the draws, the caps and the limit on active balloons, and leave
// last_action_ and last_size_ untouched.
void LevelManager::GenerateBunchOfBalloons(const BalloonScript& parent) {
  const int count = tables::kBunchElements[static_cast<std::size_t>(quor::ToIndex(parent.Size()))];
  const int color_index = parent.SkinColorIndex();
  for (int i = 0; i < count; ++i) {
    InstantiateBalloon(quor::BalloonType::kSpheric, BalloonSize::kTiny, BalloonAction::kRegular,
                       color_index, tables::kValueDepth[0], 0, &parent);
  }
}

// --- Taps and escapes --------------------------------------------------------

void LevelManager::UpdateCombo(int color_index) {
  const Theme* theme = CurrentTheme();
  const bool no_streak =
      theme ? theme->isTransparent(color_bonus_) : color_bonus_ == Theme::kTransparentColorIndex;
  if (no_streak || color_index != color_bonus_) {
    color_bonus_ = color_index;
    total_same_color_ = 1;
  } else {
    total_same_color_ += 1;
  }
}

void LevelManager::ResetCombo() {
  total_same_color_ = 0;
  color_bonus_ = TransparentColorIndex();
  if (Game()) Game()->OnCombo(0, color_bonus_);
}

void LevelManager::Decrement(int& counter, const char* line) {
  counter -= 1;
  // A counter below 0 would let the spawner exceed its cap: from -1 with a cap of 1, two balloons
  // would pass. The negative value is logged before it is put back to 0.
  if (counter < 0) {
    engine::LogParts(line, counter);
    counter = 0;
  }
}

void LevelManager::OnBalloonTapped(int index_ref) {
  active_balloons_ -= 1;
  exploded_balloons_ += 1;
  const BalloonScript* balloon = Pool() ? Pool()->BalloonRef(index_ref) : nullptr;
  if (!balloon) {
    engine::LogParts("Peligro en OnBalloonTapped con balloon ", index_ref);
    return;
  }
  const BalloonAction action = balloon->Action();
  const engine::Vec3 position = balloon->MidPosition();
  const int value = balloon->Value();
  const int color_index = balloon->SkinColorIndex();
  // Comes before scoring so that the tap counts towards its own streak: the third tap of one
  // colour on a balloon worth 10 gives 30.
  UpdateCombo(color_index);
  const int n = total_same_color_;

  switch (action) {
    case BalloonAction::kRegular:
    case BalloonAction::kPoints:
      if (Game()) Game()->OnPointsTaken(value * n);
      break;
    case BalloonAction::kLife:
      lifes_ += 1;
      Decrement(balloons_on_screen_life_, "ERROR: balloons_on_screen: life = ");
      PlaySound(SoundEffect::kPowerup);
      // Passes the zero-based index of the new life: going from 2 lives to 3 sends 2.
      if (Game()) Game()->OnLifeWon(lifes_ - 1);
      break;
    case BalloonAction::kBunch:
      if (balloons_on_screen_bunch_ > 0) balloons_on_screen_bunch_ -= 1;
      PlaySound(SoundEffect::kPowerup);
      GenerateBunchOfBalloons(*balloon);
      break;
    case BalloonAction::kTime: {
      // The streak multiplies time as it does points: a value of 5 on a streak of 2 adds 10
      // seconds, so 20 becomes 30.
      const int bonus = value * n;
      time_match_ += bonus;
      Decrement(balloons_on_screen_time_, "ERROR: balloons_on_screen: time = ");
      PlaySound(SoundEffect::kPowerup);
      if (Game()) Game()->OnUpdateMatchTime(time_match_, bonus);
      break;
    }
    case BalloonAction::kChanger:
      Decrement(balloons_on_screen_changer_, "ERROR: balloons_on_screen: changer = ");
      PlaySound(SoundEffect::kPowerup);
      // The pool gets the colour that the current streak is built on.
      if (Pool()) Pool()->UpdateBalloonsColor(color_index);
      break;
    // Gives no points here, but the tap has already counted towards the streak and the combo is
    // still shown.
    case BalloonAction::kArmor:
      break;
    case BalloonAction::kDeath:
      DeathBalloonTapped(position);
      // Leaves before ShowComboMessage, because a penalty resets the streak that the message would
      // show.
      return;
    default:
      engine::LogParts("Peligro en OnBalloonTapped con balloon ", index_ref);
      return;
  }
  ShowComboMessage();
}

void LevelManager::DeathBalloonTapped(engine::Vec3 position) {
  engine::Camera* camera = engine().main_camera();
  switch (game_mode_) {
    case GameMode::kClassic:
      // Reports the lives one by one from the top: with 3 lives it sends 2, 1 and 0. The final 0
      // makes GameManager end the match.
      for (int life = lifes_ - 1; life >= 0; --life) {
        if (Game()) Game()->OnLifeLost(life);
      }
      PlaySound(SoundEffect::kBalloonDeath);
      if (camera) camera->Shake({0.25f, 0.25f, 0.0f}, 1.0f);
      if (AudioManager::instance) AudioManager::instance->Vibrate();
      lifes_ = 0;
      state_ = State::kIdle;
      ShowPenaltyText("Oooops", position);
      break;
    case GameMode::kArcade:
      time_match_ -= 10;
      // A clock of 25 drops to 15 and play goes on; a clock of 7 is held at 0, and the report
      // below then ends the match. The change sent is -10 in both cases.
      if (time_match_ <= 0) {
        time_match_ = 0;
        state_ = State::kIdle;
      }
      PlaySound(SoundEffect::kBalloonFail);
      if (camera) camera->Shake({0.1f, 0.1f, 0.0f}, 0.2f);
      if (AudioManager::instance) AudioManager::instance->Vibrate();
      if (Game()) Game()->OnUpdateMatchTime(time_match_, -10);
      ShowPenaltyText("-10s", position);
      break;
    case GameMode::kRelax:
      // One life is lost here, not all of them as in Classic, and the match ends when none are
      // left.
      lifes_ -= 1;
      if (Game()) Game()->OnLifeLost(lifes_);
      if (lifes_ <= 0) state_ = State::kIdle;
      ShowPenaltyText("Oooops", position);
      break;
    default:
      return;  // Challenge has no skulls to punish
  }
  // Shared by the modes that punish, so the next tap starts a new streak at 1.
  ResetCombo();
}

void LevelManager::ShowPenaltyText(const char* text, engine::Vec3 position) {
  if (!Pool()) return;
  int ft_index = -1;
  engine::SceneObject* object = Pool()->ExtractVanishingText_Points(ft_index);
  // The label is only decoration: if the pool has none to give, the penalty stands without a text.
  if (VanishingText* label = object ? object->GetComponent<VanishingText>() : nullptr) {
    label->SetText(ft_index, text, quor::VanishObjType::kPointsNegative, position, 0.5f);
  }
}

void LevelManager::OnBalloonOutOfScreen(int index_ref, engine::Vec3 /*position*/) {
  active_balloons_ -= 1;
  const BalloonScript* balloon = Pool() ? Pool()->BalloonRef(index_ref) : nullptr;
  const bool death = balloon && balloon->Action() == BalloonAction::kDeath;
  // Letting a death balloon go is the right play, so it costs neither time nor a life. A balloon
  // that cannot be found is treated as an ordinary escape.
  if (death) return;
  if (HasClock(game_mode_)) {
    time_match_ -= 1;
    if (time_match_ <= 0) {
      time_match_ = 0;
      state_ = State::kIdle;
    }
    if (Game()) Game()->OnUpdateMatchTime(time_match_, -1);
  } else if (game_mode_ == GameMode::kClassic) {
    // Reaching 0 ends the match through GameManager's OnLifeLost, which sets the level idle. Relax
    // has no branch here, so an escape there is free.
    lifes_ -= 1;
    if (Game()) Game()->OnLifeLost(lifes_);
  }
}

// --- Praise words --------------------------------------------------------------

void LevelManager::ShowComboMessage() {
  // Sent for each counted tap, whether or not a praise word follows.
  if (Game()) Game()->OnCombo(total_same_color_, color_bonus_);
  for (int i = 0; i < static_cast<int>(tables::kPraise.size()); ++i) {
    const tables::Praise& praise = tables::kPraise[static_cast<std::size_t>(i)];
    // The streak must match exactly, so a word appears when its length is reached and not again
    // while the same streak grows.
    if (praise.streak != total_same_color_) continue;
    if (!Pool()) return;
    const engine::Camera* camera = engine().main_camera();
    // The height formula takes h as half the screen. With h = 5 the first entry sits at 1.25 - 5 =
    // -3.75 and the fourth at 5 - 5 = 0, the middle.
    const float h = camera ? camera->orthographic_size : 5.0f;
    // Longer streaks show higher up the screen.
    const engine::Vec3 position{0.0f, 2.0f * h / 8.0f * static_cast<float>(i + 1) - h, 0.0f};
    int ft_index = -1;
    engine::SceneObject* object = Pool()->ExtractVanishingText_MegaPoints(ft_index);
    VanishingText* label = object ? object->GetComponent<VanishingText>() : nullptr;
    if (!object || !label) return;
    label->SetText(ft_index, LocalizationText::getText(praise.key),
                   quor::VanishObjType::kMegaPoints, position, 0.5f);
    engine::TweenParams params;
    params.duration = 0.5f;
    engine().motion().tweens().ScaleFrom(this, &object->transform.scale,
                                         {praise.scale, praise.scale, 1.0f}, params);
    // At most one word is shown per tap, even if two entries had the same streak.
    return;
  }
}
