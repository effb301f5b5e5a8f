// The camera's named effects as the renderer's typed settings, so a frame can
// be filled from the main camera: frame.effects = ToEffectsSettings(camera.effects()).
#pragma once

#include "platform/effects/camera_effects.h"
#include "platform/render/effects_settings.h"

namespace engine {

EffectsSettings ToEffectsSettings(const CameraEffects& effects);

}  // namespace engine
