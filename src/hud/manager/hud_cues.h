// Where the HUD reaches the rest of the game for what it plays and paints:
// sound effects, the pools' particle effects and the theme in force. Each
// is neutral when its manager is not there (no sound, no effect, no theme).
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "themes/record/theme_types.h"

namespace engine {
class SceneObject;
}
class Theme;

namespace hud_cues {

// The sound slot it plays in, -1 when sounds are off.
int32_t PlaySound(quor::SoundEffect sound, bool loop = false);
// A pooled effect placed and started; the pool owns it for the whole run.
void PlayEffectAt(engine::SceneObject* effect, engine::Vec3 at);
void StopEffect(engine::SceneObject* effect);
const Theme* CurrentTheme();

}  // namespace hud_cues
