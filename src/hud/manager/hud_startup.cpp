// Start-up of the HUD: the element registry, the handler table the layout's
// buttons bind from, camera metrics, the top bar's height, the panels' rest
// positions and scales, the web-build switches, and the small element helpers
// every other part of the HUD writes through.
#include <charconv>

#include "audio/manager/audio_manager.h"
#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "hud/manager/hud_manager.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_handlers.h"

using engine::Vec2;
using engine::Vec3;

namespace {

struct ClickHandler {
  std::string_view name;
  void (HudManager::*fn)();
};

// The size is written out here and again in HandlerNames, and the two must change together. If the
// count were larger than the list, the spare entries would hold an empty name and a null fn, and
// RegisterHandlers would add them too.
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

// Kept out of kClickHandlers because this handler takes the toggle's new state as a bool;
// RegisterHandlers adds it through AddChange, and HandlerNames does not list it.
constexpr std::string_view kToggleTutorialHandler = "OnToggleTutorialChanged";

}  // namespace

std::string_view HudKindName(HudKind kind) {
  switch (kind) {
    case HudKind::kPanel:
      return "panel";
    case HudKind::kImage:
      return "image";
    case HudKind::kText:
      return "text";
    case HudKind::kButton:
      return "button";
    case HudKind::kToggle:
      return "toggle";
    case HudKind::kSprite:
      return "sprite";
  }
  return "?";
}

// Copies the names out of kClickHandlers once, on the first call, and hands back the same array
// afterwards. The views point at string literals, so they stay valid for the whole run.
const std::array<std::string_view, 33>& HudManager::HandlerNames() {
  static const std::array<std::string_view, 33> names = [] {
    std::array<std::string_view, 33> out{};
    for (std::size_t i = 0; i < kClickHandlers.size(); ++i)
      out[i] = kClickHandlers[i].name;
    return out;
  }();
  return names;
}

// Resets the animation state and fills the handler table without touching a layout element: those
// are looked up later, in Start, which also sets hud_created_ to true as its last act.
void HudManager::OnAwake() {
  hud_created_ = false;
  current_alive_rt_ = nullptr;
  current_alive_finished_ = true;
  for (HudAnimation& slot : hud_animation_queue_)
    slot = HudAnimation{};
  RegisterHandlers();
}

// The registered handlers capture this, so they have to leave the shared table before the HUD goes
// away, or a click would call into a dead object.
void HudManager::OnRelease() {
  engine::UiHandlers::Shared().Clear();
}

void HudManager::RegisterHandlers() {
  engine::UiHandlers& table = engine::UiHandlers::Shared();
  for (const ClickHandler& h : kClickHandlers) {
    auto fn = h.fn;
    table.Add(h.name, [this, fn] { (this->*fn)(); });
  }
  table.AddChange(kToggleTutorialHandler, [this](bool on) { OnToggleTutorialChanged(on); });
}

// Walks kHudRegistry and caches each element's object and components in refs_, at the index its id
// gives. A missing element or one of the wrong kind is logged and the loop goes on, so one layout
// mistake does not stop the rest from being found.
void HudManager::FindElements() {
  const engine::Scene& s = scene();
  for (const HudEntry& entry : kHudRegistry) {
    Ref& ref = refs_[ToIndex(entry.id)];
    ref = Ref{};
    engine::SceneObject* go = s.Find(entry.name);
    if (!go) {
      engine::LogParts("ERROR: HUD element \"", entry.name, "\" (", HudKindName(entry.kind),
                       ") is missing from the layout");
      continue;
    }
    ref.go = go;
    // Each component type is asked for whatever the entry's kind, because an element may serve in
    // two ways: kPanelResume is moved through its RectTransform, and the theme also sets a sprite
    // on its image.
    ref.rt = go->GetComponent<engine::RectTransform>();
    ref.text = go->GetComponent<engine::TextLabel>();
    ref.image = go->GetComponent<engine::Image>();
    ref.button = go->GetComponent<engine::Button>();
    ref.toggle = go->GetComponent<engine::Toggle>();
    ref.sprite = go->GetComponent<engine::SpriteRenderer>();
    bool right_kind = true;
    switch (entry.kind) {
      case HudKind::kPanel:
        break;
      case HudKind::kImage:
        right_kind = ref.image != nullptr;
        break;
      case HudKind::kText:
        right_kind = ref.text != nullptr;
        break;
      case HudKind::kButton:
        right_kind = ref.button != nullptr;
        break;
      case HudKind::kToggle:
        right_kind = ref.toggle != nullptr;
        break;
      case HudKind::kSprite:
        right_kind = ref.image != nullptr || ref.sprite != nullptr;
        break;
    }
    if (!right_kind) {
      engine::LogParts("ERROR: HUD element \"", entry.name, "\" is not a ", HudKindName(entry.kind),
                       " in the layout");
    }
  }
  // These labels are kept by position, so index i here matches kTranslatedLabels[i] in
  // TranslateAllTexts. A missing one is stored as null without a log line and skipped there.
  for (std::size_t i = 0; i < quor::kTranslatedLabels.size(); ++i) {
    engine::SceneObject* go = s.Find(quor::kTranslatedLabels[i].element);
    translated_labels_[i] = go ? go->GetComponent<engine::TextLabel>() : nullptr;
  }
}

// Moves the panel to its rest position and records that position in kept, which is filled even
// when the panel has no RectTransform, so later readers still get a usable value.
void HudManager::SetPanelRest(HudId id, Vec2 rest, Vec2& kept) {
  engine::RectTransform* rt = Rt(id);
  if (!rt) {
    kept = rest;
    return;
  }
  rt->anchored_position = rest;
  kept = rt->anchored_position;
}

// The layout is complete once the scene has woken everything, so the
// elements are looked up here, at the HUD's first active step, before any
// other manager can ask the HUD for anything.
void HudManager::Start() {
  FindElements();

  current_menu_panel_ = MenuPanel::kNone;
  level_combos_current_ = 0;
  level_combos_color_ = 0;
  level_starting_best_points_ = 0;
  level_combos_max_ = 0;
  level_points_ = 0;
  level_best_points_ = 0;

  const Vec2 screen = engine().screen_size();
  // A zero screen height gives an aspect of 0, and so a width of 0, instead of a division by zero.
  camera_aspect_ = screen.y != 0.0f ? screen.x / screen.y : 0.0f;
  const engine::Camera* camera = engine().main_camera();
  const float ortho = camera ? camera->orthographic_size : 5.0f;
  // The orthographic size is half the view's height. With a size of 5 on a 1080 by 1920 screen the
  // aspect is 0.5625, the height 10, the width 5.625 and the half width 2.8125.
  camera_size_height_ = 2.0f * ortho;
  camera_size_width_ = camera_size_height_ * camera_aspect_;
  camera_size_half_height_ = ortho;
  camera_size_half_width_ = camera_size_width_ * 0.5f;

  if (const engine::RectTransform* bar = Rt(HudId::kPanelInGameScoreBaseBar)) {
    // Despite the name this is a coordinate, the world y of the bar's corner 0, not the bar's
    // extent. Without the bar the member is left as it was.
    top_bar_world_height_ = bar->WorldCorners()[0].y;
  }

  SetPanelRest(HudId::kPanelMainMenu, kRestMainMenu, position_panel_main_);
  SetPanelRest(HudId::kPanelPause, kRestPause, position_panel_pause_);
  SetPanelRest(HudId::kPanelSettings, kRestSettings, position_panel_settings_);
  SetPanelRest(HudId::kPanelLanguage, kRestLanguage, position_panel_language_);
  SetPanelRest(HudId::kPanelThemes, kRestThemes, position_panel_themes_);
  SetPanelRest(HudId::kPanelCredits, kRestCredits, position_panel_credits_);
  SetPanelRest(HudId::kPanelResume, kRestResume, position_panel_resume_);

  // Read at start-up, as the layout gives them, so that an animation which changes a scale later
  // has a resting value to return to.
  rt_score_points_scale_ = LocalScale(HudId::kTextScorePoints);
  rt_score_combos_scale_ = LocalScale(HudId::kTextScoreCombos);
  rt_score_time_scale_ = LocalScale(HudId::kTextScoreTime);
  rt_score_heart_scale_ = LocalScale(HudId::kImageHeartRight);

  ApplyWebBuildSwitches();
  hud_created_ = true;
}

void HudManager::ApplyWebBuildSwitches() {
  const bool web = engine().is_web_build();
  for (HudId id : {HudId::kPanelMainMenuGooglePlay, HudId::kPanelMainMenuAppStore,
                   HudId::kPanelResumeGooglePlay, HudId::kPanelResumeAppStore}) {
    SetActive(id, web);
  }
  if (web) {
    SetActive(HudId::kButtonMainMenuShareSocial, false);
    SetActive(HudId::kButtonResumeShareSocial, false);
    // Without the share button the settings and themes buttons close up
    // about the middle rather than leave its place empty.
    constexpr float kPairHalfGap = 95.0f;
    // Only x is written, so each button keeps its height on the panel; the two end up at -95 and
    // 95, which is 190 units apart when they share an anchor.
    if (engine::RectTransform* rt = Rt(HudId::kButtonMainMenuSettings))
      rt->anchored_position.x = -kPairHalfGap;
    if (engine::RectTransform* rt = Rt(HudId::kButtonMainMenuThemes))
      rt->anchored_position.x = kPairHalfGap;
  }
}

void HudManager::Update() {
  elapsed_time_in_pause_ += engine().time().delta_time;
  LaunchMoveAnimation();
}

// --- Texts -------------------------------------------------------------------

void HudManager::SetLanguage(const std::string& language) {
  language_ = language;
  LocalizationText::setLanguage(language);
  TranslateAllTexts();
}

void HudManager::TranslateAllTexts() {
  for (std::size_t i = 0; i < quor::kTranslatedLabels.size(); ++i) {
    // The theme buttons are translated just before the label at this index. The constant must stay
    // below the table's size, or i never equals it and the theme buttons keep their old language.
    if (i == quor::kTranslatedLabelsBeforeThemeButtons) TranslateThemeButtons();
    if (engine::TextLabel* label = translated_labels_[i]) {
      label->SetText(LocalizationText::getText(quor::kTranslatedLabels[i].key));
    }
  }
}

// --- Element helpers -----------------------------------------------------------

void HudManager::SetActive(HudId id, bool active) const {
  // Like the setters after it, this does nothing for an element that was not found, so callers
  // need no null checks. It can be const because the change lands on the scene object, not on the
  // HUD.
  if (engine::SceneObject* go = Element(id)) go->SetActive(active);
}

void HudManager::SetText(HudId id, std::string_view text) const {
  if (engine::TextLabel* label = Text(id)) label->SetText(text);
}

void HudManager::SetNumber(HudId id, int value) const {
  char buffer[16];
  // The longest int, -2147483648, takes 11 characters, so 16 are enough and the result needs no
  // error check. to_chars writes no terminator, so the length comes from result.ptr: 3 for the
  // value 120.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  SetText(id, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void HudManager::SetTextColor(HudId id, engine::Color color) const {
  if (engine::TextLabel* label = Text(id)) label->SetColor(color);
}

void HudManager::SetImageColor(HudId id, engine::Color color) const {
  if (engine::Image* image = Img(id)) image->color = color;
}

Vec2 HudManager::LocalScale(HudId id) const {
  const engine::SceneObject* go = Element(id);
  return go ? Vec2{go->transform.scale.x, go->transform.scale.y} : Vec2{1.0f, 1.0f};
}

Vec3 HudManager::WorldPosition(HudId id) const {
  const engine::RectTransform* rt = Rt(id);
  if (!rt) {
    const engine::SceneObject* go = Element(id);
    return go ? go->WorldPosition() : Vec3{};
  }
  // The centre of the box, in world units through the main camera.
  const auto corners = rt->WorldCorners();
  // The mean of two opposite corners is the centre: corners at (1, 2) and (3, 6) give (2, 4). The
  // z is set to 0.
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0.0f};
}

void HudManager::Pop(HudId id, Vec2 rest, Vec3 from, float seconds, bool bounce) const {
  engine::SceneObject* go = Element(id);
  if (!go) return;
  // The rest scale is written before the tween starts, so a pop begun while an earlier one is
  // still running does not adopt a half-grown size as its rest. The z scale is left alone.
  go->transform.scale.x = rest.x;
  go->transform.scale.y = rest.y;
  engine().motion().tweens().ScaleFrom(
      go, &go->transform.scale, from,
      {.duration = seconds, .ease = bounce ? engine::Ease::kOutBounce : engine::Ease::kOutExpo});
}

// Takes the scale the object has at the call as its rest, which suits an element that is not in
// mid-tween; the other overload is for one that may be.
void HudManager::Pop(HudId id, Vec3 from, float seconds, bool bounce) const {
  engine::SceneObject* go = Element(id);
  if (!go) return;
  engine().motion().tweens().ScaleFrom(
      go, &go->transform.scale, from,
      {.duration = seconds, .ease = bounce ? engine::Ease::kOutBounce : engine::Ease::kOutExpo});
}

void HudManager::StartSequence(std::string_view name, engine::Sequence sequence) {
  engine().motion().sequences().Start(this, name, std::move(sequence));
}

void HudManager::StopSequence(std::string_view name) {
  engine().motion().sequences().Stop(this, name);
}

int32_t HudManager::PlaySound(quor::SoundEffect sound, bool loop) const {
  AudioManager* audio = AudioManager::instance;
  return audio ? audio->PlaySound(sound, loop) : -1;
}
