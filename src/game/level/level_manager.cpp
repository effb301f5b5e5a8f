/*
 * Runs a match: each frame it steps a once-a-second clock and a spawner, and it also handles taps
 * on balloons and their escapes. The match_rules functions change the shared match_ record and
 * return what happened; the code here turns that into match events, sounds, camera shakes,
 * floating texts and pooled balloons. PrepareLevel has to come before StartLevel, since it sets up
 * match_ and seeds the generator the spawner draws from. state_ gates the frame work: kIdle stops
 * both clock and spawner, and is set by a pause, by EndLevel and by rule results that end the
 * match.
 */
#include "game/level/level_manager.h"

#include <cmath>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "game/rules/level_tables.h"
#include "game/rules/match_clock.h"
#include "game/rules/spawn_rules.h"
#include "game/rules/streak_rules.h"
#include "game/rules/tap_rules.h"
#include "game/rules/time_lives_rules.h"
#include "game/shared/services.h"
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
namespace rules = match_rules;

// match_.color_bonus goes to OnCombo as a colour index, so both constants must be the same number;
// changing one alone stops the build.
static_assert(rules::kNoStreakColor == Theme::kTransparentColorIndex,
              "no streak is the theme's transparent slot");

namespace {

// The game flow, as the match sees it.
MatchEvents* Game() {
  // An unbound link gives null, so every use tests Game() before sending an event.
  return LevelManager::links().events ? LevelManager::links().events() : nullptr;
}
PoolManager* Pool() {
  return services().pool();
}
const Theme* CurrentTheme() {
  return services().themes() ? services().themes()->CurrentTheme() : nullptr;
}
void PlaySound(SoundEffect sound) {
  if (AudioManager* audio = services().audio()) audio->PlaySound(sound, false);
}
void Vibrate() {
  if (AudioManager* audio = services().audio()) audio->Vibrate();
}

}  // namespace

LevelManager::Links& LevelManager::links() {
  static Links bound;
  return bound;
}

void LevelManager::Start() {
  state_ = State::kIdle;
}

// --- Game flow ---------------------------------------------------------------

void LevelManager::PrepareLevel(GameMode mode) {
  rules::PrepareMatch(match_, mode);
  ResetCombo();
  if (seed_override_) {
    RNG_Perlin::SetSeed(*seed_override_);
  } else {
    // One of 1000 seeds, from the fraction of a second the match starts in.
    const double t = engine().time().real_time_since_startup;
    // A start at 12.75 s leaves 0.75 and gives seed 750; the cast drops decimals, so seeds run
    // from 0 to 999.
    RNG_Perlin::SetSeed(static_cast<int>((t - std::floor(t)) * 1000.0));
  }
}

void LevelManager::StartLevel() {
  elapsed_time_ = 0.0f;
  // Cleared here as well, so the wait for the first balloon counts from the start of play and not
  // from PrepareLevel.
  match_.generation_elapsed_time = 0.0f;
  if (rules::RulesOf(match_.game_mode).has_clock) StartMatchTimer();
  if (AudioManager* audio = services().audio()) audio->PlayMusic();
  state_ = State::kInGame;
}

void LevelManager::PauseElementsInGame(bool pause) {
  if (Pool()) Pool()->PauseBalloons(pause);
  // Idle makes Update return early, so a part-run second is kept and goes on after the pause.
  // Passing false sets kInGame whatever the state was, so use it only for a match still in play.
  state_ = pause ? State::kIdle : State::kInGame;
}

void LevelManager::EndLevel() {
  if (AudioManager* audio = services().audio()) audio->StopMusic();
  state_ = State::kIdle;
  if (Pool()) Pool()->ClearBalloons();
}

// --- Per frame ---------------------------------------------------------------

void LevelManager::Update() {
  if (state_ == State::kIdle) return;
  const float dt = engine().time().delta_time;
  if (rules::RulesOf(match_.game_mode).has_clock) {
    if (match_clock::AdvanceOneSecond(elapsed_time_in_match_, dt)) OneSecondElapsed();
  }
  elapsed_time_ += dt;
  // The state is tested again because OneSecondElapsed may have just set kIdle; without this a
  // balloon could still spawn in the frame the time ran out.
  if (state_ == State::kInGame) UpdateForBalloonGeneration();
}

void LevelManager::StartMatchTimer() {
  if (Game()) Game()->OnUpdateMatchTime(match_.time_match, 0);
  // Starting from zero gives the first second its full length, whatever the previous match left
  // over.
  elapsed_time_in_match_ = 0.0;
}

void LevelManager::OneSecondElapsed() {
  if (rules::OneSecondElapsed(match_)) {
    if (Game()) Game()->OnUpdateMatchTime(match_.time_match, 0);
  } else {
    // The rules answer false when the match is over; the clock and spawner stop, and no time event
    // is sent for that second.
    state_ = State::kIdle;
  }
}

// --- Spawner -----------------------------------------------------------------

void LevelManager::UpdateForBalloonGeneration() {
  if (!rules::SpawnDue(match_, engine().time().delta_time)) return;
  // The draws in the order that replays a seed: action, size, colour, column.
  const float action_draw = RNG_Perlin::RandomRange(0.0f, 1.0f);
  const BalloonAction action = rules::TakeAction(
      match_, rules::DrawnAction(match_.game_mode, match_.last_action, action_draw));
  const BalloonSize size = rules::TakeSize(match_, action, RNG_Perlin::RandomRange(0.0f, 1.0f));
  const Theme* theme = CurrentTheme();
  // With no theme the colour is 1 and no draw is made, so the column takes the draw the colour
  // would have used and the same seed plays out differently.
  const int color_index =
      theme ? RNG_Perlin::RandomRange(theme->MinColorRange(), theme->MaxColorRange() - 1) : 1;
  const int column = RNG_Perlin::RandomRange(kBonusByActionIndexMin, kBonusByActionIndexMax);
  // Stored before InstantiateBalloon runs, which reads it for the spawn listener.
  last_column_ = column;
  const rules::BalloonValue v = rules::ValueOf(match_.game_mode, action, size, column);
  InstantiateBalloon(quor::BalloonType::kSpheric, size, action, color_index, v.value, v.bonus,
                     nullptr);
}

void LevelManager::InstantiateBalloon(quor::BalloonType type, BalloonSize size,
                                      BalloonAction action, int color_index, int value, int bonus,
                                      const BalloonScript* parent) {
  // Stays -1 when there is no pool, and the test below then skips BalloonRef, so a null pool is
  // never dereferenced.
  int bindex = -1;
  if (Pool()) Pool()->ExtractBalloon(bindex);
  BalloonScript* balloon = bindex >= 0 ? Pool()->BalloonRef(bindex) : nullptr;
  if (!balloon) {
    engine::LogParts("ERROR in InstantiateBalloon: no balloons available. Total Balloons:",
                     match_.total_balloons);
    return;
  }
  balloon->Create(bindex, type, size, action, color_index, value, bonus, match_.velocity_increment,
                  1.0f, parent);
  // Counted only once a balloon was really obtained, so a failed extraction leaves the match
  // counts alone.
  rules::CountCreated(match_);
  if (spawn_listener_) {
    // A balloon with a parent comes from a bunch and drew no column; it reports -1, as
    // last_column_ belongs to an earlier spawn.
    spawn_listener_->OnSpawn({action, size, color_index, parent ? -1 : last_column_, value, bonus,
                              balloon->MidPosition(), bindex, match_.current_phase});
  }
}

void LevelManager::GenerateBunchOfBalloons(const BalloonScript& parent, int count) {
  const int color_index = parent.SkinColorIndex();
  // Each balloon is requested on its own: if the pool runs dry midway, the remaining requests each
  // log an error and the earlier balloons stay.
  for (int i = 0; i < count; ++i) {
    InstantiateBalloon(quor::BalloonType::kSpheric, BalloonSize::kTiny, BalloonAction::kRegular,
                       color_index, rules::BunchBalloonValue(), 0, &parent);
  }
}

// --- Taps and escapes --------------------------------------------------------

void LevelManager::ResetCombo() {
  rules::ResetCombo(match_);
  if (Game()) Game()->OnCombo(0, match_.color_bonus);
}

void LevelManager::OnBalloonTapped(int index_ref) {
  const BalloonScript* balloon = Pool() ? Pool()->BalloonRef(index_ref) : nullptr;
  if (!balloon) {
    match_.active_balloons -= 1;
    match_.exploded_balloons += 1;
    engine::LogParts("Peligro en OnBalloonTapped con balloon ", index_ref);
    return;
  }
  const engine::Vec3 position = balloon->MidPosition();
  const rules::TappedBalloon popped{balloon->Action(), balloon->Size(), balloon->Value(),
                                    balloon->SkinColorIndex()};
  // This call updates match_ and decides the outcome; the lines below only play it out. An unknown
  // action or a penalty returns early, so neither gives points, power-ups or praise.
  const rules::TapResult tap = rules::BalloonTapped(match_, popped);
  if (tap.unknown_action) {
    engine::LogParts("Peligro en OnBalloonTapped con balloon ", index_ref);
    return;
  }
  if (tap.penalty.applies) {
    DeathBalloonTapped(tap.penalty, position);
    return;
  }
  if (tap.takes_points && Game()) Game()->OnPointsTaken(tap.points);
  if (tap.fault.line) engine::LogParts(tap.fault.line, tap.fault.value);
  if (tap.powerup) PlaySound(SoundEffect::kPowerup);
  // Negative means no life was won; 0 is a valid life number.
  if (tap.life_won >= 0 && Game()) Game()->OnLifeWon(tap.life_won);
  if (tap.bunch > 0) GenerateBunchOfBalloons(*balloon, tap.bunch);
  if (tap.time_changed && Game()) Game()->OnUpdateMatchTime(match_.time_match, tap.time_bonus);
  if (tap.repaint && Pool()) Pool()->UpdateBalloonsColor(popped.color_index);
  if (tap.shows_combo) ShowComboMessage();
}

void LevelManager::DeathBalloonTapped(const rules::Penalty& penalty, engine::Vec3 position) {
  // One event per life, counting down: with first_life_lost 2 and lives_lost 2, the events carry 2
  // and then 1.
  for (int i = 0; i < penalty.lives_lost; ++i) {
    if (Game()) Game()->OnLifeLost(penalty.first_life_lost - i);
  }
  engine::Camera* camera = engine().main_camera();
  switch (penalty.feel) {
    case rules::PenaltyFeel::kHard:
      PlaySound(SoundEffect::kBalloonDeath);
      if (camera) camera->Shake({0.25f, 0.25f, 0.0f}, 1.0f);
      Vibrate();
      break;
    case rules::PenaltyFeel::kLight:
      PlaySound(SoundEffect::kBalloonFail);
      if (camera) camera->Shake({0.1f, 0.1f, 0.0f}, 0.2f);
      Vibrate();
      break;
    case rules::PenaltyFeel::kNone:
      break;
  }
  // Stops the clock and spawner, but the events and text below still go out, so the final tap gets
  // its full feedback.
  if (penalty.ends) state_ = State::kIdle;
  if (penalty.time_changed && Game()) {
    Game()->OnUpdateMatchTime(match_.time_match, penalty.time_bonus);
  }
  ShowPenaltyText(penalty.text, position);
  if (Game()) Game()->OnCombo(0, match_.color_bonus);  // the rules reset the streak
}

void LevelManager::ShowPenaltyText(const char* text, engine::Vec3 position) {
  if (!Pool()) return;
  int ft_index = -1;
  engine::SceneObject* object = Pool()->ExtractVanishingText_Points(ft_index);
  if (VanishingText* label = object ? object->GetComponent<VanishingText>() : nullptr) {
    label->SetText(ft_index, text, quor::VanishObjType::kPointsNegative, position, 0.5f);
  }
}

void LevelManager::OnBalloonOutOfScreen(int index_ref, engine::Vec3 /*position*/) {
  const BalloonScript* balloon = Pool() ? Pool()->BalloonRef(index_ref) : nullptr;
  // A balloon that can't be found counts as a regular one, so its escape still reaches the rules.
  const rules::EscapeResult escape =
      rules::BalloonEscaped(match_, balloon ? balloon->Action() : BalloonAction::kRegular);
  if (escape.ends) state_ = State::kIdle;
  // The -1 reports a loss of time, where an ordinary clock tick sends 0.
  if (escape.time_changed && Game()) Game()->OnUpdateMatchTime(match_.time_match, -1);
  if (escape.loses_life && Game()) Game()->OnLifeLost(escape.life_lost);
}

// --- Praise words --------------------------------------------------------------

void LevelManager::ShowComboMessage() {
  // Sent before the praise checks, so the HUD gets the streak even when its length earns no word
  // or no label is free.
  if (Game()) Game()->OnCombo(match_.total_same_color, match_.color_bonus);
  const int i = rules::PraiseIndex(match_.total_same_color);
  if (i < 0 || !Pool()) return;
  const level_tables::Praise& praise = level_tables::kPraise[static_cast<std::size_t>(i)];
  const engine::Camera* camera = engine().main_camera();
  // Without a main camera a size of 5 is used, so the word still gets a height.
  const float h = camera ? camera->orthographic_size : 5.0f;
  const engine::Vec3 position{0.0f, rules::PraiseHeight(i, h), 0.0f};
  int ft_index = -1;
  engine::SceneObject* object = Pool()->ExtractVanishingText_MegaPoints(ft_index);
  VanishingText* label = object ? object->GetComponent<VanishingText>() : nullptr;
  if (!object || !label) return;
  label->SetText(ft_index, LocalizationText::getText(praise.key), quor::VanishObjType::kMegaPoints,
                 position, 0.5f);
  engine::TweenParams params;
  params.duration = 0.5f;
  // The word starts at its praise scale and moves to the object's own scale over half a second.
  engine().motion().tweens().ScaleFrom(this, &object->transform.scale,
                                       {praise.scale, praise.scale, 1.0f}, params);
}
