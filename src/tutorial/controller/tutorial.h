// The tutorial that opens a mode's first match: a panel slides in over the
// playfield with a count-down number of the steps still to come, one
// instruction per step and a blinking "tap to continue" line, while
// demonstration balloons float, pop or escape behind it.
//
// The game flow starts it (StartTutorial), forwards every tap and back-key
// press to it (OnKeyPressed), polls TutorialFinished each frame and then
// calls EndTutorial before the match. Each step is a phase, run as a
// sequence on this object; Classic has three, Arcade and Challenge two.
//
// Handshake between the per-frame dispatcher and the phases: while `state_`
// is kWorking the dispatcher starts the phase `current_phase_`; the phase's
// first step sets kIdle (so no second copy starts) and its last step sets
// kWorking again with `current_phase_` one on. Past the last phase the
// dispatcher raises `tutorial_finished_`.
//
// Sources, by concern:
//   tutorial.cpp              lifecycle, dispatcher, start and end
//   tutorial_message_bar.cpp  the blinking continue line
//   tutorial_balloons.cpp     the demonstration balloons
//   ../phases/phase_steps.cpp the steps the phase scripts share
//   ../phases/*_phases.cpp    the phase scripts of the three modes
//
// Fields are open to the game's tests and tools, like the other managers'.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/shared/balloon_types.h"
#include "game/shared/game_types.h"
#include "game/texts/vanish_types.h"
#include "platform/core/math.h"
#include "platform/motion/sequence.h"
#include "platform/scene/single_instance.h"
#include "themes/record/theme_types.h"
#include "tutorial/controller/hand_pointing.h"

class BalloonScript;

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

class Tutorial : public engine::SingleInstance<Tutorial> {
 public:
  static constexpr int kMaxBalloonsOnScreen = 10;
  static constexpr int kModesWithTutorial = 3;
  static constexpr int kMaxPhases = 3;

  enum class State {
    kIdle = 0,     // no phase to start
    kWorking = 1,  // the next frame starts the phase `current_phase_`
    kFinish = 2,   // never entered
  };

  // Scene objects the tutorial finds by name when it wakes.
  static constexpr std::string_view kPanelName = "Tutorial";
  static constexpr std::string_view kPhaseNumberName = "TextMP_PhaseNumber";
  static constexpr std::string_view kAnimationBarName = "TextMP_AnimationBar";
  static constexpr std::string_view kMessageBarName = "TextMP_MessageBar";
  static constexpr std::string_view kHandName = "Animation_Tuto_Hand_Pointing";
  static constexpr std::string_view kCrossLeftName = "Img_Tuto_Cross_Left";
  static constexpr std::string_view kCrossRightName = "Img_Tuto_Cross_Right";

  static constexpr std::string_view kMessageBarTween = "TweenMessageBar";
  static constexpr float kMessageBarHalfCycle = 1.0f;

  // Where the demonstration balloons start, and the heights above which the
  // two rising ones of Classic's last phase count as escaped.
  static constexpr engine::Vec2 kFloatingBalloonAt{0.0f, 1.45f};
  static constexpr engine::Vec2 kRisingLeftAt{-1.5f, 2.25f};
  static constexpr engine::Vec2 kRisingRightAt{1.7f, 3.0f};
  static constexpr float kEscapeHeightLeft = 4.95f;
  static constexpr float kEscapeHeightRight = 4.5f;
  static constexpr float kEscapeCrossHeight = 3.1f;
  // How often a waiting phase looks for the player's tap, and the size of
  // the cross laid over a skull.
  static constexpr float kTapPoll = 0.25f;
  static constexpr float kSkullCrossScale = 2.0f;

  // --- The game flow's entry points
  void StartTutorial(quor::GameMode mode);
  // A tap or a back-key press; both continue a phase that waits for one.
  void OnKeyPressed(bool back_button);
  bool TutorialFinished() const { return tutorial_finished_; }
  void SetTutorialFinished(bool finished) { tutorial_finished_ = finished; }
  void EndTutorial();

  void Start() override;
  void Update() override;

  // --- Steps the phases share
  void PrepareFontAllTexts();
  void OnStartMessageBar();
  void StopMessageBar();
  void TweenMessageBar();
  void OnUpdateMessageBar(engine::Color color);
  void OnEndMessageBar();
  void GenerateBalloon_Skull(int index);
  void GenerateBalloon_Regular(int index);

  // --- Per-mode dispatchers, run each frame while kWorking
  void UpdateClassic();
  void UpdateArcade();
  void UpdateChallenge();

  // The demonstration balloon of a slot, or nullptr.
  BalloonScript* BalloonAt(int index) const;
  // The phase sequences still running (at most one).
  bool PhaseRunning() const;

  // --- Fields, in the order the design gives them
  static constexpr std::array<std::array<std::string_view, kMaxPhases>, kModesWithTutorial>
      message_list_per_phase_ = {{
          {"msg_tap_on_the_balloon", "msg_dont_tap_on_skull", "msg_dont_miss_balloon"},
          {"msg_skull_reduces_time", "msg_60_seconds", ""},
          {"msg_increase_skill", "msg_90_seconds", ""},
      }};
  static constexpr std::array<int32_t, kModesWithTutorial> max_phase_ = {3, 2, 2};

  quor::GameMode game_mode_ = quor::GameMode::kNone;
  State state_ = State::kIdle;
  int32_t current_phase_ = 0;
  engine::SceneObject* go_tutorial_ = nullptr;
  engine::Vec2 start_position_;
  engine::TextLabel* text_phase_number_ = nullptr;
  engine::TextLabel* text_message_bar_ = nullptr;
  engine::TextLabel* text_animation_bar_ = nullptr;
  engine::SceneObject* animation_ = nullptr;
  std::array<BalloonScript*, kMaxBalloonsOnScreen> balloon_{};
  engine::SceneObject* cross_left_ = nullptr;
  engine::SceneObject* cross_right_ = nullptr;
  bool cross_on_skull_ = false;
  std::array<bool, 3> balloon_out_{};
  engine::Color message_bar_color_;
  engine::Color message_bar_color_from_;
  engine::Color message_bar_color_to_;
  bool message_bar_color_go_transparent_ = true;
  bool key_pressed_ = false;
  bool tutorial_finished_ = true;

 protected:
  void OnAwake() override;

 private:
  // The phase scripts (phases/), started by name by the dispatchers.
  engine::Sequence StartClassicPhase0();
  engine::Sequence StartClassicPhase1();
  engine::Sequence StartClassicPhase2();
  engine::Sequence StartArcadePhase0();
  engine::Sequence StartArcadePhase1();
  engine::Sequence StartChallengePhase0();
  engine::Sequence StartChallengePhase1();
  // Arcade's and Challenge's last phases share one script.
  engine::Sequence LastTimedPhase();

  using PhaseScript = engine::Sequence (Tutorial::*)();
  // Starts the mode's phase `current_phase_`, or, once past its last one,
  // marks the tutorial finished.
  void RunPhase(std::span<const std::string_view> names, std::span<const PhaseScript> scripts);
  void StartPhase(std::string_view name, engine::Sequence sequence);
  void StopPhases();
  // Every phase of the mode has ended.
  bool AllPhasesDone() const;

  // Shared steps of the phase scripts.
  void ClearTexts();
  void Header(quor::TextGradient gradient);
  // Puts the panel at its resting place and starts it towards the origin;
  // the phase waits the slide's length itself.
  void MoveIn();
  // Starts the panel towards the mirror of its resting place.
  void MoveOut();
  void AskForTap();
  // co_await WaitForTap(): until the player taps or presses back, looking
  // every kTapPoll seconds (at once when a tap is already in).
  engine::WaitForFlag WaitForTap() const { return {key_pressed_, kTapPoll}; }
  void Punish(quor::SoundEffect sound);
  void MarkEscape(int index, engine::SceneObject* cross);
  void ShowCross(engine::SceneObject* cross, engine::Vec2 at, float scale);
  // The left cross over the skull balloon of slot 0, kept on it as it sways.
  void ShowCrossOnSkull();
  void FollowSkullWithCross();
  void ShowHand(bool shown);
  void HandOver();
  void PlaySound(quor::SoundEffect sound) const;
  // Takes a balloon into slot `index` and launches it; false when the pool
  // has none (after the error line of `caller`).
  bool LaunchBalloon(const char* caller, int index, quor::TutorialPhase colour,
                     quor::BalloonSize size, quor::BalloonAction action, int increment,
                     float factor_speed, engine::Vec2 at);

  HandPointing hand_;
};
