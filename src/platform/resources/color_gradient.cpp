/*
 * Reads four named corner colours from a JSON object into a new gradient. Parsing, the top-level
 * check and each corner can fail, and the first failure is logged and ends the work with a null
 * result, so a caller never receives a partly filled gradient.
 */
#include "platform/resources/color_gradient.h"

#include "platform/resources/json_read.h"
#include "platform/resources/resource_log.h"

namespace engine {

std::shared_ptr<ColorGradient> ParseGradientJson(std::string_view json_text,
                                                 const std::string& name) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<ColorGradient> {
    ResourceLog("ERROR: colour gradient \"" + PrintableName(name) + "\": " + why);
    return nullptr;
  };
  std::string error;
  auto doc = ParseJsonText(json_text, error);
  if (!doc) return fail(error);
  if (!doc->is_object()) return fail("top level is not an object");

  auto gradient = std::make_shared<ColorGradient>();
  gradient->name = name;
  JsonFields fields;
  // Pairs each JSON key with the field it fills, so one loop gives the corners the same checks.
  // The pointers stay good because the gradient lives on the heap until this function returns.
  const std::pair<const char*, Color*> corners[] = {{"top_left", &gradient->top_left},
                                                    {"top_right", &gradient->top_right},
                                                    {"bottom_left", &gradient->bottom_left},
                                                    {"bottom_right", &gradient->bottom_right}};
  for (const auto& [key, target] : corners) {
    auto it = doc->find(key);
    if (it == doc->end()) return fail(std::string("missing \"") + key + "\"");
    auto color = fields.ColorValue(*it, key);
    if (!color) return fail(fields.error());
    *target = *color;
  }
  return gradient;
}

}  // namespace engine
