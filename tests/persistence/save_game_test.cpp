// The saved game through the real game: what a player's file holds after
// a match or quitting, and what comes back at the next start on the same
// device.
#include <memory>

#include "../hud/hud_fixture.h"
#include "platform/ui/button.h"
#include "save_folder.h"
#include "themes/record/theme.h"

namespace {

constexpr const char* kDeviceId = "a7c2-phone";

class SaveGame : public ::testing::Test {
 protected:
  // A start of the game on the device, keeping its saves in `folder_`; the
  // previous run, if any, is over first.
  HudFixture& Start(const char* language = "en_US.UTF-8", const char* device_id = kDeviceId) {
    run_.reset();
    run_ = std::make_unique<HudFixture>();
    run_->device().persistent_folder = folder_.path();
    run_->device().language = language;
    run_->device().device_id = device_id;
    return *run_;
  }
  // The game killed: nothing more is saved.
  void Kill() { run_.reset(); }

  // A Classic match from the main menu to the results panel: 2500 points, a
  // chain of seven, three lives lost.
  void PlayClassicToResults(HudFixture& run) {
    // A record already in this run, so Classic opens without its tutorial.
    if (run.game().LevelBestPoints_Classic() == 0) run.game().SetLevelBestPoints_Classic(1);
    run.hud().SetTutorialEnabled(false);
    run.TapOn("ButtonMainMenu_Classic");
    run.Seconds(3.2f);
    ASSERT_EQ(run.game().state_game(), StateGame::kPlaying);
    run.game().OnPointsTaken(2500);
    for (int order = 1; order <= 7; ++order)
      run.game().OnCombo(order, 2);
    run.game().OnCombo(0, 0);
    for (int life = 2; life >= 0; --life)
      run.game().OnLifeLost(life);
    for (int i = 0; i < 300 && run.game().state_game() != StateGame::kInResumeScore; ++i)
      run.Frames(1);
    ASSERT_EQ(run.game().state_game(), StateGame::kInResumeScore);
  }
  void Quit(HudFixture& run) {
    run.game().OnExitGame_Exit();
    run.Frames(1);
    ASSERT_TRUE(run.engine_.quit_requested());
  }

  SaveFolder folder_;
  std::unique_ptr<HudFixture> run_;
};

TEST_F(SaveGame, AFirstStartKeepsItsMatchAndSettingsForTheNextStart) {
  HudFixture& first = Start("fr_FR.UTF-8");
  first.ToMainMenu();
  EXPECT_FALSE(folder_.HasFile());
  PlayClassicToResults(first);

  // The results panel saved the match, stamped with this version.
  std::optional<SavedGameData> saved = folder_.Record(kDeviceId);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->language, "FR");
  EXPECT_EQ(saved->app_code, 10);
  EXPECT_EQ(saved->version_major, 1);
  EXPECT_EQ(saved->version_minor, 59);
  EXPECT_EQ(saved->best_score_classic, 2570);
  EXPECT_EQ(saved->best_combo_classic, 7);
  const std::string after_match = folder_.Raw();

  // Quitting with nothing changed writes the same text again.
  first.Back();
  first.Frames(30);
  Quit(first);
  EXPECT_EQ(folder_.Raw(), after_match);

  // Settings changed in the menus reach the file when the game quits.
  HudFixture& second = Start("fr_FR.UTF-8");
  second.ToMainMenu();
  EXPECT_EQ(second.game().LevelBestPoints_Classic(), 2570);
  EXPECT_EQ(second.game().LevelBestCombo_Classic(), 7);
  EXPECT_EQ(second.hud().Language(), "FR");
  EXPECT_EQ(second.TextOf("TextMP_Button_Classic"), "Classique");
  AudioManager::instance->SetSoundEnabled(false);
  AudioManager::instance->SetMusicEnabled(false);
  second.hud().OnPanelLanguage_ButtonJapanese();
  Quit(second);

  HudFixture& third = Start("fr_FR.UTF-8");
  third.ToMenu();
  EXPECT_FALSE(AudioManager::instance->SoundEnabled());
  EXPECT_FALSE(AudioManager::instance->MusicEnabled());
  EXPECT_TRUE(AudioManager::instance->VibrationEnabled());
  EXPECT_EQ(third.hud().Language(), "JP");
  EXPECT_NE(third.TextOf("TextMP_Button_Classic"), "Classique");
  EXPECT_EQ(third.game().LevelBestPoints_Classic(), 2570);
}

TEST_F(SaveGame, ASavedThemeComesBackAndAnOldMinorVersionKeepsItsStamp) {
  SavedGameData saved = StampedRecord();
  saved.version_minor = 40;
  saved.language = "ES";
  saved.best_score_classic = saved.best_score_arcade = saved.best_score_challenge = 1000000;
  saved.best_combo_classic = saved.best_combo_arcade = saved.best_combo_challenge = 1000;
  saved.current_theme = quor::ThemeType::kHalloween;
  folder_.Write(saved, kDeviceId);
  HudFixture& run = Start();
  run.ToMenu();
  EXPECT_EQ(ThemeManager::instance->CurrentTheme()->Type(), quor::ThemeType::kHalloween);
  EXPECT_EQ(run.hud().Language(), "ES");
  EXPECT_EQ(run.game().LevelBestPoints_Arcade(), 1000000);
  Quit(run);
  const std::optional<SavedGameData> after = folder_.Record(kDeviceId);
  ASSERT_TRUE(after);
  EXPECT_EQ(after->version_minor, 40);
  EXPECT_EQ(after->current_theme, quor::ThemeType::kHalloween);
}

TEST_F(SaveGame, TheTutorialSwitchIsThePlayersOnlyOnceItCanBeUsed) {
  const struct {
    bool interactable;
    bool enabled;
    bool starts_enabled;
  } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "interactable " << c.interactable << ", enabled " << c.enabled);
    SavedGameData saved = StampedRecord();
    saved.tutorial_interactable = c.interactable;
    saved.tutorial_enabled = c.enabled;
    folder_.Write(saved, kDeviceId);
    HudFixture& run = Start();
    run.ToMenu();
    EXPECT_EQ(run.hud().TutorialEnabled(), c.starts_enabled);
    EXPECT_EQ(run.hud().TutorialInteractable(), c.interactable);
    const auto* toggle =
        run.engine_.scene().Find("Settings_ToggleTutorial")->GetComponent<engine::Toggle>();
    EXPECT_EQ(toggle->is_on(), c.starts_enabled);
    EXPECT_EQ(toggle->interactable, c.interactable);
  }
}

// Colour marks: off on a fresh start and then absent from the file, so the
// save is the text an older game writes; switched on by the settings' toggle,
// the key comes last and brings the marks back at the next start.
TEST_F(SaveGame, ColourMarksAreOffUntilSwitchedOnAndOnlyThenSaved) {
  HudFixture& first = Start();
  first.ToMainMenu();
  EXPECT_FALSE(first.hud().ColorMarksEnabled());
  Quit(first);
  const std::optional<std::string> off = folder_.Text(kDeviceId);
  ASSERT_TRUE(off);
  EXPECT_EQ(off->find("color_marks"), std::string::npos) << *off;
  EXPECT_TRUE(off->ends_with(R"("new_theme_available":false})")) << *off;

  HudFixture& second = Start();
  second.ToMainMenu();
  second.TapOn("ButtonMainMenu_Settings");
  second.Seconds(1.1f);  // the settings panel slides in
  second.TapOn("Settings_ToggleColorMarks_Box");
  EXPECT_TRUE(second.hud().ColorMarksEnabled());
  Quit(second);
  const std::optional<std::string> on = folder_.Text(kDeviceId);
  ASSERT_TRUE(on);
  EXPECT_EQ(*on, off->substr(0, off->size() - 1) + R"(,"color_marks_enabled":true})");

  HudFixture& third = Start();
  third.ToMenu();
  EXPECT_TRUE(third.hud().ColorMarksEnabled());
  EXPECT_TRUE(third.engine_.scene()
                  .Find("Settings_ToggleColorMarks")
                  ->GetComponent<engine::Toggle>()
                  ->is_on());
}

TEST_F(SaveGame, ALanguageChangedBeforeTheGameIsKilledIsNotSaved) {
  HudFixture& first = Start();
  first.ToMainMenu();
  Quit(first);
  ASSERT_EQ(folder_.Record(kDeviceId)->language, "EN");
  HudFixture& second = Start();
  second.ToMainMenu();
  second.hud().OnPanelLanguage_ButtonFrench();
  EXPECT_EQ(second.hud().Language(), "FR");
  Kill();
  EXPECT_EQ(folder_.Record(kDeviceId)->language, "EN");
}

TEST_F(SaveGame, ASaveCopiedFromAnotherDeviceGivesAFreshStart) {
  SavedGameData saved = StampedRecord();
  saved.best_score_classic = 5000;
  folder_.Write(saved, "b9e1-other-phone");
  HudFixture& run = Start("ja_JP");
  run.ToMenu();
  EXPECT_EQ(run.game().LevelBestPoints_Classic(), 0);
  EXPECT_EQ(run.hud().Language(), "JP");
  EXPECT_FALSE(folder_.HasFile());
}

// A hidden page or a lost display before the save is loaded must not write
// a blank record over the player's; a quit just after the load keeps it.
TEST_F(SaveGame, LeavingRightAtStartUpKeepsThePlayersSave) {
  SavedGameData saved = StampedRecord();
  saved.best_score_arcade = 3100;
  folder_.Write(saved, kDeviceId);
  const std::string before = folder_.Raw();
  HudFixture& run = Start();
  run.game().SaveOnLeaving();
  EXPECT_EQ(PlayerPrefsManager::save_count(), 0);
  EXPECT_EQ(folder_.Raw(), before);
  run.Frames(1);
  run.engine_.RequestQuitFromSystem();
  run.Frames(2);
  EXPECT_TRUE(run.engine_.quit_requested());
  EXPECT_EQ(PlayerPrefsManager::save_count(), 1);
  EXPECT_EQ(folder_.Raw(), before);  // the same record, so the same text
}

TEST_F(SaveGame, AFolderThatRefusesTheSaveIsReportedAndTheGameGoesOn) {
  // Something that is no file sits where the save goes.
  std::filesystem::create_directories(folder_.file() / "in-the-way");
  HudFixture& run = Start();
  run.ToMainMenu();
  PlayClassicToResults(run);
  // Left alone: what sits there is not the game's to replace.
  EXPECT_TRUE(run.log_.Contains("WARNING: not saving over " + folder_.file().string()));
  EXPECT_TRUE(std::filesystem::exists(folder_.file() / "in-the-way"));
  EXPECT_EQ(run.game().LevelBestPoints_Classic(), 2570);  // kept for this run
  run.Seconds(9.0f);
  run.TapOn("ButtonResume_BackButton");
  run.Frames(60);
  EXPECT_EQ(run.game().state(), State::kMenu);
}

}  // namespace
