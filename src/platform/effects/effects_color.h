// What the world's full-screen effects make of a flat area of one colour,
// on average over the screen's grain, scan lines and streaks: the colour a
// player sees behind an interface label that stands over the world.
#pragma once

#include "platform/core/math.h"
#include "platform/render/effects_settings.h"

namespace engine {

// `c` as the enabled effects leave it. Effects that keep a flat area's
// colour on average (snow, lens drops, glow below its threshold) leave it;
// pencil and cell shading, whose result depends on the picture's edges,
// are left out.
Color MeanColorThroughEffects(const EffectsSettings& effects, Color c);

}  // namespace engine
