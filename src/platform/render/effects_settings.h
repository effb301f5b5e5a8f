// Settings of the full-screen effects applied to the world view (under the
// interface). Each effect has an on switch and its numeric settings; a theme
// writes them when it is switched on or off. Passes run in this order:
// cell shading, pencil, glow, snow, rain, lens drops, old television.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct SnowSettings {
  bool enabled = false;
  float fixed_distance = 5.0f;
  float near_plane = -0.5f;
  float far_plane = 0.1f;
  float fade = 1.0f;
  float intensity = 0.5f;
  float flake_size = 0.4f;
  float speed = 0.068f;
  float snow_without_objects = 1.0f;  // 1: flakes over everything, 0: only on the background
};

struct RainSettings {
  bool enabled = false;
  float intensity = 1.0f;
  float speed = 1.0f;
};

struct LensDropsSettings {
  bool enabled = false;
  float intensity = 1.0f;
};

struct GlowSettings {
  bool enabled = false;
  float amount = 0.8f;
  int fast_filter = 2;  // blur iterations at quarter resolution
  float threshold = 0.4f;
  float intensity = 0.35f;
  float precision = 0.4f;
  Color color = Color::FromBytes(255, 236, 122, 255);
};

struct OldTvSettings {
  bool enabled = false;
  float fade = 0.5f;  // strength of the colour fade and scan lines
  float curvature = 1.0f;
  float noise = 1.0f;
};

struct PencilSettings {
  bool enabled = false;
  float pencil_size = 0.00093f;
  float correction = 1.122f;
  float intensity = 0.333f;
  float animation_speed = 0.0f;
  float corner_loss = 0.493f;
  float fade_paper_to_back = 0.376f;
  float fade_with_original = 0.525f;
  Color back_color = Color::FromBytes(251, 216, 98, 255);
};

struct CellShadingSettings {
  bool enabled = false;
  float threshold = 0.5f;
};

struct EffectsSettings {
  SnowSettings snow;
  RainSettings rain;
  LensDropsSettings lens_drops;
  GlowSettings glow;
  OldTvSettings old_tv;
  PencilSettings pencil;
  CellShadingSettings cell_shading;

  bool AnyEnabled() const {
    return snow.enabled || rain.enabled || lens_drops.enabled || glow.enabled || old_tv.enabled ||
           pencil.enabled || cell_shading.enabled;
  }
};

}  // namespace engine
