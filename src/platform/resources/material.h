// A material: a small JSON record naming how something is drawn. Particle
// materials name the sprite they draw; font materials name the text shader and
// its outline, softness and dilation. The loader reads the common fields and
// keeps the whole object for settings only a renderer knows.
//   {"shader": "sdf_text", "outline_color": [0, 0, 0, 255], "outline_width": 0.2}
//   {"atlas": "Atlas/AtlasEffects", "sprite": "fx_heart", "blend": "alpha",
//    "tint": [1.0, 1.0, 1.0, 1.0]}
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"

namespace engine {

struct Material {
  std::string name;
  std::string kind;     // "shader" (or "kind"); "" when the file names none
  std::string texture;  // a texture or atlas resource name ("texture" or "atlas"), or ""
  std::string sprite;   // a sprite of that atlas, or ""
  std::string blend = "alpha";
  std::map<std::string, float> numbers;  // every top-level number
  std::map<std::string, Color> colors;   // every top-level [r, g, b, a] array
  nlohmann::json raw;                    // the whole object as read

  float Number(std::string_view key, float fallback) const;
  Color ColorOr(std::string_view key, Color fallback) const;
};

// Logs one "ERROR: " line naming `name` and returns nullptr on bad JSON or a
// known field of the wrong type.
std::shared_ptr<Material> ParseMaterialJson(std::string_view json_text, const std::string& name);

}  // namespace engine
