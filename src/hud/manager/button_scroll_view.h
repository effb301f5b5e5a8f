// One button of the themes panel, standing for one theme. It is an instance
// of the template "Prefabs/Button_ScrollView": a button with an image and the
// children
//   "TextMP_ThemeName"          the theme's name (unlocked)
//   "TextMP_ThemePriceAndName"  the name and the price (locked)
//   "BSV_ImageLock"             the padlock (locked)
//   "BSV_ImagePricePoints"      the price's kind, points or combos, as a badge
//   "BSV_ImagePriceCombos"        on the padlock (locked)
//   "BSV_ImageEnabled"          the mark of the theme in force
//   "BSV_BkgndGradientMask" > "BSV_BkgndGradient"  the theme's background
// A locked button cannot be pressed and keeps its locked look until
// ChangeToUnlocked; an unlocked one wears the button colours of the theme in
// force. Children missing from the template are skipped.
#pragma once

#include "platform/scene/component.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

class Theme;

class Button_ScrollView : public engine::Component {
 public:
  // Sets a new button up for `theme` under the list's content `position`
  // (keeping its own layout): name, locked or unlocked look, in-force mark and
  // background preview. Its texts come with Translate, its colours with
  // ChangeAppearance.
  void Create(engine::SceneObject* position, Theme* theme);

  // The theme in force's button tint and label colour (locked buttons are
  // left alone), the mark on the theme in force, the button font.
  void ChangeAppearance();
  // The button font on the text that shows: the price text while locked,
  // the name otherwise.
  void ChangeFontToTextsAndNumbers();
  // When the theme has been earned since the button was last drawn: the
  // unlocked look, pressable, and the theme no longer locked.
  void ChangeToUnlocked();
  // Writes the name, or while locked the name and the price:
  //   "<name>\n<available for> <price> <points or combos>"
  void Translate();
  // While the theme's assets are still downloading after it was chosen: the
  // name ends in "..." and the button is dimmed; false restores it.
  void ShowWaiting(bool waiting);
  // Selects this button's theme (logs "Click on <button name>").
  void HandleClick();

  Theme* theme() const { return theme_; }

 private:
  void FindChildren();
  void SetShown(engine::SceneObject* child, bool shown) const;
  void ShowPriceKind(bool shown) const;

  Theme* theme_ = nullptr;
  engine::Button* button_ = nullptr;
  engine::Image* image_ = nullptr;
  engine::TextLabel* text_name_ = nullptr;
  engine::TextLabel* text_price_ = nullptr;
  engine::SceneObject* image_lock_ = nullptr;
  engine::SceneObject* image_price_points_ = nullptr;
  engine::SceneObject* image_price_combos_ = nullptr;
  engine::SceneObject* image_enabled_ = nullptr;
  engine::SceneObject* image_gradient_ = nullptr;
  bool waiting_ = false;
  float shown_alpha_ = 1.0f;  // the image's opacity before it was dimmed
};
