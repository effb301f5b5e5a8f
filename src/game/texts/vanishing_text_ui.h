// The floating text's variant for the interface layer. It differs from
// VanishingText in three ways: it keeps the label's own font, it sets the
// text before the colour, and it knows no combo style (a combo shows black,
// like a skull).
#pragma once

#include "game/texts/vanishing_text.h"

class VanishingTextUI : public VanishingText {
 public:
  void SetText(int ft_index, std::string_view msg, quor::VanishObjType type, engine::Vec3 position,
               float wait_time);

 protected:
  void OnFirstActive() override;
};
