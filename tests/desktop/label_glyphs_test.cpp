// Every label on screen draws every character of its text, in the order the
// game really runs: the theme is put in force before the saved or device
// language, and a language change keeps the theme's fonts. A missing glyph
// draws as the font's "?" (or U+FFFD); the rule here is that each label with
// characters beyond ASCII looks different from the same label with those
// characters replaced by a missing one. Both frames are real frames.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/game_manager.h"
#include "game_window.h"
#include "hud/manager/hud_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/utf8.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"

namespace engine {
namespace {

// The device's language for one test, as the environment gives it.
class DeviceLanguage {
 public:
  explicit DeviceLanguage(const char* lang) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      ::unsetenv(name);
    }
    ::setenv("LANG", lang, 1);
  }
  ~DeviceLanguage() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name, value->c_str(), 1);
      } else {
        ::unsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// The text with every character beyond ASCII replaced by U+FFFD, which no
// font holds: exactly what a label whose font lacked them would draw.
std::string AsIfMissing(std::string_view text) {
  std::vector<char32_t> codes;
  DecodeUtf8(text, codes);
  std::string out;
  for (char32_t c : codes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += "\xEF\xBF\xBD";
    }
  }
  return out;
}

class LabelGlyphs : public GameWindowTest {
 protected:
  void SetUp() override {
    device_language_.emplace(lang_);
    GameWindowTest::SetUp();
  }
  void TearDown() override {
    GameWindowTest::TearDown();
    device_language_.reset();
  }

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }

  bool RunToMenu() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (game().state() != GameManager::State::kMenu &&
           std::chrono::steady_clock::now() < give_up)
      Frames();
    Settle();  // the main menu's slide
    return game().state() == GameManager::State::kMenu;
  }
  // A button's handler, as its tap calls it, then the panels' slide.
  template <class Handler>
  void Press(Handler handler) {
    (hud().*handler)();
    Settle();
  }
  // A language button: the labels are rewritten in place, nothing slides.
  template <class Handler>
  void PressLanguage(Handler handler) {
    (hud().*handler)();
    Frames(2);
  }
  // Runs frames until the queued slides (half a second each, one after
  // another) have landed.
  void Settle(double seconds = 1.05) {
    const double until = engine_->time().time + seconds;
    for (int i = 0; i < 5000 && engine_->time().time < until; ++i)
      Frames();
  }
  void UseTheme(quor::ThemeType theme) {
    ThemeManager::instance->ThemeInfo(quor::ToIndex(theme))->SetLocked(false);
    hud().OnPanelThemes_ButtonClick(theme);
    Frames(2);  // a repaint, no slide
  }

  static bool Under(const SceneObject& object, std::string_view ancestor) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
      if (o->name() == ancestor) return true;
    }
    return false;
  }

  // Checks every label on screen whose text goes beyond ASCII (only those
  // under `panel` when given: a dialog hides what lies under it); `shot` names
  // the kept screenshot. Returns how many labels were checked.
  int ExpectEveryGlyphDrawn(const std::string& shot, std::string_view panel = {}) {
    struct Checked {
      TextLabel* label;
      std::string text;
      int x0, y0, x1, y1;
    };
    std::vector<Checked> labels;
    const int w = backend_->window().FramebufferWidth();
    const int h = backend_->window().FramebufferHeight();
    for (const auto& object : engine_->scene().objects()) {
      auto* label = object->GetComponent<TextLabel>();
      const RectTransform* rect = RectOf(*object);
      if (label == nullptr || rect == nullptr || !object->ActiveInHierarchy()) continue;
      if (!panel.empty() && !Under(*object, panel)) continue;
      if (label->opacity() < 0.5f || AsIfMissing(label->text()) == label->text()) continue;
      const auto c = rect->ScreenCorners();
      const int x0 = static_cast<int>(c[0].x), y0 = static_cast<int>(c[0].y);
      const int x1 = static_cast<int>(c[2].x), y1 = static_cast<int>(c[2].y);
      if (x0 < 0 || y0 < 0 || x1 > w || y1 > h || x1 <= x0 || y1 <= y0) continue;
      labels.push_back({label, label->text(), x0, y0, x1, y1});
    }
    const Picture real = Screenshot(shot);
    for (const Checked& c : labels)
      c.label->SetText(AsIfMissing(c.text));
    const Picture missing = Screenshot("missing_" + shot);
    for (const Checked& c : labels)
      c.label->SetText(c.text);
    Frames();
    if (real.rgba.empty() || missing.rgba.empty()) {
      ADD_FAILURE() << "no screenshot " << shot;
      return 0;
    }
    for (const Checked& c : labels) {
      int differing = 0;
      for (int y = c.y0; y < c.y1; ++y) {
        for (int x = c.x0; x < c.x1; ++x) {
          const uint8_t* a = real.At(x, y);
          const uint8_t* b = missing.At(x, y);
          differing += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 60;
        }
      }
      // One accented letter against a "?" already changes some dozens of pixels.
      EXPECT_GT(differing, 12) << shot << ": \"" << c.text << "\" of " << c.label->object().name()
                               << " draws as missing glyphs";
    }
    return static_cast<int>(labels.size());
  }

  const char* lang_ = "en_GB.UTF-8";

 private:
  std::optional<DeviceLanguage> device_language_;
};

class LabelGlyphsJapaneseDevice : public LabelGlyphs {
 protected:
  LabelGlyphsJapaneseDevice() { lang_ = "ja_JP.UTF-8"; }
};

TEST_F(LabelGlyphsJapaneseDevice, AFirstStartInJapaneseDrawsEveryLabel) {
  ASSERT_TRUE(RunToMenu());
  ASSERT_EQ(hud().Language(), "JP");
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_first_start_JP_menu.png"), 3);
  Press(&HudManager::OnMainMenu_ButtonSettings);
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_first_start_JP_settings.png"), 4);
  Press(&HudManager::OnPanelSettings_ButtonLanguage);
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_first_start_JP_language.png"), 2);
}

TEST_F(LabelGlyphs, JapaneseChosenInTheSettingsAndSavedDrawsEveryLabel) {
  ASSERT_TRUE(RunToMenu());
  ASSERT_EQ(hud().Language(), "EN");
  Press(&HudManager::OnMainMenu_ButtonSettings);
  Press(&HudManager::OnPanelSettings_ButtonLanguage);
  PressLanguage(&HudManager::OnPanelLanguage_ButtonJapanese);
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_switched_JP_language.png"), 2);
  Press(&HudManager::OnPanelLanguage_ButtonBack);
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_switched_JP_settings.png"), 4);

  // The choice is saved as the game quits; the next start is in Japanese.
  Relaunch();
  ASSERT_TRUE(RunToMenu());
  ASSERT_EQ(hud().Language(), "JP");
  EXPECT_GE(ExpectEveryGlyphDrawn("glyphs_restart_JP_menu.png"), 3);
}

TEST_F(LabelGlyphs, LanguageAndThemeChangesInAnyOrderKeepEveryCharacter) {
  ASSERT_TRUE(RunToMenu());
  Press(&HudManager::OnMainMenu_ButtonSettings);
  // Each step on the settings panel, whose title, buttons and tutorial line
  // carry the accents and the kana; the language panel is one tap away.
  using quor::ThemeType;
  const struct {
    void (HudManager::*language)();
    const char* code;
    std::optional<ThemeType> theme;
  } steps[] = {
      {&HudManager::OnPanelLanguage_ButtonJapanese, "JP", std::nullopt},
      {nullptr, "JP", ThemeType::kHalloween},
      {&HudManager::OnPanelLanguage_ButtonFrench, "FR", std::nullopt},
      {&HudManager::OnPanelLanguage_ButtonSpanish, "ES", ThemeType::kTv80s},
      {&HudManager::OnPanelLanguage_ButtonJapanese, "JP", std::nullopt},
      {&HudManager::OnPanelLanguage_ButtonFrench, "FR", ThemeType::kDay},
      {&HudManager::OnPanelLanguage_ButtonSpanish, "ES", std::nullopt},
  };
  int step = 0;
  for (const auto& s : steps) {
    const std::string name = "glyphs_step" + std::to_string(++step) + "_" + s.code;
    SCOPED_TRACE(name);
    if (s.language) {
      Press(&HudManager::OnPanelSettings_ButtonLanguage);
      PressLanguage(s.language);
      ASSERT_EQ(hud().Language(), s.code);
      EXPECT_GE(ExpectEveryGlyphDrawn(name + "_language.png"), 2);
      Press(&HudManager::OnPanelLanguage_ButtonBack);
    }
    if (s.theme) UseTheme(*s.theme);
    EXPECT_GE(ExpectEveryGlyphDrawn(name + "_settings.png"), s.code == std::string("JP") ? 4 : 1);
  }

  // The exit question's "¿" and accents in the Japanese fonts a theme change
  // under Japanese left in force.
  Press(&HudManager::OnPanelSettings_ButtonLanguage);
  PressLanguage(&HudManager::OnPanelLanguage_ButtonJapanese);
  Press(&HudManager::OnPanelLanguage_ButtonBack);
  UseTheme(ThemeType::kXMas);
  for (auto [language, code] : {std::pair{&HudManager::OnPanelLanguage_ButtonSpanish, "ES"},
                                std::pair{&HudManager::OnPanelLanguage_ButtonFrench, "FR"}}) {
    Press(&HudManager::OnPanelSettings_ButtonLanguage);
    PressLanguage(language);
    Press(&HudManager::OnPanelLanguage_ButtonBack);
    Press(&HudManager::OnPanelSettings_ButtonBack);
    Press(&HudManager::OnMainMenu_ButtonBack);
    EXPECT_GE(ExpectEveryGlyphDrawn(std::string("glyphs_exit_") + code + ".png", "Panel_ExitGame"),
              1)
        << code;
    Press(&HudManager::OnPanelExitGame_ButtonKeepPlaying);
    Press(&HudManager::OnMainMenu_ButtonSettings);
  }
}

}  // namespace
}  // namespace engine
