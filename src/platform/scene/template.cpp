/*
 * Reads JSON text from files or memory and wraps object trees as templates. Failures are logged
 * here and returned as nullopt, so callers need only test the result. Both factories insist on an
 * object at the top level, since Scene::Build would skip anything else.
 */
#include "platform/scene/template.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/resources/json_read.h"

namespace engine {

std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogParts("ERROR: cannot open \"", path, "\"");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // Nesting is limited before parsing: objects are built recursively.
  std::string error;
  std::optional<nlohmann::json> data = ParseJsonText(text.str(), error);
  if (!data) LogParts("ERROR: \"", path, "\": ", error);
  return data;
}

std::optional<Template> Template::FromText(std::string_view text, std::string_view origin) {
  std::string error;
  std::optional<nlohmann::json> data = ParseJsonText(text, error);
  // Text such as [1] is valid JSON but is still refused; the separator is left out when the parser
  // gave no error message.
  if (!data || !data->is_object()) {
    LogParts("ERROR: template \"", origin, "\" is not a JSON object", error.empty() ? "" : ": ",
             error);
    return std::nullopt;
  }
  return Template(std::move(*data));
}

std::optional<Template> Template::FromFile(const std::string& path) {
  auto data = ReadJsonFile(path);
  if (!data) return std::nullopt;
  if (!data->is_object()) {
    LogParts("ERROR: template \"", path, "\" is not a JSON object");
    return std::nullopt;
  }
  return Template(std::move(*data));
}

}  // namespace engine
