// Placeholder until the theme catalogue lands: inert, it builds no themes,
// reports them ready when first active and records the calls it receives.
#pragma once

#include <string>
#include <vector>

#include "game/shared/game_types.h"
#include "platform/scene/single_instance.h"

class ThemeManager : public engine::SingleInstance<ThemeManager> {
 public:
  void Start() override { themes_created_ = true; }
  bool ThemesCreated() const { return themes_created_; }

  void CheckForUnlockingThemes() { calls_.push_back("CheckForUnlockingThemes"); }
  void EnableTheme(quor::ThemeType theme) {
    calls_.push_back("EnableTheme(" + std::string(quor::ThemeTypeName(theme)) + ")");
  }

  bool themes_created_ = false;
  std::vector<std::string> calls_;
};
