/*
 * Turns the JSON text of a four-corner gradient into a shared ColorGradient. ResourceReport parses
 * the text and logs a failure, JsonFields converts each corner's array to a Color, and the first
 * bad corner ends the read.
 */
#include "platform/resources/color_gradient.h"

#include "platform/resources/json_read.h"
#include "platform/resources/resource_log.h"

namespace engine {

std::shared_ptr<ColorGradient> ParseGradientJson(std::string_view json_text,
                                                 const std::string& name) {
  const ResourceReport report("colour gradient", name);
  auto doc = report.ParseObject(json_text);
  if (!doc) return nullptr;

  auto gradient = std::make_shared<ColorGradient>();
  gradient->name = name;
  JsonFields fields;
  // The order here decides which fault is reported first; a corner that fails leaves the
  // half-filled gradient to be freed on return.
  const std::pair<const char*, Color*> corners[] = {{"top_left", &gradient->top_left},
                                                    {"top_right", &gradient->top_right},
                                                    {"bottom_left", &gradient->bottom_left},
                                                    {"bottom_right", &gradient->bottom_right}};
  for (const auto& [key, target] : corners) {
    auto it = doc->find(key);
    if (it == doc->end()) return report.Fail(std::string("missing \"") + key + "\"");
    auto color = fields.ColorValue(*it, key);
    if (!color) return report.Fail(fields.error());
    *target = *color;
  }
  return gradient;
}

}  // namespace engine
