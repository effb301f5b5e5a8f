// A mode's first match from the main menu, with the tutorial running in the
// game's own scene and frame loop, and the player's taps anywhere on the
// screen.
#pragma once

#include <string>

#include "../hud/hud_fixture.h"
#include "hud/localization/localization_text.h"
#include "platform/ui/button.h"

class TutorialFixture : public HudFixture {
 public:
  static constexpr int kPatienceFrames = 60 * 30;

  // The main menu, then the mode's button: a mode without a record opens
  // with its tutorial.
  void StartTutorialOf(GameMode mode) {
    ToMainMenu();
    TapOn(mode == GameMode::kClassic  ? "ButtonMainMenu_Classic"
          : mode == GameMode::kArcade ? "ButtonMainMenu_Arcade"
                                      : "ButtonMainMenu_Challenge");
    Frames(2);
    ASSERT_EQ(game().state(), State::kTutorial);
  }

  // A tap in the middle of the screen, seen by the game on the next frame.
  void Tap() {
    input().Tap(kScreenCentre);
    Frames(1);
  }

  // Frames until the continue line asks for a tap; false if it never does.
  bool UntilAsked() {
    const std::string ask = LocalizationText::getText("msg_to_continue");
    for (int i = 0; i < kPatienceFrames; ++i) {
      if (TextOf("TextMP_MessageBar") == ask) return true;
      Frames(1);
    }
    return false;
  }

  // Frames until the phase after `phase` has begun (or the tutorial ended).
  bool UntilPast(int phase) {
    for (int i = 0; i < kPatienceFrames; ++i) {
      if (tutorial().current_phase_ > phase) return true;
      Frames(1);
    }
    return false;
  }

  engine::SceneObject& Object(std::string_view name) { return *engine_.scene().Find(name); }
  engine::Vec3 Position(std::string_view name) { return Object(name).transform.position; }
  BalloonScript* Demo(int slot) { return tutorial().BalloonAt(slot); }
  int Count(SoundEffect sound) const {
    return static_cast<int>(std::count(sounds_.begin(), sounds_.end(), sound));
  }
  bool ToggleUsable() {
    return Object("Settings_ToggleTutorial").GetComponent<engine::Toggle>()->interactable;
  }
};
