// The slide queue, the menu panels' show and hide operations, the loading
// screen, the audio sub-panel travelling with its host, the device back key
// and the main menu's navigation handlers.
#include "game/flow/game_manager.h"
#include "hud/manager/hud_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "themes/manager/theme_manager.h"

using engine::Vec2;
using quor::SoundEffect;

namespace {
// Both the start and the stops of the blinking new-theme label use this one name, so the sequence
// that ShowMainMenu starts is the one that it and the themes button stop.
constexpr std::string_view kNewThemeSequence = "ManageNewThemeOnMainMenu";
}

// --- Slide queue -------------------------------------------------------------

void HudManager::StoreHudAnimation(engine::SceneObject* go, engine::RectTransform* rt, Vec2 from,
                                   Vec2 to, float time, SoundEffect sound) {
  // The search begins at the slide now running or next to run and goes forward round the ring, so
  // the first free slot lies behind every waiting slide and call order is kept. With the index at
  // 18 and slots 18 and 19 in use, the new slide goes to slot 0.
  int index = anim_queue_index_;
  for (int looked = 0; looked < kMaxAnimationsInQueue; ++looked) {
    HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(index)];
    if (!slot.in_use) {
      slot = HudAnimation{go, rt, from, to, time, sound, true};
      return;
    }
    index = (index + 1) % kMaxAnimationsInQueue;
  }
  // Every slot holds a slide still to run: this one is dropped.
}

// Starts the slide at the head of the queue, and does nothing while another is moving or the head
// is empty. The slot stays in use until EndHudAnimation, so StoreHudAnimation cannot overwrite a
// slide that is still running.
void HudManager::LaunchMoveAnimation() {
  if (!current_alive_finished_) return;
  const HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(anim_queue_index_)];
  if (!slot.in_use) return;
  current_alive_finished_ = false;
  current_alive_rt_ = slot.rt;
  engine().motion().tweens().Value(
      slot.go, slot.from, slot.to, {.duration = slot.time, .ease = engine::Ease::kOutBounce},
      [this](Vec2 p) { MoveHudAnimation(p); }, [this] { EndHudAnimation(); });
  // The sound belongs to the start of the movement, not to the moment of queuing, so a slide that
  // waits its turn is also heard later.
  PlaySound(slot.sound);
}

void HudManager::MoveHudAnimation(Vec2 position) {
  // A slide stored without a RectTransform moves nothing here.
  if (current_alive_rt_) current_alive_rt_->anchored_position = position;
}

void HudManager::EndHudAnimation() {
  // The index still points at the slide that has just landed, because it advances only below.
  // Freeing the slot, stepping on (19 wraps to 0) and raising the finished flag together let the
  // next LaunchMoveAnimation take the following slide.
  HudAnimation& slot = hud_animation_queue_[static_cast<std::size_t>(anim_queue_index_)];
  slot.in_use = false;
  if (slot.go) engine().motion().tweens().StopByOwner(slot.go);
  anim_queue_index_ = (anim_queue_index_ + 1) % kMaxAnimationsInQueue;
  current_alive_finished_ = true;
}

// Only queues the slide; the panel moves once the earlier ones have landed. Both ends are fixed
// rather than read from the panel: with a rest of (1000, 0), showing runs from there to (0, 0) and
// hiding runs back. A hide queued right after a show therefore still starts from where the show
// ended.
void HudManager::Slide(HudId panel, Vec2 rest, bool enabled) {
  if (enabled) {
    StoreHudAnimation(Element(panel), Rt(panel), rest, Vec2{}, kSlideSeconds, SoundEffect::kMenuIn);
  } else {
    StoreHudAnimation(Element(panel), Rt(panel), Vec2{}, rest, kSlideSeconds,
                      SoundEffect::kMenuOut);
  }
}

// --- Loading screen and top-level switches ---------------------------------------

void HudManager::ShowIntro(bool enabled) {
  SetActive(HudId::kPanelLoader, enabled);
  if (!enabled) return;
  // Hiding needs only the switch above. Showing also fades the logo from transparent to opaque
  // white over 2.5 seconds, one colour per tween step through ShowLoadingLogoZIVL.
  if (engine::SceneObject* logo = Element(HudId::kLogoQuor)) {
    engine().motion().tweens().Value(logo, engine::Color{1.0f, 1.0f, 1.0f, 0.0f},
                                     engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, {.duration = 2.5f},
                                     [this](engine::Color c) { ShowLoadingLogoZIVL(c); });
  }
}

void HudManager::ShowLoadingLogoZIVL(engine::Color color) {
  // The logo may be drawn by an interface image or by a sprite renderer, so whichever is present
  // takes the colour.
  const Ref& logo = refs_[ToIndex(HudId::kLogoQuor)];
  if (logo.image) logo.image->color = color;
  if (logo.sprite) logo.sprite->color = color;
}

void HudManager::SetupVersion(const std::string& version) {
  SetText(HudId::kTextCopyright, version);
}

void HudManager::ShowPanelBackground(bool enabled) {
  SetActive(HudId::kPanelBackground, enabled);
}

void HudManager::ShowExitGame(bool enabled) {
  SetActive(HudId::kPanelExitGame, enabled);
}

void HudManager::ShowPanelDebugConsole(bool enabled) {
  // The lines themselves are written by the console (hud_console.cpp).
  SetActive(HudId::kPanelDebugConsole, enabled);
}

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
  // The slide is only queued, while current_menu_panel_ changes at once, so the back key already
  // acts on the new panel while it is still moving.
  Slide(HudId::kPanelMainMenu, position_panel_main_, enabled);
  if (enabled) {
    current_menu_panel_ = MenuPanel::kMain;
    // Always asked, so records earned since the last visit unlock their themes.
    const bool unlocked =
        ThemeManager::instance ? ThemeManager::instance->CheckForUnlockingThemes() : false;
    // new_theme_available_ outlives the visit: once raised, each return to the menu restarts the
    // blink, even with no fresh unlock, until the themes button clears the flag.
    if (unlocked || new_theme_available_) {
      ChangeToUnlocked();
      new_theme_available_ = true;
      StopSequence(kNewThemeSequence);
      StartSequence(kNewThemeSequence, ManageNewThemeOnMainMenu());
    }
    SetActive(HudId::kTextMainMenuNewTheme, new_theme_available_);
  } else {
    current_menu_panel_ = MenuPanel::kNone;
    SetActive(HudId::kTextMainMenuNewTheme, false);
    if (new_theme_available_) StopSequence(kNewThemeSequence);
  }
}

void HudManager::ShowPanelSettings(bool enabled) {
  // The audio buttons are switched on and attached before the slide is queued, so they travel in
  // with the panel. On hiding they are switched off and detached at once, and the panel slides out
  // without them.
  ShowPanelAudio(enabled);
  if (enabled) {
    AudioJoins(HudId::kPanelSettings);
  } else {
    AudioLeaves();
  }
  Slide(HudId::kPanelSettings, position_panel_settings_, enabled);
  // Hiding writes kNone, so a handler that changes panels must hide the old one before showing the
  // new one; the reverse order would leave the back key without a panel.
  current_menu_panel_ = enabled ? MenuPanel::kSettings : MenuPanel::kNone;
}

void HudManager::ShowPanelLanguage(bool enabled) {
  Slide(HudId::kPanelLanguage, position_panel_language_, enabled);
  current_menu_panel_ = enabled ? MenuPanel::kLanguage : MenuPanel::kNone;
}

void HudManager::ShowPanelThemes(bool enabled) {
  Slide(HudId::kPanelThemes, position_panel_themes_, enabled);
  current_menu_panel_ = enabled ? MenuPanel::kThemes : MenuPanel::kNone;
}

void HudManager::ShowPanelCredits(bool enabled) {
  Slide(HudId::kPanelCredits, position_panel_credits_, enabled);
  current_menu_panel_ = enabled ? MenuPanel::kCredits : MenuPanel::kNone;
}

// Unlike the menu panels, hiding this one returns to kInGame, not kNone, so the back key can pause
// again. The pause button is the panel's opposite: off while it is shown, on when it goes.
// game_is_paused_ is only raised here; hiding does not lower it.
void HudManager::ShowPanelPause(bool enabled) {
  ShowPanelAudio(enabled);
  if (enabled) {
    AudioJoins(HudId::kPanelPause);
    current_menu_panel_ = MenuPanel::kInPause;
    game_is_paused_ = true;
    Slide(HudId::kPanelPause, position_panel_pause_, true);
    ShowScorePauseButton(false);
  } else {
    AudioLeaves();
    current_menu_panel_ = MenuPanel::kInGame;
    Slide(HudId::kPanelPause, position_panel_pause_, false);
    ShowScorePauseButton(true);
  }
}

void HudManager::ShowPanelAudio(bool enabled) {
  SetActive(HudId::kPanelAudio, enabled);
  if (!enabled) return;
  // The colours are refreshed on each show, so they match the current switches whichever host the
  // panel opens in.
  setAudioSoundButtonColor();
  setAudioMusicButtonColor();
  setAudioVibrationButtonColor();
}

// The audio buttons ride on their host: the sub-panel takes the host's edge
// offsets and becomes its child, so it slides with it.
void HudManager::AudioJoins(HudId host) {
  engine::SceneObject* audio = Element(HudId::kPanelAudio);
  engine::SceneObject* host_go = Element(host);
  // With either object absent the sub-panel keeps its present parent. A missing RectTransform
  // skips only the offsets.
  if (!audio || !host_go) return;
  if (engine::RectTransform* rt = Rt(HudId::kPanelAudio)) {
    if (const engine::RectTransform* host_rt = Rt(host)) {
      rt->set_offset_min(host_rt->offset_min());
      rt->set_offset_max(host_rt->offset_max());
    }
  }
  audio->SetParent(host_go);
}

void HudManager::AudioLeaves() {
  engine::SceneObject* audio = Element(HudId::kPanelAudio);
  if (!audio) return;
  // Clears the offsets copied from the host and hands the sub-panel back to the canvas, since
  // settings and pause share this single panel.
  if (engine::RectTransform* rt = Rt(HudId::kPanelAudio)) {
    rt->set_offset_min(Vec2{});
    rt->set_offset_max(Vec2{});
  }
  audio->SetParent(Element(HudId::kCanvas));
}

// --- Back key ------------------------------------------------------------------

void HudManager::OnBackButtonPressed() {
  // Each panel answers the back key through the same handler as its own button, so sound and panel
  // order match.
  switch (current_menu_panel_) {
    case MenuPanel::kMain:
      OnMainMenu_ButtonBack();
      break;
    case MenuPanel::kInGame:
      if (can_pause_game_) OnButtonPauseInGame();
      break;
    case MenuPanel::kSettings:
      OnPanelSettings_ButtonBack();
      break;
    case MenuPanel::kCredits:
      OnPanelCredits_ButtonBack();
      break;
    case MenuPanel::kLanguage:
      OnPanelLanguage_ButtonBack();
      break;
    case MenuPanel::kResume:
      OnPanelResume_ButtonBack();
      break;
    case MenuPanel::kThemes:
      OnPanelThemes_ButtonBack();
      break;
    case MenuPanel::kInPause:
      // A back press in the first second of a pause is ignored: 0.9 seconds does nothing, 1.0
      // continues the match.
      if (elapsed_time_in_pause_ >= kMinSecondsUntilPauseIsOff) OnPanelPause_ButtonContinue();
      break;
    case MenuPanel::kNone:
      break;
  }
}

// --- Main menu and navigation handlers ---------------------------------------------

void HudManager::OnMainMenu_ButtonClassic() {
  PlayClick();
  // The four mode buttons only report the choice. The menu is not hidden here, and without a
  // GameManager just the click is heard.
  if (GameManager::instance) GameManager::instance->OnMainMenuClassic();
}

void HudManager::OnMainMenu_ButtonArcade() {
  PlayClick();
  if (GameManager::instance) GameManager::instance->OnMainMenuArcade();
}

void HudManager::OnMainMenu_ButtonChallenge() {
  PlayClick();
  if (GameManager::instance) GameManager::instance->OnMainMenuChallenge();
}

void HudManager::OnMainMenuRelax() {
  PlayClick();
  if (GameManager::instance) GameManager::instance->OnMainMenuRelax();
}

void HudManager::OnMainMenu_ButtonSettings() {
  PlayClick();
  ShowMainMenu(false);
  ShowPanelSettings(true);
}

void HudManager::OnMainMenu_ButtonThemes() {
  PlayClick();
  // Opening the themes panel counts as having seen the news. The sequence must be stopped here,
  // because ShowMainMenu(false) stops it only while the flag is still set.
  if (new_theme_available_) {
    StopSequence(kNewThemeSequence);
    new_theme_available_ = false;
  }
  ShowMainMenu(false);
  ShowPanelThemes(true);
}

void HudManager::OnMainMenu_ButtonBack() {
  PlayClick();
  // The dialog has no MenuPanel value of its own, so current_menu_panel_ stays kMain and the main
  // menu is not slid away.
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
  // Language and credits lead back to settings, one level up, while settings and themes lead back
  // to the main menu.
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
  // Shares the back key's condition: nothing happens while can_pause_game_ is false.
  if (can_pause_game_) OnButtonPauseInGame();
}

void HudManager::OnPanelPause_ButtonBack() {
  if (elapsed_time_in_pause_ >= kMinSecondsUntilPauseIsOff) OnPanelPause_ButtonContinue();
}

void HudManager::OnIconButtonPressed(engine::SceneObject* element) {
  if (!element) return;
  // The tween works directly on the element's own scale field, starting at 1.2 times in x and y
  // and lasting half a second.
  engine().motion().tweens().ScaleFrom(element, &element->transform.scale, {1.2f, 1.2f, 1.0f},
                                       {.duration = 0.5f});
}
