// The share buttons of the main menu and the results panel, pressed by taps
// through the game's own layout: the text the player sends (exactly, in the
// language in force), the picture attached to it, where the sheet points,
// and the log lines the sheet's answer leaves.
#include <fstream>

#include "../hud/hud_fixture.h"
#include "hud/localization/localization_text.h"
#include "social/links/game_links.h"
#include "social/sharing/social_manager.h"

namespace {

class ShareButtons : public ::testing::Test, public HudFixture {
 public:
  ShareButtons() { SocialManager::Reset(); }
  ~ShareButtons() override {
    SocialManager::Reset();
    LocalizationText::Reset();
  }

  // A Classic match of 2500 points and a best chain of seven (records 2000
  // and 5), played to the results panel and its buttons.
  void ClassicToResultsButtons() {
    ASSERT_NO_FATAL_FAILURE(StartClassic());
    ASSERT_NO_FATAL_FAILURE(PlayAndLose());
    for (int i = 0; i < 20 * 60 && !Shown("ButtonResume_ShareSocial"); ++i)
      Frames(1);
    ASSERT_TRUE(Shown("ButtonResume_ShareSocial"));
    // The desktop writes the captured frame; the headless device only notes it.
    ASSERT_EQ(device().screenshots, std::vector<std::string>{SocialManager::FileNameImg()});
    std::ofstream(SocialManager::PathImage()) << "results picture";
  }

  int Clicks() {
    return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), SoundEffect::kButton));
  }

  engine::LogCapture log_;
};

TEST_F(ShareButtons, MainMenuSendsTheLogoWithTheInvitationInSpanish) {
  ToMainMenu();
  LocalizationText::SetLanguage("ES");
  const engine::Vec2 tap = ScreenPoint("ButtonMainMenu_ShareSocial");
  TapOn("ButtonMainMenu_ShareSocial");

  const std::string expected = std::string(
                                   "¡Ven a explotar globos conmigo en Brimblow! Es colorido, "
                                   "rápido y gratis.\nDescárgalo aquí: ") +
                               std::string(GameLinks::Download());
  ASSERT_EQ(device().shares.size(), 1u);
  const engine::ShareRequest& sent = device().shares[0];
  EXPECT_EQ(sent.text, expected);
  ASSERT_NE(PoolManager::instance->LogoTextureRef(), nullptr);
  EXPECT_EQ(sent.texture, PoolManager::instance->LogoTextureRef());
  EXPECT_TRUE(sent.image.empty());
  EXPECT_EQ(sent.anchor, tap);
  EXPECT_EQ(Clicks(), 1);
  EXPECT_TRUE(log_.Contains(expected));

  // The sheet answers on a later frame; only a log line follows.
  EXPECT_FALSE(log_.Contains("FinishedSharing"));
  Frames(1);
  EXPECT_TRUE(log_.Contains("FinishedSharing - Share Result = kShared"));
  EXPECT_EQ(hud().CurrentMenuPanel(), Panel::kMain);
}

TEST_F(ShareButtons, ResultsSendTheScreenshotWithTheFinalScoreAndModeEvenWithSoundOff) {
  ClassicToResultsButtons();
  AudioManager::instance->SetSoundEnabled(false);
  sounds_.clear();
  LocalizationText::SetLanguage("FR");
  TapOn("ButtonResume_ShareSocial");

  const std::string expected =
      std::string(
          "Je viens de marquer 2570 points en mode Classique dans Brimblow ! Sauras-tu "
          "faire mieux ?\nTélécharge-le ici : ") +
      std::string(GameLinks::Download());
  ASSERT_EQ(device().shares.size(), 1u);
  const engine::ShareRequest& sent = device().shares[0];
  EXPECT_EQ(sent.text, expected);
  EXPECT_EQ(sent.image, device().PersistentDataPath() / "wqx_screenshot.png");
  EXPECT_EQ(sent.texture, nullptr);
  EXPECT_TRUE(log_.Contains(expected));
  EXPECT_EQ(Clicks(), 0);
  Frames(1);
  EXPECT_TRUE(log_.Contains("FinishedSharing - Share Result = kShared"));
  EXPECT_EQ(game().state_game(), StateGame::kInResumeScore);
}

TEST_F(ShareButtons, ResultsShareWithoutTheScreenshotFileDoesNothingButClick) {
  ClassicToResultsButtons();
  std::filesystem::remove(SocialManager::PathImage());
  log_.Clear();
  sounds_.clear();
  TapOn("ButtonResume_ShareSocial");
  Frames(2);
  EXPECT_TRUE(device().shares.empty());
  EXPECT_EQ(log_.lines, std::vector<std::string>{});
  EXPECT_EQ(Clicks(), 1);
}

// What the sheet reports reaches the log by its name, whatever it is.
TEST(ShareSheetAnswer, EveryResultIsLoggedByName) {
  for (const auto& [result, line] :
       {std::pair{engine::ShareResult::kShared, "FinishedSharing - Share Result = kShared"},
        std::pair{engine::ShareResult::kCancelled, "FinishedSharing - Share Result = kCancelled"},
        std::pair{engine::ShareResult::kFailed, "FinishedSharing - Share Result = kFailed"}}) {
    SocialManager::Reset();
    engine::Engine engine;
    auto& device = static_cast<engine::HeadlessDevice&>(engine.device());
    device.share_result = result;
    std::ofstream(SocialManager::PathImage()) << "picture";
    engine::LogCapture log;
    SocialManager::ShareImageAtPathUsingShareSheet("hello");
    ASSERT_EQ(device.shares.size(), 1u);
    EXPECT_EQ(log.lines, std::vector<std::string>{"hello"});
    engine.Frame(0.016f, {});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hello", line}));
    std::filesystem::remove(SocialManager::PathImage());
  }
  SocialManager::Reset();
}

TEST(ShareSheetAnswer, NoLogoLogsAndSharesNothing) {
  SocialManager::Reset();
  engine::Engine engine;  // no pool: the logo is missing
  auto& device = static_cast<engine::HeadlessDevice&>(engine.device());
  engine::LogCapture log;
  SocialManager::ShareLogoUsingShareSheet("hello");
  engine.Frame(0.016f, {});
  EXPECT_TRUE(device.shares.empty());
  EXPECT_EQ(log.lines, std::vector<std::string>{"logo_img_ = null"});
  SocialManager::Reset();
}

}  // namespace
