// The text a floating text shows: its string, colour, colour-gradient preset
// and vertex-gradient switch. It holds what the text renderer needs to draw
// the label and is what tests read; the string keeps its storage between
// uses, so showing a new word allocates nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/component.h"

class FloatingLabel : public engine::Component {
 public:
  static constexpr std::size_t kTextCapacity = 64;

  FloatingLabel() { text.reserve(kTextCapacity); }

  void SetText(std::string_view value) { text.assign(value.data(), value.size()); }

  std::string text;
  engine::Color color;
  // The colour-gradient preset by name ("TMP_MegaPoints"), or null for none.
  const std::string* gradient_preset = nullptr;
  bool vertex_gradient = true;
  // The font and font material of the label's text role.
  std::string_view font;
  std::string_view font_material;
};
