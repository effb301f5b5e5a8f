// The HUD's timed sequences: the start of a match, its game-over text, the
// results count-up with records, fireworks and the screenshot, and the
// blinking new-theme label of the main menu. Each runs as a coroutine on the
// engine's sequences, started and stopped by its own name.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "audio/manager/audio_manager.h"
#include "game/flow/game_manager.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "hud/manager/hud_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/text_label.h"
#include "social/sharing/social_manager.h"

using engine::Vec2;
using engine::Vec3;
using engine::WaitSeconds;
using quor::SoundEffect;

namespace {

// Start and stop both go by this name, so ShowPanelResume uses one constant for the two; a
// differing spelling would leave the count-up running behind a closed panel.
constexpr std::string_view kResumeSequence = "ManageResume";
// How many times closing the results panel takes a firework from the pool to stop it.
constexpr int kFireworksPool = 10;

// Writes the label into the caller's buffer and returns a view of it, so the buffer must outlive
// the view. 12 gives "Combo x 12 :".
std::string_view ComboText(int combo, std::array<char, 24>& out) {
  constexpr std::string_view kPrefix = "Combo x ";
  std::copy(kPrefix.begin(), kPrefix.end(), out.begin());
  // The limit two short of the end keeps room for the space and the colon. The prefix takes 8 of
  // the 24 characters, which leaves 14 for the number, and a 32-bit int needs 11 at most, sign
  // included.
  char* p = std::to_chars(out.data() + kPrefix.size(), out.data() + out.size() - 2, combo).ptr;
  *p++ = ' ';
  *p++ = ':';
  return {out.data(), static_cast<std::size_t>(p - out.data())};
}

}  // namespace

// Pausing becomes possible only at the end, after the starting text has been on screen for three
// seconds and is hidden again.
engine::Sequence HudManager::ManageStartMatch() {
  SetActive(HudId::kTextInGameStarting, true);
  Pop(HudId::kTextInGameStarting, {2.0f, 2.0f, 1.0f}, 1.0f, true);
  co_await WaitSeconds(3.0f);
  SetActive(HudId::kTextInGameStarting, false);
  SetRecordTexts(false);
  SetActive(HudId::kTextInGameGameOver, false);
  start_is_off_ = true;
  can_pause_game_ = true;
  ShowScorePauseButton(true);
}

// The pause button goes first and is not brought back here; ShowPanelResume(false) shows it again
// when the results panel closes.
engine::Sequence HudManager::ManageGameOver() {
  ShowScorePauseButton(false);
  SetActive(HudId::kTextInGameGameOver, true);
  Pop(HudId::kTextInGameGameOver, {2.0f, 2.0f, 1.0f}, 1.0f, true);
  co_await WaitSeconds(2.0f);
  SetActive(HudId::kTextInGameGameOver, false);
  game_over_is_off_ = true;
  can_pause_game_ = true;
}

// Opening resets the panel, starts ManageResume and hands the result over for saving. Closing
// works at any moment of the count-up, so it has to clean up whatever that sequence left playing.
void HudManager::ShowPanelResume(bool enabled) {
  if (enabled) {
    panel_resume_is_closed_ = false;
    current_menu_panel_ = MenuPanel::kResume;
    SetActive(HudId::kTextResumeTextNewRecordPoints, false);
    SetActive(HudId::kTextResumeTextNewRecordCombos, false);
    SetActive(HudId::kTextResumeRecordPoints, true);
    SetActive(HudId::kTextResumeRecordCombos, true);
    // The buttons stay hidden until the last step of ManageResume shows them.
    SetActive(HudId::kButtonResumeRetry, false);
    SetActive(HudId::kButtonResumeBack, false);
    SetActive(HudId::kButtonResumeShareSocial, false);
    // Clears the numbers of the previous match before the panel slides in. After a match without
    // combos the combo texts keep these zeros, since ManageResume then skips that stage.
    SetText(HudId::kTextResumeNumberPoints, "0");
    SetText(HudId::kTextResumeNumberCombos, "0");
    SetText(HudId::kTextResumeFinalScore, "0");
    SetText(HudId::kTextResumeTextCombos, "Combo x 0 :");
    // Must be reset before the sequence starts, because each stage reads it to choose between a
    // timed and an instant step.
    abort_resume_animation_ = false;
    Slide(HudId::kPanelResume, position_panel_resume_, true);
    can_exit_resume_ = false;
    // Worked out before the sequence starts, since ManageResume later adds the combo bonus to
    // level_points_ and raises level_best_combo_. The bonus is therefore added here separately. A
    // total of 1200 against a best of 1500 saves 1500.
    const int record_points =
        std::max(level_points_ + level_combos_max_ * kComboValue, level_starting_best_points_);
    const int record_combo = std::max(level_combos_max_, level_best_combo_);
    StartSequence(kResumeSequence, ManageResume());
    // Saved on opening and not after the count-up, so closing the panel early does not lose the
    // result.
    if (GameManager::instance) GameManager::instance->SaveMatchResult(record_points, record_combo);
    ShowScorePauseButton(false);
    return;
  }
  can_exit_resume_ = false;
  // Stopped before the sounds and fireworks, so that no later step of the sequence can start new
  // ones.
  StopSequence(kResumeSequence);
  if (AudioManager::instance) AudioManager::instance->StopAllSounds();
  if (PoolManager::instance) {
    for (int i = 0; i < kFireworksPool; ++i)
      StopEffect(PoolManager::instance->ExtractPS_Fireworks());
  }
  Slide(HudId::kPanelResume, position_panel_resume_, false);
  can_exit_resume_ = true;
  panel_resume_is_closed_ = true;
  ShowScorePauseButton(true);
}

// Runs the stages in order: points, combos, final score, record with fireworks, screenshot,
// buttons. abort_resume_animation_ is read anew at each stage, so setting it midway shortens the
// stages still to come, while a wait already begun runs to its end.
engine::Sequence HudManager::ManageResume() {
  engine::Tweens& tweens = engine().motion().tweens();
  engine::SceneObject* host = &object();
  AudioManager* audio = AudioManager::instance;

  // Points.
  id_sound_ = -1;
  float t = 0.0f;
  if (!abort_resume_animation_) {
    // One second per 1000 points, held between one and three: 400 points take 1 s, 2500 take 2.5
    // s, 9000 take 3 s.
    t = std::clamp(static_cast<float>(level_points_) / 1000.0f, 1.0f, 3.0f);
    id_sound_ = PlaySound(SoundEffect::kTickPoints, true);
  }
  // The score bar runs down to zero while the panel counts up over the same time, as if the points
  // moved across. level_points_ itself stays unchanged.
  tweens.Value(host, static_cast<float>(level_points_), 0.0f, {.duration = t},
               [this](float v) { UpdateResumeScorePoints(static_cast<int>(v)); });
  tweens.Value(host, 0.0f, static_cast<float>(level_points_), {.duration = t},
               [this](float v) { UpdateResumeFinalPoints(static_cast<int>(v)); });
  // Waits as long as the two counts last, so the combo stage starts from the finished points.
  co_await WaitSeconds(t);

  // Combos.
  if (audio) audio->StopSound(id_sound_);
  // Reset outside the combo branch because the number of fireworks depends on it even in a match
  // without combos.
  combo_record_ = 0;
  if (level_combos_max_ >= 1) {
    t = 0.0f;
    if (!abort_resume_animation_) {
      // Ten combos per second within the same limits: 4 take 1 s, 25 take 2.5 s, 50 take 3 s.
      t = std::clamp(static_cast<float>(level_combos_max_) / 10.0f, 1.0f, 3.0f);
      id_sound_ = PlaySound(SoundEffect::kTickCombo, true);
    }
    tweens.Value(host, 0.0f, static_cast<float>(level_combos_max_), {.duration = t},
                 [this](float v) { UpdateResumeComboPoints(static_cast<int>(v)); });
    co_await WaitSeconds(t);

    // Combo record.
    if (audio) audio->StopSound(id_sound_);
    if (level_combos_max_ > level_best_combo_) {
      // The lead over the old best in tens, rounded up: 1 to 10 give 1, 11 gives 2. It must be
      // taken before the next line overwrites the old best.
      combo_record_ = (level_combos_max_ - level_best_combo_ + 9) / 10;
      level_best_combo_ = level_combos_max_;
      std::array<char, 24> buffer{};
      buffer[0] = 'x';
      buffer[1] = ' ';
      char* end =
          std::to_chars(buffer.data() + 2, buffer.data() + buffer.size(), level_best_combo_).ptr;
      SetText(HudId::kTextResumeRecordCombos,
              std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
      SetActive(HudId::kTextResumeTextNewRecordCombos, true);
      t = 0.0f;
      if (!abort_resume_animation_) {
        PlaySound(SoundEffect::kYeah);
        t = 0.5f;
      }
      Pop(HudId::kTextResumeTextNewRecordCombos, {3.0f, 3.0f, 1.0f}, t, true);
    }
  }

  // Final score pop.
  Pop(HudId::kTextResumeFinalScore, {2.0f, 2.0f, 1.0f}, abort_resume_animation_ ? 0.0f : 1.0f,
      true);
  co_await WaitSeconds(1.0f);

  // Points record.
  level_points_ += level_combos_max_ * kComboValue;
  // From here on level_points_ includes the combo bonus, and the share text uses that total.
  // Adding it sooner would count it twice, as UpdateResumeComboPoints adds the bonus itself.
  // Equalling the old best is not a record.
  if (level_points_ > level_starting_best_points_) {
    level_best_points_ = level_points_;
    SetActive(HudId::kTextResumeRecordPoints, true);
    SetNumber(HudId::kTextResumeRecordPoints, level_best_points_);
    SetActive(HudId::kTextResumeTextNewRecordPoints, true);
    t = 0.0f;
    if (!abort_resume_animation_) {
      PlaySound(SoundEffect::kYeah);
      t = 1.0f;
    }
    Pop(HudId::kTextResumeRecordPoints, {5.0f, 5.0f, 1.0f}, t, true);

    // One firework per started thousand: 3400 points give 4.
    max_fw_ = (level_points_ + 999) / 1000;
    // A combo record raises the minimum: with combo_record_ at 2, those 4 become 6. When the
    // minimum does not apply, a count above ten is cut, so 14000 points without a combo record
    // give 10.
    if (max_fw_ < combo_record_ + 4) {
      max_fw_ = combo_record_ + 4;
    } else if (max_fw_ > 10) {
      max_fw_ = 10;
    }
    const Vec3 at = WorldPosition(HudId::kTextResumeRecordPoints);
    record_pos_ = Vec2{at.x, at.y};
    fw_ = 0;
    while (fw_ < max_fw_) {
      if (PoolManager::instance) {
        // Half of the half width to each side, so the bursts cover the middle half of the view's
        // width around the record number, before any shift of that number.
        const float spread = camera_size_half_width_ * 0.5f;
        const float x =
            quor::RNG_Perlin::RandomRange(record_pos_.x - spread, record_pos_.x + spread);
        const float y = quor::RNG_Perlin::RandomRange(record_pos_.y - 1.0f, record_pos_.y + 1.0f);
        PlayEffectAt(PoolManager::instance->ExtractPS_Fireworks(), Vec3{x, y, 0.0f});
      }
      co_await WaitSeconds(abort_resume_animation_ ? 0.0f : 0.25f);
      // Counts even when there is no pool, so the loop still ends.
      fw_ += 1;
    }
  }
  // Taken once the numbers are final and before the buttons appear; the half second that follows
  // lets the frame be captured without them.
  TakeScreenshot();
  co_await WaitSeconds(0.5f);

  // End.
  SetActive(HudId::kButtonResumeRetry, true);
  SetActive(HudId::kButtonResumeBack, true);
  // The web build offers the store links in place of sharing.
  if (!engine().is_web_build()) SetActive(HudId::kButtonResumeShareSocial, true);
  can_exit_resume_ = true;
}

void HudManager::UpdateResumeScorePoints(int new_score) {
  SetNumber(HudId::kTextScorePoints, new_score);
}

void HudManager::UpdateResumeFinalPoints(int new_score) {
  SetNumber(HudId::kTextResumeNumberPoints, new_score);
  SetNumber(HudId::kTextResumeFinalScore, new_score);
}

// Expects level_points_ still without the bonus, and adds the part counted so far to it for the
// final score.
void HudManager::UpdateResumeComboPoints(int new_score) {
  std::array<char, 24> buffer{};
  SetText(HudId::kTextResumeTextCombos, ComboText(new_score, buffer));
  SetNumber(HudId::kTextResumeNumberCombos, new_score * kComboValue);
  SetNumber(HudId::kTextResumeFinalScore, level_points_ + new_score * kComboValue);
}

// Has no check of can_exit_resume_; it relies on the retry button being hidden until the count-up
// is over.
void HudManager::OnPanelResume_ButtonRetry() {
  PlayClick();
  ShowPanelResume(false);
  if (GameManager::instance) GameManager::instance->OnPanelResumePlayAgain(true);
}

void HudManager::OnPanelResume_ButtonBack() {
  // Ignores a back press until ManageResume has finished and set the flag.
  if (!can_exit_resume_) return;
  PlayClick();
  ShowPanelResume(false);
  if (GameManager::instance) GameManager::instance->OnPanelResumePlayAgain(false);
}

// The results picture the share button sends: the next drawn frame, with the
// final numbers and labels on it, written into the persistent folder where
// the share looks for it (SocialManager::PathImage()).
void HudManager::TakeScreenshot() const {
  engine().device().CaptureScreenshot(SocialManager::FileNameImg());
}

// Never finishes by itself, so it has to be stopped from outside.
engine::Sequence HudManager::ManageNewThemeOnMainMenu() {
  to_zero_ = true;
  new_theme_color_ = engine::Color{1.0f, 0.0f, 0.0f, 1.0f};
  SetTextColor(HudId::kTextMainMenuNewTheme, new_theme_color_);
  for (;;) {
    if (to_zero_) {
      // Steps of 0.1 every tenth of a second fade the label out in about one second and in again
      // in another. The limits are tested with <= and >= because repeated float steps need not
      // land exactly on 0 or 1.
      new_theme_color_.a -= 0.1f;
      if (new_theme_color_.a <= 0.0f) to_zero_ = false;
    } else {
      new_theme_color_.a += 0.1f;
      if (new_theme_color_.a >= 1.0f) to_zero_ = true;
    }
    SetTextColor(HudId::kTextMainMenuNewTheme, new_theme_color_);
    co_await WaitSeconds(0.1f);
  }
}
