// The score bar's counting and what it shows (score_bar.h).
#include "hud/manager/score_bar.h"

#include <charconv>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/manager/hud_cues.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "themes/colors/color_table.h"
#include "themes/record/theme.h"

using engine::Color;
using quor::SoundEffect;

namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kRedClear{1.0f, 0.0f, 0.0f, 0.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color kWarningTint{1.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kHeartLost{0.4f, 0.4f, 0.4f, 1.0f};

// Hearts 0, 1, 2: the heart lost with n lives left is heart n, so the left
// one greys first.
constexpr std::array<HudId, 3> kHearts = {HudId::kImageHeartRight, HudId::kImageHeartMid,
                                          HudId::kImageHeartLeft};

// "x " followed by a number.
std::string_view TimesText(int value, std::array<char, 24>& out, const char* prefix) {
  // Copies the prefix, then writes the digits after it. The prefixes used here have at most two
  // characters and an int needs at most 11, so 13 of the 24 places are enough. No terminating zero
  // is written, and the view returned points into `out`, so it holds only while the caller keeps
  // that buffer unchanged.
  std::size_t n = 0;
  for (const char* p = prefix; *p; ++p)
    out[n++] = *p;
  const auto r = std::to_chars(out.data() + n, out.data() + out.size(), value);
  return {out.data(), static_cast<std::size_t>(r.ptr - out.data())};
}

}  // namespace

std::string_view ScoreBar::FormatMatchTime(int seconds, std::array<char, 24>& out) {
  // A time below zero reads as 0. For 125 seconds the minutes are 2 and the rest is 5, whose
  // digits are 0 and 5, so the text is "2 :05".
  if (seconds < 0) seconds = 0;
  // The largest int gives 35791394 minutes, 8 digits, so the 12 places offered here suffice and
  // the four characters after them still fit.
  char* p = std::to_chars(out.data(), out.data() + 12, seconds / 60).ptr;
  const int rest = seconds % 60;
  *p++ = ' ';
  *p++ = ':';
  *p++ = static_cast<char>('0' + rest / 10);
  *p++ = static_cast<char>('0' + rest % 10);
  return {out.data(), static_cast<std::size_t>(p - out.data())};
}

// Null while the HUD has no engine; the callers then leave out the fade and do the rest.
engine::Tweens* ScoreBar::Tweens() const {
  engine::Engine* e = ui_.engine();
  return e ? &e->motion().tweens() : nullptr;
}

void ScoreBar::Start() {
  level_combos_current_ = 0;
  level_combos_color_ = 0;
  level_starting_best_points_ = 0;
  level_combos_max_ = 0;
  level_points_ = 0;
  level_best_points_ = 0;
  // Pop is handed these as the scales at rest, so they must be read while nothing is popping. The
  // right heart's scale serves all three hearts.
  rt_score_points_scale_ = ui_.LocalScale(HudId::kTextScorePoints);
  rt_score_combos_scale_ = ui_.LocalScale(HudId::kTextScoreCombos);
  rt_score_time_scale_ = ui_.LocalScale(HudId::kTextScoreTime);
  rt_score_heart_scale_ = ui_.LocalScale(HudId::kImageHeartRight);
}

// Clears the mode too, so SetMode has to come after it. Both points records start equal; during
// the match only level_best_points_ moves, and the starting one stays as the mark to beat.
void ScoreBar::ResetForNewMatch(int best_points, int best_combo) {
  level_points_ = 0;
  ui_.SetText(HudId::kTextScorePoints, "0");
  level_starting_best_points_ = level_best_points_ = best_points;
  level_combos_max_ = 0;
  level_combos_current_ = 0;
  level_combos_color_ = -1;
  level_best_combo_ = best_combo;
  ShowComboMark(-1, false);
  new_record_reached_ = false;
  game_mode_ = {};
  std::array<char, 24> buffer{};
  ui_.SetNumber(HudId::kTextInGameRecordPoints, best_points);
  ui_.SetText(HudId::kTextInGameRecordCombo, TimesText(best_combo, buffer, "x "));
  ui_.SetImageColor(HudId::kImageScoreTimeWarning, kClear);
  ui_.SetNumber(HudId::kTextResumeRecordPoints, best_points);
  ui_.SetText(HudId::kTextResumeRecordCombos, TimesText(best_combo, buffer, "x "));
}

// `bonus` is not added to `seconds` here; its sign only decides how the change is marked.
void ScoreBar::OnUpdateMatchTime(int seconds, int bonus) {
  if (seconds > 10) {
    ui_.SetImageColor(HudId::kImageScoreTimeWarning, kClear);
    const ::Theme* theme = hud_cues::CurrentTheme();
    ui_.SetTextColor(
        HudId::kTextScoreTime,
        theme ? quor::ColorTable::ColorFloat(theme->ColorTextPanelScore_Time()) : kWhite);
  } else {
    ui_.SetImageColor(HudId::kImageScoreTimeWarning, kWarningTint);
    ui_.SetTextColor(HudId::kTextScoreTime, kRed);
    if (seconds == 0) {
      ui_.SetActive(HudId::kTextInGameCountDownNumber, false);
      ui_.SetTextColor(HudId::kTextInGameCountDownNumber, kWhite);
      hud_cues::PlaySound(SoundEffect::kGong);
    } else if (seconds >= 1 && seconds <= 3) {
      ui_.SetTextColor(HudId::kTextInGameCountDownNumber, kRed);
      ui_.SetNumber(HudId::kTextInGameCountDownNumber, seconds);
      ui_.SetActive(HudId::kTextInGameCountDownNumber, true);
      ui_.Pop(HudId::kTextInGameCountDownNumber, {3.0f, 3.0f, 1.0f}, 0.5f);
      engine::SceneObject* host = ui_.Element(HudId::kTextScorePoints);
      // The tween sits on the points text's object, but its steps recolour the countdown number.
      // The callback keeps `this`, so the bar must outlive the tween.
      if (engine::Tweens* tweens = Tweens(); tweens && host) {
        tweens->Value(host, kRed, kRedClear, {.duration = 0.5f},
                      [this](Color c) { FadeCountDown(c); });
      }
      hud_cues::PlaySound(SoundEffect::kCuckooClock);
    }
  }
  std::array<char, 24> buffer{};
  ui_.SetText(HudId::kTextScoreTime, FormatMatchTime(seconds, buffer));
  // Comes after the colour chosen by the seconds, so a penalty's red wins. At 45 seconds with a
  // bonus of -5 the clock gets the theme's colour, then red, and stays red until a call without a
  // penalty repaints it.
  if (bonus < 0) {
    ui_.SetTextColor(HudId::kTextScoreTime, kRed);
    if (PoolManager* pool = services().pool()) {
      hud_cues::PlayEffectAt(pool->ExtractPS_BrokenClock(),
                             ui_.WorldPosition(HudId::kImageScoreTimeWarning));
    }
    hud_cues::PlaySound(SoundEffect::kBrokenGlass);
  }
  if (bonus != 0) ui_.Pop(HudId::kTextScoreTime, rt_score_time_scale_, {1.5f, 1.5f, 1.0f}, 0.25f);
}

void ScoreBar::FadeCountDown(Color color) const {
  ui_.SetTextColor(HudId::kTextInGameCountDownNumber, color);
}

void ScoreBar::OnPointsTaken(int value) {
  level_points_ += value;
  // The notice comes once per match, and not when there was no record to beat. From a record of
  // 500, going from 480 to 510 shows it and makes the best 510; from a record of 0 the best
  // follows the points silently.
  if (level_points_ > level_starting_best_points_) {
    if (level_starting_best_points_ >= 1 && !new_record_reached_) {
      new_record_reached_ = true;
      ui_.SetActive(HudId::kTextInGameNewRecord, true);
      ui_.Pop(HudId::kTextInGameNewRecord, {2.0f, 2.0f, 1.0f}, 2.0f);
      engine::SceneObject* host = ui_.Element(HudId::kTextInGameNewRecord);
      if (engine::Tweens* tweens = Tweens(); tweens && host) {
        tweens->Value(host, kRed, kRedClear, {.duration = 2.0f},
                      [this](Color c) { FadeNewRecord(c); });
      }
    }
    level_best_points_ = level_points_;
  }
  ui_.SetNumber(HudId::kTextScorePoints, level_points_);
  ui_.Pop(HudId::kTextScorePoints, rt_score_points_scale_, {1.25f, 1.5f, 1.0f}, 0.25f);
}

void ScoreBar::FadeNewRecord(Color color) const {
  ui_.SetTextColor(HudId::kTextInGameNewRecord, color);
  // Only an alpha of exactly 0, that of kRedClear, switches the label off, so the tween has to
  // deliver its end value.
  if (color.a == 0.0f) ui_.SetActive(HudId::kTextInGameNewRecord, false);
}

void ScoreBar::OnCombo(int order, int color_index, bool marks) {
  ShowComboMark(order > 0 ? color_index : -1, marks);
  if (order <= 0) {
    level_combos_current_ = 0;
    ui_.SetText(HudId::kTextScoreCombos, "");
    return;
  }
  if (const ::Theme* theme = hud_cues::CurrentTheme())
    ui_.SetTextColor(HudId::kTextScoreCombos,
                     quor::ColorTable::ColorFloat(theme->getGameColor(color_index)));
  std::array<char, 24> buffer{};
  ui_.SetText(HudId::kTextScoreCombos, TimesText(order, buffer, "x"));
  // A streak of one counts as current but never reaches the maximum, so it earns no streak bonus.
  if (order < 2) {
    level_combos_current_ = 1;
    return;
  }
  ui_.Pop(HudId::kTextScoreCombos, rt_score_combos_scale_, {1.75f, 1.75f, 1.0f}, 0.25f);
  level_combos_current_ += 1;
  // Orders 1, 2, 3 bring the current streak to 1, 2, 3 and the maximum to 3. A later streak of 3
  // only ties, so the colour of the first one is kept.
  if (level_combos_current_ > level_combos_max_) {
    level_combos_max_ = level_combos_current_;
    level_combos_color_ = color_index;
  }
}

void ScoreBar::ShowComboMark(int color_index, bool marks) const {
  const PoolManager* pool = services().pool();
  const engine::Sprite* mark = marks && pool ? pool->SpriteColorMarkRef(color_index) : nullptr;
  ui_.SetImageSprite(HudId::kImageScoreComboMark, mark);
  ui_.SetActive(HudId::kImageScoreComboMark, mark != nullptr);
}

void ScoreBar::OnLifeLost(int life) {
  // `life` is used as an index into kHearts, so a count outside 0 to 2 is ignored before the cast.
  if (life < 0 || life >= static_cast<int>(kHearts.size())) return;
  const HudId heart = kHearts[static_cast<std::size_t>(life)];
  ui_.SetImageColor(heart, kHeartLost);
  ui_.Pop(heart, rt_score_heart_scale_, {3.0f, 3.0f, 1.0f}, 0.5f);
  if (PoolManager* pool = services().pool()) {
    hud_cues::PlayEffectAt(pool->ExtractPS_BrokenHeart(), ui_.WorldPosition(heart));
  }
  hud_cues::PlaySound(SoundEffect::kBrokenGlass);
}

void ScoreBar::OnLifeWon(int life) {
  if (life < 0 || life >= static_cast<int>(kHearts.size())) return;
  const HudId heart = kHearts[static_cast<std::size_t>(life)];
  ui_.SetImageColor(heart, kWhite);
  ui_.Pop(heart, rt_score_heart_scale_, {3.0f, 3.0f, 1.0f}, 0.5f);
}

void ScoreBar::ShowLives(bool enabled) const {
  for (HudId heart : kHearts) {
    if (engine::Image* image = ui_.Img(heart)) {
      image->visible = enabled;
      // Also clears the grey of lost hearts, even when they are being hidden.
      image->color = kWhite;
    }
  }
}

bool ScoreBar::RaiseBestCombo() {
  // Equalling the record does not count as beating it.
  if (level_combos_max_ <= level_best_combo_) return false;
  level_best_combo_ = level_combos_max_;
  return true;
}

bool ScoreBar::RaiseBestPoints() {
  // Compared with the starting record, because level_best_points_ already follows the points
  // during play. From a record of 500, 480 points and a best streak of 4 make 520 once the bonus
  // is in, which is a record.
  if (level_points_ <= level_starting_best_points_) return false;
  level_best_points_ = level_points_;
  return true;
}
