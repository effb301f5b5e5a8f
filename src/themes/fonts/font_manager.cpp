/*
 * Answers which font and which material a text role uses, from two dictionaries filled out of an
 * XML configuration. A lookup builds its dictionary first if that is empty: the configuration's
 * text is loaded and parsed, its list is walked for keys of the matching kind, and each resource
 * named for the current language is loaded through the sources. The dictionaries, configuration
 * name and sources are static, so all callers share them. A failed read leaves the dictionary as
 * it was.
 */
#include "themes/fonts/font_manager.h"

#include <algorithm>
#include <utility>

#include "hud/localization/localization_text.h"
#include "platform/core/log.h"

namespace {

// Fills `table` from the list's `element_name` keys in the current language,
// loading each named resource through `load` under `prefix`.
template <class Table, class Load>
void AddEntries(const quor::XmlNode& list, std::string_view element_name, std::string_view prefix,
                const Load& load, Table& table) {
  const std::string& language = LocalizationText::getLanguage();
  for (const quor::XmlNode* node = list.first_node(); node; node = node->next_sibling()) {
    if (quor::LocalName(*node) != element_name) continue;
    std::string key(quor::AttributeValue(*node, "name"));
    // A key with no entry for the current language is skipped, so an earlier key of the same name
    // keeps its value.
    const quor::XmlNode* entry = quor::FirstChildNamed(*node, language);
    if (!entry) continue;
    std::string resource(prefix);
    resource += quor::InnerText(*entry);
    // An unresolved name is kept as an empty entry: the role then reports
    // itself as not defined at each lookup.
    table[std::move(key)] = load ? load(resource) : nullptr;
  }
}

}  // namespace

// Dictionaries already filled stay as they are; the new sources take effect at the next build.
void FontManager::SetSources(Sources sources) {
  sources_ = std::move(sources);
}

void FontManager::SetCurrentFont(std::string_view font) {
  if (font == current_font_) return;
  // Set before the rebuilds, because ConfigurationName() falls back to this name when no
  // configuration source is set. With such a source, the rebuilds read the configuration it names,
  // not `font`.
  current_font_ = font;
  CreateFontContent();
  CreateMaterialContent();
}

FontManager::FontRef FontManager::ElementFont(quor::HudElement element) {
  const std::string_view key = quor::HudElementRole(element);
  const FontTable& table = FontContent();
  auto it = table.find(key);
  if (it == table.end() || !it->second) {
    engine::LogParts(key, "[", current_font_, "] Element ", quor::HudElementName(element),
                     " not defined");
    return nullptr;
  }
  // Returns a shared reference, so the font outlives a later rebuild that clears the dictionary.
  return it->second;
}

FontManager::MaterialRef FontManager::ElementMaterial(quor::HudElement element) {
  const std::string_view key = quor::HudElementRole(element);
  const MaterialTable& table = MaterialContent();
  auto it = table.find(key);
  if (it == table.end() || !it->second) {
    engine::LogParts(key, "[", current_font_, "] No material defined");
    return nullptr;
  }
  return it->second;
}

const FontManager::FontTable& FontManager::FontContent() {
  // Empty means not built yet, so a configuration that yields no entries is read again at each
  // call.
  if (font_content_.empty()) CreateFontContent();
  return font_content_;
}

const FontManager::MaterialTable& FontManager::MaterialContent() {
  if (mat_content_.empty()) CreateMaterialContent();
  return mat_content_;
}

bool FontManager::CreateFontContent() {
  std::unique_ptr<quor::XmlDocument> document;
  const quor::XmlNode* list = ReadConfiguration("Languages/", document);
  if (!list) return false;
  // Cleared only once the new list is in hand, so a failed read keeps the old fonts. `document`
  // owns the nodes and must live until the entries are added.
  font_content_.clear();
  AddFontContent(*list);
  return true;
}

bool FontManager::CreateMaterialContent() {
  std::unique_ptr<quor::XmlDocument> document;
  const quor::XmlNode* list = ReadConfiguration("languages/", document);
  if (!list) return false;
  mat_content_.clear();
  AddMaterialContent(*list);
  return true;
}

void FontManager::AddFontContent(const quor::XmlNode& list) {
  AddEntries(list, "FontKey", "Fonts/", sources_.font, font_content_);
}

void FontManager::AddMaterialContent(const quor::XmlNode& list) {
  AddEntries(list, "MaterialKey", "Fonts/materials/", sources_.material, mat_content_);
}

std::optional<std::vector<std::string>> FontManager::ConfigurationFonts(
    std::string_view configuration) {
  std::optional<std::string> text =
      sources_.text ? sources_.text("Languages/" + std::string(configuration)) : std::nullopt;
  if (!text) return std::nullopt;
  const quor::XmlDocument document(*text);
  const quor::XmlNode* list = document.Ok() ? document.List() : nullptr;
  if (!list) return std::nullopt;
  std::vector<std::string> fonts;
  for (const quor::XmlNode* node = list->first_node(); node; node = node->next_sibling()) {
    if (quor::LocalName(*node) != "FontKey") continue;
    for (const quor::XmlNode* entry = node->first_node(); entry; entry = entry->next_sibling()) {
      // Passes over nodes that are not elements, such as text between the language entries.
      if (entry->type() != rapidxml::node_element) continue;
      const std::string name = quor::InnerText(*entry);
      if (name.empty()) continue;
      std::string font = "Fonts/" + name;
      // Keeps first-seen order: Quicksand, MotoyaMaruberi, then Quicksand under another key gives
      // two fonts.
      if (std::find(fonts.begin(), fonts.end(), font) == fonts.end())
        fonts.push_back(std::move(font));
    }
  }
  return fonts;
}

void FontManager::Reset() {
  font_content_.clear();
  mat_content_.clear();
  // Assigned directly, since SetCurrentFont() would rebuild the dictionaries that must stay empty
  // here.
  current_font_ = kInitialConfiguration;
  sources_ = GameSources();
  reported_failures_.clear();
}

const quor::XmlNode* FontManager::ReadConfiguration(std::string_view folder,
                                                    std::unique_ptr<quor::XmlDocument>& document) {
  // The folder is part of the name and so of the failure line: one unreadable configuration can
  // log twice, once for "Languages/" and once for "languages/".
  const std::string name = std::string(folder) + ConfigurationName();
  std::optional<std::string> text = sources_.text ? sources_.text(name) : std::nullopt;
  if (!text) {
    ReportFailure("ERROR: the font configuration \"" + name +
                  "\" cannot be read; the fonts in use are kept");
    return nullptr;
  }
  document = std::make_unique<quor::XmlDocument>(*text);
  if (!document->Ok()) {
    ReportFailure("ERROR: the font configuration \"" + name + "\" is not well-formed XML (" +
                  document->Error() + "); the fonts in use are kept");
    return nullptr;
  }
  const quor::XmlNode* list = document->List();
  if (!list) {
    ReportFailure("ERROR: the font configuration \"" + name +
                  "\" has no list under its root; the fonts in use are kept");
    return nullptr;
  }
  return list;
}

std::string FontManager::ConfigurationName() {
  if (sources_.configuration) return sources_.configuration();
  return current_font_;
}

// A configuration that cannot be read is tried again at each lookup while
// the dictionaries are empty; say so once, not once a text.
void FontManager::ReportFailure(const std::string& line) {
  // The two configurations are read in turn, so a fault of each must be
  // remembered, not only the last line.
  if (!reported_failures_.insert(line).second) return;
  engine::Log(line);
}
