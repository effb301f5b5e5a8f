// The continue line blinks: it fades from its laid-out colour to transparent
// and back, one half-cycle per second, until the last phase stops it. Every
// start from rest begins at the laid-out colour, however faded it was left.
#include "platform/engine/engine.h"
#include "platform/motion/motion.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "themes/colors/color_table.h"
#include "tutorial/controller/tutorial.h"

void Tutorial::OnStartMessageBar() {
  if (!text_message_bar_) return;
  if (message_bar_color_go_transparent_) {
    text_message_bar_->SetColor(message_bar_color_);
    message_bar_color_from_ = message_bar_color_;
    message_bar_color_to_ = quor::ColorTable::ColorFloat(quor::GameColor::kTransparent);
  } else {
    message_bar_color_from_ = text_message_bar_->color();
    message_bar_color_to_ = message_bar_color_;
  }
  TweenMessageBar();
}

void Tutorial::TweenMessageBar() {
  engine::TweenParams params;
  params.duration = kMessageBarHalfCycle;
  params.ease = engine::Ease::kInSine;
  params.name = kMessageBarTween;
  engine().motion().tweens().Value(
      &text_message_bar_->object(), message_bar_color_from_, message_bar_color_to_, params,
      [this](engine::Color color) { OnUpdateMessageBar(color); }, [this] { OnEndMessageBar(); });
}

void Tutorial::OnUpdateMessageBar(engine::Color color) {
  if (text_message_bar_) text_message_bar_->SetColor(color);
}

void Tutorial::OnEndMessageBar() {
  message_bar_color_go_transparent_ = !message_bar_color_go_transparent_;
  OnStartMessageBar();
}

void Tutorial::StopMessageBar() {
  if (text_message_bar_) {
    engine().motion().tweens().StopByName(&text_message_bar_->object(), kMessageBarTween);
  }
  message_bar_color_go_transparent_ = true;
}
