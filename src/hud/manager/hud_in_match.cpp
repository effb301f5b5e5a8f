// The in-match HUD: the score bar for each mode, the clock with its warning
// and last-seconds countdown, points with the new-record text, the combo
// display, the hearts, the centre texts around a match and the pause button.
#include <charconv>

#include "game/pool/pool_manager.h"
#include "hud/manager/hud_manager.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "themes/colors/color_table.h"
#include "themes/manager/theme_manager.h"

using engine::Color;
using engine::Vec3;
using quor::SoundEffect;

namespace {

// Both reds share the same RGB, so a tween from one to the other changes only the alpha.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRedClear{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// Hides an image by its alpha while its object stays active.
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kWarningTint{1.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kHeartLost{0.4f, 0.4f, 0.4f, 1.0f};

// Hearts 0, 1, 2: the heart lost with n lives left is heart n, so the left
// one greys first.
constexpr std::array<HudId, 3> kHearts = {HudId::kImageHeartRight, HudId::kImageHeartMid,
                                          HudId::kImageHeartLeft};

// "x " followed by a number.
std::string_view TimesText(int value, std::array<char, 24>& out, const char* prefix) {
  // Copies the prefix, then writes the digits straight after it: 12 with "x " gives "x 12". The
  // result is a view into `out`, so the buffer must outlive it.
  std::size_t n = 0;
  for (const char* p = prefix; *p; ++p)
    out[n++] = *p;
  const auto r = std::to_chars(out.data() + n, out.data() + out.size(), value);
  return {out.data(), static_cast<std::size_t>(r.ptr - out.data())};
}

}  // namespace

// Writes minutes, " :" and two-digit seconds: 65 becomes "1 :05" and 9 becomes "0 :09". Negative
// times read as "0 :00". The view points into `out`.
std::string_view HudManager::FormatMatchTime(int seconds, std::array<char, 24>& out) {
  if (seconds < 0) seconds = 0;
  // Digits may fill only the first 12 of the 24 characters, which leaves room for the four written
  // after them.
  char* p = std::to_chars(out.data(), out.data() + 12, seconds / 60).ptr;
  const int rest = seconds % 60;
  *p++ = ' ';
  *p++ = ':';
  *p++ = static_cast<char>('0' + rest / 10);
  *p++ = static_cast<char>('0' + rest % 10);
  return {out.data(), static_cast<std::size_t>(p - out.data())};
}

// --- Preparations --------------------------------------------------------------

void HudManager::ResetForNewMatch(int best_points, int best_combo) {
  // Runs first in each PrepareMode method, because it clears game_mode_ and the counters that the
  // match events build on.
  level_points_ = 0;
  SetText(HudId::kTextScorePoints, "0");
  // The starting best is the mark to beat and is not moved by OnPointsTaken; level_best_points_
  // follows the score once that mark is passed.
  level_starting_best_points_ = level_best_points_ = best_points;
  level_combos_max_ = 0;
  level_combos_current_ = 0;
  // No colour belongs to the longest combo until OnCombo records one.
  level_combos_color_ = -1;
  level_best_combo_ = best_combo;
  new_record_reached_ = false;
  game_mode_ = {};
  std::array<char, 24> buffer{};
  SetNumber(HudId::kTextInGameRecordPoints, best_points);
  SetText(HudId::kTextInGameRecordCombo, TimesText(best_combo, buffer, "x "));
  // Classic sets no clock of its own, so a red tint left by an earlier timed match has to be
  // cleared here.
  SetImageColor(HudId::kImageScoreTimeWarning, kClear);
  SetNumber(HudId::kTextResumeRecordPoints, best_points);
  SetText(HudId::kTextResumeRecordCombos, TimesText(best_combo, buffer, "x "));
  game_is_paused_ = false;
  ShowPanelBackground(false);
}

// Classic is the mode with hearts and no clock; the two timed modes below do the reverse.
void HudManager::PrepareModeClassic(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreTime(false);
  ShowScoreLife(true);
  ShowScorePoints(true);
  game_mode_ = "classic";
}

void HudManager::PrepareModeArcade(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreLife(false);
  // Writes "1 :00" before the clock is shown. Being above 10 seconds, it also restores the normal
  // clock colour, and the zero bonus means no pop or sound.
  OnUpdateMatchTime(60, 0);
  ShowScoreTime(true);
  ShowScorePoints(true);
  game_mode_ = "arcade";
}

void HudManager::PrepareModeChallenge(int best_points, int best_combo) {
  ResetForNewMatch(best_points, best_combo);
  ShowPanelInGameScore(true);
  ShowScoreCombo(true);
  ShowScoreLife(false);
  // The same as in arcade, with 90 seconds: the clock starts at "1 :30".
  OnUpdateMatchTime(90, 0);
  ShowScoreTime(true);
  ShowScorePoints(true);
  game_mode_ = "challenge";
}

// Relax has rules but no menu entry: it prepares nothing.
void HudManager::PrepareModeRelax(int, int) {}

// --- Match events ----------------------------------------------------------------

void HudManager::OnUpdateMatchTime(int seconds, int bonus) {
  // Runs on every update above 10 seconds, so a clock lifted from 9 to 12 loses its warning, and
  // the red of a penalty goes at the next such update.
  if (seconds > 10) {
    SetImageColor(HudId::kImageScoreTimeWarning, kClear);
    const ::Theme* theme =
        ThemeManager::instance ? ThemeManager::instance->CurrentTheme() : nullptr;
    SetTextColor(HudId::kTextScoreTime,
                 theme ? quor::ColorTable::ColorFloat(theme->ColorTextPanelScore_Time()) : kWhite);
  } else {
    SetImageColor(HudId::kImageScoreTimeWarning, kWarningTint);
    SetTextColor(HudId::kTextScoreTime, kRed);
    // From 10 down to 4 only the warning colours apply; 3, 2 and 1 add the big number, and 0
    // removes it and strikes the gong.
    if (seconds == 0) {
      SetActive(HudId::kTextInGameCountDownNumber, false);
      SetTextColor(HudId::kTextInGameCountDownNumber, kWhite);
      PlaySound(SoundEffect::kGong);
    } else if (seconds >= 1 && seconds <= 3) {
      // The fade of the number before may have left the text transparent, so full red is set again
      // before it is shown.
      SetTextColor(HudId::kTextInGameCountDownNumber, kRed);
      SetNumber(HudId::kTextInGameCountDownNumber, seconds);
      SetActive(HudId::kTextInGameCountDownNumber, true);
      Pop(HudId::kTextInGameCountDownNumber, {3.0f, 3.0f, 1.0f}, 0.5f);
      if (engine::SceneObject* host = Element(HudId::kTextScorePoints)) {
        engine().motion().tweens().Value(host, kRed, kRedClear, {.duration = 0.5f},
                                         [this](Color c) { FadeToTransparentCountDown(c); });
      }
      PlaySound(SoundEffect::kCuckooClock);
    }
  }
  std::array<char, 24> buffer{};
  SetText(HudId::kTextScoreTime, FormatMatchTime(seconds, buffer));
  // Comes after the choice of clock colour, so a penalty shows red even with plenty of time left.
  if (bonus < 0) {
    SetTextColor(HudId::kTextScoreTime, kRed);
    if (PoolManager::instance) {
      PlayEffectAt(PoolManager::instance->ExtractPS_BrokenClock(),
                   WorldPosition(HudId::kImageScoreTimeWarning));
    }
    PlaySound(SoundEffect::kBrokenGlass);
  }
  // Gains and penalties both pop the clock; a plain tick, with bonus 0, does not.
  if (bonus != 0) Pop(HudId::kTextScoreTime, rt_score_time_scale_, {1.5f, 1.5f, 1.0f}, 0.25f);
}

void HudManager::FadeToTransparentCountDown(Color color) {
  SetTextColor(HudId::kTextInGameCountDownNumber, color);
}

// With a starting best of 100 and 95 points, taking 10 gives 105: the record is announced and the
// best becomes 105. Further points raise the best without a second announcement.
void HudManager::OnPointsTaken(int value) {
  level_points_ += value;
  if (level_points_ > level_starting_best_points_) {
    // A starting best of 0 means there is no record to beat, so nothing is announced, though the
    // best still follows the score.
    if (level_starting_best_points_ >= 1 && !new_record_reached_) {
      new_record_reached_ = true;
      SetActive(HudId::kTextInGameNewRecord, true);
      Pop(HudId::kTextInGameNewRecord, {2.0f, 2.0f, 1.0f}, 2.0f);
      if (engine::SceneObject* host = Element(HudId::kTextInGameNewRecord)) {
        engine().motion().tweens().Value(host, kRed, kRedClear, {.duration = 2.0f},
                                         [this](Color c) { FadeToTransparentNewRecord(c); });
      }
    }
    level_best_points_ = level_points_;
  }
  SetNumber(HudId::kTextScorePoints, level_points_);
  Pop(HudId::kTextScorePoints, rt_score_points_scale_, {1.25f, 1.5f, 1.0f}, 0.25f);
}

void HudManager::FadeToTransparentNewRecord(Color color) {
  SetTextColor(HudId::kTextInGameNewRecord, color);
  // The text is switched off only at an alpha of exactly 0, which is the end colour of the fade.
  if (color.a == 0.0f) SetActive(HudId::kTextInGameNewRecord, false);
}

// Order 0 or less ends the combo and blanks the text, 1 starts a count, and 2 or more extends it.
// Orders 1, 2, 3 leave the current count and, from a fresh match, the maximum at 3.
void HudManager::OnCombo(int order, int color_index) {
  if (order <= 0) {
    level_combos_current_ = 0;
    SetText(HudId::kTextScoreCombos, "");
    return;
  }
  const ::Theme* theme = ThemeManager::instance ? ThemeManager::instance->CurrentTheme() : nullptr;
  if (theme)
    SetTextColor(HudId::kTextScoreCombos,
                 quor::ColorTable::ColorFloat(theme->getGameColor(color_index)));
  std::array<char, 24> buffer{};
  SetText(HudId::kTextScoreCombos, TimesText(order, buffer, "x"));
  // A single hit shows "x1" but neither pops nor counts towards the maximum, which therefore stays
  // 0 until a second hit follows.
  if (order < 2) {
    level_combos_current_ = 1;
    return;
  }
  Pop(HudId::kTextScoreCombos, rt_score_combos_scale_, {1.75f, 1.75f, 1.0f}, 0.25f);
  // Counts calls instead of copying `order`, so the count relies on the order 1 call having reset
  // it to 1.
  level_combos_current_ += 1;
  // Only a longer combo replaces the maximum, so an equal one keeps the colour of the first.
  if (level_combos_current_ > level_combos_max_) {
    level_combos_max_ = level_combos_current_;
    level_combos_color_ = color_index;
  }
}

void HudManager::OnLifeLost(int life) {
  // `life` is used as an index into kHearts, so values outside 0 to 2 are ignored: 2 greys the
  // left heart, 0 the right one.
  if (life < 0 || life >= static_cast<int>(kHearts.size())) return;
  const HudId heart = kHearts[static_cast<std::size_t>(life)];
  SetImageColor(heart, kHeartLost);
  Pop(heart, rt_score_heart_scale_, {3.0f, 3.0f, 1.0f}, 0.5f);
  if (PoolManager::instance) {
    PlayEffectAt(PoolManager::instance->ExtractPS_BrokenHeart(), WorldPosition(heart));
  }
  PlaySound(SoundEffect::kBrokenGlass);
}

// Takes the same index as OnLifeLost and turns that heart white again, with the pop but without
// effect or sound.
void HudManager::OnLifeWon(int life) {
  if (life < 0 || life >= static_cast<int>(kHearts.size())) return;
  const HudId heart = kHearts[static_cast<std::size_t>(life)];
  SetImageColor(heart, kWhite);
  Pop(heart, rt_score_heart_scale_, {3.0f, 3.0f, 1.0f}, 0.5f);
}

// --- Switches ------------------------------------------------------------------

void HudManager::ShowPanelScore(bool enabled) {
  SetActive(HudId::kPanelInGameScore, enabled);
}

void HudManager::ShowPanelInGameScore(bool enabled) {
  SetActive(HudId::kPanelInGameScore, enabled);
}

void HudManager::ShowScorePoints(bool enabled) {
  SetActive(HudId::kTextScorePoints, enabled);
}

void HudManager::ShowScoreCombo(bool enabled) {
  SetActive(HudId::kTextScoreCombos, enabled);
}

void HudManager::ShowScoreTime(bool enabled) {
  SetActive(HudId::kTextScoreTime, enabled);
}

// The hearts stay active (they keep their place in the bar); only their
// images are drawn or not.
void HudManager::ShowScoreLife(bool enabled) {
  for (HudId heart : kHearts) {
    if (engine::Image* image = Img(heart)) {
      image->visible = enabled;
      // Also wipes the grey of hearts lost in an earlier match, whether they are being shown or
      // hidden.
      image->color = kWhite;
    }
  }
}

void HudManager::ShowScorePauseButton(bool enabled) {
  SetActive(HudId::kButtonScorePause, enabled);
}

void HudManager::SetRecordTexts(bool shown) const {
  SetActive(HudId::kTextInGameTextRecordPoints, shown);
  SetActive(HudId::kTextInGameTextRecordCombos, shown);
  SetActive(HudId::kTextInGameRecordPoints, shown);
  SetActive(HudId::kTextInGameRecordCombo, shown);
}

// True starts the opening sequence of a match and false the game-over one. When the panel was in
// pause neither starts, and the call only puts the panel state and the texts in order.
void HudManager::ShowPanelInGameTexts(bool enabled) {
  bool records = false;
  if (current_menu_panel_ != MenuPanel::kInPause) {
    if (enabled) {
      start_is_off_ = false;
      can_pause_game_ = false;
      StartSequence("ManageStartMatch", ManageStartMatch());
      // The record texts appear only at a match start, and only if there is a best score to show.
      records = level_starting_best_points_ != 0;
    } else {
      game_over_is_off_ = false;
      can_pause_game_ = false;
      ShowScorePauseButton(false);
      StartSequence("ManageGameOver", ManageGameOver());
    }
  }
  // Set after the test above, which needs to see the panel the player came from.
  current_menu_panel_ = MenuPanel::kInGame;
  SetRecordTexts(records);
  SetActive(HudId::kTextInGameNewRecord, false);
  SetActive(HudId::kTextInGameCountDownNumber, false);
}

// Clears the match flags and hides the centre texts and the pause button. The score bar and
// current_menu_panel_ are left as they are.
void HudManager::DeactivatePanelInGame() {
  game_over_is_off_ = false;
  start_is_off_ = false;
  game_is_paused_ = false;
  ShowScorePauseButton(false);
  SetRecordTexts(false);
  SetActive(HudId::kTextInGameStarting, false);
  SetActive(HudId::kTextInGameGameOver, false);
  SetActive(HudId::kTextInGameNewRecord, false);
  SetActive(HudId::kTextInGameCountDownNumber, false);
}

void HudManager::OnButtonPauseInGame() {
  // The time spent in pause is counted from zero for each pause.
  elapsed_time_in_pause_ = 0.0f;
  game_is_paused_ = true;
  PlayClick();
  // The score bar gives way to the background and the pause panel.
  ShowPanelInGameScore(false);
  ShowPanelBackground(true);
  ShowPanelPause(true);
}

// --- Effects -------------------------------------------------------------------

// A pooled effect placed and started; the pool owns it for the whole run.
void HudManager::PlayEffectAt(engine::SceneObject* effect, Vec3 at) const {
  if (!effect) return;
  // Placed before Play, so the effect starts at its new position and not where it was last used.
  effect->transform.position = at;
  if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// Leaves the object active and in place, and does nothing for a null effect or one without a
// particle system.
void HudManager::StopEffect(engine::SceneObject* effect) const {
  if (!effect) return;
  if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Stop();
}
