/*
 * Turns bundle files into plain values that the tests can compare. The XML path goes from
 * whole-file read to in-place parse to a vector of entries that own their strings, so nothing
 * returned points into the parsed buffer. The font path parses a font's JSON into a set of code
 * points, then merges in the sets of its fallbacks. Read and parse failures come back as empty
 * results; only the XML path also records a test failure.
 */
#include "bundle_files.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <rapidxml/rapidxml.hpp>

namespace fonts_texts {

namespace {

using Node = rapidxml::xml_node<char>;

// Recurses in document order, so text split by markup is joined: "a<b>b</b>c" yields "abc".
// Comment nodes add nothing.
std::string InnerText(const Node* node) {
  std::string out;
  for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
      out.append(child->value(), child->value_size());
    } else if (child->type() == rapidxml::node_element) {
      out += InnerText(child);
    }
  }
  return out;
}

}  // namespace

std::string BundlePath(const std::string& relative) {
  return std::string(BRIMBLOW_BUNDLE_DIR) + "/" + relative;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<Entry> ReadList(const std::string& path) {
  std::vector<Entry> entries;
  std::string text = ReadFile(path);
  EXPECT_FALSE(text.empty()) << path << " is missing or empty";
  if (text.empty()) return entries;
  // The parse works inside text's own buffer and the nodes point into it, so text must stay alive
  // and unchanged while doc is in use.
  rapidxml::xml_document<char> doc;
  try {
    // Keep the declaration and comments: the game counts them as nodes.
    doc.parse<rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes>(text.data());
  } catch (const rapidxml::parse_error& e) {
    ADD_FAILURE() << path << ": " << e.what();
    return entries;
  }
  const Node* declaration = doc.first_node();
  // EXPECT does not stop the function, so each later step must cope with a null node.
  EXPECT_TRUE(declaration && declaration->type() == rapidxml::node_declaration)
      << path << ": node 0 must be the XML declaration";
  const Node* root = declaration ? declaration->next_sibling() : nullptr;
  EXPECT_TRUE(root && root->type() == rapidxml::node_element)
      << path << ": node 1 must be the root";
  const Node* list = root ? root->first_node() : nullptr;
  EXPECT_TRUE(list && list->type() == rapidxml::node_element)
      << path << ": the root's first child must be the list element";
  if (!list || list->type() != rapidxml::node_element) return entries;
  for (const Node* item = list->first_node(); item; item = item->next_sibling()) {
    if (item->type() != rapidxml::node_element) continue;
    Entry entry;
    entry.element.assign(item->name(), item->name_size());
    const auto* name = item->first_attribute("name");
    if (name) entry.name.assign(name->value(), name->value_size());
    for (const Node* lang = item->first_node(); lang; lang = lang->next_sibling()) {
      if (lang->type() != rapidxml::node_element) continue;
      // Repeated elements of one language append here instead of overwriting, which lets callers
      // detect duplicates by the vector's size.
      entry.texts[std::string(lang->name(), lang->name_size())].push_back(InnerText(lang));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::set<char32_t> FontCodePoints(const std::string& font_name) {
  std::set<char32_t> out;
  const std::string text = ReadFile(BundlePath("Fonts/" + font_name + ".json"));
  // With exceptions off, bad or empty input gives a discarded value instead of a throw.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.contains("glyphs")) return out;
  for (const auto& glyph : json["glyphs"])
    out.insert(glyph[0].get<char32_t>());
  return out;
}

std::set<char32_t> DrawableCodePoints(const std::string& font_name) {
  std::set<char32_t> out = FontCodePoints(font_name);
  const auto json =
      nlohmann::json::parse(ReadFile(BundlePath("Fonts/" + font_name + ".json")), nullptr, false);
  if (json.is_discarded() || !json.contains("fallback")) return out;
  // Goes one level deep: a fallback's own "fallback" list is not followed, so circular lists
  // cannot loop.
  for (const auto& fallback : json["fallback"]) {
    const std::set<char32_t> more = FontCodePoints(fallback.get<std::string>());
    out.insert(more.begin(), more.end());
  }
  return out;
}

}  // namespace fonts_texts
