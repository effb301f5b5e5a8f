// The full-screen effects each theme brings: snow for Xmas, rain and lens
// drops for Raining, a warm glow for Night, the old television for Tv80s, and
// pencil drawing with cell shading for Pulp. Day, Halloween, Cotton Candy and
// Sunset have none.
#pragma once

#include "game/shared/game_types.h"
#include "platform/effects/camera_effects.h"

namespace quor {

// Writes the theme's settings into its effects, then switches them on or off.
// The settings are written when switching off too, so an effect always holds
// its theme's values. Effects of other themes are left as they are.
void ApplyThemeEffects(ThemeType type, bool enable, engine::CameraEffects& effects);

}  // namespace quor
