// Full-screen effects of the main camera: a fixed list of named image effects,
// each with an on switch and its numeric and colour settings. The game switches
// them on and off at run time (a theme writes its settings, then the switch);
// the renderer reads the same plain data every frame and draws the enabled
// ones over the world, under the interface (ToEffectsSettings in
// render_effects.h turns the list into the renderer's typed settings).
//
// Effects, in the order the renderer applies them, and their settings
// (default values in brackets; every setting is a float unless marked colour):
//
//   "CellShading"  threshold [0.5]
//   "Pencil"       pencilSize [0.00093], pencilCorrection [1.122],
//                  intensity [0.333], animationSpeed [0], cornerLoss [0.493],
//                  fadePaperToBack [0.376], fadeWithOriginal [0.525],
//                  backColor (colour) [251, 216, 98, 255]
//   "Glow"         amount [0.8], fastFilter [2] (blur passes, a whole number),
//                  threshold [0.4], intensity [0.35], precision [0.4],
//                  glowColor (colour) [255, 236, 122, 255]
//   "Snow"         fixedDistance [5], near [-0.5], far [0.1], fade [1],
//                  intensity [0.5], flakeSize [0.4], speed [0.068],
//                  snowWithoutObjects [1] (1: flakes over everything,
//                  0: only over the background)
//   "Rain"         intensity [1], speed [1]
//   "LensDrops"    intensity [1]
//   "OldTv"        fade [0.5], curvature [1], noise [1]
//
// Every effect starts switched off. Nothing here allocates: names are string
// literals and the settings live in fixed arrays. Asking for a setting an
// effect does not have writes one "WARNING: " line to the log and changes
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace engine {

// In the renderer's pass order.
enum class CameraEffectKind : uint8_t {
  kCellShading = 0,
  kPencil,
  kGlow,
  kSnow,
  kRain,
  kLensDrops,
  kOldTv,
};
inline constexpr int kCameraEffectCount = 7;

// "Snow", "Rain", "LensDrops", "Glow", "OldTv", "Pencil", "CellShading".
std::string_view CameraEffectName(CameraEffectKind kind);
// The kind of a name above; empty for any other text.
std::optional<CameraEffectKind> CameraEffectFromName(std::string_view name);

// One named setting: a number, or a colour when `is_color`.
struct CameraEffectSetting {
  std::string_view name;
  bool is_color = false;
  float value = 0.0f;
  Color color;
};

class CameraEffect {
 public:
  static constexpr int kMaxSettings = 8;

  explicit CameraEffect(CameraEffectKind kind);

  CameraEffectKind kind() const { return kind_; }
  std::string_view name() const { return CameraEffectName(kind_); }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  // Writes a setting by name; false (after a warning) when the effect has no
  // number (or colour) setting of that name.
  bool SetFloat(std::string_view setting, float value);
  bool SetColor(std::string_view setting, Color color);

  // Reads a setting by name; empty when the effect has none of that name and
  // kind. Silent: the renderer asks every frame.
  std::optional<float> Float(std::string_view setting) const;
  std::optional<Color> ColorSetting(std::string_view setting) const;
  // The value, or `fallback` when missing.
  float FloatOr(std::string_view setting, float fallback) const;

  // Every setting of the effect, in the order listed above.
  std::span<const CameraEffectSetting> settings() const {
    return {settings_.data(), static_cast<size_t>(count_)};
  }

  // Back to the default settings, switched off.
  void Reset();

 private:
  CameraEffectSetting* Find(std::string_view setting, bool is_color);
  const CameraEffectSetting* Find(std::string_view setting, bool is_color) const;

  CameraEffectKind kind_;
  bool enabled_ = false;
  int count_ = 0;
  std::array<CameraEffectSetting, kMaxSettings> settings_{};
};

// The camera's list: one effect of each kind, in pass order.
class CameraEffects {
 public:
  CameraEffects();

  CameraEffect& Get(CameraEffectKind kind) { return effects_[static_cast<size_t>(kind)]; }
  const CameraEffect& Get(CameraEffectKind kind) const {
    return effects_[static_cast<size_t>(kind)];
  }
  // By name; nullptr (after a warning) for an unknown name.
  CameraEffect* Find(std::string_view name);
  const CameraEffect* Find(std::string_view name) const;

  // Shorthand for Get(kind).SetEnabled(enabled).
  void SetEnabled(CameraEffectKind kind, bool enabled) { Get(kind).SetEnabled(enabled); }
  bool AnyEnabled() const;
  // Every effect back to its defaults and off.
  void Reset();

  std::span<const CameraEffect> all() const { return effects_; }

 private:
  std::array<CameraEffect, kCameraEffectCount> effects_;
};

}  // namespace engine
