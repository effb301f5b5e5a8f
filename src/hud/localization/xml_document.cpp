/*
 * Holds an XML resource as a private, zero-terminated copy and a node tree built over it, and
 * offers lookups by position or by name. The constructor measures the nesting first and parses
 * only when it is within the limit, so the recursion in the parser and in AppendText stays
 * bounded. Failure is kept as a flag and a message, and after it TopNode and List answer nullptr.
 * The free functions work on nodes of a live document: the string views and node pointers they
 * return point into it and end with it, while InnerText gives a copy.
 */
#include "hud/localization/xml_document.h"

#include <algorithm>

namespace quor {
namespace {

// Keep every node that counts for positions; whitespace-only text between
// elements is dropped by the reader in any case.
constexpr int kParseFlags =
    rapidxml::parse_declaration_node | rapidxml::parse_comment_nodes | rapidxml::parse_pi_nodes;

// The reader and the walks over its tree recurse once per element level;
// the game's files nest four deep.
constexpr int kMaxDepth = 64;

// The deepest element nesting of `text`, counted without parsing (comments,
// CDATA, declarations and quoted attribute values skipped); stops counting
// past `limit`.
int ElementDepth(std::string_view text, int limit) {
  // For example, "<a><b/><c>x</c></a>" gives 2: a raises the depth to 1, b closes itself and adds
  // nothing, c raises it to 2. Once deepest passes the limit the loop ends, so the result may be
  // only limit + 1, which is enough for the caller's comparison.
  int depth = 0;
  int deepest = 0;
  std::size_t i = 0;
  // An unterminated section moves i to the end of the text, which ends the scan; the parser is
  // left to report the error.
  const auto skip_past = [&](std::string_view end) {
    const std::size_t at = text.find(end, i);
    i = at == std::string_view::npos ? text.size() : at + end.size();
  };
  while (i < text.size() && deepest <= limit) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("<!--")) {
      skip_past("-->");
    } else if (rest.starts_with("<![CDATA[")) {
      skip_past("]]>");
    } else if (rest.starts_with("<?")) {
      skip_past("?>");
    } else if (rest.starts_with("<!")) {
      skip_past(">");
    } else if (rest.starts_with("</")) {
      --depth;
      skip_past(">");
    } else {
      // A start tag: to its '>' outside quotes; "/>" opens nothing.
      char quote = 0;
      // A '>' inside a quoted attribute value does not end the tag, so the quote in force is
      // tracked. A tag cut off by the end of the text still counts as one level.
      std::size_t j = i + 1;
      for (; j < text.size(); ++j) {
        const char c = text[j];
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      if (j >= text.size() || text[j - 1] != '/') deepest = std::max(deepest, ++depth);
      i = j + 1;
    }
  }
  return deepest;
}

std::string_view NameOf(const XmlNode& node) {
  return {node.name(), node.name_size()};
}

// Comments and processing instructions add nothing, so "ab<!-- x -->cd" reads "abcd".
void AppendText(const XmlNode& node, std::string& out) {
  for (const XmlNode* child = node.first_node(); child; child = child->next_sibling()) {
    switch (child->type()) {
      case rapidxml::node_data:
      case rapidxml::node_cdata:
        out.append(child->value(), child->value_size());
        break;
      case rapidxml::node_element:
        AppendText(*child, out);
        break;
      default:
        break;
    }
  }
}

}  // namespace

XmlDocument::XmlDocument(std::string_view text)
    : buffer_(text.begin(), text.end()),
      document_(std::make_unique<rapidxml::xml_document<char>>()) {
  // The parser takes a bare pointer and finds the end by the zero byte, which a string_view does
  // not promise to have.
  buffer_.push_back('\0');
  if (ElementDepth(text, kMaxDepth) > kMaxDepth) {
    error_ = "elements nested deeper than " + std::to_string(kMaxDepth) + " levels";
    return;
  }
  try {
    document_->parse<kParseFlags>(buffer_.data());
    ok_ = true;
  } catch (const rapidxml::parse_error& e) {
    const auto offset = e.where<char>() - buffer_.data();
    error_ = std::string(e.what()) + " at byte " + std::to_string(offset);
    // Drops the nodes built before the error, so no half-read tree remains.
    document_->clear();
  }
}

const XmlNode* XmlDocument::TopNode(int index) const {
  return ok_ ? NthChild(*document_, index) : nullptr;
}

// A document without a declaration has its root at position 0, so node 1 is missing and the result
// is nullptr.
const XmlNode* XmlDocument::List() const {
  const XmlNode* root = TopNode(1);
  return root ? NthChild(*root, 0) : nullptr;
}

// A negative index, or one past the last child, gives nullptr.
const XmlNode* NthChild(const XmlNode& node, int index) {
  if (index < 0) return nullptr;
  const XmlNode* child = node.first_node();
  for (; child && index > 0; --index)
    child = child->next_sibling();
  return child;
}

// Nodes other than elements give an empty name. The last colon counts, so "a:b:c" becomes "c".
std::string_view LocalName(const XmlNode& node) {
  if (node.type() != rapidxml::node_element) return {};
  std::string_view name = NameOf(node);
  const auto colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// An attribute that is present but empty cannot be told from one that is absent.
std::string_view AttributeValue(const XmlNode& node, std::string_view name) {
  for (const auto* a = node.first_attribute(); a; a = a->next_attribute()) {
    if (std::string_view(a->name(), a->name_size()) == name) return {a->value(), a->value_size()};
  }
  return {};
}

std::string InnerText(const XmlNode& node) {
  std::string text;
  AppendText(node, text);
  return text;
}

const XmlNode* FirstChildNamed(const XmlNode& node, std::string_view name) {
  for (const XmlNode* child = node.first_node(); child; child = child->next_sibling()) {
    if (LocalName(*child) == name) return child;
  }
  return nullptr;
}

}  // namespace quor
