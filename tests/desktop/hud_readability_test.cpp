// Every label of every screen readable in every theme, measured on the
// drawn frame: each screen is drawn with its labels and again without them,
// and the rim of what a label adds to the picture must stand at least 3:1
// (WCAG contrast) against what lies behind it. A light face on a light panel
// passes only through an outline wide enough to carry the letters.
//
// The screens are put on screen the way the HUD leaves them after the game
// reached its main menu in the real start-up order; each theme is put in
// force as its button does. The pictures are kept, one sheet per theme.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "game/shared/game_types.h"
#include "hud_window.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/render/png_writer.h"
#include "platform/ui/text_label.h"
#include "themes/manager/theme_manager.h"

namespace engine {
namespace {

// WCAG relative luminance of an sRGB pixel, and the contrast of two.
double Luminance(const uint8_t* px) {
  const auto lin = [](uint8_t v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(px[0]) + 0.7152 * lin(px[1]) + 0.0722 * lin(px[2]);
}
double Contrast(const uint8_t* a, const uint8_t* b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What a label adds to the picture inside its box: the pixels it changes,
// and of those within kRim pixels of its silhouette's edge (where letters
// are told from what lies behind them: a face's own edge, or the outline
// around it) the share that stands 3:1 or more against the picture without it.
constexpr int kRim = 4;
struct Drawn {
  int changed = 0;
  double readable = 0.0;
};
// The largest difference of one colour channel at (x, y), and of its mean
// over the 3 x 3 pixels around (x, y).
int PixelDiff(const Picture& a, const Picture& b, int x, int y) {
  const uint8_t* p = a.At(x, y);
  const uint8_t* q = b.At(x, y);
  return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}
int AreaDiff(const Picture& a, const Picture& b, int x, int y) {
  int sum[3] = {0, 0, 0}, n = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = x + dx, py = y + dy;
      if (px < 0 || py < 0 || px >= a.width || py >= a.height) continue;
      const uint8_t* p = a.At(px, py);
      const uint8_t* q = b.At(px, py);
      for (int c = 0; c < 3; ++c)
        sum[c] += p[c] - q[c];
      ++n;
    }
  }
  return std::max({std::abs(sum[0]), std::abs(sum[1]), std::abs(sum[2])}) / std::max(n, 1);
}

// `again` is the picture without the labels drawn once more after `with`:
// what changes between the two bare pictures moves by itself (rain, drifting
// clouds, rising balloons) and is left out.
Drawn Measure(const Picture& with, const Picture& without, const Picture& again, Rect box) {
  Drawn d;
  const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
  const int x1 = std::min(with.width, static_cast<int>(box.x + box.width));
  const int y1 = std::min(with.height, static_cast<int>(box.y + box.height));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return d;
  // Depth of each changed pixel below the silhouette's edge, up to kRim + 1.
  std::vector<int> depth(static_cast<size_t>(w) * h, 0);
  const auto at = [&](int x, int y) -> int& { return depth[static_cast<size_t>(y) * w + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The screen's grain (80s TV) changes each pixel every frame; averaged
      // over a pixel's neighbours it settles, while letters, rain and
      // balloons do not.
      const int moves = AreaDiff(again, without, x0 + x, y0 + y);
      if (moves >= 24) {
        at(x, y) = -1;  // neither label nor backdrop
        continue;
      }
      const bool changed = PixelDiff(with, without, x0 + x, y0 + y) >= 24 &&
                           AreaDiff(with, without, x0 + x, y0 + y) >= 24;
      at(x, y) = changed ? kRim + 1 : 0;
      d.changed += changed ? 1 : 0;
    }
  }
  for (int pass = 1; pass <= kRim; ++pass) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (at(x, y) <= pass || at(x, y) < 0) continue;
        const bool edge = x == 0 || y == 0 || x == w - 1 || y == h - 1 || at(x - 1, y) < pass ||
                          at(x + 1, y) < pass || at(x, y - 1) < pass || at(x, y + 1) < pass;
        if (edge) at(x, y) = pass;
      }
    }
  }
  int rim = 0, readable = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (at(x, y) <= 0 || at(x, y) > kRim) continue;
      ++rim;
      readable += Contrast(with.At(x0 + x, y0 + y), without.At(x0 + x, y0 + y)) >= 3.0 ? 1 : 0;
    }
  }
  d.readable = rim > 0 ? static_cast<double>(readable) / rim : 0.0;
  return d;
}

// A share of the rim this large at 3:1 carries the letters: a face that
// contrasts by itself gives nearly all of it, an outline around a face that
// does not gives its ring (a third to a half); a hairline outline around a
// face close to the backdrop gives less than a fifth.
constexpr double kReadableShare = 0.25;

struct Screen {
  const char* name;
  const char* panel;  // brought to (0, 0); nullptr for the match screen
  bool backdrop;      // the menus' backdrop behind it
  std::vector<const char*> labels;
};

const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"menu",
       "Panel_MainMenu",
       true,
       {"MainMenu_Tagline", "TextMP_Button_Classic", "TextMP_Button_Arcade",
        "TextMP_Button_Challenge"}},
      {"settings",
       "Panel_Settings",
       true,
       {"TextMP_Settings_Title", "TextMP_Button_Settings_Language",
        "TextMP_Button_Settings_Credits", "TextMP_Text_Settings_Tutorial",
        "TextMP_Button_Settings_Privacy"}},
      {"language",
       "Panel_Language",
       true,
       {"TextMP_Language_Title", "TextMP_Button_Language_English", "TextMP_Button_Language_Spanish",
        "TextMP_Button_Language_French", "TextMP_Button_Language_Japanese"}},
      {"credits",
       "Panel_Credits",
       true,
       {"TextMP_Credits_Title", "TextMP_Credits_DevelopedTitle", "TextMP_Credits_DevelopedName",
        "TextMP_Credits_ProgrammingTitle", "TextMP_Credits_ProgrammingName",
        "TextMP_Credits_ArtWorkTitle", "TextMP_Credits_ArtWorkName", "TextMP_Credits_AckTitle",
        "TextMP_Credits_AckName", "TextMP_Credits_MusicTitle", "TextMP_Credits_MusicName"}},
      {"themes", "Panel_Themes", true, {"TextMP_Themes_Title"}},
      {"pause",
       "Panel_Pause",
       true,
       {"TextMP_Pause_Title", "Text_Pause_Continue", "Text_Pause_Reset", "Text_Pause_Quit"}},
      {"results",
       "Panel_ResumeMatch",
       true,
       {"TextMP_Resume_Title", "TextMP_Resume_Text_Points", "TextMP_Resume_Number_Points",
        "TextMP_Resume_Text_Combos", "TextMP_Resume_Number_Combos", "TextMP_Resume_FinalScore",
        "TextMP_Resume_Text_Record", "TextMP_Resume_Record_Points", "TextMP_Resume_Record_Combos",
        "TextMP_Resume_Text_NewRecordPoints", "TextMP_Resume_Text_NewRecordCombos"}},
      {"exit", "Panel_ExitGame", true, {"TextMP_Exit_Title", "TextMP_Exit_Question"}},
      {"match_start",
       nullptr,
       false,
       {"TextMP_InGame_Starting", "TextMP_InGame_TextRecordPoints", "TextMP_InGame_RecordPoints",
        "TextMP_InGame_TextRecordCombos", "TextMP_InGame_RecordCombo", "TextMP_Score_Points",
        "TextMP_Score_Time"}},
      {"match_end", nullptr, false, {"TextMP_InGame_GameOver", "TextMP_InGame_NewRecord"}},
  };
  return screens;
}

constexpr const char* kSlidingPanels[] = {"Panel_MainMenu",   "Panel_Settings", "Panel_Language",
                                          "Panel_Themes",     "Panel_Credits",  "Panel_Pause",
                                          "Panel_ResumeMatch"};

class Readability : public HudWindowTest {
 protected:
  void SetUp() override {
    follow_focus_ = false;
    GameWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Records that earn every theme.
    SavedGameData& saved = PlayerPrefsManager::saved_game_data();
    saved.best_score_classic = 5000;
    saved.best_combo_arcade = 30;
    saved.music_enabled = false;
  }

  // Only `screen` on screen, its labels shown (with sample numbers) or not.
  void Stage(const Screen& screen, bool labels) {
    for (const char* panel : kSlidingPanels)
      Find(panel).GetComponent<RectTransform>()->anchored_position = {5000, 0};
    Find("Panel_Background").SetActive(screen.backdrop);
    Find("Panel_ExitGame").SetActive(false);
    Find("Panel_Audio").SetActive(false);
    const bool match = screen.panel == nullptr;
    Find("Panel_InGame").SetActive(match);
    Find("Panel_InGame_Score").SetActive(match);
    Find("Panel_InGame_Text").SetActive(match);
    for (const char* t :
         {"TextMP_InGame_Starting", "TextMP_InGame_TextRecordPoints", "TextMP_InGame_RecordPoints",
          "TextMP_InGame_TextRecordCombos", "TextMP_InGame_RecordCombo", "TextMP_InGame_GameOver",
          "TextMP_InGame_NewRecord", "TextMP_InGame_CountDownNumber"})
      Find(t).SetActive(false);
    if (screen.panel) {
      SceneObject& panel = Find(screen.panel);
      panel.SetActive(true);
      if (auto* rt = panel.GetComponent<RectTransform>()) rt->anchored_position = {0, 0};
    }
    for (const char* name : screen.labels)
      Find(name).SetActive(labels);
    if (std::string_view(screen.name) == "results") {
      for (const char* b : {"ButtonResume_BackButton", "ButtonResume_Retry"})
        Find(b).SetActive(true);
    }
  }

  void SetNumbers() {
    const std::pair<const char*, const char*> numbers[] = {
        {"TextMP_InGame_RecordPoints", "903"},   {"TextMP_InGame_RecordCombo", "x 12"},
        {"TextMP_Score_Points", "2570"},         {"TextMP_Score_Time", "1 :30"},
        {"TextMP_Resume_Number_Points", "2500"}, {"TextMP_Resume_Number_Combos", "70"},
        {"TextMP_Resume_FinalScore", "2570"},    {"TextMP_Resume_Record_Points", "2570"},
        {"TextMP_Resume_Record_Combos", "x 7"}};
    for (const auto& [name, text] : numbers)
      Find(name).GetComponent<TextLabel>()->SetText(text);
  }
};

// Half-size tiles side by side, rows from the top.
void WriteSheet(const std::vector<Picture>& tiles, int columns, const std::string& path) {
  if (tiles.empty()) return;
  const int tw = tiles[0].width / 2, th = tiles[0].height / 2;
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  PixelImage sheet;
  sheet.width = tw * columns;
  sheet.height = th * rows;
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * sheet.height * 4, 40);
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int ox = static_cast<int>(i) % columns * tw, oy = static_cast<int>(i) / columns * th;
    for (int y = 0; y < th; ++y) {
      for (int x = 0; x < tw; ++x) {
        // Picture rows count from the bottom; the sheet's from the top.
        const uint8_t* px = tiles[i].At(x * 2, tiles[i].height - 1 - y * 2);
        uint8_t* out = &sheet.rgba[(static_cast<size_t>(oy + y) * sheet.width + ox + x) * 4];
        std::copy(px, px + 4, out);
      }
    }
  }
  WritePng(path, sheet);
  std::printf("sheet: %s\n", path.c_str());
}

TEST_F(Readability, EveryLabelStandsThreeToOneInEveryTheme) {
  ASSERT_TRUE(ToMainMenu());
  hud().SetTutorialInteractable(true);
  SetNumbers();
  std::vector<std::string> faults;
  for (int t = 0; t < quor::kThemeTypeCount; ++t) {
    const auto theme = static_cast<quor::ThemeType>(t);
    const std::string theme_name(quor::ThemeTypeName(theme));
    hud().SetTheme(theme);
    ASSERT_EQ(ThemeManager::instance->CurrentTheme()->Type(), theme) << "locked: " << theme_name;
    SetNumbers();
    std::vector<Picture> sheet;
    for (const Screen& screen : Screens()) {
      // Rain and drifting clouds move under a label between the pictures:
      // a label that misses the line is looked at again, up to three times,
      // and judged by its best look.
      std::vector<Drawn> best(screen.labels.size());
      for (int look = 0; look < 3; ++look) {
        // Bare, labelled, bare again: what moves between the two bare
        // pictures moved while the labelled one was taken.
        Stage(screen, false);
        const Picture without = Screenshot("readability_bare.png");
        Stage(screen, true);
        const Picture with =
            Screenshot("readability_" + theme_name + "_" + std::string(screen.name) + ".png");
        Stage(screen, false);
        const Picture again = Screenshot("readability_bare.png");
        if (look == 0) sheet.push_back(with);
        bool all_held = true;
        for (size_t i = 0; i < screen.labels.size(); ++i) {
          const Drawn d = Measure(with, without, again, ScreenBox(screen.labels[i]));
          if (d.readable > best[i].readable) best[i] = d;
          all_held &= best[i].changed >= 30 && best[i].readable >= kReadableShare;
        }
        if (all_held) break;
      }
      for (size_t i = 0; i < screen.labels.size(); ++i) {
        const char* label = screen.labels[i];
        const Drawn& d = best[i];
        std::printf("%-10s %-12s %-36s %5d px, %3.0f %% at 3:1\n", theme_name.c_str(), screen.name,
                    label, d.changed, d.readable * 100);
        if ((d.changed < 30 || d.readable < kReadableShare)) {
          faults.push_back(theme_name + " " + screen.name + " " + label + ": " +
                           std::to_string(d.changed) + " px, " +
                           std::to_string(static_cast<int>(d.readable * 100)) + " % at 3:1");
        }
      }
    }
    WriteSheet(sheet, 5,
               (std::filesystem::current_path() / "game_screenshots" /
                ("readability_" + theme_name + ".png"))
                   .string());
  }
  std::string all;
  for (const std::string& f : faults)
    all += "\n  " + f;
  EXPECT_TRUE(faults.empty()) << faults.size() << " labels hard to read:" << all;
}

// The same screens in the other languages, in the Day theme, kept as one
// sheet per language for a person to look at: every word from the text table.
TEST_F(Readability, EveryScreenInEachLanguage) {
  ASSERT_TRUE(ToMainMenu());
  for (const char* language : {"ES", "FR", "JP"}) {
    hud().SetLanguage(language);
    SetNumbers();
    std::vector<Picture> sheet;
    for (const Screen& screen : Screens()) {
      Stage(screen, true);
      sheet.push_back(Screenshot(std::string("language_") + language + ".png"));
      for (const char* label : screen.labels)
        EXPECT_FALSE(TextOf(label).empty()) << language << " " << label;
    }
    EXPECT_NE(TextOf("Text_Pause_Continue"), "Continue") << language;
    EXPECT_NE(TextOf("TextMP_Resume_Title"), "Results") << language;
    EXPECT_NE(TextOf("TextMP_InGame_GameOver"), "Game Over") << language;
    WriteSheet(sheet, 5,
               (std::filesystem::current_path() / "game_screenshots" /
                (std::string("readability_") + language + ".png"))
                   .string());
  }
}

}  // namespace
}  // namespace engine
