// The interface layout as the HUD meets it: the main scene holds "Canvas" and
// every element the HUD looks up, each with the component kind it is used as;
// every button names one of the HUD's handlers (the right one for its
// element); the sliding panels park off screen and come back; every text of
// the layout has its glyphs in its font; and the theme button template builds
// with the children the themes panel drives.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/components/game_components.h"
#include "platform/engine/engine.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace {

using engine::SceneObject;

// Each value stands for the components HasKind asks for, not for how an element looks. kSprite
// means a sprite renderer, while kImage means an interface image with a rectangle.
enum class Kind { kPanel, kImage, kText, kButton, kToggle, kSprite };

struct Element {
  const char* name;
  Kind kind;
};

// The HUD's registry of layout elements, by the kind the HUD uses each as.
const Element kRegistry[] = {
    {"Canvas", Kind::kPanel},
    {"Panel_Loader", Kind::kPanel},
    {"Img_Logo_QUOR", Kind::kSprite},
    {"Panel_Background", Kind::kPanel},
    {"TextMP_Copyright", Kind::kText},
    {"Panel_MainMenu", Kind::kPanel},
    {"ImgMainMenu_Title", Kind::kImage},
    {"ButtonMainMenu_Classic", Kind::kButton},
    {"ButtonMainMenu_Arcade", Kind::kButton},
    {"ButtonMainMenu_Challenge", Kind::kButton},
    {"ButtonMainMenu_Settings", Kind::kButton},
    {"ButtonMainMenu_Themes", Kind::kButton},
    {"ButtonMainMenu_ShareSocial", Kind::kButton},
    {"ButtonMainMenu_GooglePlay", Kind::kPanel},
    {"ButtonMainMenu_AppStore", Kind::kPanel},
    {"TextMP_Button_Classic", Kind::kText},
    {"TextMP_Button_Arcade", Kind::kText},
    {"TextMP_Button_Challenge", Kind::kText},
    {"TextMP_MainMenu_NewTheme", Kind::kText},
    {"Panel_Audio", Kind::kPanel},
    {"ButtonAudio_Sound", Kind::kButton},
    {"ButtonAudio_Music", Kind::kButton},
    {"ButtonAudio_Vibration", Kind::kButton},
    {"Panel_Settings", Kind::kPanel},
    {"ButtonSettings_BackButton", Kind::kButton},
    {"ButtonSettings_Language", Kind::kButton},
    {"ButtonSettings_Credits", Kind::kButton},
    {"ButtonSettings_Privacy", Kind::kButton},
    {"Settings_ToggleTutorial", Kind::kToggle},
    {"TextMP_Settings_Title", Kind::kText},
    {"TextMP_Button_Settings_Language", Kind::kText},
    {"TextMP_Button_Settings_Credits", Kind::kText},
    {"TextMP_Text_Settings_Tutorial", Kind::kText},
    {"TextMP_Button_Settings_Privacy", Kind::kText},
    {"Settings_ToggleColorMarks", Kind::kToggle},
    {"TextMP_Text_Settings_ColorMarks", Kind::kText},
    {"Panel_Language", Kind::kPanel},
    {"ButtonLanguage_BackButton", Kind::kButton},
    {"ButtonLanguage_English", Kind::kButton},
    {"ButtonLanguage_Spanish", Kind::kButton},
    {"ButtonLanguage_French", Kind::kButton},
    {"TextMP_Language_Title", Kind::kText},
    {"TextMP_Button_Language_English", Kind::kText},
    {"TextMP_Button_Language_Spanish", Kind::kText},
    {"TextMP_Button_Language_French", Kind::kText},
    {"Panel_Themes", Kind::kPanel},
    {"SV_ThemesContent", Kind::kPanel},
    {"ButtonThemes_BackButton", Kind::kButton},
    {"TextMP_Themes_Title", Kind::kText},
    {"Panel_Credits", Kind::kPanel},
    {"ButtonCredits_BackButton", Kind::kButton},
    {"TextMP_Credits_Title", Kind::kText},
    {"TextMP_Credits_DevelopedTitle", Kind::kText},
    {"TextMP_Credits_ProgrammingTitle", Kind::kText},
    {"TextMP_Credits_ArtWorkTitle", Kind::kText},
    {"TextMP_Credits_AckTitle", Kind::kText},
    {"TextMP_Credits_MusicTitle", Kind::kText},
    {"TextMP_Credits_DevelopedName", Kind::kText},
    {"TextMP_Credits_ProgrammingName", Kind::kText},
    {"TextMP_Credits_ArtWorkName", Kind::kText},
    {"TextMP_Credits_AckName", Kind::kText},
    {"TextMP_Credits_MusicName", Kind::kText},
    {"Panel_InGame", Kind::kPanel},
    {"Panel_InGame_Score", Kind::kPanel},
    {"Panel_InGame_Score_BaseBar", Kind::kPanel},
    {"Image_Score_BaseBar", Kind::kImage},
    {"Image_Score_BottomBar", Kind::kImage},
    {"Image_Score_TimeWarning", Kind::kImage},
    {"HeartRightImage", Kind::kImage},
    {"HeartMidImage", Kind::kImage},
    {"HeartLeftImage", Kind::kImage},
    {"TextMP_Score_Points", Kind::kText},
    {"TextMP_Score_Combos", Kind::kText},
    {"TextMP_Score_Time", Kind::kText},
    {"ButtonScore_Pause", Kind::kButton},
    {"Panel_InGame_Text", Kind::kPanel},
    {"TextMP_InGame_Starting", Kind::kText},
    {"TextMP_InGame_GameOver", Kind::kText},
    {"TextMP_InGame_CountDownNumber", Kind::kText},
    {"TextMP_InGame_NewRecord", Kind::kText},
    {"TextMP_InGame_TextRecordPoints", Kind::kText},
    {"TextMP_InGame_TextRecordCombos", Kind::kText},
    {"TextMP_InGame_RecordPoints", Kind::kText},
    {"TextMP_InGame_RecordCombo", Kind::kText},
    {"Panel_Pause", Kind::kPanel},
    {"ButtonPauseFlow_Continue", Kind::kButton},
    {"ButtonPauseFlow_Reset", Kind::kButton},
    {"ButtonPauseFlow_Quit", Kind::kButton},
    {"TextMP_Pause_Title", Kind::kText},
    {"Panel_ResumeMatch", Kind::kPanel},
    {"ButtonResume_BackButton", Kind::kButton},
    {"ButtonResume_Retry", Kind::kButton},
    {"ButtonResume_ShareSocial", Kind::kButton},
    {"ButtonResume_GooglePlay", Kind::kPanel},
    {"ButtonResume_AppStore", Kind::kPanel},
    {"TextMP_Resume_Title", Kind::kText},
    {"TextMP_Resume_Text_Points", Kind::kText},
    {"TextMP_Resume_Text_Combos", Kind::kText},
    {"TextMP_Resume_Text_Record", Kind::kText},
    {"TextMP_Resume_Text_NewRecordPoints", Kind::kText},
    {"TextMP_Resume_Text_NewRecordCombos", Kind::kText},
    {"TextMP_Resume_Number_Points", Kind::kText},
    {"TextMP_Resume_Number_Combos", Kind::kText},
    {"TextMP_Resume_FinalScore", Kind::kText},
    {"TextMP_Resume_Record_Points", Kind::kText},
    {"TextMP_Resume_Record_Combos", Kind::kText},
    {"Panel_ExitGame", Kind::kPanel},
    {"Image_Exit_Background", Kind::kImage},
    {"ButtonIcon_KeepPlaying", Kind::kButton},
    {"ButtonIcon_Exit", Kind::kButton},
    {"TextMP_Exit_Title", Kind::kText},
    {"TextMP_Exit_Question", Kind::kText},
    {"Panel_DebugConsole", Kind::kPanel},
    {"TextMP_DebugConsole", Kind::kText},
    // The tutorial's own objects, placed in the world.
    {"Tutorial", Kind::kPanel},
    {"TextMP_PhaseNumber", Kind::kText},
    {"TextMP_AnimationBar", Kind::kText},
    {"TextMP_MessageBar", Kind::kText},
    {"Animation_Tuto_Hand_Pointing", Kind::kSprite},
    {"Img_Tuto_Cross_Left", Kind::kSprite},
    {"Img_Tuto_Cross_Right", Kind::kSprite},
};

// Each button of the layout and the HUD handler it must call.
const std::map<std::string, std::string> kButtonHandlers = {
    {"ButtonMainMenu_Classic", "OnMainMenu_ButtonClassic"},
    {"ButtonMainMenu_Arcade", "OnMainMenu_ButtonArcade"},
    {"ButtonMainMenu_Challenge", "OnMainMenu_ButtonChallenge"},
    {"ButtonMainMenu_Settings", "OnMainMenu_ButtonSettings"},
    {"ButtonMainMenu_Themes", "OnMainMenu_ButtonThemes"},
    {"ButtonMainMenu_ShareSocial", "OnMainMenuShareSocial"},
    {"ButtonSettings_BackButton", "OnPanelSettings_ButtonBack"},
    {"ButtonSettings_Language", "OnPanelSettings_ButtonLanguage"},
    {"ButtonSettings_Credits", "OnPanelSettings_ButtonCredits"},
    {"ButtonSettings_Privacy", "OnPanelSettings_ButtonPrivacy"},
    {"ButtonLanguage_BackButton", "OnPanelLanguage_ButtonBack"},
    {"ButtonLanguage_English", "OnPanelLanguage_ButtonEnglish"},
    {"ButtonLanguage_Spanish", "OnPanelLanguage_ButtonSpanish"},
    {"ButtonLanguage_French", "OnPanelLanguage_ButtonFrench"},
    {"ButtonLanguage_Japanese", "OnPanelLanguage_ButtonJapanese"},
    {"ButtonCredits_BackButton", "OnPanelCredits_ButtonBack"},
    {"ButtonThemes_BackButton", "OnPanelThemes_ButtonBack"},
    {"ButtonResume_BackButton", "OnPanelResume_ButtonBack"},
    {"ButtonResume_Retry", "OnPanelResume_ButtonRetry"},
    {"ButtonResume_ShareSocial", "OnPanelResume_ButtonShareSocial"},
    {"ButtonScore_Pause", "OnButtonPauseInGame"},
    {"ButtonPauseFlow_Continue", "OnPanelPause_ButtonContinue"},
    {"ButtonPauseFlow_Reset", "OnPanelPause_ButtonResetLevel"},
    {"ButtonPauseFlow_Quit", "OnPanelPause_ButtonQuit"},
    {"ButtonAudio_Sound", "OnButtonAudioSound"},
    {"ButtonAudio_Music", "OnButtonAudioMusic"},
    {"ButtonAudio_Vibration", "OnButtonAudioVibration"},
    {"ButtonIcon_KeepPlaying", "OnPanelExitGame_ButtonKeepPlaying"},
    {"ButtonIcon_Exit", "OnPanelExitGame_ButtonExit"},
};

// Every public click handler the HUD offers to the layout.
const std::set<std::string> kHudHandlers = [] {
  // Built from kButtonHandlers, which must stay above this set: objects in one source file are
  // initialised in the order of their definitions, so an earlier set would read an empty map.
  std::set<std::string> all;
  for (const auto& [button, handler] : kButtonHandlers)
    all.insert(handler);
  // Handlers no element of the layout is bound to (back key, relax mode).
  all.insert({"OnMainMenuRelax", "OnMainMenu_ButtonBack", "OnPanelInGame_ButtonBack",
              "OnPanelPause_ButtonBack"});
  return all;
}();

// A sliding panel and the anchored position at which it waits off screen.
struct Rest {
  const char* panel;
  engine::Vec2 position;
};
// The offsets only need to exceed the 720 by 1280 view. A panel that fills the view and moves 1000
// sideways starts at x = 1000, past 720, and 1500 does the same for the height of 1280.
const Rest kSlidingPanels[] = {
    {"Panel_MainMenu", {0, -1500}},    {"Panel_Settings", {0, 1500}}, {"Panel_Language", {1000, 0}},
    {"Panel_Themes", {0, -1500}},      {"Panel_Credits", {-1000, 0}}, {"Panel_Pause", {1000, 0}},
    {"Panel_ResumeMatch", {-1000, 0}},
};

// Loads the real scene file without starting the HUD, so what the tests read is what the layout
// itself holds. GoogleTest makes a new fixture, and with it a new engine, for each test, so a
// panel moved in one test is back in place for the next.
class Layout : public ::testing::Test {
 protected:
  // The order matters: the resource folder and the game's own component kinds are in place before
  // the scene that draws on them is read. If loading fails, the ASSERT keeps the test body from
  // running on an empty scene. The screen size is the one the panel checks calculate with.
  void SetUp() override {
    engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
    RegisterGameComponents(engine_.components());
    ASSERT_TRUE(engine_.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/scenes/main.json"));
    engine_.set_screen_size({720.0f, 1280.0f});
  }

  // Gives null when no object has the name, so a test can report a missing element itself.
  SceneObject* Find(std::string_view name) { return engine_.scene().Find(name); }

  // Every object under the canvas (the canvas included), in hierarchy order.
  std::vector<SceneObject*> CanvasObjects() {
    std::vector<SceneObject*> out;
    // A lambda cannot call itself by name, so it receives itself as its first argument. Each
    // object is added before its children, which gives the hierarchy order.
    auto walk = [&](auto& self, SceneObject* o) -> void {
      out.push_back(o);
      for (SceneObject* c : o->children())
        self(self, c);
    };
    walk(walk, Find("Canvas"));
    return out;
  }

  engine::Engine engine_;
};

// Judges an object by its components alone. The component kinds are checked apart from the names
// so that a renamed or rebuilt element still has to work the way the HUD uses it.
bool HasKind(const SceneObject& o, Kind kind) {
  switch (kind) {
    case Kind::kPanel:
      // Two names are exceptions: the canvas must carry the Canvas component, and the tutorial
      // root is accepted by being there, as it is placed in the world and needs no interface
      // rectangle. Other panels need a rectangle, which is what lets them slide and be laid out.
      return o.name() == "Canvas"     ? o.GetComponent<engine::Canvas>() != nullptr
             : o.name() == "Tutorial" ? true  // a world object the tutorial moves
                                      : engine::RectOf(o) != nullptr;
    case Kind::kImage:
      // The rectangle is required as well, because an interface image without one has no place on
      // the canvas.
      return o.GetComponent<engine::Image>() != nullptr && engine::RectOf(o) != nullptr;
    case Kind::kText:
      return o.GetComponent<engine::TextLabel>() != nullptr;
    case Kind::kButton:
      // A button needs an image beside its Button component: the image is what the theme tints and
      // what shows its dimmed state.
      return o.GetComponent<engine::Button>() != nullptr &&
             o.GetComponent<engine::Image>() != nullptr;
    case Kind::kToggle:
      return o.GetComponent<engine::Toggle>() != nullptr;
    case Kind::kSprite:
      return o.GetComponent<engine::SpriteRenderer>() != nullptr;
  }
  // Reached only with a value outside Kind, since each of its enumerators returns above.
  return false;
}

TEST_F(Layout, EveryRegistryElementIsThereOnceWithItsKind) {
  // Counts the names over the whole scene, not just the canvas, because the lookup by name covers
  // the whole scene too.
  std::map<std::string, int> names;
  for (const auto& object : engine_.scene().objects())
    ++names[object->name()];
  for (const Element& e : kRegistry) {
    SCOPED_TRACE(e.name);
    SceneObject* o = Find(e.name);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(HasKind(*o, e.kind));
    // Found by exact name: a second object of the name would hide one of them.
    EXPECT_EQ(names[e.name], 1);
  }
  // The interface elements live under the canvas; the tutorial's in the world.
  for (const Element& e : kRegistry) {
    const SceneObject* o = Find(e.name);
    // The canvas is left out because this check asks what lies beneath it; the registry has it as
    // the root of the interface.
    if (o == nullptr || e.name == std::string_view("Canvas")) continue;
    // The walk starts at the object itself and goes up through its parents, so the "Tutorial" root
    // counts as part of the tutorial like the objects below it.
    const bool tutorial = [&] {
      for (const SceneObject* p = o; p; p = p->parent())
        if (p->name() == "Tutorial") return true;
      return false;
    }();
    // Works in both directions: an interface element outside the canvas fails, and so does a
    // tutorial object placed under it.
    EXPECT_EQ(engine::FindCanvas(*o) != nullptr, !tutorial) << e.name;
  }
  // The hearts, in the HUD's order 0, 1, 2, sit right to left on the bar.
  const float right = engine::RectOf(*Find("HeartRightImage"))->CanvasRect().x;
  const float mid = engine::RectOf(*Find("HeartMidImage"))->CanvasRect().x;
  const float left = engine::RectOf(*Find("HeartLeftImage"))->CanvasRect().x;
  // A larger x lies further to the right, so index 0 must be the rightmost heart. Swapping two
  // hearts in the layout would make the wrong one change when a life is lost.
  EXPECT_GT(right, mid);
  EXPECT_GT(mid, left);
}

TEST_F(Layout, EveryButtonCallsItsOwnHudHandler) {
  // Collects the buttons seen with a valid binding, for the reverse check after the loop.
  std::set<std::string> bound;
  for (SceneObject* o : CanvasObjects()) {
    if (auto* button = o->GetComponent<engine::Button>()) {
      SCOPED_TRACE(o->name());
      // An empty handler is allowed only for a button whose parent is a store entry such as
      // "ButtonMainMenu_GooglePlay". That is also why the registry lists those entries as panels:
      // the Button component sits on their child.
      if (button->on_click.empty()) {
        // Only the store-link buttons, which their own press handler serves.
        EXPECT_NE(o->parent()->name().find("Button"), std::string::npos);
        EXPECT_TRUE(o->parent()->name().ends_with("GooglePlay") ||
                    o->parent()->name().ends_with("AppStore"));
        continue;
      }
      // Two separate mistakes are told apart: a handler name the HUD does not offer, such as a
      // misspelt one, and a real handler bound to the wrong button, which the comparison with the
      // table finds.
      EXPECT_TRUE(kHudHandlers.contains(button->on_click)) << button->on_click;
      auto it = kButtonHandlers.find(o->name());
      ASSERT_NE(it, kButtonHandlers.end()) << "a button the HUD does not know";
      EXPECT_EQ(button->on_click, it->second);
      bound.insert(o->name());
    }
  }
  // The loop above sees only buttons that exist. This one goes the other way and finds a button of
  // the table that is gone from the layout or has lost its handler.
  for (const auto& [button, handler] : kButtonHandlers)
    EXPECT_TRUE(bound.contains(button)) << button;

  // The toggle is checked by itself because it reports a changed value instead of a click, so its
  // handler is in neither table.
  auto* toggle = Find("Settings_ToggleTutorial")->GetComponent<engine::Toggle>();
  EXPECT_EQ(toggle->on_value_changed, "OnToggleTutorialChanged");
  // The HUD paints the toggle's box through its first child.
  ASSERT_FALSE(Find("Settings_ToggleTutorial")->children().empty());
  // The HUD takes child 0 whatever its name, so putting another object in front of the box in the
  // layout would break the painting.
  EXPECT_NE(Find("Settings_ToggleTutorial")->children()[0]->GetComponent<engine::Image>(), nullptr);
  // Usable once the first tutorial is done.
  EXPECT_FALSE(toggle->interactable);
}

TEST_F(Layout, TextsTheCodeNeverSetsAreWrittenInTheLayout) {
  auto text = [&](const char* name) {
    return Find(name)->GetComponent<engine::TextLabel>()->text();
  };
  // This label is not in kRegistry, so its presence and its exact text are checked only here.
  EXPECT_EQ(text("TextMP_Button_Language_Japanese"), "日本語");
  for (const char* name :
       {"TextMP_InGame_GameOver", "TextMP_Resume_Title", "TextMP_Resume_Text_Record",
        "TextMP_Credits_DevelopedName", "TextMP_Credits_ProgrammingName",
        "TextMP_Credits_ArtWorkName", "TextMP_Credits_AckName", "TextMP_Credits_MusicName"}) {
    // Only checked for being filled in, so the wording can change without touching the test.
    EXPECT_FALSE(text(name).empty()) << name;
  }
}

TEST_F(Layout, EveryTextOfTheLayoutHasItsGlyphsInItsFont) {
  // A character a font lacks is drawn as U+FFFD or "?": the bake must hold them.
  int labels = 0;
  for (const auto& object : engine_.scene().objects()) {
    auto* label = object->GetComponent<engine::TextLabel>();
    // Labels without text have no glyphs to examine and are left out of the count as well.
    if (label == nullptr || label->text().empty()) continue;
    SCOPED_TRACE(object->name());
    ASSERT_NE(label->font(), nullptr);
    ++labels;
    // The quads show what is really drawn, after missing characters have been replaced, so the
    // replacement itself is what to look for.
    for (const engine::GlyphQuad& q : label->Quads()) {
      EXPECT_NE(q.code, U'\uFFFD');
      // In a text that has a question mark of its own, a drawn "?" proves nothing, so the check is
      // skipped there. U+FFFD is looked for in each text.
      if (label->text().find('?') == std::string::npos) {
        EXPECT_NE(q.code, U'?');
      }
    }
  }
  // Guards against passing with nothing tested: if the scene's labels were not found, the loop
  // would end without a single failure.
  EXPECT_GT(labels, 50);
}

TEST_F(Layout, SlidingPanelsParkOffScreenAndComeBack) {
  // The same size that SetUp gives the engine; the two have to be changed together.
  const engine::Rect screen{0, 0, 720, 1280};
  for (const Rest& rest : kSlidingPanels) {
    SCOPED_TRACE(rest.panel);
    engine::RectTransform* rt = engine::RectOf(*Find(rest.panel));
    ASSERT_NE(rt, nullptr);
    rt->anchored_position = rest.position;
    EXPECT_EQ(rt->anchored_position, rest.position);
    const engine::Rect parked = rt->CanvasRect();
    // The panel is off screen when it lies wholly beyond one of the four edges. Touching counts as
    // beyond: a panel starting at x = 720 has no part in view, but one starting at 719 still shows
    // a strip and fails.
    const bool apart = parked.x >= screen.width || parked.x + parked.width <= 0 ||
                       parked.y >= screen.height || parked.y + parked.height <= 0;
    EXPECT_TRUE(apart) << parked.x << ", " << parked.y;
    rt->anchored_position = {0, 0};
    // Asked for again after the move, because the parked copy holds the old place and does not
    // follow the panel.
    const engine::Rect shown = rt->CanvasRect();
    // On screen it fills the view (the results card keeps a small margin).
    EXPECT_LE(shown.x, 20.0f);
    // Each side may fall short by 20 units, which gives the limits here: 720 - 20 = 700 for the
    // right edge and 1280 - 20 = 1260 for the bottom.
    EXPECT_LE(shown.y, 20.0f);
    EXPECT_GE(shown.x + shown.width, 700.0f);
    EXPECT_GE(shown.y + shown.height, 1260.0f);
  }
}

TEST_F(Layout, TheAudioButtonsFitBothOfTheirHosts) {
  // The audio row joins settings and pause with the host's edge offsets: it
  // must not cover a button of either host.
  std::vector<engine::Rect> audio;
  // The three rectangles are taken once, before either host is moved, and then compared with both
  // hosts.
  for (const char* name : {"ButtonAudio_Sound", "ButtonAudio_Music", "ButtonAudio_Vibration"})
    audio.push_back(engine::RectOf(*Find(name))->CanvasRect());
  // The comparisons are strict, so rectangles that only share an edge do not overlap. With a from
  // 0 to 100 and b starting at 100, the test 100 < 100 is false.
  auto overlaps = [](const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
  };
  for (const char* host : {"Panel_Settings", "Panel_Pause"}) {
    // The host is brought to its place on screen first. Compared while parked off screen, it could
    // not touch the audio row and the test would prove nothing.
    engine::RectOf(*Find(host))->anchored_position = {0, 0};
    auto walk = [&](auto& self, SceneObject* o) -> void {
      // The walk goes through all levels of the host, since a control may lie deep inside a group.
      // Plain images and texts are passed over, because only something that can be pressed must
      // not be covered.
      if (o->GetComponent<engine::Selectable>() != nullptr) {
        const engine::Rect r = engine::RectOf(*o)->CanvasRect();
        for (const engine::Rect& a : audio)
          EXPECT_FALSE(overlaps(a, r)) << host << " " << o->name();
      }
      for (SceneObject* c : o->children())
        self(self, c);
    };
    walk(walk, Find(host));
  }
}

TEST_F(Layout, TheThemeButtonTemplateBuildsWithItsChildren) {
  auto prefab = engine::Template::FromFile(BRIMBLOW_BUNDLE_DIR "/Prefabs/Button_ScrollView.json");
  // Fatal, because the template is used right below; a missing or unreadable file ends the test
  // here.
  ASSERT_TRUE(prefab.has_value());
  SceneObject* content = Find("SV_ThemesContent");
  // Created under the real list content, so the size checks at the end see the button as it lies
  // in the panel.
  SceneObject* button = engine_.scene().Instantiate(*prefab, {}, content);
  ASSERT_NE(button, nullptr);
  EXPECT_NE(button->GetComponent<engine::Button>(), nullptr);
  EXPECT_NE(button->GetComponent<engine::Image>(), nullptr);
  // The children that the themes panel shows, hides or writes to by name. Renaming one in the
  // template has to go together with the code and tests that use the name.
  const std::pair<const char*, Kind> children[] = {
      {"TextMP_ThemeName", Kind::kText},       {"TextMP_ThemePriceAndName", Kind::kText},
      {"BSV_ImageLock", Kind::kImage},         {"BSV_ImageEnabled", Kind::kImage},
      {"BSV_BkgndGradientMask", Kind::kImage},
  };
  for (const auto& [name, kind] : children) {
    SCOPED_TRACE(name);
    SceneObject* child = button->FindChild(name);
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(HasKind(*child, kind));
  }
  // The gradient must lie under the mask and not beside it, as the themes panel's preview is
  // looked up along this same path.
  SceneObject* gradient =
      button->FindChild("BSV_BkgndGradientMask")->FindChild("BSV_BkgndGradient");
  ASSERT_NE(gradient, nullptr);
  EXPECT_TRUE(HasKind(*gradient, Kind::kImage));
  // Settled in the list: as wide as the list's content, inside the panel.
  const engine::Rect list = engine::RectOf(*content)->CanvasRect();
  const engine::Rect own = engine::RectOf(*button)->CanvasRect();
  // The width may not exceed the list, and the minimum height catches a button that has collapsed
  // to a thin line or to nothing in the layout.
  EXPECT_LE(own.width, list.width);
  EXPECT_GT(own.height, 80.0f);
}

}  // namespace
