// Fonts by text role. Every text of the interface is drawn with the font and
// font material of its role (HudElement), not of the text itself. The font
// configuration in force (an XML resource named by the current theme, such as
// "HudLocalConfig_Regular") names, for every role, one font and one material
// per interface language; FontManager keeps the two resulting dictionaries,
// role name -> font and role name -> material, for the language that was in
// force when they were built. A language switch alone keeps them: a font
// draws every language's characters through its fallback fonts, so a label
// stays readable in a font chosen for another language. Class-wide and built
// on first use; Reset() is for test fixtures.
//
// A configuration: node 0 the XML declaration, node 1 the root, the root's
// first child the list, whose children are read in order:
//   <FontKey name="Title"><EN>Quicksand</EN>...<JP>MotoyaMaruberi</JP></FontKey>
//       -> the font resource "Fonts/Quicksand"
//   <MaterialKey name="Title"><EN>SDF_Outline</EN>...</MaterialKey>
//       -> the material resource "Fonts/materials/SDF_Outline"
// Anything else in the list is ignored; a later key of the same name replaces
// an earlier one. Fonts are read through "Languages/<configuration>" and
// materials through "languages/<configuration>": the resource loader matches
// the first folder regardless of case, so both reach the same file, and it
// finds "Fonts/materials/<name>" among the bundle's "Materials/".
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "hud/localization/text_resource.h"
#include "hud/localization/xml_document.h"
#include "themes/fonts/hud_element.h"

namespace engine {
struct Font;
struct Material;
}  // namespace engine

class FontManager {
 public:
  using FontRef = std::shared_ptr<const engine::Font>;
  using MaterialRef = std::shared_ptr<const engine::Material>;
  using FontTable = std::map<std::string, FontRef, std::less<>>;
  using MaterialTable = std::map<std::string, MaterialRef, std::less<>>;

  static constexpr std::string_view kInitialConfiguration = "HudLocalConfig_Regular";

  // The configuration the theme in force names: the theme manager sits above
  // this folder, so the game binds it once at start-up
  // (game/components/manager_binding.cpp). Empty before a theme is in force.
  struct Links {
    std::function<std::optional<std::string>()> theme_configuration;
  };
  static Links& links();

  // Where configurations, fonts and materials come from.
  struct Sources {
    // The current theme's configuration name (the game's: the theme in
    // force, through Links); when unset, the name in use.
    std::function<std::string()> configuration;
    quor::TextLoader text;
    std::function<FontRef(std::string_view name)> font;
    std::function<MaterialRef(std::string_view name)> material;
  };
  // The game's sources: the shared resource cache.
  static Sources GameSources();
  static void SetSources(Sources sources);

  // The configuration name in use. Writing a different name rebuilds both
  // dictionaries from the current theme's configuration; the same name does
  // nothing.
  static const std::string& CurrentFont() { return current_font_; }
  static void SetCurrentFont(std::string_view font);
  static const std::string& getFont() { return CurrentFont(); }
  static void setFont(std::string_view font) { SetCurrentFont(font); }

  // The font or material of a role, or nullptr after one log line naming the
  // role, the configuration and (for fonts) the enumerator:
  //   Title[HudLocalConfig_Regular] Element kTitle not defined
  //   Title[HudLocalConfig_Regular] No material defined
  static FontRef ElementFont(quor::HudElement element);
  static MaterialRef ElementMaterial(quor::HudElement element);

  // The dictionaries, built first when empty.
  static const FontTable& FontContent();
  static const MaterialTable& MaterialContent();
  // Rebuild one dictionary from the current theme's configuration in the
  // current interface language. A configuration that is missing or malformed
  // logs an "ERROR: " line and keeps the previous contents (returns false).
  static bool CreateFontContent();
  static bool CreateMaterialContent();
  // Add the entries found under a configuration's list element.
  static void AddFontContent(const quor::XmlNode& list);
  static void AddMaterialContent(const quor::XmlNode& list);

  // Every font resource ("Fonts/Quicksand") that the configuration
  // `configuration` names for any role in any language, each once; nothing
  // when it cannot be read (it is not there yet, or it is malformed).
  static std::optional<std::vector<std::string>> ConfigurationFonts(std::string_view configuration);

  // Back to the start of a run: empty dictionaries, "HudLocalConfig_Regular",
  // the game's sources.
  static void Reset();

 private:
  // The list element of the current theme's configuration read through
  // `folder`, or nullptr after logging why; `document` keeps it alive.
  static const quor::XmlNode* ReadConfiguration(std::string_view folder,
                                                std::unique_ptr<quor::XmlDocument>& document);
  static std::string ConfigurationName();
  static void ReportFailure(const std::string& line);

  static inline FontTable font_content_;
  static inline MaterialTable mat_content_;
  static inline std::string current_font_{kInitialConfiguration};
  static inline Sources sources_ = GameSources();
  static inline std::set<std::string> reported_failures_;  // each fault logged once
};
