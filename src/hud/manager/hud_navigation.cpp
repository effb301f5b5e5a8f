// The slide queue, the menu panels' show and hide operations, the loading
// screen, the audio sub-panel travelling with its host, the device back key
// and the main menu's navigation handlers.
#include "game/shared/services.h"
#include "hud/manager/hud_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "themes/manager/theme_manager.h"

using engine::Vec2;
using quor::SoundEffect;

namespace {
// One name serves the start and every stop of this sequence; a differing string would leave it
// running.
constexpr std::string_view kNewThemeSequence = "ManageNewThemeOnMainMenu";
}

// --- Slide queue -------------------------------------------------------------

void HudManager::StoreHudAnimation(engine::SceneObject* go, engine::RectTransform* rt, Vec2 from,
                                   Vec2 to, float time, SoundEffect sound) {
  // Only queues the slide: nothing moves and no sound plays until LaunchMoveAnimation takes it up.
  slides_.Store(HudAnimation{go, rt, from, to, time, sound, true});
}

void HudManager::LaunchMoveAnimation() {
  // Begin() gives null when there is no slide to start now, and the call then does nothing.
  // Otherwise the tween feeds each position to MoveHudAnimation and finishes in EndHudAnimation,
  // which closes the slot.
  const HudAnimation* slot = slides_.Begin();
  if (!slot) return;
  engine().motion().tweens().Value(
      slot->go, slot->from, slot->to, {.duration = slot->time, .ease = engine::Ease::kOutBounce},
      [this](Vec2 p) { MoveHudAnimation(p); }, [this] { EndHudAnimation(); });
  PlaySound(slot->sound);
}

void HudManager::MoveHudAnimation(Vec2 position) {
  slides_.Move(position);
}

void HudManager::EndHudAnimation() {
  // Tweens are stopped by owner, so any other tween owned by the same panel object ends here too.
  if (engine::SceneObject* go = slides_.End()) engine().motion().tweens().StopByOwner(go);
}

// Both ends are fixed and the panel's present position is not read. With a rest position of (0,
// 1200), showing runs from (0, 1200) to (0, 0) and hiding runs back. A hide followed by a show
// therefore joins up when the queue plays them in turn.
void HudManager::Slide(HudId panel, bool enabled) {
  const Vec2 rest = nav_.Rest(panel);
  if (enabled) {
    StoreHudAnimation(ui_.Element(panel), ui_.Rt(panel), rest, Vec2{}, kSlideSeconds,
                      SoundEffect::kMenuIn);
  } else {
    StoreHudAnimation(ui_.Element(panel), ui_.Rt(panel), Vec2{}, rest, kSlideSeconds,
                      SoundEffect::kMenuOut);
  }
}

// --- Loading screen and top-level switches ---------------------------------------

void HudManager::ShowIntro(bool enabled) {
  // Switching off takes effect at once; only switching on starts the logo's fade from clear to
  // opaque white over 2.5 seconds.
  ui_.SetActive(HudId::kPanelLoader, enabled);
  if (!enabled) return;
  if (engine::SceneObject* logo = ui_.Element(HudId::kLogoQuor)) {
    engine().motion().tweens().Value(logo, engine::Color{1.0f, 1.0f, 1.0f, 0.0f},
                                     engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, {.duration = 2.5f},
                                     [this](engine::Color c) { ShowLoadingLogoZIVL(c); });
  }
}

// The logo may be drawn by an image or by a sprite renderer, so whichever is present takes the
// colour.
void HudManager::ShowLoadingLogoZIVL(engine::Color color) {
  if (engine::Image* image = ui_.Img(HudId::kLogoQuor)) image->color = color;
  if (engine::SpriteRenderer* sprite = ui_.SpriteOf(HudId::kLogoQuor)) sprite->color = color;
}

void HudManager::SetupVersion(const std::string& version) {
  ui_.SetText(HudId::kTextCopyright, version);
}

void HudManager::ShowPanelBackground(bool enabled) {
  ui_.SetActive(HudId::kPanelBackground, enabled);
}

void HudManager::ShowExitGame(bool enabled) {
  ui_.SetActive(HudId::kPanelExitGame, enabled);
}

void HudManager::ShowPanelDebugConsole(bool enabled) {
  // The lines themselves are written by the console (hud_console.cpp).
  ui_.SetActive(HudId::kPanelDebugConsole, enabled);
}

// Switches elements off directly and queues no slide. The sliding menu panels and the current
// panel kept by nav_ are left as they are, while DeactivatePanelInGame also lowers the start,
// game-over and pause flags.
void HudManager::DisableAll() {
  ShowPanelBackground(false);
  ShowIntro(false);
  ShowPanelAudio(false);
  ShowExitGame(false);
  DeactivatePanelInGame();
  ShowPanelInGameScore(false);
  ShowScorePoints(false);
  ShowScoreLife(false);
  ShowScoreTime(false);
  ShowScoreCombo(false);
  ShowScorePauseButton(false);
  ShowPanelDebugConsole(false);
}

// --- Menu panels -------------------------------------------------------------

void HudManager::ShowMainMenu(bool enabled) {
  Slide(HudId::kPanelMainMenu, enabled);
  if (enabled) {
    nav_.SetCurrent(MenuPanel::kMain);
    // Always asked, so records earned since the last visit unlock their themes.
    const bool unlocked =
        services().themes() ? services().themes()->CheckForUnlockingThemes() : false;
    // The flag keeps the notice alive between visits. If a theme was unlocked, the player opened
    // the settings and then came back, the check may find nothing new, yet the sequence still
    // starts again. Opening the themes panel is what lowers the flag.
    if (unlocked || new_theme_available_) {
      ChangeToUnlocked();
      new_theme_available_ = true;
      // Stopped before it is started, so that two runs of the sequence never overlap.
      StopSequence(kNewThemeSequence);
      StartSequence(kNewThemeSequence, ManageNewThemeOnMainMenu());
    }
    ui_.SetActive(HudId::kTextMainMenuNewTheme, new_theme_available_);
  } else {
    // Hiding sets the current panel to kNone, as the other menu panels do. Callers must therefore
    // hide the old panel before showing the new one; in the reverse order the new panel would lose
    // its place as current, and the slides would play the wrong way round.
    nav_.SetCurrent(MenuPanel::kNone);
    ui_.SetActive(HudId::kTextMainMenuNewTheme, false);
    if (new_theme_available_) StopSequence(kNewThemeSequence);
  }
}

void HudManager::ShowPanelSettings(bool enabled) {
  ShowPanelAudio(enabled);
  if (enabled) {
    // The audio buttons join before the slide is queued, so they travel in with the panel. On
    // hiding they are switched off and detached at once, and the panel slides out without them.
    AudioJoins(HudId::kPanelSettings);
  } else {
    AudioLeaves();
  }
  Slide(HudId::kPanelSettings, enabled);
  nav_.SetCurrent(enabled ? MenuPanel::kSettings : MenuPanel::kNone);
}

void HudManager::ShowPanelLanguage(bool enabled) {
  Slide(HudId::kPanelLanguage, enabled);
  nav_.SetCurrent(enabled ? MenuPanel::kLanguage : MenuPanel::kNone);
}

void HudManager::ShowPanelThemes(bool enabled) {
  Slide(HudId::kPanelThemes, enabled);
  nav_.SetCurrent(enabled ? MenuPanel::kThemes : MenuPanel::kNone);
}

void HudManager::ShowPanelCredits(bool enabled) {
  Slide(HudId::kPanelCredits, enabled);
  nav_.SetCurrent(enabled ? MenuPanel::kCredits : MenuPanel::kNone);
}

// Hiding returns to kInGame rather than kNone, because the match lies beneath. It does not lower
// game_is_paused_; of the code here, ResetForNewMatch and DeactivatePanelInGame do that.
void HudManager::ShowPanelPause(bool enabled) {
  ShowPanelAudio(enabled);
  if (enabled) {
    AudioJoins(HudId::kPanelPause);
    nav_.SetCurrent(MenuPanel::kInPause);
    game_is_paused_ = true;
    Slide(HudId::kPanelPause, true);
    ShowScorePauseButton(false);
  } else {
    AudioLeaves();
    nav_.SetCurrent(MenuPanel::kInGame);
    Slide(HudId::kPanelPause, false);
    ShowScorePauseButton(true);
  }
}

// The colours are set again on each show, so they match the switches whichever host the buttons
// appear on.
void HudManager::ShowPanelAudio(bool enabled) {
  ui_.SetActive(HudId::kPanelAudio, enabled);
  if (!enabled) return;
  setAudioSoundButtonColor();
  setAudioMusicButtonColor();
  setAudioVibrationButtonColor();
}

// The audio buttons ride on their host: the sub-panel becomes its child and
// fills it (no edge offsets of its own in the host's frame), so it is drawn
// on the host wherever the host is and slides with it.
void HudManager::AudioJoins(HudId host) {
  engine::SceneObject* audio = ui_.Element(HudId::kPanelAudio);
  engine::SceneObject* host_go = ui_.Element(host);
  if (!audio || !host_go) return;
  // The parent is set first because the zero offsets are meant in the host's frame.
  audio->SetParent(host_go);
  if (engine::RectTransform* rt = ui_.Rt(HudId::kPanelAudio)) {
    rt->set_offset_min(Vec2{});
    rt->set_offset_max(Vec2{});
  }
}

// Hands the sub-panel back to the canvas, so that it no longer follows the host that is about to
// slide out.
void HudManager::AudioLeaves() {
  engine::SceneObject* audio = ui_.Element(HudId::kPanelAudio);
  if (!audio) return;
  if (engine::RectTransform* rt = ui_.Rt(HudId::kPanelAudio)) {
    rt->set_offset_min(Vec2{});
    rt->set_offset_max(Vec2{});
  }
  audio->SetParent(ui_.Element(HudId::kCanvas));
}

// --- Back key ------------------------------------------------------------------

void HudManager::OnBackButtonPressed() {
  using Back = PanelNavigation::Back;
  // nav_ decides what the key means, and each answer runs the same handler as the matching button,
  // so sound and state changes stay identical. Whether pausing is allowed is passed in because
  // that flag lives in the HUD.
  switch (nav_.OnBack(can_pause_game_)) {
    case Back::kExitDialog:
      OnMainMenu_ButtonBack();
      break;
    case Back::kPause:
      OnButtonPauseInGame();
      break;
    case Back::kSettingsBack:
      OnPanelSettings_ButtonBack();
      break;
    case Back::kCreditsBack:
      OnPanelCredits_ButtonBack();
      break;
    case Back::kLanguageBack:
      OnPanelLanguage_ButtonBack();
      break;
    case Back::kResumeBack:
      OnPanelResume_ButtonBack();
      break;
    case Back::kThemesBack:
      OnPanelThemes_ButtonBack();
      break;
    case Back::kContinue:
      OnPanelPause_ButtonContinue();
      break;
    case Back::kNothing:
      break;
  }
}

// --- Main menu and navigation handlers ---------------------------------------------

void HudManager::OnMainMenu_ButtonClassic() {
  // The click sounds even when no game flow is bound; the choice then simply goes unanswered. The
  // other mode buttons work alike.
  PlayClick();
  if (HudChoices* flow = Choices()) flow->OnMainMenuClassic();
}

void HudManager::OnMainMenu_ButtonArcade() {
  PlayClick();
  if (HudChoices* flow = Choices()) flow->OnMainMenuArcade();
}

void HudManager::OnMainMenu_ButtonChallenge() {
  PlayClick();
  if (HudChoices* flow = Choices()) flow->OnMainMenuChallenge();
}

void HudManager::OnMainMenuRelax() {
  PlayClick();
  if (HudChoices* flow = Choices()) flow->OnMainMenuRelax();
}

void HudManager::OnMainMenu_ButtonSettings() {
  PlayClick();
  ShowMainMenu(false);
  ShowPanelSettings(true);
}

void HudManager::OnMainMenu_ButtonThemes() {
  PlayClick();
  // The sequence has to be stopped here, because once the flag is down ShowMainMenu(false) skips
  // its own stop.
  if (new_theme_available_) {
    StopSequence(kNewThemeSequence);
    new_theme_available_ = false;
  }
  ShowMainMenu(false);
  ShowPanelThemes(true);
}

void HudManager::OnMainMenu_ButtonBack() {
  PlayClick();
  // The dialog is switched on over the menu without a slide, and the current panel stays kMain.
  ShowExitGame(true);
}

void HudManager::OnPanelSettings_ButtonBack() {
  PlayClick();
  ShowPanelSettings(false);
  ShowMainMenu(true);
}

void HudManager::OnPanelSettings_ButtonLanguage() {
  PlayClick();
  ShowPanelSettings(false);
  ShowPanelLanguage(true);
}

void HudManager::OnPanelSettings_ButtonCredits() {
  PlayClick();
  ShowPanelSettings(false);
  ShowPanelCredits(true);
}

void HudManager::OnPanelLanguage_ButtonBack() {
  PlayClick();
  // Language and credits go back one level to the settings, not to the main menu.
  ShowPanelLanguage(false);
  ShowPanelSettings(true);
}

void HudManager::OnPanelCredits_ButtonBack() {
  PlayClick();
  ShowPanelCredits(false);
  ShowPanelSettings(true);
}

void HudManager::OnPanelThemes_ButtonBack() {
  PlayClick();
  ShowPanelThemes(false);
  ShowMainMenu(true);
}

void HudManager::OnPanelInGame_ButtonBack() {
  // No click is played here, since OnButtonPauseInGame plays its own.
  if (can_pause_game_) OnButtonPauseInGame();
}

void HudManager::OnPanelPause_ButtonBack() {
  // A press that comes too soon after pausing is ignored, without a click; the clock it is
  // measured by restarts in OnButtonPauseInGame.
  if (nav_.PauseMayEnd()) OnPanelPause_ButtonContinue();
}

void HudManager::OnIconButtonPressed(engine::SceneObject* element) {
  if (!element) return;
  // The tween works on the element's own scale, starting 1.2 times wide and high with depth kept
  // at 1.0, and the element owns it.
  engine().motion().tweens().ScaleFrom(element, &element->transform.scale, {1.2f, 1.2f, 1.0f},
                                       {.duration = 0.5f});
}
