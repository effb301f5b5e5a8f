/*
 * Keeps one themes-panel button in step with the state of its Theme. Create must come first: it
 * stores the theme and finds the child objects that the other methods write to, and without a
 * theme those methods change nothing. Theme::Locked() picks the branch nearly everywhere, deciding
 * which of the two labels is shown, written and given the font. ChangeToUnlocked is the step from
 * one look to the other, and it changes the Theme as well as the button. A click is only passed to
 * the HUD by theme type.
 */
#include "hud/manager/button_scroll_view.h"

#include <charconv>
#include <string>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/localization/localization_text.h"
#include "hud/manager/borrowed_sprite.h"
#include "hud/manager/hud_manager.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text_label.h"
#include "themes/colors/color_table.h"
#include "themes/fonts/font_manager.h"
#include "themes/manager/theme_manager.h"

namespace {

template <class T>
T* ComponentOf(engine::SceneObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void Paint(engine::SceneObject* o, quor::GameColor color) {
  if (auto* image = ComponentOf<engine::Image>(o))
    image->color = quor::ColorTable::ColorFloat(color);
}

void GiveButtonFont(engine::TextLabel* text) {
  if (!text) return;
  text->SetFont(FontManager::ElementFont(quor::HudElement::kButtonText));
  text->SetMaterial(FontManager::ElementMaterial(quor::HudElement::kButtonText));
}

}  // namespace

// The gradient is looked up through its mask, so a template without the mask has no preview
// either. Pointers to missing children stay null, and each use tests for that.
void Button_ScrollView::FindChildren() {
  engine::SceneObject& self = object();
  button_ = self.GetComponent<engine::Button>();
  image_ = self.GetComponent<engine::Image>();
  text_name_ = ComponentOf<engine::TextLabel>(self.FindChild("TextMP_ThemeName"));
  text_price_ = ComponentOf<engine::TextLabel>(self.FindChild("TextMP_ThemePriceAndName"));
  image_lock_ = self.FindChild("BSV_ImageLock");
  image_price_points_ = self.FindChild("BSV_ImagePricePoints");
  image_price_combos_ = self.FindChild("BSV_ImagePriceCombos");
  image_enabled_ = self.FindChild("BSV_ImageEnabled");
  engine::SceneObject* mask = self.FindChild("BSV_BkgndGradientMask");
  image_gradient_ = mask ? mask->FindChild("BSV_BkgndGradient") : nullptr;
}

void Button_ScrollView::SetShown(engine::SceneObject* child, bool shown) const {
  if (child) child->SetActive(shown);
}

// At most one badge shows: the one matching the price type when shown is true, neither when it is
// false.
void Button_ScrollView::ShowPriceKind(bool shown) const {
  const bool points = theme_ && theme_->PriceType() == quor::ThemePriceType::kPoints;
  SetShown(image_price_points_, shown && points);
  SetShown(image_price_combos_, shown && !points);
}

void Button_ScrollView::Create(engine::SceneObject* position, Theme* theme) {
  theme_ = theme;
  FindChildren();
  if (!theme_) return;
  object().set_name("Button_ScrollView_" + theme_->Name());
  object().SetParent(position);

  // The in-force mark starts hidden and is turned on only in the unlocked branch, so a locked
  // button does not show it.
  SetShown(image_enabled_, false);
  if (theme_->Locked()) {
    if (button_) button_->interactable = false;
    if (text_name_) text_name_->object().SetActive(false);
    if (text_price_) {
      text_price_->SetColor(quor::ColorTable::ColorFloat(theme_->ColorThemePanel_TextLocked()));
      text_price_->object().SetActive(true);
    }
    Paint(image_lock_, theme_->ColorThemePanel_IconLocked());
    SetShown(image_lock_, true);
    ShowPriceKind(true);
  } else {
    SetShown(image_lock_, false);
    ShowPriceKind(false);
    if (text_price_) text_price_->object().SetActive(false);
    if (text_name_) text_name_->object().SetActive(true);
    if (theme_->Enabled()) {
      Paint(image_enabled_, theme_->ColorThemePanel_IconEnabled());
      SetShown(image_enabled_, true);
    }
    if (button_) button_->interactable = true;
  }

  // The preview is set for locked and unlocked themes alike, picked by the theme's type. Without a
  // pool the image is given a null sprite.
  if (auto* preview = ComponentOf<engine::Image>(image_gradient_)) {
    const PoolManager* pool = services().pool();
    preview->sprite = BorrowedSprite(
        pool ? pool->SpriteBkgndThemeRef(static_cast<int>(theme_->Type())) : nullptr);
  }
}

void Button_ScrollView::ChangeAppearance() {
  if (!theme_ || theme_->Locked()) return;
  // Tint and label colour come from the theme in force, but the mark's colour comes from this
  // button's own theme.
  const Theme* current = services().themes() ? services().themes()->CurrentTheme() : nullptr;
  if (current) {
    if (image_) image_->color = quor::ColorTable::ColorFloat(current->ColorButtonTint());
    if (text_name_) text_name_->SetColor(quor::ColorTable::ColorFloat(current->ColorButtonText()));
  }
  // The mark is hidden and then shown again only if needed, so a button whose theme is no longer
  // in force loses it.
  SetShown(image_enabled_, false);
  if (theme_->Enabled()) {
    Paint(image_enabled_, theme_->ColorThemePanel_IconEnabled());
    SetShown(image_enabled_, true);
  }
  GiveButtonFont(text_name_);
}

void Button_ScrollView::ChangeFontToTextsAndNumbers() {
  if (!theme_) return;
  GiveButtonFont(theme_->Locked() ? text_price_ : text_name_);
}

void Button_ScrollView::ChangeToUnlocked() {
  if (!theme_ || !theme_->HasToBeUnlocked()) return;
  // While the theme was locked, Translate wrote only the price label, so the name has to be
  // written here before it is shown.
  if (text_name_) {
    text_name_->SetText(LocalizationText::getText(theme_->Localization()));
    text_name_->object().SetActive(true);
  }
  SetShown(image_lock_, false);
  ShowPriceKind(false);
  SetShown(image_enabled_, false);
  if (text_price_) text_price_->object().SetActive(false);
  if (button_) button_->interactable = true;
  // Both flags must change before ChangeAppearance, which returns at once for a locked theme.
  // Clearing the second one also makes a repeated call do nothing.
  theme_->SetLocked(false);
  theme_->SetHasToBeUnlocked(false);
  ChangeAppearance();
}

void Button_ScrollView::Translate() {
  if (!theme_) return;
  if (!theme_->Locked()) {
    if (text_name_) text_name_->SetText(LocalizationText::getText(theme_->Localization()));
    return;
  }
  if (!text_price_) return;
  char price[16];
  // to_chars writes no terminating zero, so the digits are appended as the range from price to
  // end. A price of 500 in points gives the name, a line break, then the "available_for" text,
  // "500" and the "points" text, separated by spaces.
  const auto end = std::to_chars(price, price + sizeof price, theme_->Price()).ptr;
  std::string text = LocalizationText::getText(theme_->Localization());
  text += '\n';
  text += LocalizationText::getText("available_for");
  text += ' ';
  text.append(price, end);
  text += ' ';
  text += LocalizationText::getText(
      theme_->PriceType() == quor::ThemePriceType::kPoints ? "points" : "combos");
  text_price_->SetText(text);
}

void Button_ScrollView::ShowWaiting(bool waiting) {
  if (!theme_ || theme_->Locked()) return;
  if (text_name_) {
    std::string name = LocalizationText::getText(theme_->Localization());
    if (waiting) name += " ...";
    text_name_->SetText(name);
  }
  // The opacity changes only when the waiting state does. From 1.0, the first true saves 1.0 and
  // dims to 0.6; without the test a second true would save 0.6 and dim to 0.36, and false could no
  // longer restore 1.0. The name is rewritten on every call.
  if (image_ && waiting != waiting_) {
    if (waiting) shown_alpha_ = image_->color.a;
    image_->color.a = waiting ? shown_alpha_ * 0.6f : shown_alpha_;
  }
  waiting_ = waiting;
}

// The click is logged even without a theme or a HUD; the name logged is the one Create gave the
// object.
void Button_ScrollView::HandleClick() {
  engine::LogParts("Click on ", object().name());
  HudManager* hud = services().hud();
  if (theme_ && hud) hud->OnPanelThemes_ButtonClick(theme_->Type());
}
