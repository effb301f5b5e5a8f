// Where the player is among the menu panels: the current one, where each
// sliding panel rests off screen, how long the pause has lasted, and what
// the device back key does on each panel.
#pragma once

#include <array>

#include "hud/manager/hud_registry.h"
#include "platform/core/math.h"

class HudElements;

enum class MenuPanel {
  kNone = 0,
  kMain = 1,
  kInGame = 2,
  kSettings = 3,
  kCredits = 4,
  kLanguage = 5,
  kResume = 6,
  kThemes = 7,
  kInPause = 8
};

class PanelNavigation {
 public:
  // Seconds a pause must last before the back key can end it.
  static constexpr float kMinSecondsUntilPauseIsOff = 1.0f;

  // Rest (off-screen) anchored positions of the seven sliding panels; on
  // screen each is at (0, 0).
  static constexpr engine::Vec2 kRestMainMenu{0.0f, -1500.0f};
  static constexpr engine::Vec2 kRestSettings{0.0f, 1500.0f};
  static constexpr engine::Vec2 kRestLanguage{1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestThemes{0.0f, -1500.0f};
  static constexpr engine::Vec2 kRestCredits{-1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestPause{1000.0f, 0.0f};
  static constexpr engine::Vec2 kRestResume{-1000.0f, 0.0f};

  // What the back key does: the handler it stands for, or nothing.
  enum class Back {
    kNothing,
    kExitDialog,    // main menu
    kPause,         // a match past its start texts
    kSettingsBack,  // settings, to the main menu
    kCreditsBack,
    kLanguageBack,
    kResumeBack,  // the results' own Back, which waits for the count
    kThemesBack,
    kContinue,  // a pause of a second or more
  };
  Back OnBack(bool can_pause) const;

  // At start-up: every sliding panel parked at its rest position, and the
  // positions kept as the layout boxes read them back.
  void ParkPanels(const HudElements& ui);
  // The rest position of a sliding panel; (0, 0) for any other element.
  engine::Vec2 Rest(HudId panel) const;

  MenuPanel Current() const { return current_menu_panel_; }
  void SetCurrent(MenuPanel panel) { current_menu_panel_ = panel; }

  // The pause's clock: restarted by the pause button, run by every frame.
  void RestartPauseClock() { elapsed_time_in_pause_ = 0.0f; }
  void Tick(float seconds) { elapsed_time_in_pause_ += seconds; }
  bool PauseMayEnd() const { return elapsed_time_in_pause_ >= kMinSecondsUntilPauseIsOff; }

 private:
  struct Parked {
    HudId panel;
    engine::Vec2 rest;
  };
  static constexpr std::array<Parked, 7> kParked = {{
      {HudId::kPanelMainMenu, kRestMainMenu},
      {HudId::kPanelPause, kRestPause},
      {HudId::kPanelSettings, kRestSettings},
      {HudId::kPanelLanguage, kRestLanguage},
      {HudId::kPanelThemes, kRestThemes},
      {HudId::kPanelCredits, kRestCredits},
      {HudId::kPanelResume, kRestResume},
  }};

  MenuPanel current_menu_panel_ = MenuPanel::kNone;
  float elapsed_time_in_pause_ = 0.0f;
  // Rest positions as read back at start-up, in kParked's order.
  std::array<engine::Vec2, kParked.size()> position_panel_{};
};
