// The screen sheets: the game played in a real window by taps and the back
// key, the way a player reaches every screen, with one picture kept of each.
// A player's save file is put in place first, written by the game's own save
// code, and the game's real start-up reads it: that is where the language,
// the theme, the records (which unlock themes) and the tutorial setting come
// from. Buttons are tapped at the on-screen centre of their layout box, found
// from its world corners; the test waits for slides, sequences and tutorial
// steps to arrive where the player would see them, never for a frame count.
//
// Each run writes its pictures to <build>/screens/<run>/ and a sheet of
// labelled thumbnails beside them: screens_<language>.png with every screen
// in that language, themes_<theme>.png with a theme's menu, match and
// results. By default one language (JP) and one theme (80s TV) are played;
// BRIMBLOW_SCREENS_ALL=1 plays all four languages and all nine themes
// (scripts/screens). A screen that cannot be reached fails the test.
//
// Skipped when there is no display (run under xvfb-run -a).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "balloon_targets.h"
#include "game/balloon/balloon_script.h"
#include "game/flow/game_manager.h"
#include "game/level/level_manager.h"
#include "game/pool/pool_manager.h"
#include "game_window.h"
#include "hud/manager/button_scroll_view.h"
#include "hud/manager/hud_manager.h"
#include "persistence/prefs/player_prefs_manager.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "screen_grid.h"
#include "themes/manager/theme_manager.h"
#include "themes/record/theme.h"

namespace engine {
namespace {

using State = GameManager::State;
using StateGame = GameManager::StateGame;

bool PlayAll() {
  const char* all = std::getenv("BRIMBLOW_SCREENS_ALL");
  return all != nullptr && std::string(all) == "1";
}

std::vector<std::string> Languages() {
  if (PlayAll()) return {"EN", "ES", "FR", "JP"};
  return {"JP"};
}

std::vector<quor::ThemeType> Themes() {
  if (!PlayAll()) return {quor::ThemeType::kTv80s};
  std::vector<quor::ThemeType> all;
  for (int i = 0; i < quor::kThemeTypeCount; ++i)
    all.push_back(static_cast<quor::ThemeType>(i));
  return all;
}

// "kCottonCandy" -> "cotton_candy", for file names.
std::string FileName(quor::ThemeType theme) {
  const std::string_view name = quor::ThemeTypeName(theme).substr(1);
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c >= 'A' && c <= 'Z' && i > 0 && !(name[i - 1] >= 'A' && name[i - 1] <= 'Z')) out += '_';
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

class ScreenSheet : public GameWindowTest {
 protected:
  // What the player's save holds when the game starts.
  SavedGameData save_;

  void SetUp() override {
    follow_focus_ = false;  // parallel runs' windows take the focus as they open
    GameWindowTest::SetUp();
  }

  // The save, written through the game's own save code before the scene
  // exists (so no manager adds its values), then forgotten, so that the
  // game's start-up reads the file as after a restart.
  void BeforeScene() override {
    quor::VersionQUOR& version = PlayerPrefsManager::version();
    version.UpdateApp("Brimblow", 10, 12, 2017);  // the game's own stamp
    version.UpdateVersion(1, 59, 0, 3, 2020);
    save_.app_code = version.AppCode();
    save_.version_major = version.Major();
    save_.version_minor = version.Minor();
    PlayerPrefsManager::saved_game_data() = save_;
    PlayerPrefsManager::SaveGameData(engine_->device());
    PlayerPrefsManager::Reset();
    ASSERT_TRUE(std::filesystem::exists(PlayerPrefsManager::SaveFilePath(engine_->device())));
  }

  GameManager& game() { return *GameManager::instance; }
  HudManager& hud() { return *HudManager::instance; }

  // Lets `seconds` of play go by.
  void Wait(double seconds) {
    RunFor(seconds, [] { return false; });
  }

  SceneObject* Find(std::string_view name) { return engine_->scene().Find(name); }
  Vec2 ScreenSize() {
    return {static_cast<float>(backend_->window().FramebufferWidth()),
            static_cast<float>(backend_->window().FramebufferHeight())};
  }
  // Switched on, and its whole box inside the window; false for a name the
  // scene does not hold.
  bool OnScreen(std::string_view name) {
    const SceneObject* o = Find(name);
    const Rect r = ScreenBox(o);
    const Vec2 s = ScreenSize();
    return o && o->ActiveInHierarchy() && r.width > 0 && r.x >= -0.5f && r.y >= -0.5f &&
           r.x + r.width <= s.x + 0.5f && r.y + r.height <= s.y + 0.5f;
  }
  // No panel is sliding, and none waits to.
  bool SlidesDone() { return hud().SlidesIdle(); }
  // A panel at rest on screen with `element` on it.
  ::testing::AssertionResult Shows(std::string_view panel, std::string_view element,
                                   double seconds = 10.0) {
    if (RunFor(seconds, [&] { return SlidesDone() && OnScreen(panel) && OnScreen(element); }))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << panel << " with " << element << " did not come on screen";
  }
  std::string TextOf(std::string_view name) {
    const SceneObject* o = Find(name);
    const TextLabel* label = o ? o->GetComponent<TextLabel>() : nullptr;
    return label ? std::string(label->text()) : std::string();
  }

  // A tap: pressed before one frame, released before the next.
  void Tap(Vec2 at) {
    Next([at](GlfwWindow& w) { w.InjectPointer(at, true); });
    Frames();
    Next([at](GlfwWindow& w) { w.InjectPointer(at, false); });
    Frames();
  }
  void TapOn(std::string_view button) { Tap(Centre(button)); }
  void TapOn(const SceneObject* button) {
    const Rect r = ScreenBox(button);
    Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  // The themes panel's button of `theme`.
  const SceneObject* ThemeButton(quor::ThemeType theme) {
    for (const auto& o : engine_->scene().objects()) {
      const auto* b = o->GetComponent<Button_ScrollView>();
      if (b && b->theme() && b->theme()->Type() == theme && o->ActiveInHierarchy()) return &*o;
    }
    return nullptr;
  }
  void Back() {
    Next([](GlfwWindow& w) { w.InjectBack(); });
    Frames();
  }

  // --- Pictures --------------------------------------------------------------

  // Keeps the next drawn frame as <run folder>/<nn>_<slug>.png and adds it to
  // the sheet under `label`.
  void Shot(std::string_view slug, std::string label, std::string note = {}) {
    char number[8];
    std::snprintf(number, sizeof number, "%02zu_", cells_.size() + 1);
    const std::string file = std::string(number) + std::string(slug) + ".png";
    const Picture p = Screenshot(run_ + "_" + file);
    EXPECT_FALSE(p.rgba.empty()) << label;
    // Not a blank frame.
    int lo = 255, hi = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4 * 97) {
      const int luma = (p.rgba[i] * 3 + p.rgba[i + 1] * 6 + p.rgba[i + 2]) / 10;
      lo = std::min(lo, luma);
      hi = std::max(hi, luma);
    }
    EXPECT_GT(hi - lo, 12) << label << ": a flat picture";
    const auto kept = std::filesystem::current_path() / "game_screenshots" / (run_ + "_" + file);
    const auto dest = folder_ / file;
    std::filesystem::copy_file(kept, dest, std::filesystem::copy_options::overwrite_existing);
    cells_.push_back({dest, std::move(label), std::move(note)});
  }
  void StartSheet(const std::string& run) {
    run_ = run;
    folder_ = std::filesystem::path(BRIMBLOW_SCREENS_DIR) / run;
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    cells_.clear();
    started_ = std::chrono::steady_clock::now();
  }
  void WriteSheet(const std::string& file, const std::string& title, int columns) {
    std::string error;
    const auto out = std::filesystem::path(BRIMBLOW_SCREENS_DIR) / file;
    EXPECT_TRUE(sheet::ComposeScreenGrid({title, columns, 270}, cells_, out, error)) << error;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    std::printf("screen sheet: %s (%zu screens; %lld frames in %.1f s)\n", out.c_str(),
                cells_.size(), static_cast<long long>(backend_->frames_run()), seconds);
  }

  // --- Steps a player takes --------------------------------------------------

  // The loading screen with its logo faded in (pictured when `picture`),
  // then the main menu at rest.
  void StartUp(bool picture) {
    ASSERT_TRUE(RunFor(30.0, [&] { return game().state() == State::kIntro; }))
        << "the loading screen did not open";
    // The logo fades in over 2.5 s; the menu follows after 3 s.
    RunFor(5.0, [&] { return game().elapsed_time() >= 2.5f || game().state() != State::kIntro; });
    ASSERT_EQ(game().state(), State::kIntro) << "the loading screen ended before its picture";
    if (picture) Shot("loading", "loading");
    ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kMenu; }));
    ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Classic"));
    // The game read the prepared save.
    ASSERT_TRUE(PlayerPrefsManager::HasSavedRecord()) << "the save file was not read";
    ASSERT_EQ(hud().Language(), save_.language) << "the saved language is not in force";
    ASSERT_EQ(ThemeManager::instance->CurrentTheme()->Type(), save_.current_theme)
        << "the saved theme is not in force";
  }

  // From the main menu by a tap on a mode's button; the mode's tutorial
  // steps, each pictured once it asks for a tap and then tapped on.
  void PlayTutorial(std::string_view button, const std::string& mode, int phases) {
    TapOn(button);
    ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kTutorial; }))
        << "the tap on " << button << " opened no tutorial";
    const SceneObject* panel = Find("Tutorial");
    ASSERT_NE(panel, nullptr);
    for (int phase = 0; phase < phases; ++phase) {
      const std::string number = std::to_string(phases - phase);
      ASSERT_TRUE(RunFor(15.0,
                         [&] {
                           return TextOf("TextMP_PhaseNumber") == number &&
                                  !TextOf("TextMP_MessageBar").empty() &&
                                  std::abs(panel->WorldPosition().x) < 0.01f;
                         }))
          << mode << " tutorial step " << phase + 1 << " did not ask for a tap";
      // The last Classic step is pictured while its two balloons still rise.
      Wait(phase == 2 ? 0.4 : 0.6);
      Shot(mode + "_tutorial_" + std::to_string(phase + 1),
           mode + " tutorial " + std::to_string(phase + 1) + "/" + std::to_string(phases));
      Tap({ScreenSize().x * 0.5f, ScreenSize().y * 0.3f});
    }
  }

  // After the tutorial (or the mode button): the countdown, then play.
  void ThroughCountdown(bool picture) {
    ASSERT_TRUE(RunFor(20.0, [&] { return game().state() == State::kGame; })) << "no match started";
    ASSERT_TRUE(RunFor(10.0, [&] {
      const SceneObject* start = Find("TextMP_InGame_Starting");
      return start && start->ActiveInHierarchy();
    })) << "the start message did not show";
    if (picture) {
      Wait(1.1);  // its bounce in is over
      Shot("countdown", "match start", "start message, records to beat");
    }
    ASSERT_TRUE(RunFor(10.0, [&] {
      return game().state_game() == StateGame::kPlaying && OnScreen("ButtonScore_Pause");
    })) << "the match did not begin";
  }

  // A tap on the pause button, the pause panel at rest.
  void Pause() {
    TapOn("ButtonScore_Pause");
    ASSERT_TRUE(Shows("Panel_Pause", "ButtonPauseFlow_Quit")) << "the pause panel did not open";
  }
  void QuitToMenu() {
    TapOn("ButtonPauseFlow_Quit");
    ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kMenu; }));
    ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Classic"));
  }

  // Balloons in play whose centre is inside the window (above `from_y`).
  int BalloonsInView(float from_y = 0.0f) {
    int n = 0;
    const Vec2 size = ScreenSize();
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      const PoolManager::PoolObject& slot = PoolManager::instance->BalloonSlot(i);
      if (!slot.in_use_ || slot.object_ == nullptr || !slot.object_->ActiveInHierarchy()) continue;
      const Vec3 p = slot.object_->WorldPosition();
      const Vec2 s = camera().WorldToScreenPoint({p.x, p.y});
      n += s.x > 0 && s.x < size.x && s.y > from_y && s.y < size.y ? 1 : 0;
    }
    return n;
  }
  // Taps a plain balloon well inside the window that nothing covers at its
  // centre and no skull is near; false when there is none.
  bool TapABalloon() {
    SceneObject* balloon = BalloonOnScreen(camera(), -1, nullptr, ScreenSize());
    if (balloon == nullptr) return false;
    Tap(camera().WorldToScreenPoint(BodyPoint(*balloon)));
    return true;
  }
  // Pops balloons until the score bar passes `points`.
  ::testing::AssertionResult ScoreMoreThan(int points) {
    const bool scored = RunFor(40.0, [&] {
      if (game().state_game() != StateGame::kPlaying) return true;
      if (std::atoi(TextOf("TextMP_Score_Points").c_str()) > points) return true;
      TapABalloon();
      return false;
    });
    if (scored && std::atoi(TextOf("TextMP_Score_Points").c_str()) > points)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the score bar stayed at " << TextOf("TextMP_Score_Points") << " points";
  }
  // The difficulty a player meets after some hundred and fifty balloons,
  // until the sky is crowded. It stops sooner, while the match still runs,
  // at the first escape in Classic (the next ones would end the match) and
  // with half the clock gone in the timed modes (escapes cost seconds).
  void Crowd() {
    LevelManager& level = *LevelManager::instance;
    level.SetPhase(8);
    const int lives = level.lifes(), clock = level.time_match();
    RunFor(30.0, [&] {
      if (game().state_game() != StateGame::kPlaying || level.lifes() < lives) return true;
      if (clock > 0 && level.time_match() <= clock / 2) return true;
      if (BalloonsInView() < 7) TapABalloon();  // points and praise while the sky fills
      return BalloonsInView() >= 10 && BalloonsInView(ScreenSize().y * 0.5f) >= 3;
    });
  }
  // The match's end: the game-over text, then the results with their record
  // and fireworks, then the results' buttons.
  void ThroughResults() {
    ASSERT_TRUE(RunFor(60.0, [&] { return game().state_game() == StateGame::kInGameOver; }))
        << "the match did not end";
    ASSERT_TRUE(RunFor(5.0, [&] { return OnScreen("TextMP_InGame_GameOver"); }));
    Wait(1.1);  // its bounce in is over
    Shot("game_over", "game over");
    ASSERT_TRUE(RunFor(10.0, [&] { return game().state_game() == StateGame::kInResumeScore; }));
    ASSERT_TRUE(RunFor(15.0, [&] {
      const SceneObject* record = Find("TextMP_Resume_Text_NewRecordPoints");
      return record && record->ActiveInHierarchy();
    })) << "the results showed no new record";
    Wait(0.6);  // the first fireworks are up
    Shot("record", "results: new record", "fireworks");
    ASSERT_TRUE(Shows("Panel_ResumeMatch", "ButtonResume_Retry", 15.0))
        << "the results' buttons did not come";
    Shot("results", "results");
    TapOn("ButtonResume_BackButton");
    ASSERT_TRUE(RunFor(10.0, [&] { return game().state() == State::kMenu; }))
        << "Back did not leave the results";
  }

  std::string run_;
  std::filesystem::path folder_;
  std::vector<sheet::GridCell> cells_;
  std::chrono::steady_clock::time_point started_;
};

// --- Every screen in one language --------------------------------------------

class LanguageSheet : public ScreenSheet, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    // A player some way into the game: Classic played (a small record),
    // Challenge played well enough to unlock most themes, and the tutorial
    // switched back on, so every mode opens with its lesson.
    save_.language = GetParam();
    save_.best_score_classic = 3;
    save_.best_score_challenge = 2800;  // all but Pulp of the points themes
    save_.best_combo_challenge = 12;    // Cotton Candy and Raining, not Sunset
    save_.tutorial_enabled = true;
    save_.tutorial_interactable = true;
    save_.music_enabled = false;
    ScreenSheet::SetUp();
  }
};

TEST_P(LanguageSheet, EveryScreenReachedByTaps) {
  const std::string language = GetParam();
  StartSheet(language);
  StartUp(true);
  if (HasFatalFailure()) return;
  Shot("menu", "main menu");

  TapOn("ButtonMainMenu_Settings");
  ASSERT_TRUE(Shows("Panel_Settings", "ButtonSettings_Language"));
  Shot("settings", "settings", "with the audio buttons");
  TapOn("ButtonSettings_Language");
  ASSERT_TRUE(Shows("Panel_Language", "ButtonLanguage_Japanese"));
  Shot("language", "language");
  TapOn("ButtonLanguage_BackButton");
  ASSERT_TRUE(Shows("Panel_Settings", "ButtonSettings_Credits"));
  TapOn("ButtonSettings_Credits");
  ASSERT_TRUE(Shows("Panel_Credits", "ButtonCredits_BackButton"));
  Shot("credits", "credits");
  Back();
  ASSERT_TRUE(Shows("Panel_Settings", "ButtonSettings_BackButton")) << "back key on the credits";
  Back();
  ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Themes")) << "back key on the settings";

  TapOn("ButtonMainMenu_Themes");
  ASSERT_TRUE(Shows("Panel_Themes", "ButtonThemes_BackButton"));
  Shot("themes", "themes", "6 earned, 2 locked");
  // A theme chosen by a tap repaints the interface in place.
  const SceneObject* halloween = ThemeButton(quor::ThemeType::kHalloween);
  ASSERT_NE(halloween, nullptr) << "no Halloween button on the themes panel";
  TapOn(halloween);
  ASSERT_TRUE(RunFor(5.0, [&] {
    return ThemeManager::instance->CurrentTheme()->Type() == quor::ThemeType::kHalloween;
  })) << "the tap on Halloween's button changed no theme";
  Wait(0.3);
  Shot("themes_halloween", "themes", "Halloween chosen by a tap");
  TapOn(ThemeButton(quor::ThemeType::kDay));
  ASSERT_TRUE(RunFor(5.0, [&] {
    return ThemeManager::instance->CurrentTheme()->Type() == quor::ThemeType::kDay;
  })) << "the tap on Day's button changed no theme";
  Back();
  ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Classic")) << "back key on the themes";

  Back();
  ASSERT_TRUE(RunFor(5.0, [&] { return OnScreen("ButtonIcon_KeepPlaying"); }))
      << "the back key on the main menu opened no exit dialog";
  Shot("exit", "exit dialog", "back key on the main menu");
  TapOn("ButtonIcon_KeepPlaying");
  ASSERT_TRUE(RunFor(5.0, [&] { return !OnScreen("ButtonIcon_KeepPlaying"); }));

  // Arcade: its lessons and the match's start, then out through the pause
  // panel (pictured below, over a busier match).
  PlayTutorial("ButtonMainMenu_Arcade", "Arcade", 2);
  if (HasFatalFailure()) return;
  ThroughCountdown(true);
  if (HasFatalFailure()) return;
  Pause();
  if (HasFatalFailure()) return;
  QuitToMenu();
  if (HasFatalFailure()) return;

  // Challenge: its lessons, a crowded sky, the pause panel over it.
  PlayTutorial("ButtonMainMenu_Challenge", "Challenge", 2);
  if (HasFatalFailure()) return;
  ThroughCountdown(false);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(ScoreMoreThan(0));
  Crowd();
  ASSERT_EQ(game().state_game(), StateGame::kPlaying) << "the Challenge match ended early";
  Shot("busy_match", "busy match", "staged: LevelManager::SetPhase(8)");
  Pause();
  if (HasFatalFailure()) return;
  Shot("pause", "pause", "over the busy match");
  QuitToMenu();
  if (HasFatalFailure()) return;

  // Classic: its lessons, a match that beats the small record, and its end.
  PlayTutorial("ButtonMainMenu_Classic", "Classic", 3);
  if (HasFatalFailure()) return;
  ThroughCountdown(false);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ScoreMoreThan(save_.best_score_classic));
  LevelManager::instance->SetPhase(8);  // the lives go sooner
  ThroughResults();
  if (HasFatalFailure()) return;

  // Another language chosen in the settings: the menus in it at once.
  const bool japanese = language == "JP";
  ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Settings"));
  TapOn("ButtonMainMenu_Settings");
  ASSERT_TRUE(Shows("Panel_Settings", "ButtonSettings_Language"));
  TapOn("ButtonSettings_Language");
  ASSERT_TRUE(Shows("Panel_Language", "ButtonLanguage_Japanese"));
  TapOn(japanese ? "ButtonLanguage_French" : "ButtonLanguage_Japanese");
  ASSERT_TRUE(RunFor(5.0, [&] { return hud().Language() == (japanese ? "FR" : "JP"); }))
      << "the language button's tap changed no language";
  TapOn("ButtonLanguage_BackButton");
  ASSERT_TRUE(Shows("Panel_Settings", "ButtonSettings_Credits"));
  Shot("settings_switched", "settings",
       japanese ? "after choosing Francais" : "after choosing Japanese");

  WriteSheet("screens_" + language + ".png", "Brimblow screens - " + language, 5);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageSheet, ::testing::ValuesIn(Languages()),
                         [](const auto& test) { return test.param; });

// --- Each theme's look over the menu, a match and the results ----------------

class ThemeSheet : public ScreenSheet, public ::testing::WithParamInterface<quor::ThemeType> {
 protected:
  void SetUp() override {
    // Every theme earned, this one in force, the tutorial done and off.
    save_.language = "EN";
    save_.current_theme = GetParam();
    save_.best_score_classic = 3;
    save_.best_score_challenge = 4000;
    save_.best_combo_challenge = 25;
    save_.tutorial_enabled = false;
    save_.tutorial_interactable = true;
    save_.music_enabled = false;
    ScreenSheet::SetUp();
  }
};

TEST_P(ThemeSheet, MenuMatchAndResults) {
  const std::string theme = FileName(GetParam());
  StartSheet("theme_" + theme);
  StartUp(false);  // the loading screen is the same in every theme
  if (HasFatalFailure()) return;
  Shot("menu", "main menu");
  TapOn("ButtonMainMenu_Themes");
  ASSERT_TRUE(Shows("Panel_Themes", "ButtonThemes_BackButton"));
  Shot("themes", "themes");
  Back();
  ASSERT_TRUE(Shows("Panel_MainMenu", "ButtonMainMenu_Classic"));

  TapOn("ButtonMainMenu_Classic");
  ThroughCountdown(true);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(ScoreMoreThan(save_.best_score_classic));
  Crowd();
  if (game().state_game() == StateGame::kPlaying) {
    Shot("match", "match", "staged: LevelManager::SetPhase(8)");
    Pause();
    if (HasFatalFailure()) return;
    Shot("pause", "pause");
    TapOn("ButtonPauseFlow_Continue");
  }
  ThroughResults();
  if (HasFatalFailure()) return;

  WriteSheet("themes_" + theme + ".png",
             "Brimblow themes - " + std::string(quor::ThemeTypeName(GetParam()).substr(1)), 4);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSheet, ::testing::ValuesIn(Themes()),
                         [](const auto& test) { return FileName(test.param); });

}  // namespace
}  // namespace engine
