// The themes panel: one button per theme, built once at the end of the intro
// into the list's content "SV_ThemesContent" in the catalogue's slot order,
// and the HUD's repaint, font, unlock and translation passes over them.
#include <optional>
#include <string>

#include "game/shared/services.h"
#include "hud/manager/button_scroll_view.h"
#include "hud/manager/hud_manager.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "themes/manager/theme_manager.h"

namespace {

constexpr std::string_view kButtonTemplate = "Prefabs/Button_ScrollView";

}  // namespace

void HudManager::CreateThemesInPanel() {
  // Built once: a second call would stack a second set of buttons in the list.
  if (!sv_button_list_.empty()) return;
  const ThemeManager* themes = services().themes();
  const int total = themes ? themes->TotalThemes() : 0;
  sv_button_list_.assign(static_cast<std::size_t>(total), nullptr);
  if (total == 0) return;

  std::optional<engine::Template> prefab;
  if (auto text = engine::Resources::Shared().LoadText(kButtonTemplate))
    prefab = engine::Template::FromText(text->text, kButtonTemplate);
  if (!prefab) return;  // already logged: the list stays empty

  engine::SceneObject* content = ui_.Element(HudId::kPanelThemesContent);
  engine::Scene& s = scene();
  for (int i = 0; i < total; ++i) {
    ::Theme* theme = themes->ThemeInfo(i);
    engine::SceneObject* go = theme ? s.Instantiate(*prefab, {0.0f, 0.0f, 0.0f}) : nullptr;
    if (!go) continue;
    auto* button = go->GetComponent<Button_ScrollView>();
    if (!button) button = &go->AddComponent<Button_ScrollView>();
    button->Create(content, theme);
    sv_button_list_[static_cast<std::size_t>(i)] = button;
    if (auto* clickable = go->GetComponent<engine::Button>()) {
      const quor::ThemeType type = theme->Type();
      clickable->AddListener([this, type] { OnPanelThemes_ButtonClick(type); });
    }
  }
}

void HudManager::ChangeAppearenceInPanelThemes() {
  for (Button_ScrollView* button : sv_button_list_)
    if (button) button->ChangeAppearance();
}

void HudManager::ChangeFontToTextsAndNumbersInPanelThemes() {
  for (Button_ScrollView* button : sv_button_list_)
    if (button) button->ChangeFontToTextsAndNumbers();
}

void HudManager::ChangeToUnlocked() {
  for (Button_ScrollView* button : sv_button_list_)
    if (button) button->ChangeToUnlocked();
}

void HudManager::TranslateThemeButtons() {
  for (Button_ScrollView* button : sv_button_list_)
    if (button) button->Translate();
}

// The panel stays open; the choice reaches the save file at the next save.
void HudManager::OnPanelThemes_ButtonClick(quor::ThemeType theme_type) {
  PlayClick();
  if (theme_waiting_) ShowThemeWaiting(*theme_waiting_, false);
  theme_waiting_.reset();
  if (!ThemeManager::AssetsArrived(theme_type)) {
    theme_waiting_ = theme_type;
    ShowThemeWaiting(theme_type, true);
    engine::Resources::Shared().WantLater();
    return;
  }
  SetTheme(theme_type);
}

void HudManager::ApplyWaitingTheme() {
  if (!theme_waiting_ || !ThemeManager::AssetsArrived(*theme_waiting_)) return;
  const quor::ThemeType theme = *theme_waiting_;
  theme_waiting_.reset();
  ShowThemeWaiting(theme, false);
  SetTheme(theme);
}

void HudManager::ShowThemeWaiting(quor::ThemeType theme, bool waiting) {
  for (Button_ScrollView* button : sv_button_list_)
    if (button && button->theme() && button->theme()->Type() == theme) button->ShowWaiting(waiting);
}
