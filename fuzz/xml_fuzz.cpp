// The XML reader of the text table and the font configurations: parse, then
// walk the tree the way both readers do (the list under the root, each
// entry's name, attributes and inner text).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hud/localization/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const quor::XmlDocument document(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document.Ok()) return 0;
  const quor::XmlNode* list = document.List();
  if (list == nullptr) return 0;
  std::size_t total = 0;
  for (const quor::XmlNode* entry = list->first_node(); entry; entry = entry->next_sibling()) {
    total += quor::LocalName(*entry).size() + quor::AttributeValue(*entry, "name").size();
    for (const quor::XmlNode* child = entry->first_node(); child; child = child->next_sibling())
      total += quor::InnerText(*child).size();
    if (quor::FirstChildNamed(*entry, "EN") != nullptr) ++total;
  }
  return total == static_cast<std::size_t>(-1) ? 1 : 0;
}
