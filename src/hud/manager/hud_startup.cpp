// Start-up of the HUD: the element registry, the handler table the layout's
// buttons bind from, camera metrics, the top bar's height, the panels' rest
// positions and scales, the web-build switches, and the small element helpers
// every other part of the HUD writes through.

#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "hud/manager/hud_cues.h"
#include "hud/manager/hud_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_handlers.h"

using engine::Vec2;
using engine::Vec3;

namespace {

// Ties a handler name to the member function that runs for it. The pointer names no instance, so
// the table can be built at compile time; RegisterHandlers supplies the object when it adds each
// row.
struct ClickHandler {
  std::string_view name;
  void (HudManager::*fn)();
};

// The extent is repeated in HandlerNames, so adding or removing a row means changing it in both
// places. With fewer rows than the extent, the remaining entries would hold an empty name and a
// null function pointer, and RegisterHandlers would still add them.
constexpr std::array<ClickHandler, 33> kClickHandlers = {{
    {"OnMainMenu_ButtonClassic", &HudManager::OnMainMenu_ButtonClassic},
    {"OnMainMenu_ButtonArcade", &HudManager::OnMainMenu_ButtonArcade},
    {"OnMainMenu_ButtonChallenge", &HudManager::OnMainMenu_ButtonChallenge},
    {"OnMainMenuRelax", &HudManager::OnMainMenuRelax},
    {"OnMainMenu_ButtonSettings", &HudManager::OnMainMenu_ButtonSettings},
    {"OnMainMenu_ButtonThemes", &HudManager::OnMainMenu_ButtonThemes},
    {"OnMainMenuShareSocial", &HudManager::OnMainMenuShareSocial},
    {"OnMainMenu_ButtonBack", &HudManager::OnMainMenu_ButtonBack},
    {"OnPanelSettings_ButtonBack", &HudManager::OnPanelSettings_ButtonBack},
    {"OnPanelSettings_ButtonLanguage", &HudManager::OnPanelSettings_ButtonLanguage},
    {"OnPanelSettings_ButtonCredits", &HudManager::OnPanelSettings_ButtonCredits},
    {"OnPanelSettings_ButtonPrivacy", &HudManager::OnPanelSettings_ButtonPrivacy},
    {"OnPanelLanguage_ButtonBack", &HudManager::OnPanelLanguage_ButtonBack},
    {"OnPanelLanguage_ButtonEnglish", &HudManager::OnPanelLanguage_ButtonEnglish},
    {"OnPanelLanguage_ButtonSpanish", &HudManager::OnPanelLanguage_ButtonSpanish},
    {"OnPanelLanguage_ButtonFrench", &HudManager::OnPanelLanguage_ButtonFrench},
    {"OnPanelLanguage_ButtonJapanese", &HudManager::OnPanelLanguage_ButtonJapanese},
    {"OnPanelCredits_ButtonBack", &HudManager::OnPanelCredits_ButtonBack},
    {"OnPanelThemes_ButtonBack", &HudManager::OnPanelThemes_ButtonBack},
    {"OnPanelInGame_ButtonBack", &HudManager::OnPanelInGame_ButtonBack},
    {"OnButtonPauseInGame", &HudManager::OnButtonPauseInGame},
    {"OnPanelPause_ButtonBack", &HudManager::OnPanelPause_ButtonBack},
    {"OnPanelPause_ButtonContinue", &HudManager::OnPanelPause_ButtonContinue},
    {"OnPanelPause_ButtonResetLevel", &HudManager::OnPanelPause_ButtonResetLevel},
    {"OnPanelPause_ButtonQuit", &HudManager::OnPanelPause_ButtonQuit},
    {"OnPanelResume_ButtonRetry", &HudManager::OnPanelResume_ButtonRetry},
    {"OnPanelResume_ButtonBack", &HudManager::OnPanelResume_ButtonBack},
    {"OnPanelResume_ButtonShareSocial", &HudManager::OnPanelResume_ButtonShareSocial},
    {"OnButtonAudioSound", &HudManager::OnButtonAudioSound},
    {"OnButtonAudioMusic", &HudManager::OnButtonAudioMusic},
    {"OnButtonAudioVibration", &HudManager::OnButtonAudioVibration},
    {"OnPanelExitGame_ButtonKeepPlaying", &HudManager::OnPanelExitGame_ButtonKeepPlaying},
    {"OnPanelExitGame_ButtonExit", &HudManager::OnPanelExitGame_ButtonExit},
}};

// The toggle handlers stay out of the table above because they receive the new state as a bool,
// which the table's member-pointer type cannot carry. For the same reason HandlerNames does not
// list them.
constexpr std::string_view kToggleTutorialHandler = "OnToggleTutorialChanged";
constexpr std::string_view kToggleColorMarksHandler = "OnToggleColorMarksChanged";

}  // namespace

const std::array<std::string_view, 33>& HudManager::HandlerNames() {
  // Filled once, on the first call, from the click table, so the two lists share one order. The
  // static storage keeps the returned reference valid between calls.
  static const std::array<std::string_view, 33> names = [] {
    std::array<std::string_view, 33> out{};
    for (std::size_t i = 0; i < kClickHandlers.size(); ++i)
      out[i] = kClickHandlers[i].name;
    return out;
  }();
  return names;
}

HudManager::Links& HudManager::links() {
  // Held inside the function so that it is constructed at first use, whatever the order in which
  // other static objects start. Every caller gets the same object and may fill it through the
  // reference.
  static Links bound;
  return bound;
}

HudChoices* HudManager::Choices() {
  // The link is called afresh each time and nothing is cached. Callers must be ready for null,
  // which is the answer until a link is set.
  return links().choices ? links().choices() : nullptr;
}

void HudManager::OnAwake() {
  // Stays false until the last line of Start, so between waking and starting the handlers exist
  // while the elements have not yet been looked up.
  hud_created_ = false;
  RegisterHandlers();
}

void HudManager::OnRelease() {
  // The registered callbacks hold a raw pointer to this object, so they must leave the shared
  // table before the object goes.
  engine::UiHandlers::Shared().Clear();
}

void HudManager::RegisterHandlers() {
  engine::UiHandlers& table = engine::UiHandlers::Shared();
  for (const ClickHandler& h : kClickHandlers) {
    // A copy for the callback to capture by value, so what it holds does not depend on the loop
    // variable.
    auto fn = h.fn;
    table.Add(h.name, [this, fn] { (this->*fn)(); });
  }
  table.AddChange(kToggleTutorialHandler, [this](bool on) { OnToggleTutorialChanged(on); });
  table.AddChange(kToggleColorMarksHandler, [this](bool on) { OnToggleColorMarksChanged(on); });
}

// The layout is complete once the scene has woken everything, so the
// elements are looked up here, at the HUD's first active step, before any
// other manager can ask the HUD for anything.
void HudManager::Start() {
  // Must come first: the bar's lookup, the parking of the panels and the web switches below reach
  // their elements through ui_.
  ui_.Find(scene());

  // With no current panel, PanelNavigation::OnBack answers kNothing, so the back key has no effect
  // until a panel is set.
  nav_.SetCurrent(MenuPanel::kNone);

  const Vec2 screen = engine().screen_size();
  // A zero screen height gives an aspect of 0, and so widths of 0, instead of a division by zero.
  camera_aspect_ = screen.y != 0.0f ? screen.x / screen.y : 0.0f;
  const engine::Camera* camera = engine().main_camera();
  // The orthographic size is half the visible height. The fallback of 5 gives a height of 10; on a
  // 1920 by 1080 screen the width is then about 17.78 and the half width about 8.89.
  const float ortho = camera ? camera->orthographic_size : 5.0f;
  camera_size_height_ = 2.0f * ortho;
  camera_size_width_ = camera_size_height_ * camera_aspect_;
  camera_size_half_height_ = ortho;
  camera_size_half_width_ = camera_size_width_ * 0.5f;

  if (const engine::RectTransform* bar = ui_.Rt(HudId::kPanelInGameScoreBaseBar)) {
    // This is the world y of the bar's first corner, a coordinate and not an extent. Without the
    // bar the field keeps the value it had.
    top_bar_world_height_ = bar->WorldCorners()[0].y;
  }

  nav_.ParkPanels(ui_);

  score_.Start();

  ApplyWebBuildSwitches();
  // Set after every step above, so code that sees it true can count on found elements and parked
  // panels.
  hud_created_ = true;
}

void HudManager::ApplyWebBuildSwitches() {
  const bool web = engine().is_web_build();
  // The store elements are written both ways, on for the web and off elsewhere, while the share
  // buttons are only ever switched off here and otherwise stay as the layout has them.
  for (HudId id : {HudId::kPanelMainMenuGooglePlay, HudId::kPanelMainMenuAppStore,
                   HudId::kPanelResumeGooglePlay, HudId::kPanelResumeAppStore}) {
    ui_.SetActive(id, web);
  }
  if (web) {
    ui_.SetActive(HudId::kButtonMainMenuShareSocial, false);
    ui_.SetActive(HudId::kButtonResumeShareSocial, false);
    // Without the share button the settings and themes buttons close up
    // about the middle rather than leave its place empty.
    constexpr float kPairHalfGap = 95.0f;
    if (engine::RectTransform* rt = ui_.Rt(HudId::kButtonMainMenuSettings))
      rt->anchored_position.x = -kPairHalfGap;
    if (engine::RectTransform* rt = ui_.Rt(HudId::kButtonMainMenuThemes))
      rt->anchored_position.x = kPairHalfGap;
    // The results' Back (128 wide) and Retry (160) close up the same way,
    // 40 apart, the pair centred.
    if (engine::RectTransform* rt = ui_.Rt(HudId::kButtonResumeBack))
      rt->anchored_position.x = -100.0f;
    // With centred pivots, Back at -100 spans -164 to -36 and Retry at 84 spans 4 to 164: a gap of
    // 40, with equal reach on both sides. Changing either width means working out both positions
    // again.
    if (engine::RectTransform* rt = ui_.Rt(HudId::kButtonResumeRetry))
      rt->anchored_position.x = 84.0f;
  }
}

void HudManager::Update() {
  // The clock runs on every frame, paused or not, so its value means time in pause only after
  // RestartPauseClock.
  nav_.Tick(engine().time().delta_time);
  LaunchMoveAnimation();
  // Polled each frame: it returns at once unless a chosen theme is waiting and its assets have
  // arrived.
  ApplyWaitingTheme();
}

// --- Texts -------------------------------------------------------------------

void HudManager::SetLanguage(const std::string& language) {
  language_ = language;
  // The text table must switch language before the labels are rewritten, since TranslateAllTexts
  // reads its words from there.
  LocalizationText::setLanguage(language);
  TranslateAllTexts();
}

void HudManager::TranslateAllTexts() {
  for (std::size_t i = 0; i < quor::kTranslatedLabels.size(); ++i) {
    // The theme buttons take their turn just before the label at this index, whether or not that
    // label was found.
    if (i == quor::kTranslatedLabelsBeforeThemeButtons) TranslateThemeButtons();
    if (engine::TextLabel* label = ui_.TranslatedLabel(i)) {
      label->SetText(LocalizationText::getText(quor::kTranslatedLabels[i].key));
    }
  }
}

void HudManager::StartSequence(std::string_view name, engine::Sequence sequence) {
  // The owner and the name together identify a sequence, so StopSequence must be given the same
  // name.
  engine().motion().sequences().Start(this, name, std::move(sequence));
}

void HudManager::StopSequence(std::string_view name) {
  engine().motion().sequences().Stop(this, name);
}

int32_t HudManager::PlaySound(quor::SoundEffect sound, bool loop) const {
  return hud_cues::PlaySound(sound, loop);
}
