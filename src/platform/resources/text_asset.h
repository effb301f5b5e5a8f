// The text of an XML, JSON or plain-text resource, as stored. Parsing it (the
// text table, font configurations, layout) belongs to its users.
#pragma once

#include <string>

namespace engine {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace engine
