// The steps every phase script is made of: the panel's texts, its slide in
// and out, asking for a tap, the skull's punishment, the mark of an escaped
// balloon, and the hand-over to the next phase.
#include <string>

#include "audio/manager/audio_manager.h"
#include "game/balloon/balloon_script.h"
#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/localization/localization_text.h"
#include "platform/engine/engine.h"
#include "platform/motion/motion.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "tutorial/controller/tutorial.h"

namespace {

// The opening phases wait 0.5 s after MoveIn before they write the header, so a longer slide would
// still be moving when the text appears.
constexpr float kSlideSeconds = 0.5f;
constexpr engine::Vec3 kShakeAmount{0.25f, 0.25f, 0.0f};
constexpr float kShakeSeconds = 0.5f;

// Up to 11 characters: a count-down number never allocates.
void WriteNumber(engine::TextLabel* label, int value) {
  if (!label) return;
  char digits[12];
  // The longest int, -2147483648, takes 11 characters and the terminator fills the twelfth. A
  // failed conversion returns a negative count and leaves the label empty.
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  label->SetText(std::string_view(digits, n > 0 ? static_cast<std::size_t>(n) : 0));
}

}  // namespace

void Tutorial::ClearTexts() {
  for (engine::TextLabel* label : {text_phase_number_, text_animation_bar_, text_message_bar_}) {
    if (label) label->SetText("");
  }
}

// Counts down the phases left: with a maximum of 3, phases 0, 1 and 2 show 3, 2 and 1.
void Tutorial::Header(quor::TextGradient gradient) {
  const auto mode = static_cast<std::size_t>(game_mode_);
  // Guards both table lookups below. A negative mode turns into a huge size_t and is refused too,
  // and current_phase_ grows with every finished phase.
  if (mode >= max_phase_.size() || current_phase_ < 0 || current_phase_ >= kMaxPhases) return;
  WriteNumber(text_phase_number_, max_phase_[mode] - current_phase_);
  if (!text_animation_bar_) return;
  text_animation_bar_->SetText(LocalizationText::getText(
      message_list_per_phase_[mode][static_cast<std::size_t>(current_phase_)]));
  const engine::ColorGradient* preset =
      services().pool() ? services().pool()->TextGradientRef(static_cast<int>(gradient)) : nullptr;
  // The pool keeps its presets for the whole run: the label only points at one.
  text_animation_bar_->SetGradientPreset(std::shared_ptr<const engine::ColorGradient>(
      std::shared_ptr<const engine::ColorGradient>(), preset));
}

void Tutorial::MoveIn() {
  if (!go_tutorial_) return;
  // Snaps back to the start first, since an earlier MoveOut leaves the panel on the opposite side.
  go_tutorial_->transform.position = {start_position_.x, start_position_.y, 0.0f};
  engine::TweenParams params;
  params.duration = kSlideSeconds;
  engine().motion().tweens().MoveTo(go_tutorial_, &go_tutorial_->transform.position, {}, params);
}

// Leaves through the point opposite the start, so the panel keeps its direction: in from (0, 8) to
// the origin, then out to (0, -8).
void Tutorial::MoveOut() {
  if (!go_tutorial_) return;
  engine::TweenParams params;
  params.duration = kSlideSeconds;
  engine().motion().tweens().MoveTo(go_tutorial_, &go_tutorial_->transform.position,
                                    {-start_position_.x, -start_position_.y, 0.0f}, params);
}

void Tutorial::AskForTap() {
  if (text_message_bar_) text_message_bar_->SetText(LocalizationText::getText("msg_to_continue"));
  // Forgets earlier taps, so only one made after the prompt satisfies WaitForTap. Call this before
  // waiting, never between a tap and its wait.
  key_pressed_ = false;
}

void Tutorial::Punish(quor::SoundEffect sound) {
  PlaySound(sound);
  if (engine::Camera* camera = engine().main_camera()) camera->Shake(kShakeAmount, kShakeSeconds);
  if (AudioManager* audio = services().audio()) audio->Vibrate();
  if (BalloonScript* skull = BalloonAt(0)) skull->Clear();
}

void Tutorial::ShowCross(engine::SceneObject* cross, engine::Vec2 at, float scale) {
  if (!cross) return;
  cross->transform.position = {at.x, at.y, 0.0f};
  cross->transform.scale = {scale, scale, cross->transform.scale.z};
  cross->SetActive(true);
  // The left cross also marks escaped balloons; clearing the flag keeps such a mark from being
  // dragged to slot 0.
  if (cross == cross_left_) cross_on_skull_ = false;
}

void Tutorial::ShowCrossOnSkull() {
  ShowCross(cross_left_, kFloatingBalloonAt, kSkullCrossScale);
  // Must follow ShowCross, which has just cleared the flag for this same cross.
  cross_on_skull_ = true;
  FollowSkullWithCross();
}

void Tutorial::FollowSkullWithCross() {
  // Hiding the cross is enough to end the following, so phases need not reset the flag.
  if (!cross_on_skull_ || !cross_left_ || !cross_left_->activeSelf()) return;
  const BalloonScript* skull = BalloonAt(0);
  if (!skull || !skull->object().ActiveInHierarchy()) return;
  const engine::Vec3 at = skull->transform().position;
  cross_left_->transform.position.x = at.x;
  cross_left_->transform.position.y = at.y;
}

// Callers set balloon_out_ for the index first, so their polling loop marks each escape once.
void Tutorial::MarkEscape(int index, engine::SceneObject* cross) {
  BalloonScript* balloon = BalloonAt(index);
  if (!balloon) return;
  // Takes the balloon's x but a fixed height, however far past its limit the poll caught it.
  ShowCross(cross, {balloon->transform().position.x, kEscapeCrossHeight}, 1.5f);
  // Switched off, not returned: the slot stays taken until the tutorial ends.
  balloon->object().SetActive(false);
  if (engine::SceneObject* effect =
          services().pool() ? services().pool()->ExtractPS_BrokenHeart() : nullptr) {
    effect->transform.position = balloon->BottomMidPosition();
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) {
      const char* layer = nullptr;
      int order = 0;
      balloon->SortingLayerForPS(&layer, &order);
      // Without a layer name the effect keeps its own layer, while the order is applied either
      // way.
      if (layer) ps->sorting_layer = layer;
      ps->sorting_order = order;
      ps->Play();
    }
  }
  PlaySound(quor::SoundEffect::kBrokenGlass);
}

void Tutorial::ShowHand(bool shown) {
  BalloonScript* balloon = BalloonAt(0);
  hand_.Show(shown, balloon ? &balloon->transform().position : nullptr);
}

// The closing phases do these two steps themselves, because they also slide the panel out and stop
// the blinking.
void Tutorial::HandOver() {
  state_ = State::kWorking;
  current_phase_ += 1;
}

void Tutorial::PlaySound(quor::SoundEffect sound) const {
  if (AudioManager* audio = services().audio()) audio->PlaySound(sound, false);
}
