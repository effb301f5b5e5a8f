// The theme's look on the interface, painted from the theme in force: tiled
// images, button tints, text colours and outlines (each outline kept
// readable over what lies behind its text), the tutorial switch's look and
// every text's font and font material by its role. It keeps no state of
// its own: everything it writes lives in the elements.
#pragma once

#include <span>

#include "hud/manager/hud_elements.h"

class Button_ScrollView;

class ThemePainter {
 public:
  explicit ThemePainter(const HudElements& ui) : ui_(ui) {}

  // Repaints every themed element, the themes panel's buttons among them,
  // then the particle materials, then the fonts; nothing without a theme.
  void Paint(std::span<Button_ScrollView* const> theme_buttons) const;
  // Gives every text the font and font material of its role.
  void ApplyFonts(std::span<Button_ScrollView* const> theme_buttons) const;
  // The tutorial switch's look for its state: a check when on, an empty well
  // when off, and dimmed with a padlock while it cannot be used yet.
  void PaintTutorialToggle() const;

 private:
  // The colour behind a label: the nearest interface image drawn under it
  // (its tile's fill), else the theme's sky where the label sits.
  engine::Color BackdropBehind(const engine::SceneObject& label) const;
  void KeepReadable(HudId text) const;

  const HudElements& ui_;
};
