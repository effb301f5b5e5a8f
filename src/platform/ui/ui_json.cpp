/*
 * Reads typed values out of JSON entries, giving nullopt instead of throwing when a key or its
 * type is wrong. Each reader fetches the value through Field, checks its type and only then
 * converts it, since get<T>() throws on a mismatch.
 */
#include "platform/ui/ui_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Returns a pointer into `obj`, valid only while that JSON lives; null also when `obj` is not an
// object.
const nlohmann::json* Field(const nlohmann::json& obj, const char* key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

bool Finite(const nlohmann::json& v) {
  return v.is_number() && std::isfinite(v.get<double>());
}

}  // namespace

std::optional<std::string> JsonString(const nlohmann::json& obj, const char* key) {
  const auto* v = Field(obj, key);
  if (!v || !v->is_string()) return std::nullopt;
  return v->get<std::string>();
}

std::optional<float> JsonNumber(const nlohmann::json& obj, const char* key) {
  const auto* v = Field(obj, key);
  if (!v || !Finite(*v)) return std::nullopt;
  return v->get<float>();
}

std::optional<bool> JsonBool(const nlohmann::json& obj, const char* key) {
  const auto* v = Field(obj, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<Vec2> JsonVec2(const nlohmann::json& obj, const char* key) {
  const auto* v = Field(obj, key);
  if (!v || !v->is_array() || v->size() != 2 || !Finite((*v)[0]) || !Finite((*v)[1])) {
    return std::nullopt;
  }
  return Vec2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

// One bad channel rejects the whole colour, so no half-read value gets out. [1, 0.5, 0] becomes
// (1, 0.5, 0, 1).
std::optional<Color> JsonColor(const nlohmann::json& obj, const char* key) {
  const auto* v = Field(obj, key);
  if (!v || !v->is_array() || (v->size() != 3 && v->size() != 4)) return std::nullopt;
  for (const auto& c : *v) {
    if (!Finite(c)) return std::nullopt;
  }
  return Color{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
               v->size() == 4 ? (*v)[3].get<float>() : 1.0f};
}

}  // namespace engine
