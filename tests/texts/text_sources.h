// In-memory XML resources for the text table and font configurations, and
// the bundle's own files read the way the build wrote them.
#pragma once

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "hud/localization/text_resource.h"

namespace texts_test {

// Resources by name; every request is recorded.
struct TextSource {
  std::map<std::string, std::string, std::less<>> texts;
  std::vector<std::string> requests;

  quor::TextLoader Loader() {
    return [this](std::string_view name) -> std::optional<std::string> {
      requests.emplace_back(name);
      auto it = texts.find(name);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    };
  }
  int Requests(std::string_view name) const {
    int n = 0;
    for (const auto& r : requests)
      n += r == name;
    return n;
  }
};

// "<?xml ...?><Root><List>" + body + "</List></Root>", laid out as the game's
// XML resources are.
inline std::string XmlList(std::string_view body) {
  return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <List>\n") +
         std::string(body) + "\n  </List>\n</Root>\n";
}

// A file of the built bundle ("Languages/LocalizationText.xml"), or nothing.
inline std::optional<std::string> BundleFile(const std::string& relative) {
  std::ifstream in(std::string(BRIMBLOW_BUNDLE_DIR) + "/" + relative, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace texts_test
