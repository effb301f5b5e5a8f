/*
 * Gathers the characters a font has to cover and finds the languages that use it. The XML readers
 * share Parse, which loads a file and finds its list element; they then walk keys and their
 * language children, joining text with AppendInnerText. Character sets come from decoded UTF-8
 * with control characters dropped.
 */
#include "charset.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include <rapidxml/rapidxml.hpp>

#include "utf8.h"

namespace fontbake {

namespace {

using Node = rapidxml::xml_node<char>;

// The view points into the parsed text, so callers copy it before storing it beyond the Document.
std::string_view NameOf(const Node* node) {
  return {node->name(), node->name_size()};
}

// All descendant text joined, as a label would show it.
void AppendInnerText(const Node* node, std::string& out) {
  for (const Node* child = node->first_node(); child; child = child->next_sibling()) {
    if (child->type() == rapidxml::node_data || child->type() == rapidxml::node_cdata) {
      out.append(child->value(), child->value_size());
    } else if (child->type() == rapidxml::node_element) {
      // Recursion keeps document order and adds no separator: "ab<b>cd</b>" gives "abcd".
      AppendInnerText(child, out);
    }
  }
}

// The list element: the first element child of the first element of the document.
struct Document {
  // The nodes point into this buffer, so it must stay unchanged for as long as they are used.
  std::string text;
  rapidxml::xml_document<char> doc;
  const Node* list = nullptr;
};

// Fills the caller's Document in place, because an xml_document cannot be copied.
void Parse(const std::string& path, Document& d) {
  d.text = ReadFile(path);
  try {
    // rapidxml parses in place and writes into the buffer, so it needs mutable, zero-terminated
    // text.
    d.doc.parse<rapidxml::parse_default>(d.text.data());
  } catch (const rapidxml::parse_error& e) {
    throw std::runtime_error(path + ": malformed XML: " + e.what());
  }
  // The default flags drop the XML declaration and comments, so the first node is the root
  // element.
  const Node* root = d.doc.first_node();
  d.list = root ? root->first_node() : nullptr;
  if (!d.list) throw std::runtime_error(path + ": no list element under the root");
}

}  // namespace

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot open");
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

LanguageChars ReadTextTableChars(const std::string& path) {
  Document d;
  Parse(path, d);
  LanguageChars out;
  for (const Node* key = d.list->first_node(); key; key = key->next_sibling()) {
    if (NameOf(key) != "TextKey") continue;
    for (const Node* lang = key->first_node(); lang; lang = lang->next_sibling()) {
      std::string text;
      AppendInnerText(lang, text);
      // Creates the language's entry even when its text is empty, and merges characters across
      // keys.
      auto& chars = out[std::string(NameOf(lang))];
      for (char32_t cp : DecodeUtf8(text)) {
        // Skips control characters such as tabs and line breaks, which need no glyph.
        if (cp >= 0x20) chars.insert(cp);
      }
    }
  }
  return out;
}

std::set<std::string> LanguagesUsingFont(const std::string& config_path, const std::string& font) {
  Document d;
  Parse(config_path, d);
  std::set<std::string> out;
  for (const Node* key = d.list->first_node(); key; key = key->next_sibling()) {
    if (NameOf(key) != "FontKey") continue;
    for (const Node* lang = key->first_node(); lang; lang = lang->next_sibling()) {
      std::string text;
      AppendInnerText(lang, text);
      // The match is exact, including case and surrounding spaces.
      if (text == font) out.insert(std::string(NameOf(lang)));
    }
  }
  return out;
}

std::set<char32_t> ReadExtraTextChars(const std::string& path) {
  std::set<char32_t> out;
  for (char32_t cp : DecodeUtf8(ReadFile(path))) {
    if (cp >= 0x20) out.insert(cp);
  }
  return out;
}

// Covers the 95 characters from space to "~"; 0x7F is a control character and stays out.
std::set<char32_t> PrintableAscii() {
  std::set<char32_t> out;
  for (char32_t cp = 0x20; cp <= 0x7E; ++cp)
    out.insert(cp);
  return out;
}

}  // namespace fontbake
