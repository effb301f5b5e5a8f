// A four-corner colour gradient preset for text ("Gradients/<name>.json"):
//   {"top_left": [r, g, b, a], "top_right": ..., "bottom_left": ..., "bottom_right": ...}
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

struct ColorGradient {
  std::string name;
  Color top_left;
  Color top_right;
  Color bottom_left;
  Color bottom_right;
};

// Logs one "ERROR: " line naming `name` and returns nullptr when the JSON is
// bad or a corner is missing or not a colour.
std::shared_ptr<ColorGradient> ParseGradientJson(std::string_view json_text,
                                                 const std::string& name);

}  // namespace engine
