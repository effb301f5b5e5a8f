// The HUD's timed sequences: the start of a match, its game-over text, the
// results count-up with records, fireworks and the screenshot, and the
// blinking new-theme label of the main menu. Each runs as a coroutine on the
// engine's sequences, started and stopped by its own name.
#include "audio/manager/audio_manager.h"
#include "game/pool/pool_manager.h"
#include "game/random/rng_perlin.h"
#include "game/shared/services.h"
#include "hud/manager/hud_cues.h"
#include "hud/manager/hud_manager.h"
#include "platform/engine/engine.h"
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

}  // namespace

engine::Sequence HudManager::ManageStartMatch() {
  ui_.SetActive(HudId::kTextInGameStarting, true);
  ui_.Pop(HudId::kTextInGameStarting, {2.0f, 2.0f, 1.0f}, 1.0f, true);
  co_await WaitSeconds(3.0f);
  ui_.SetActive(HudId::kTextInGameStarting, false);
  SetRecordTexts(false);
  ui_.SetActive(HudId::kTextInGameGameOver, false);
  start_is_off_ = true;
  can_pause_game_ = true;
  ShowScorePauseButton(true);
}

engine::Sequence HudManager::ManageGameOver() {
  ShowScorePauseButton(false);
  ui_.SetActive(HudId::kTextInGameGameOver, true);
  ui_.Pop(HudId::kTextInGameGameOver, {2.0f, 2.0f, 1.0f}, 1.0f, true);
  co_await WaitSeconds(2.0f);
  ui_.SetActive(HudId::kTextInGameGameOver, false);
  game_over_is_off_ = true;
  can_pause_game_ = true;
}

void HudManager::ShowPanelResume(bool enabled) {
  if (enabled) {
    nav_.SetCurrent(MenuPanel::kResume);
    results_.Open();
    Slide(HudId::kPanelResume, true);
    const ResultsCount::Records records = ResultsCount::RecordsToSave(score_);
    StartSequence(kResumeSequence, ManageResume());
    if (HudChoices* flow = Choices()) flow->SaveMatchResult(records.points, records.combo);
    ShowScorePauseButton(false);
    return;
  }
  StopSequence(kResumeSequence);
  if (AudioManager* audio = services().audio()) audio->StopAllSounds();
  if (PoolManager* pool = services().pool()) {
    for (int i = 0; i < kFireworksPool; ++i)
      hud_cues::StopEffect(pool->ExtractPS_Fireworks());
  }
  Slide(HudId::kPanelResume, false);
  results_.Close();
  ShowScorePauseButton(true);
}

// The state it keeps between its steps (the tick sound's slot, the streak
// record's tens, the fireworks to fire and fired, where they go off) lives
// in the coroutine's frame.
engine::Sequence HudManager::ManageResume() {
  engine::Tweens& tweens = engine().motion().tweens();
  engine::SceneObject* host = &object();
  AudioManager* audio = services().audio();

  // Points.
  int32_t id_sound = -1;
  float t = 0.0f;
  if (!results_.Skipped()) {
    t = ResultsCount::PointsSeconds(score_.Points());
    id_sound = PlaySound(SoundEffect::kTickPoints, true);
  }
  const engine::TweenId down =
      tweens.Value(host, static_cast<float>(score_.Points()), 0.0f, {.duration = t},
                   [this](float v) { UpdateResumeScorePoints(static_cast<int>(v)); });
  const engine::TweenId up =
      tweens.Value(host, 0.0f, static_cast<float>(score_.Points()), {.duration = t},
                   [this](float v) { UpdateResumeFinalPoints(static_cast<int>(v)); });
  co_await WaitSeconds(t);
  if (t >= kSlideSeconds) ClearFrozenBalloons();
  // Whatever the frame times left of the count, it ends on its final values:
  // a count step arriving after the combo line would put the final score back
  // to the points alone.
  tweens.Stop(down);
  tweens.Stop(up);
  UpdateResumeScorePoints(0);
  UpdateResumeFinalPoints(score_.Points());

  // Combos.
  if (audio) audio->StopSound(id_sound);
  int32_t combo_record = 0;
  if (score_.CombosMax() >= 1) {
    t = 0.0f;
    if (!results_.Skipped()) {
      t = ResultsCount::CombosSeconds(score_.CombosMax());
      id_sound = PlaySound(SoundEffect::kTickCombo, true);
    }
    const engine::TweenId counting =
        tweens.Value(host, 0.0f, static_cast<float>(score_.CombosMax()), {.duration = t},
                     [this](float v) { UpdateResumeComboPoints(static_cast<int>(v)); });
    co_await WaitSeconds(t);
    tweens.Stop(counting);
    UpdateResumeComboPoints(score_.CombosMax());

    // Combo record.
    if (audio) audio->StopSound(id_sound);
    combo_record = ResultsCount::ComboRecordTens(score_.CombosMax(), score_.BestCombo());
    if (score_.RaiseBestCombo()) {
      results_.ShowComboRecord(score_.BestCombo());
      t = 0.0f;
      if (!results_.Skipped()) {
        PlaySound(SoundEffect::kYeah);
        t = 0.5f;
      }
      ui_.Pop(HudId::kTextResumeTextNewRecordCombos, {3.0f, 3.0f, 1.0f}, t, true);
    }
  }

  // Final score pop.
  ui_.Pop(HudId::kTextResumeFinalScore, {2.0f, 2.0f, 1.0f}, results_.Skipped() ? 0.0f : 1.0f, true);
  co_await WaitSeconds(1.0f);
  ClearFrozenBalloons();

  // Points record.
  score_.AddComboBonus();
  if (score_.RaiseBestPoints()) {
    results_.ShowPointsRecord(score_.BestPoints());
    t = 0.0f;
    if (!results_.Skipped()) {
      PlaySound(SoundEffect::kYeah);
      t = 1.0f;
    }
    ui_.Pop(HudId::kTextResumeRecordPoints, {5.0f, 5.0f, 1.0f}, t, true);

    const int32_t max_fw = ResultsCount::FireworksFor(score_.Points(), combo_record);
    const Vec3 at = ui_.WorldPosition(HudId::kTextResumeRecordPoints);
    const Vec2 record_pos{at.x, at.y};
    for (int32_t fw = 0; fw < max_fw; ++fw) {
      if (PoolManager* pool = services().pool()) {
        const float spread = camera_size_half_width_ * 0.5f;
        const float x = quor::RNG_Perlin::RandomRange(record_pos.x - spread, record_pos.x + spread);
        const float y = quor::RNG_Perlin::RandomRange(record_pos.y - 1.0f, record_pos.y + 1.0f);
        hud_cues::PlayEffectAt(pool->ExtractPS_Fireworks(), Vec3{x, y, 0.0f});
      }
      co_await WaitSeconds(results_.Skipped() ? 0.0f : 0.25f);
    }
  }
  TakeScreenshot();
  co_await WaitSeconds(0.5f);

  // End. The web build offers the store links in place of sharing.
  results_.Finish(!engine().is_web_build());
}

// The balloons the game over froze in the air would peek out of the panel's
// margins and into the shared picture: once the panel has slid in over them
// they go (the next match or the menu would clear them anyway).
void HudManager::ClearFrozenBalloons() const {
  if (PoolManager* pool = services().pool()) pool->ClearBalloons();
}

void HudManager::UpdateResumeScorePoints(int new_score) {
  results_.ShowScorePoints(new_score);
}

void HudManager::UpdateResumeFinalPoints(int new_score) {
  results_.ShowFinalPoints(new_score);
}

void HudManager::UpdateResumeComboPoints(int new_score) {
  results_.ShowComboPoints(new_score, score_.Points());
}

void HudManager::OnPanelResume_ButtonRetry() {
  PlayClick();
  ShowPanelResume(false);
  if (HudChoices* flow = Choices()) flow->OnPanelResumePlayAgain(true);
}

void HudManager::OnPanelResume_ButtonBack() {
  if (!results_.CanExit()) return;
  PlayClick();
  ShowPanelResume(false);
  if (HudChoices* flow = Choices()) flow->OnPanelResumePlayAgain(false);
}

// The results picture the share button sends: the next drawn frame, with the
// final numbers and labels on it, written into the persistent folder where
// the share looks for it (SocialManager::PathImage()).
void HudManager::TakeScreenshot() const {
  engine().device().CaptureScreenshot(SocialManager::FileNameImg());
}

// The label's fading direction and colour live in the coroutine's frame.
engine::Sequence HudManager::ManageNewThemeOnMainMenu() {
  bool to_zero = true;
  engine::Color color{1.0f, 0.0f, 0.0f, 1.0f};
  ui_.SetTextColor(HudId::kTextMainMenuNewTheme, color);
  for (;;) {
    if (to_zero) {
      color.a -= 0.1f;
      if (color.a <= 0.0f) to_zero = false;
    } else {
      color.a += 0.1f;
      if (color.a >= 1.0f) to_zero = true;
    }
    ui_.SetTextColor(HudId::kTextMainMenuNewTheme, color);
    co_await WaitSeconds(0.1f);
  }
}
