/*
 * Drives the tutorial from first frame to clean-up. Start looks up the scene objects and records
 * the panel's resting place, StartTutorial resets the progress for a mode, and Update then hands
 * that mode's tables of names and scripts to RunPhase. RunPhase either starts the sequence for
 * current_phase_ or raises the finished flag. The phase sequences write state_ and current_phase_
 * too, so EndTutorial stops them before it resets anything.
 */
#include "tutorial/controller/tutorial.h"

#include <span>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/motion/motion.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "themes/fonts/font_manager.h"

namespace {

// The phase sequences by mode and phase, as started by the dispatchers.
constexpr std::string_view kClassicPhases[] = {"StartClassicPhase0", "StartClassicPhase1",
                                               "StartClassicPhase2"};
constexpr std::string_view kArcadePhases[] = {"StartArcadePhase0", "StartArcadePhase1"};
constexpr std::string_view kChallengePhases[] = {"StartChallengePhase0", "StartChallengePhase1"};

engine::SceneObject* FindObject(const engine::Scene& scene, std::string_view name) {
  engine::SceneObject* o = scene.Find(name);
  if (!o) engine::LogParts("WARNING: the tutorial found no \"", name, "\" in the scene");
  return o;
}

// Either failure gives nullptr but logs its own warning: a missing object is reported by
// FindObject, an object without a label here.
engine::TextLabel* FindText(const engine::Scene& scene, std::string_view name) {
  engine::SceneObject* o = FindObject(scene, name);
  engine::TextLabel* label = o ? o->GetComponent<engine::TextLabel>() : nullptr;
  if (o && !label) engine::LogParts("WARNING: the tutorial's \"", name, "\" has no text");
  return label;
}

}  // namespace

// Finished starts out true, so TutorialFinished reads as done until StartTutorial lowers it.
void Tutorial::OnAwake() {
  key_pressed_ = false;
  tutorial_finished_ = true;
  balloon_.fill(nullptr);
}

void Tutorial::Start() {
  // The layout's objects are all built by the first frame, whichever file
  // brought them.
  go_tutorial_ = FindObject(scene(), kPanelName);
  text_phase_number_ = FindText(scene(), kPhaseNumberName);
  text_animation_bar_ = FindText(scene(), kAnimationBarName);
  text_message_bar_ = FindText(scene(), kMessageBarName);
  animation_ = FindObject(scene(), kHandName);
  cross_left_ = FindObject(scene(), kCrossLeftName);
  cross_right_ = FindObject(scene(), kCrossRightName);

  state_ = State::kIdle;
  // Read before any phase slides the panel, since EndTutorial puts it back here after an early
  // end.
  if (go_tutorial_) start_position_ = go_tutorial_->transform.position.xy();
  if (text_message_bar_) message_bar_color_ = text_message_bar_->color();
  message_bar_color_go_transparent_ = true;
  // Slot 0's regular and skull balloons both launch from this point, so the hand's offset is
  // measured from it.
  hand_.Attach(animation_, kFloatingBalloonAt);
  if (cross_left_) cross_left_->SetActive(false);
  if (cross_right_) cross_right_->SetActive(false);
  // Nothing of the panel shows until a phase writes it.
  ClearTexts();
}

// Starts no sequence itself: the next Update finds kWorking and launches phase 0.
void Tutorial::StartTutorial(quor::GameMode mode) {
  game_mode_ = mode;
  tutorial_finished_ = false;
  current_phase_ = 0;
  balloon_out_.fill(false);
  PrepareFontAllTexts();
  state_ = State::kWorking;
}

// Only records the press. A phase already waiting notices it at its next poll, up to 0.25 seconds
// later.
void Tutorial::OnKeyPressed(bool /*back_button*/) {
  key_pressed_ = true;
}

void Tutorial::EndTutorial() {
  // The last phase may still be at its final one-frame wait: nothing is left
  // for it to do, so it simply goes.
  StopPhases();
  // The flow ends a tutorial once its last phase is over; should it end one
  // early, the panel goes back to rest with nothing left showing.
  if (!AllPhasesDone()) {
    StopMessageBar();
    ShowHand(false);
    if (cross_left_) cross_left_->SetActive(false);
    if (cross_right_) cross_right_->SetActive(false);
    ClearTexts();
    if (go_tutorial_) {
      // The slide has to stop before the position is written, or its next step would move the
      // panel away again.
      engine().motion().tweens().StopByOwner(go_tutorial_);
      go_tutorial_->transform.position = {start_position_.x, start_position_.y, 0.0f};
    }
  }
  if (PoolManager* pool = services().pool()) pool->ClearBalloons();
  // The slots only borrow the pool's balloons, so the pointers are dropped once the pool has
  // cleared them.
  balloon_.fill(nullptr);
  state_ = State::kIdle;
}

// The mode's number picks the entry of max_phase_, which must match the length of that mode's
// script table. Classic has 3: its phases are 0 to 2, and it is done when current_phase_ reaches
// 3. A mode outside 0 to 2 gives false, so EndTutorial then takes its early-end path.
bool Tutorial::AllPhasesDone() const {
  const int mode = static_cast<int>(game_mode_);
  return mode >= 0 && mode < kModesWithTutorial &&
         current_phase_ >= max_phase_[static_cast<std::size_t>(mode)];
}

void Tutorial::Update() {
  // The hand and the cross move ahead of the idle check because state_ is kIdle while a phase
  // runs; below it they would freeze during the lesson.
  hand_.Step(engine().time().delta_time);
  FollowSkullWithCross();
  if (state_ == State::kIdle) return;
  switch (game_mode_) {
    case quor::GameMode::kClassic:
      UpdateClassic();
      break;
    case quor::GameMode::kArcade:
      UpdateArcade();
      break;
    case quor::GameMode::kChallenge:
      UpdateChallenge();
      break;
    default:
      break;  // no tutorial of its own: the flow never starts one
  }
}

void Tutorial::UpdateClassic() {
  static constexpr PhaseScript kScripts[] = {
      &Tutorial::StartClassicPhase0, &Tutorial::StartClassicPhase1, &Tutorial::StartClassicPhase2};
  RunPhase(kClassicPhases, kScripts);
}

void Tutorial::UpdateArcade() {
  static constexpr PhaseScript kScripts[] = {&Tutorial::StartArcadePhase0,
                                             &Tutorial::StartArcadePhase1};
  RunPhase(kArcadePhases, kScripts);
}

void Tutorial::UpdateChallenge() {
  static constexpr PhaseScript kScripts[] = {&Tutorial::StartChallengePhase0,
                                             &Tutorial::StartChallengePhase1};
  RunPhase(kChallengePhases, kScripts);
}

// Names and scripts pair up by index, and only the script count is checked, so both tables need
// the same length and order. With Arcade's two scripts, phases 0 and 1 start a sequence and phase
// 2 raises the finished flag.
void Tutorial::RunPhase(std::span<const std::string_view> names,
                        std::span<const PhaseScript> scripts) {
  const auto phase = static_cast<std::size_t>(current_phase_);
  if (phase < scripts.size()) {
    StartPhase(names[phase], (this->*scripts[phase])());
  } else if (phase == scripts.size()) {
    tutorial_finished_ = true;
  }
}

// The sequence is registered under this object and its name, the same pair PhaseRunning and
// StopPhases use to find it.
void Tutorial::StartPhase(std::string_view name, engine::Sequence sequence) {
  engine().motion().sequences().Start(this, name, std::move(sequence));
}

namespace {

// Every phase sequence's name, for asking and stopping.
template <class F>
void ForEachPhaseName(F&& f) {
  // Goes through all seven names whatever the current mode. A phase missing from these tables
  // would be neither seen as running nor stopped.
  for (auto names : {std::span<const std::string_view>(kClassicPhases),
                     std::span<const std::string_view>(kArcadePhases),
                     std::span<const std::string_view>(kChallengePhases)}) {
    for (std::string_view name : names)
      f(name);
  }
}

}  // namespace

bool Tutorial::PhaseRunning() const {
  const engine::Sequences& sequences = engine().motion().sequences();
  bool running = false;
  ForEachPhaseName(
      [&](std::string_view name) { running = running || sequences.IsRunning(this, name); });
  return running;
}

void Tutorial::StopPhases() {
  engine::Sequences& sequences = engine().motion().sequences();
  ForEachPhaseName([&](std::string_view name) { sequences.Stop(this, name); });
}

void Tutorial::PrepareFontAllTexts() {
  const FontManager::FontRef font = FontManager::ElementFont(quor::HudElement::kBase);
  const FontManager::MaterialRef material = FontManager::ElementMaterial(quor::HudElement::kBase);
  for (engine::TextLabel* label : {text_phase_number_, text_animation_bar_, text_message_bar_}) {
    if (!label) continue;
    // A role without a font keeps the laid-out one rather than drawing nothing.
    if (font) label->SetFont(font);
    if (material) label->SetMaterial(material);
  }
}

// An empty slot gives nullptr just as an index outside 0 to 9 does, so callers must check the
// result.
BalloonScript* Tutorial::BalloonAt(int index) const {
  if (index < 0 || index >= kMaxBalloonsOnScreen) return nullptr;
  return balloon_[static_cast<std::size_t>(index)];
}
