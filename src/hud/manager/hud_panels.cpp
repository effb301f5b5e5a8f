// The choices of the settings, language, pause and exit panels, the share
// buttons and the tutorial switch. The console's lines live in
// hud_console.cpp, the theme buttons in hud_theme_panel.cpp.
#include <charconv>

#include "audio/manager/audio_manager.h"
#include "game/shared/services.h"
#include "hud/localization/localization_text.h"
#include "hud/manager/hud_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "social/links/game_links.h"
#include "social/sharing/social_manager.h"
#include "themes/colors/color_table.h"
#include "themes/manager/theme_manager.h"

namespace {
// The privacy-policy page, a setting of the build (BRIMBLOW_PRIVACY_URL).
constexpr std::string_view kPrivacyAddress = BRIMBLOW_PRIVACY_URL;
}  // namespace

// --- Tutorial switch -------------------------------------------------------------

void HudManager::SetTutorialEnabled(bool enabled) {
  // The field is written first and outside the lookup, so the setting holds even when the layout
  // has no such toggle, and nothing here waits for the toggle to report back.
  tutorial_enabled_ = enabled;
  if (engine::Toggle* toggle = ui_.ToggleOf(HudId::kToggleSettingsTutorial)) {
    toggle->SetIsOn(enabled, false);
  }
  PaintTutorialToggle();
}

// Passing true also turns the tutorial on, through AllowDeactivateTutorial, so a caller that wants
// the switch usable but off must call SetTutorialEnabled(false) after this, not before.
void HudManager::SetTutorialInteractable(bool interactable) {
  tutorial_interactable_ = interactable;
  if (interactable) AllowDeactivateTutorial();
}

void HudManager::AllowDeactivateTutorial() {
  if (engine::Toggle* toggle = ui_.ToggleOf(HudId::kToggleSettingsTutorial)) {
    toggle->interactable = true;
  }
  tutorial_enabled_ = true;
  tutorial_interactable_ = true;
  PaintTutorialToggle();
}

void HudManager::OnToggleTutorialChanged(bool new_value) {
  tutorial_enabled_ = new_value;
  PaintTutorialToggle();
}

// --- Colour marks switch ---------------------------------------------------------

void HudManager::SetColorMarksEnabled(bool enabled) {
  color_marks_enabled_ = enabled;
  if (engine::Toggle* toggle = ui_.ToggleOf(HudId::kToggleSettingsColorMarks)) {
    toggle->SetIsOn(enabled, false);
  }
}

void HudManager::OnToggleColorMarksChanged(bool new_value) {
  PlayClick();
  color_marks_enabled_ = new_value;
}

void HudManager::OnPanelSettings_ButtonPrivacy() {
  PlayClick();
  engine().device().OpenUrl(kPrivacyAddress);
}

// --- Audio switches ------------------------------------------------------------

// A switch that is on wears the theme's button tint, one that is off is grey.
void HudManager::SetAudioButtonColor(HudId button, bool on) const {
  const ::Theme* theme = services().themes() ? services().themes()->CurrentTheme() : nullptr;
  // White stands in when there is no theme manager or no current theme, so a switch that is on
  // still differs from a grey one.
  const quor::GameColor tint = theme ? theme->ColorButtonTint() : quor::GameColor::kWhite;
  ui_.SetImageColor(button, quor::ColorTable::ColorFloat(on ? tint : quor::GameColor::kGray));
}

// Reads the state back from the audio manager instead of taking it as an argument, so the colour
// follows what the manager holds; with no manager the button keeps the colour it has.
void HudManager::setAudioSoundButtonColor() const {
  if (const AudioManager* audio = services().audio())
    SetAudioButtonColor(HudId::kButtonAudioSound, audio->SoundEnabled());
}

void HudManager::setAudioMusicButtonColor() const {
  if (const AudioManager* audio = services().audio())
    SetAudioButtonColor(HudId::kButtonAudioMusic, audio->MusicEnabled());
}

void HudManager::setAudioVibrationButtonColor() const {
  if (const AudioManager* audio = services().audio())
    SetAudioButtonColor(HudId::kButtonAudioVibration, audio->VibrationEnabled());
}

// The click plays before the switch: heard when sound goes off, not when it
// comes on.
void HudManager::OnButtonAudioSound() {
  PlayClick();
  if (AudioManager* audio = services().audio()) audio->SetSoundEnabled(!audio->SoundEnabled());
  // Must come after the switch: painted before it, the button would show the state just left.
  setAudioSoundButtonColor();
}

void HudManager::OnButtonAudioMusic() {
  PlayClick();
  if (AudioManager* audio = services().audio()) audio->SetMusicEnabled(!audio->MusicEnabled());
  setAudioMusicButtonColor();
}

void HudManager::OnButtonAudioVibration() {
  PlayClick();
  if (AudioManager* audio = services().audio()) {
    audio->SetVibrationEnabled(!audio->VibrationEnabled());
    // Asked for after the flip, so the manager handles it with the new setting already stored;
    // asked for before, switching vibration on would still be handled under the old, off setting.
    audio->Vibrate();
  }
  setAudioVibrationButtonColor();
}

// --- Language ------------------------------------------------------------------

void HudManager::OnPanelLanguage_ButtonEnglish() {
  PlayClick();
  SetLanguage("EN");
}

void HudManager::OnPanelLanguage_ButtonSpanish() {
  PlayClick();
  SetLanguage("ES");
}

void HudManager::OnPanelLanguage_ButtonFrench() {
  PlayClick();
  SetLanguage("FR");
}

void HudManager::OnPanelLanguage_ButtonJapanese() {
  PlayClick();
  // The key is JP, while the ISO 639 code of the language is ja, so the strings given to
  // SetLanguage cannot be treated as ISO codes.
  SetLanguage("JP");
}

// --- Pause ---------------------------------------------------------------------

void HudManager::OnPanelPause_ButtonContinue() {
  PlayClick();
  ShowPanelBackground(false);
  ShowPanelPause(false);
  ShowPanelInGameScore(true);
  // Continuing is settled inside the HUD: unlike Quit and Reset, this handler makes no call to
  // HudChoices.
  game_is_paused_ = false;
}

void HudManager::OnPanelPause_ButtonQuit() {
  PlayClick();
  ShowPanelPause(false);
  ShowPanelBackground(true);
  if (HudChoices* flow = Choices()) flow->OnPanelPauseQuit();
  // Cleared after the callback, so OnPanelPauseQuit runs before the pause flag drops, and cleared
  // even when there is no flow to tell.
  game_is_paused_ = false;
}

void HudManager::OnPanelPause_ButtonResetLevel() {
  PlayClick();
  ShowPanelPause(false);
  if (HudChoices* flow = Choices()) flow->OnPanelPauseResetLevel();
  game_is_paused_ = false;
}

// --- Exit dialog -----------------------------------------------------------------

void HudManager::OnPanelExitGame_ButtonKeepPlaying() {
  PlayClick();
  // Hidden before the flow hears the answer; hidden afterwards, it would also close a dialog the
  // flow had opened again in response.
  ShowExitGame(false);
  if (HudChoices* flow = Choices()) flow->OnExitGame_KeepPlaying();
}

void HudManager::OnPanelExitGame_ButtonExit() {
  PlayClick();
  ShowExitGame(false);
  if (HudChoices* flow = Choices()) flow->OnExitGame_Exit();
}

// --- Sharing -----------------------------------------------------------------------

void HudManager::OnMainMenuShareSocial() {
  PlayClick();
  std::string text = LocalizationText::getText("share_app_wqx");
  text += '\n';
  AppendDownloadLine(text);
  engine::Log(text);
  SocialManager::ShareLogoUsingShareSheet(text);
}

void HudManager::OnPanelResume_ButtonShareSocial() {
  PlayClick();
  // The score as the results panel shows it, combo bonus included; the
  // spaces around the score and the mode name belong to the texts.
  char points[16];
  // The digits carry no terminating zero, which is why they are appended below as the range from
  // points to r.ptr. A score of 1250 fills four characters; the longest 32-bit value, -2147483648,
  // needs 11 of the 16.
  const auto r = std::to_chars(points, points + sizeof points, score_.Points());
  std::string text = LocalizationText::getText("share_score_wqx_part1");
  text.append(points, r.ptr);
  text += LocalizationText::getText("share_score_wqx_part2");
  // The mode serves as a text key itself, so each mode needs an entry of that name among the
  // localized texts.
  text += LocalizationText::getText(score_.Mode());
  text += LocalizationText::getText("share_score_wqx_part3");
  text += '\n';
  AppendDownloadLine(text);
  // The picture is the one ManageResume requests through TakeScreenshot near its end, half a
  // second before it calls results_.Finish.
  SocialManager::ShareImageAtPathUsingShareSheet(text);
}

// Every shared text ends with where to get the game.
void HudManager::AppendDownloadLine(std::string& text) {
  // Appends in place and puts no separator in front, so both callers end their own text with a
  // line break first.
  text += LocalizationText::getText("share_score_wqx_download");
  text += ' ';
  text += GameLinks::Download();
}
