// The floating text of a match: the death balloon's penalty ("Oooops",
// "-10s") and the streak's praise word. SetText restarts the showing at full
// opacity whatever state it was in, so a second word replaces the first.
#pragma once

#include <string_view>

#include "game/texts/floating_label.h"
#include "game/texts/vanish_types.h"
#include "game/texts/vanishing_object.h"

class VanishingText : public VanishingObject {
 public:
  void SetText(int ft_index, std::string_view msg, quor::VanishObjType type, engine::Vec3 position,
               float wait_time);
  void Decrease() override;

  const FloatingLabel* label() const { return text_mesh_; }

 protected:
  void OnFirstActive() override;
  // The common fade step of both labels.
  void FadeStep();

  FloatingLabel* text_mesh_ = nullptr;
};
