// Lenient readers for the interface's component entries: a key that is
// missing or of the wrong type reads as nothing, and the component keeps its
// default, so a layout file with a typo still builds.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"

namespace engine {

std::optional<std::string> JsonString(const nlohmann::json& obj, const char* key);
std::optional<float> JsonNumber(const nlohmann::json& obj, const char* key);
std::optional<bool> JsonBool(const nlohmann::json& obj, const char* key);
// [x, y]
std::optional<Vec2> JsonVec2(const nlohmann::json& obj, const char* key);
// [r, g, b, a] with channels 0..1 (as sprite renderers read them); [r, g, b] is opaque.
std::optional<Color> JsonColor(const nlohmann::json& obj, const char* key);

}  // namespace engine
