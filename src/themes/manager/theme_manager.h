// The owner of the nine themes. It builds them once when first active (the
// asset catalogue has loaded its sprites by then: it loads at its own first
// active step, which the scene runs earlier), keeps one as the current theme,
// puts a theme in force on request and re-evaluates which themes the player's
// records have earned.
//
// Every themed lookup in the game goes through this manager (services().themes())
// and its CurrentTheme. The themes live as long as the manager.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"
#include "themes/record/theme.h"

class ThemeManager : public engine::SingleInstance<ThemeManager> {
 public:
  static constexpr int kMaxThemes = quor::kThemeTypeCount;

  // Builds the themes; on failure logs "Error: themes not created" and stays
  // not ready, so the game keeps its loading screen.
  void Start() override;

  // The theme whose look is in use; nullptr only before the themes exist.
  Theme* CurrentTheme() const { return current_theme_; }
  int TotalThemes() const { return total_themes_; }
  bool ThemesCreated() const { return themes_created_; }

  // The record in slot `theme_index` (a ThemeType value, 0 to 8); nullptr
  // before it is built. Any other index is a caller error: logged, nullptr.
  Theme* ThemeInfo(int theme_index) const;

  // Puts `theme` in force: the current theme's effects and background go off,
  // the new one's come on. True when it is in force afterwards (also when it
  // already was); false, changing nothing, before the themes exist, for a
  // locked theme, or for a value outside ThemeType.
  bool EnableTheme(quor::ThemeType theme);

  // Whether `theme`'s own files are in the bundle: its music, the sounds it
  // plays, its font configuration and the type faces that names in any
  // language, with the faces they fall back on. (Its sprites come from the
  // atlases every theme shares, loaded at start.) The browser's bundle
  // arrives in two parts: a theme whose files are all in the first is ready
  // at once, any other waits for the second. Before the themes exist, only
  // a bundle with nothing on its way counts as arrived.
  static bool AssetsArrived(quor::ThemeType theme);

  // Unlocks every locked theme (Day excepted) whose price the records reach.
  // True when this call unlocked at least one.
  bool CheckForUnlockingThemes();

  // Builds the nine themes in the catalogue's order; false at the first that
  // fails (the later ones are not built).
  bool CreateThemes();

  void PrintError(std::string_view error) const;

 private:
  void OnAwake() override { themes_created_ = false; }

  std::array<std::unique_ptr<Theme>, kMaxThemes> theme_list_;
  Theme* current_theme_ = nullptr;
  int total_themes_ = 0;
  bool themes_created_ = false;
};
