// A template ("prefab"): the data of one object tree, read once and
// instantiated as many times as needed with Scene::Instantiate. The format is
// the same as an entry of a scene file's "objects" list:
//   {"name": "Balloon", "active": true, "layer": "Balloon",
//    "position": [0, 0, 0], "rotation": 0, "scale": [1, 1, 1],
//    "components": [{"type": "SpriteRenderer", "sorting_layer": "DepthFar", "order": 2}],
//    "children": [ ...objects... ]}
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Template {
 public:
  explicit Template(nlohmann::json data) : data_(std::move(data)) {}

  // Parses a template; logs and returns nothing when the text is not an object.
  static std::optional<Template> FromText(std::string_view text, std::string_view origin);
  static std::optional<Template> FromFile(const std::string& path);

  const nlohmann::json& data() const { return data_; }
  std::string name() const { return data_.value("name", std::string()); }

 private:
  nlohmann::json data_;
};

// Reads a whole JSON file; logs and returns nothing when it is missing or bad.
std::optional<nlohmann::json> ReadJsonFile(const std::string& path);

}  // namespace engine
