// Taps on the interface, driven through the headless backend and the frame
// loop: a layout read from data, buttons bound by name, inactive panels,
// the topmost element winning, the pointer-over test, toggles and scrolling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_handlers.h"

namespace {

using engine::Vec2;

// Canvas
//   Panel_MainMenu (full screen, no background image)
//     ButtonMainMenu_Classic   centre (360, 800), 400 x 120, with a label
//     ButtonMainMenu_Settings  centre (360, 600), 400 x 120, not interactable
//   Panel_Settings (inactive, full-screen background image)
//     ButtonSettings_Language  centre (360, 800)
//   Panel_Exit (a dialog over everything, background 600 x 300 at the centre)
//     ButtonIcon_Exit           centre (360, 640), 200 x 100
//   Settings_ToggleTutorial     centre (600, 200), 80 x 80, check mark child
//   Panel_Themes               a 400 x 400 viewport at the bottom-left, content of 5 buttons
const char* kLayout = R"({"objects": [
 {"name": "Canvas", "components": [{"type": "Canvas", "reference_resolution": [720, 1280]}],
  "children": [
  {"name": "Panel_MainMenu",
   "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                   "size_delta": [0, 0]}],
   "children": [
    {"name": "ButtonMainMenu_Classic",
     "components": [{"type": "RectTransform", "anchored_position": [0, 160], "size_delta": [400, 120]},
                    {"type": "Image", "color": [1, 1, 1, 1]},
                    {"type": "Button", "on_click": "OnMainMenu_ButtonClassic"}],
     "children": [{"name": "TextMP_Button_Classic",
       "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                       "size_delta": [0, 0]},
                      {"type": "TextLabel", "text": "Classic", "size": 48, "align": "center",
                       "valign": "middle"}]}]},
    {"name": "ButtonMainMenu_Settings",
     "components": [{"type": "RectTransform", "anchored_position": [0, -40], "size_delta": [400, 120]},
                    {"type": "Image"},
                    {"type": "Button", "on_click": "OnMainMenu_ButtonSettings", "interactable": false}]}]},
  {"name": "Panel_Settings", "active": false,
   "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                   "size_delta": [0, 0]},
                  {"type": "Image", "color": [0, 0, 0, 0.5]}],
   "children": [
    {"name": "ButtonSettings_Language",
     "components": [{"type": "RectTransform", "anchored_position": [0, 160], "size_delta": [400, 120]},
                    {"type": "Image"},
                    {"type": "Button", "on_click": "OnPanelSettings_ButtonLanguage"}]}]},
  {"name": "Panel_Exit",
   "components": [{"type": "RectTransform", "size_delta": [600, 300]}, {"type": "Image"}],
   "children": [
    {"name": "ButtonIcon_Exit",
     "components": [{"type": "RectTransform", "size_delta": [200, 100]}, {"type": "Image"},
                    {"type": "Button", "on_click": "OnPanelExitGame_ButtonExit"}]}]},
  {"name": "Settings_ToggleTutorial",
   "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0],
                   "anchored_position": [600, 200], "size_delta": [80, 80]},
                  {"type": "Toggle", "is_on": true, "graphic": "Checkmark",
                   "on_value_changed": "OnToggleTutorialChanged"}],
   "children": [{"name": "Background",
     "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1],
                     "size_delta": [0, 0]}, {"type": "Image"}],
     "children": [{"name": "Checkmark",
       "components": [{"type": "RectTransform", "size_delta": [60, 60]},
                      {"type": "Image", "raycast_target": false}]}]}]},
  {"name": "Panel_Themes",
   "components": [{"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [0, 0],
                   "pivot": [0, 0], "size_delta": [400, 400]},
                  {"type": "Image"}, {"type": "ScrollView", "content": "SV_ThemesContent"}],
   "children": [{"name": "SV_ThemesContent",
     "components": [{"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1],
                     "pivot": [0.5, 1], "size_delta": [0, 0]},
                    {"type": "VerticalLayout", "spacing": 20, "padding": [10, 10, 30, 30]}]}]}
 ]}]})";

class UiInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::UiHandlers::Shared().Clear();
    auto& handlers = engine::UiHandlers::Shared();
    for (const char* name : {"OnMainMenu_ButtonClassic", "OnMainMenu_ButtonSettings",
                             "OnPanelSettings_ButtonLanguage", "OnPanelExitGame_ButtonExit"}) {
      handlers.Add(name, [this, name] { calls_.push_back(name); });
    }
    handlers.AddChange("OnToggleTutorialChanged",
                       [this](bool on) { calls_.push_back(on ? "tutorial on" : "tutorial off"); });
  }
  void TearDown() override { engine::UiHandlers::Shared().Clear(); }

  void Load(Vec2 screen) {
    engine_.set_screen_size(screen);
    ASSERT_TRUE(engine_.scene().Load(nlohmann::json::parse(kLayout)));
    canvas_ = engine_.scene().Find("Canvas")->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas_, nullptr);
    backend_.Step(engine_);  // Start: buttons bind
  }
  engine::SceneObject& Find(const char* name) { return *engine_.scene().Find(name); }
  // The screen point at the centre of an element.
  Vec2 CentreOf(const char* name) {
    const auto c = Find(name).GetComponent<engine::RectTransform>()->ScreenCorners();
    return (c[0] + c[2]) * 0.5f;
  }
  void Tap(Vec2 screen) {
    backend_.input().Tap(screen);
    backend_.Step(engine_);
  }

  engine::Engine engine_;
  engine::HeadlessBackend backend_;
  engine::Canvas* canvas_ = nullptr;
  std::vector<std::string> calls_;
};

TEST_F(UiInputTest, ATapAtAButtonsScreenPositionCallsItsHandler) {
  for (Vec2 screen : {Vec2{720, 1280}, Vec2{1080, 2400}}) {
    calls_.clear();
    engine_.scene().Unload();
    Load(screen);
    Find("Panel_Exit").SetActive(false);
    const Vec2 classic = CentreOf("ButtonMainMenu_Classic");
    EXPECT_NEAR(classic.x, 360 * canvas_->Scale(), 1e-3f);
    Tap(classic);
    EXPECT_EQ(calls_, std::vector<std::string>{"OnMainMenu_ButtonClassic"}) << screen.y;
    // The game flow still sees the tap, and sees it over the interface.
    EXPECT_TRUE(engine_.input().GetPointerDown());
    EXPECT_TRUE(engine_.input().IsPointerOverUi());
  }
  // The press effect punches the scale and brings it back.
  auto& classic = Find("ButtonMainMenu_Classic");
  backend_.Step(engine_, 2);
  EXPECT_GT(classic.transform.scale.x, 1.0f);
  backend_.StepSeconds(engine_, 1.0f);
  EXPECT_FLOAT_EQ(classic.transform.scale.x, 1.0f);
}

TEST_F(UiInputTest, InactivePanelsAndDisabledButtonsTakeNoTaps) {
  Load({720, 1280});
  Find("Panel_Exit").SetActive(false);
  // Settings panel hidden: a tap at its button reaches the main menu's Classic below.
  Tap(CentreOf("ButtonSettings_Language"));
  EXPECT_EQ(calls_, std::vector<std::string>{"OnMainMenu_ButtonClassic"});
  calls_.clear();
  // A button that is not interactable does nothing, but still counts as interface.
  Tap(CentreOf("ButtonMainMenu_Settings"));
  EXPECT_TRUE(calls_.empty());
  EXPECT_TRUE(engine_.input().IsPointerOverUi());
  // Shown, the settings panel's background shields the main menu beneath it.
  Find("Panel_Settings").SetActive(true);
  backend_.Step(engine_);
  Tap(CentreOf("ButtonSettings_Language"));
  Tap({360, 100});  // on the background only
  EXPECT_EQ(calls_, std::vector<std::string>{"OnPanelSettings_ButtonLanguage"});
}

TEST_F(UiInputTest, TheTopmostButtonWinsAndThePointerOverTestFollowsWhatIsShown) {
  Load({720, 1280});
  // The exit dialog at the centre lies over the main menu: its button takes the tap.
  Tap({360, 640});
  EXPECT_EQ(calls_, std::vector<std::string>{"OnPanelExitGame_ButtonExit"});
  // The dialog's own background (outside its button) takes the tap and nothing runs.
  Tap({360 - 250, 640});
  EXPECT_EQ(calls_.size(), 1u);

  struct Case {
    Vec2 point;
    bool over;
  };
  const Case cases[] = {
      {{360, 640}, true},    // dialog
      {{360, 1000}, false},  // empty sky above the menu buttons
      {{600, 200}, true},    // the toggle's box
      {{200, 200}, true},    // the themes viewport
      {{700, 1270}, false},  // the corner
  };
  for (const Case& c : cases) {
    EXPECT_EQ(canvas_->IsOverElement(c.point), c.over) << c.point.x << "," << c.point.y;
  }
  Find("Canvas").SetActive(false);
  EXPECT_FALSE(canvas_->IsOverElement({360, 640}));
}

TEST_F(UiInputTest, UnknownHandlerNamesAreLoggedOnceWhenBinding) {
  engine::LogCapture log;
  engine::UiHandlers::Shared().Clear();
  Load({720, 1280});
  EXPECT_EQ(log.Count("OnMainMenu_ButtonClassic"), 1);
  Find("Panel_Exit").SetActive(false);
  Tap(CentreOf("ButtonMainMenu_Classic"));
  Tap(CentreOf("ButtonMainMenu_Classic"));
  EXPECT_EQ(log.Count("OnMainMenu_ButtonClassic"), 1);
  EXPECT_TRUE(log.Contains("WARNING: button \"ButtonMainMenu_Classic\""));
  // A handler registered later is found at the next press.
  engine::UiHandlers::Shared().Add("OnMainMenu_ButtonClassic",
                                   [this] { calls_.push_back("late"); });
  Tap(CentreOf("ButtonMainMenu_Classic"));
  EXPECT_EQ(calls_, std::vector<std::string>{"late"});
}

TEST_F(UiInputTest, ToggleFlipsItsCheckMarkAndReportsTheNewValue) {
  Load({720, 1280});
  auto* toggle = Find("Settings_ToggleTutorial").GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(Find("Checkmark").activeSelf());
  Tap(CentreOf("Settings_ToggleTutorial"));
  EXPECT_FALSE(toggle->is_on());
  EXPECT_FALSE(Find("Checkmark").activeSelf());
  Tap(CentreOf("Settings_ToggleTutorial"));
  EXPECT_EQ(calls_, (std::vector<std::string>{"tutorial off", "tutorial on"}));
  // Set from code without notifying (the saved setting at start-up).
  toggle->SetIsOn(false, false);
  EXPECT_EQ(calls_.size(), 2u);
  EXPECT_FALSE(Find("Checkmark").activeSelf());
  toggle->interactable = false;
  Tap(CentreOf("Settings_ToggleTutorial"));
  EXPECT_FALSE(toggle->is_on());
}

TEST_F(UiInputTest, ScrollContentStacksItsChildrenAndScrollsByDrag) {
  Load({720, 1280});
  auto& content = Find("SV_ThemesContent");
  for (int i = 0; i < 5; ++i) {
    auto& b = engine_.scene().Create("Button_ScrollView_" + std::to_string(i), &content);
    b.AddComponent<engine::RectTransform>().size_delta = {0, 100};
    b.AddComponent<engine::Image>();
    auto& button = b.AddComponent<engine::Button>();
    button.press_effect = false;
    button.AddListener([this, i] { calls_.push_back("theme " + std::to_string(i)); });
  }
  backend_.Step(engine_);
  // Padding 30 at the top, 100-high buttons 20 apart, 10 in from the sides.
  auto rect = [&](int i) {
    return engine_.scene()
        .Find("Button_ScrollView_" + std::to_string(i))
        ->GetComponent<engine::RectTransform>()
        ->CanvasRect();
  };
  EXPECT_EQ(rect(0), (engine::Rect{10, 400 - 30 - 100, 380, 100}));
  EXPECT_EQ(rect(1), (engine::Rect{10, 400 - 30 - 220, 380, 100}));
  auto* view = Find("Panel_Themes").GetComponent<engine::ScrollView>();
  EXPECT_FLOAT_EQ(view->ScrollRange(), 30 + 5 * 100 + 4 * 20 + 30 - 400.0f);

  // Drag up by 150 from the first button: the list follows, then stops at its end.
  engine::InputState state;
  state.pointer_down = true;
  state.touch_count = 1;
  state.touches[0] = {200, 300};
  engine_.Frame(1 / 60.0f, state);  // the press also selects button 0
  state.pointer_down = false;
  state.touches[0] = {200, 450};
  engine_.Frame(1 / 60.0f, state);
  EXPECT_FLOAT_EQ(view->scroll(), 150.0f);
  EXPECT_EQ(rect(0).y, 270.0f + 150.0f);
  state.touches[0] = {200, 2000};
  engine_.Frame(1 / 60.0f, state);
  EXPECT_FLOAT_EQ(view->scroll(), view->ScrollRange());
  state.touch_count = 0;
  engine_.Frame(1 / 60.0f, state);
  EXPECT_FALSE(view->dragging());

  // A held mouse button drags the same way on the desktop, and letting go ends it.
  view->SetScroll(0.0f);
  engine::InputState mouse;
  mouse.pointer_down = mouse.pointer_held = true;
  mouse.mouse_position = {200, 300};
  engine_.Frame(1 / 60.0f, mouse);
  mouse.pointer_down = false;
  mouse.mouse_position = {200, 400};
  engine_.Frame(1 / 60.0f, mouse);
  EXPECT_FLOAT_EQ(view->scroll(), 100.0f);
  mouse.pointer_held = false;
  engine_.Frame(1 / 60.0f, mouse);
  EXPECT_FALSE(view->dragging());
  EXPECT_EQ(calls_, (std::vector<std::string>{"theme 0", "theme 0"}));
}

TEST_F(UiInputTest, LabelsOnTheCanvasFillTheirLayoutBox) {
  Load({720, 1280});
  auto* label = Find("TextMP_Button_Classic").GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->LocalBox(), (engine::Rect{-200, -60, 400, 120}));
  // Resizing the box lays the text out again.
  Find("ButtonMainMenu_Classic").GetComponent<engine::RectTransform>()->size_delta = {200, 120};
  EXPECT_EQ(label->LocalBox(), (engine::Rect{-100, -60, 200, 120}));
}

}  // namespace
