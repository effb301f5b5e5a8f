// Placeholder until the theme catalogue lands: it builds only the Day theme,
// which stays current, reports the themes ready when first active and records
// the calls it receives.
#pragma once

#include <string>
#include <vector>

#include "game/shared/game_types.h"
#include "themes/catalogue/theme_catalogue.h"
#include "themes/record/theme.h"
#include "platform/scene/single_instance.h"

class ThemeManager : public engine::SingleInstance<ThemeManager> {
 public:
  void Start() override { themes_created_ = true; }
  bool ThemesCreated() const { return themes_created_; }

  void CheckForUnlockingThemes() { calls_.push_back("CheckForUnlockingThemes"); }
  void EnableTheme(quor::ThemeType theme) {
    calls_.push_back("EnableTheme(" + std::string(quor::ThemeTypeName(theme)) + ")");
  }

  const Theme* CurrentTheme() const { return &current_theme_; }

  bool themes_created_ = false;
  std::vector<std::string> calls_;

 private:
  void OnAwake() override { quor::BuildTheme(quor::ThemeType::kDay, current_theme_); }
  Theme current_theme_;
};
