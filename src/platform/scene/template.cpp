/*
 * Reads and parses JSON with parser exceptions off, so bad input ends as a log line and an empty
 * optional instead of a throw.
 */
#include "platform/scene/template.h"

#include <fstream>
#include <sstream>

#include "platform/core/log.h"

namespace engine {

// Accepts any valid JSON, an array included, so callers check the shape themselves. An empty file
// opens but fails to parse, and is reported as invalid.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogParts("ERROR: cannot open \"", path, "\"");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (data.is_discarded()) {
    LogParts("ERROR: \"", path, "\" is not valid JSON");
    return std::nullopt;
  }
  return data;
}

// The origin appears only in the log message. Requiring an object here means Scene::Build won't
// reject the template's root later.
std::optional<Template> Template::FromText(std::string_view text, std::string_view origin) {
  nlohmann::json data = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (data.is_discarded() || !data.is_object()) {
    LogParts("ERROR: template \"", origin, "\" is not a JSON object");
    return std::nullopt;
  }
  return Template(std::move(data));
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
