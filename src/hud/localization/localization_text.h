// The text table: every word the player reads, keyed by short identifiers, in
// the language in force. It reads the texts of all languages from the XML
// resource "Languages/LocalizationText" and keeps only those of the current
// language. Class-wide and built on first use; Reset() is for test fixtures.
//
// The resource: node 0 the XML declaration, node 1 the root (any name), the
// root's first child the container (any name); each "TextKey" child of the
// container names its key in "name" and holds one child per language code
// ("EN", "ES", "FR", "JP") whose inner text is the key's text.
//
// getText never fails: a key without a text gives  key[LANG] No Text defined,
// a key whose text is empty reads  No Text for key found, and a key defined
// more than once reads  key has been found multiple times in the XML allowed
// only once!  so a fault in the table shows on screen where it happens.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "hud/localization/text_resource.h"
#include "hud/localization/xml_document.h"

class LocalizationText {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  static constexpr std::string_view kResourceName = "Languages/LocalizationText";

  // The language code in force ("EN" at start). Codes are element names of the
  // table and are compared case-sensitively; any code is accepted.
  static const std::string& Language() { return language_; }
  // A code other than the one in force rebuilds the table; the same one
  // changes nothing.
  static void SetLanguage(std::string_view language);
  static const std::string& getLanguage() { return Language(); }
  static void setLanguage(std::string_view language) { SetLanguage(language); }

  // The text of `key` in the current language, or the missing-text form.
  static std::string getText(std::string_view key);

  // The table, built first when it is empty (so a table that yields nothing
  // for the language is read again at every lookup).
  static const Table& Content();
  static const Table& GetContent() { return Content(); }
  // Rebuilds the table from the resource for the current language. An
  // unreadable or malformed resource leaves the table empty and logs once.
  static void CreateContent();
  // Adds the keys found under the container element.
  static void AddContent(const quor::XmlNode& container);

  // Where the resource's text comes from (the shared resource cache unless a
  // test hands in its own).
  static void SetTextLoader(quor::TextLoader loader);
  // How many times the resource has been parsed since the last Reset().
  static int ParseCount() { return parse_count_; }
  // Back to the start of a run: empty table, "EN", the game's loader.
  static void Reset();

 private:
  static void ReportFailure(const std::string& line);

  static inline Table content_;
  static inline std::string language_ = "EN";
  static inline quor::TextLoader loader_ = quor::LoadTextResource;
  static inline int parse_count_ = 0;
  static inline std::string last_failure_;
};
