// The game's XML resources (the text table, the font configurations) are read
// by position: node 0 of the document is the XML declaration, node 1 the root
// element, the root's first child the list. Positions count every node the
// reader keeps — elements, comments, processing instructions, the declaration
// and text that is not only whitespace — so a comment in the wrong place moves
// the list, exactly as it would for the game's data tools.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <rapidxml/rapidxml.hpp>

namespace quor {

using XmlNode = rapidxml::xml_node<char>;

// A parsed document that owns its text (the reader parses in place).
class XmlDocument {
 public:
  // Parses `text`; on malformed XML, or elements nested deeper than 64
  // levels, Ok() is false and Error() says why.
  explicit XmlDocument(std::string_view text);

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

  // The document's node `index` (0 = declaration, 1 = root), or nullptr.
  const XmlNode* TopNode(int index) const;
  // The list element of the game's XML resources: the first child of node 1,
  // or nullptr when the document is not laid out that way.
  const XmlNode* List() const;

 private:
  std::vector<char> buffer_;
  std::unique_ptr<rapidxml::xml_document<char>> document_;
  bool ok_ = false;
  std::string error_;
};

// The node's child `index` in document order, or nullptr.
const XmlNode* NthChild(const XmlNode& node, int index);
// The element name without any namespace prefix ("x:TextKey" -> "TextKey").
std::string_view LocalName(const XmlNode& node);
// The value of attribute `name`, or "" when it has none.
std::string_view AttributeValue(const XmlNode& node, std::string_view name);
// All descendant text (character data and CDATA) joined in document order.
std::string InnerText(const XmlNode& node);
// The first child element whose local name is `name`, or nullptr.
const XmlNode* FirstChildNamed(const XmlNode& node, std::string_view name);

}  // namespace quor
