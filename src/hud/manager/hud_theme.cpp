// The theme property and the theme look's operations; the painting itself
// is the theme painter's (theme_painter.h).
#include "game/shared/services.h"
#include "hud/manager/hud_manager.h"
#include "themes/fonts/font_manager.h"
#include "themes/manager/theme_manager.h"

void HudManager::SetTheme(quor::ThemeType theme) {
  theme_ = theme;
  ThemeManager* themes = services().themes();
  if (!themes) return;
  // A locked theme is refused here and the theme in force stays; the
  // interface is repainted with it all the same.
  themes->EnableTheme(theme);
  if (const ::Theme* current = themes->CurrentTheme())
    FontManager::setFont(current->HudLocalConfiguration());
  ChangeThemeAppearance();
}

void HudManager::ChangeThemeAppearance() {
  painter_.Paint(sv_button_list_);
}

void HudManager::ChangeFontToTextsAndNumbers() {
  painter_.ApplyFonts(sv_button_list_);
}

void HudManager::PaintTutorialToggle() const {
  painter_.PaintTutorialToggle();
}
