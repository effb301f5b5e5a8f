// The floating text of a match: the death balloon's penalty ("Oooops",
// "-10s") and the streak's praise word, drawn by the object's world text
// label in the font and material of the plain-text role. SetText restarts the showing at full
// opacity whatever state it was in, so a second word replaces the first.
#pragma once

#include <string_view>

namespace engine {
class TextLabel;
}  // namespace engine

#include "game/texts/vanish_types.h"
#include "game/texts/vanishing_object.h"

class VanishingText : public VanishingObject {
 public:
  // The pool creates every text before play: the label is found and its
  // storage grown here, so no showing allocates.
  void Awake() override;
  void SetText(int ft_index, std::string_view msg, quor::VanishObjType type, engine::Vec3 position,
               float wait_time);
  void Decrease() override;

  const engine::TextLabel* label() const { return text_mesh_; }

 protected:
  void OnFirstActive() override;
  // The label found on the object (one is added when the template has none),
  // its storage grown once so that showing a word allocates nothing.
  void FindLabel();
  // The font and material of the plain-text role.
  void UseBaseFont();
  // The colour-gradient preset of a points style, shared with the pool.
  void UseGradient(quor::VanishObjType type);
  // The common fade step of both labels.
  void FadeStep();

  engine::TextLabel* text_mesh_ = nullptr;
};
