/*
 * Builds a HUD scene from the registry in one pass: names starting with "Panel_" become
 * full-screen groups, and other entries become boxes on a shared grid with the component of their
 * kind. Buttons and toggles get their handler by name from a fixed table. The score bar is
 * reshaped only after the pass, once its object exists. ScreenCentre then turns an element's box
 * into the point where a test can tap.
 */
#include "test_layout.h"

#include <array>
#include <utility>

#include "hud/manager/hud_registry.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace test_layout {
namespace {

using engine::Vec2;

// An empty handler means the element is listed but bound to nothing, which a lookup reports the
// same way as an unlisted name. The array size is written out, so it must grow with each added
// row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 32> kHandlers = {{
    {"ButtonMainMenu_Classic", "OnMainMenu_ButtonClassic"},
    {"ButtonMainMenu_Arcade", "OnMainMenu_ButtonArcade"},
    {"ButtonMainMenu_Challenge", "OnMainMenu_ButtonChallenge"},
    {"ButtonMainMenu_Settings", "OnMainMenu_ButtonSettings"},
    {"ButtonMainMenu_Themes", "OnMainMenu_ButtonThemes"},
    {"ButtonMainMenu_ShareSocial", "OnMainMenuShareSocial"},
    {"ButtonAudio_Sound", "OnButtonAudioSound"},
    {"ButtonAudio_Music", "OnButtonAudioMusic"},
    {"ButtonAudio_Vibration", "OnButtonAudioVibration"},
    {"ButtonSettings_BackButton", "OnPanelSettings_ButtonBack"},
    {"ButtonSettings_Language", "OnPanelSettings_ButtonLanguage"},
    {"ButtonSettings_Credits", "OnPanelSettings_ButtonCredits"},
    {"ButtonSettings_Privacy", "OnPanelSettings_ButtonPrivacy"},
    {"ButtonLanguage_BackButton", "OnPanelLanguage_ButtonBack"},
    {"ButtonLanguage_English", "OnPanelLanguage_ButtonEnglish"},
    {"ButtonLanguage_Spanish", "OnPanelLanguage_ButtonSpanish"},
    {"ButtonLanguage_French", "OnPanelLanguage_ButtonFrench"},
    {"ButtonThemes_BackButton", "OnPanelThemes_ButtonBack"},
    {"ButtonCredits_BackButton", "OnPanelCredits_ButtonBack"},
    {"ButtonScore_Pause", "OnButtonPauseInGame"},
    {"ButtonPauseFlow_Continue", "OnPanelPause_ButtonContinue"},
    {"ButtonPauseFlow_Reset", "OnPanelPause_ButtonResetLevel"},
    {"ButtonPauseFlow_Quit", "OnPanelPause_ButtonQuit"},
    {"ButtonResume_BackButton", "OnPanelResume_ButtonBack"},
    {"ButtonResume_Retry", "OnPanelResume_ButtonRetry"},
    {"ButtonResume_ShareSocial", "OnPanelResume_ButtonShareSocial"},
    {"ButtonIcon_KeepPlaying", "OnPanelExitGame_ButtonKeepPlaying"},
    {"ButtonIcon_Exit", "OnPanelExitGame_ButtonExit"},
    {"Settings_ToggleTutorial", "OnToggleTutorialChanged"},
    {"ButtonMainMenu_GooglePlay", ""},
    {"ButtonMainMenu_AppStore", ""},
    {"ButtonResume_GooglePlay", ""},
}};

// Anchors on opposite corners with a zero size_delta make the box follow its parent's size,
// whatever that is.
engine::RectTransform& FullScreen(engine::SceneObject& o) {
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.anchor_min = {0.0f, 0.0f};
  rt.anchor_max = {1.0f, 1.0f};
  rt.anchored_position = {};
  rt.size_delta = {};
  return rt;
}

}  // namespace

// The returned view points into the table's string literals, so it stays valid for the whole run.
std::string_view HandlerOf(std::string_view element) {
  for (const auto& [name, handler] : kHandlers) {
    if (name == element) return handler;
  }
  return {};
}

void Build(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneObject& canvas = scene.Create("Canvas");
  canvas.set_layer(engine::kLayerUI);
  FullScreen(canvas);
  canvas.AddComponent<engine::Canvas>();

  // Registry order decides the parent: an element joins the latest panel before it, and those
  // ahead of the first panel sit directly on the canvas. Reordering the registry therefore moves
  // elements between panels.
  engine::SceneObject* group = &canvas;
  int slot = 0;  // every element has a place of its own on the screen
  for (const HudEntry& entry : kHudRegistry) {
    // The canvas already exists as the root created above, so its own registry entry is passed
    // over.
    if (entry.id == HudId::kCanvas) continue;
    // The name decides this, not entry.kind, so an entry of kind kPanel without the prefix takes a
    // grid slot like any other element.
    const bool is_panel_group = entry.name.substr(0, 6) == "Panel_";
    engine::SceneObject& o =
        scene.Create(std::string(entry.name), is_panel_group ? &canvas : group);
    o.set_layer(engine::kLayerUI);
    if (is_panel_group) {
      FullScreen(o);
      group = &o;
      continue;
    }
    // A 100 x 40 box on a grid of six columns from the top of the screen.
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.size_delta = {100.0f, 40.0f};
    // Steps of 110 and 50 leave 10 units between boxes. Slot 7 is column 1 of row 1, so it lies at
    // x = -275 + 110 = -165 and y = 580 - 50 = 530. The slot count runs on across panels, so boxes
    // of panels shown together do not cover each other.
    rt.anchored_position = {-275.0f + static_cast<float>(slot % 6) * 110.0f,
                            580.0f - static_cast<float>(slot / 6) * 50.0f};
    ++slot;
    switch (entry.kind) {
      case HudKind::kPanel:
        break;
      case HudKind::kImage:
      case HudKind::kSprite:
        // Pictures are kept out of hit testing so that they cannot take a tap; the images of
        // buttons and toggles keep the default setting.
        o.AddComponent<engine::Image>().raycast_target = false;
        break;
      case HudKind::kText:
        o.AddComponent<engine::TextLabel>();
        break;
      case HudKind::kButton:
        o.AddComponent<engine::Image>();
        o.AddComponent<engine::Button>().on_click = std::string(HandlerOf(entry.name));
        break;
      case HudKind::kToggle: {
        o.AddComponent<engine::Image>();
        auto& toggle = o.AddComponent<engine::Toggle>();
        toggle.on_value_changed = std::string(HandlerOf(entry.name));
        toggle.interactable = false;  // usable after the first tutorial
        break;
      }
    }
  }
  // The score bar's base: a strip of 140 units along the top of the screen.
  if (engine::SceneObject* bar = scene.Find("Panel_InGame_Score_BaseBar")) {
    // The loop gave this panel the full screen. Anchoring both ends to the top edge with the pivot
    // at the top makes it hang down 140 units while its width still follows the parent.
    if (auto* rt = bar->GetComponent<engine::RectTransform>()) {
      rt->anchor_min = {0.0f, 1.0f};
      rt->anchor_max = {1.0f, 1.0f};
      rt->pivot = {0.5f, 1.0f};
      rt->anchored_position = {};
      rt->size_delta = {0.0f, 140.0f};
    }
  }
}

Vec2 ScreenCentre(engine::Engine& engine, std::string_view element) {
  const engine::SceneObject* o = engine.scene().Find(element);
  const engine::RectTransform* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  const engine::Camera* camera = engine.main_camera();
  // A missing element, rect or camera gives (-1, -1), so a misspelt name shows up as an odd point
  // and not as a crash.
  if (!rt || !camera) return {-1.0f, -1.0f};
  const auto corners = rt->WorldCorners();
  // Corners 0 and 2 are diagonal opposites, so their average is the centre: x values of 10 and 30
  // give 20.
  const Vec2 world{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  return camera->WorldToScreenPoint(world);
}

}  // namespace test_layout
