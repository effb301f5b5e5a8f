/*
 * Parsing sorts one JSON object into a Material: the named string fields first, then top-level
 * numbers and four-element arrays into the maps that Number and ColorOr search. The first failure
 * reported ends the parse, so no half-filled material is returned.
 */
#include "platform/resources/material.h"

#include <cmath>

#include "platform/resources/json_read.h"
#include "platform/resources/resource_log.h"

namespace engine {

float Material::Number(std::string_view key, float fallback) const {
  auto it = numbers.find(std::string(key));
  return it == numbers.end() ? fallback : it->second;
}

Color Material::ColorOr(std::string_view key, Color fallback) const {
  auto it = colors.find(std::string(key));
  return it == colors.end() ? fallback : it->second;
}

std::shared_ptr<Material> ParseMaterialJson(std::string_view json_text, const std::string& name) {
  const ResourceReport report("material", name);
  auto doc = report.ParseObject(json_text);
  if (!doc) return nullptr;

  JsonFields fields;
  auto material = std::make_shared<Material>();
  material->name = name;
  material->kind = fields.String(*doc, "shader", false);
  if (material->kind.empty()) material->kind = fields.String(*doc, "kind", false);
  material->texture = fields.String(*doc, "texture", false);
  if (material->texture.empty()) material->texture = fields.String(*doc, "atlas", false);
  material->sprite = fields.String(*doc, "sprite", false);
  // Read only when present, so that a missing key leaves the default "alpha".
  if (doc->contains("blend")) material->blend = fields.String(*doc, "blend", true);
  if (!fields.ok()) return report.Fail(fields.error());

  for (const auto& [key, value] : doc->items()) {
    if (value.is_number()) {
      const double v = value.get<double>();
      // Exactly 1e9 passes; -2e9 fails the whole material. The bound also keeps the cast to float
      // finite.
      if (!std::isfinite(v) || std::fabs(v) > 1e9) {
        std::string why = PrintableName(key);
        // Quotes are added after PrintableName, which would turn them into \x22.
        why.insert(0, 1, '"');
        why += "\" out of range";
        return report.Fail(why);
      }
      material->numbers.emplace(key, static_cast<float>(v));
    } else if (value.is_array() && value.size() == 4) {
      // Length alone marks a colour; arrays of other lengths stay only in `raw`.
      auto color = fields.ColorValue(value, key.c_str());
      if (!color) return report.Fail(fields.error());
      material->colors.emplace(key, *color);
    }
  }
  // Moved last, because the loop's keys and values refer into *doc.
  material->raw = std::move(*doc);
  return material;
}

}  // namespace engine
