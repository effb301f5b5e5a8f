/*
 * Turns the current panel and the pause clock into an answer for the back key, and sets the
 * sliding panels at their rest positions. OnBack only reports an action and changes nothing; the
 * caller carries it out. ParkPanels must run before Rest can give useful positions.
 */
#include "hud/manager/panel_navigation.h"

#include "hud/manager/hud_elements.h"
#include "platform/ui/rect_transform.h"

PanelNavigation::Back PanelNavigation::OnBack(bool can_pause) const {
  switch (current_menu_panel_) {
    case MenuPanel::kMain:
      return Back::kExitDialog;
    case MenuPanel::kInGame:
      return can_pause ? Back::kPause : Back::kNothing;
    case MenuPanel::kSettings:
      return Back::kSettingsBack;
    case MenuPanel::kCredits:
      return Back::kCreditsBack;
    case MenuPanel::kLanguage:
      return Back::kLanguageBack;
    case MenuPanel::kResume:
      return Back::kResumeBack;
    case MenuPanel::kThemes:
      return Back::kThemesBack;
    case MenuPanel::kInPause:
      return PauseMayEnd() ? Back::kContinue : Back::kNothing;
    case MenuPanel::kNone:
      break;
  }
  return Back::kNothing;
}

void PanelNavigation::ParkPanels(const HudElements& ui) {
  for (std::size_t i = 0; i < kParked.size(); ++i) {
    engine::RectTransform* rt = ui.Rt(kParked[i].panel);
    if (!rt) {
      // A panel missing from the layout still gets its table position, so Rest answers for it.
      position_panel_[i] = kParked[i].rest;
      continue;
    }
    rt->anchored_position = kParked[i].rest;
    position_panel_[i] = rt->anchored_position;
  }
}

engine::Vec2 PanelNavigation::Rest(HudId panel) const {
  for (std::size_t i = 0; i < kParked.size(); ++i)
    if (kParked[i].panel == panel) return position_panel_[i];
  return {};
}
