/*
 * Holds the switches and settings of a fixed set of camera effects as plain data, found by name or
 * by kind. The numeric value of a kind is the index into both kNames and effects_, so those two
 * lists have to keep the order of the enum. Building or resetting an effect copies its row from
 * Defaults into its own array; after that, reads and writes by name go through CameraEffect::Find.
 * Effects share only the constant default tables, so changing one leaves the others alone.
 */
#include "platform/effects/camera_effects.h"

#include <utility>

#include "platform/core/log.h"

namespace engine {

namespace {

// Indexed by kind. A new kind needs its name at the matching place: with too few names the array
// still compiles and ends in empty ones.
constexpr std::array<std::string_view, kCameraEffectCount> kNames = {
    "CellShading", "Pencil", "Glow", "Snow", "Rain", "LensDrops", "OldTv"};

// The values follow the field order of CameraEffectSetting. The name is kept as a view, so it must
// be a literal or other text that outlives the setting.
CameraEffectSetting Number(std::string_view name, float value) {
  return {name, false, value, {}};
}

CameraEffectSetting Colour(std::string_view name, Color color) {
  return {name, true, 0.0f, color};
}

// The settings of each kind with their defaults, as the header lists them.
std::span<const CameraEffectSetting> Defaults(CameraEffectKind kind) {
  // The tables below are static because the returned span only points at them; a plain local array
  // would be gone by the time Reset reads it.
  switch (kind) {
    case CameraEffectKind::kCellShading: {
      static const CameraEffectSetting s[] = {Number("threshold", 0.5f)};
      return s;
    }
    case CameraEffectKind::kPencil: {
      // Eight entries, as many as kMaxSettings allows. Reset would drop a ninth, so the limit has
      // to grow with the table.
      static const CameraEffectSetting s[] = {
          Number("pencilSize", 0.00093f),
          Number("pencilCorrection", 1.122f),
          Number("intensity", 0.333f),
          Number("animationSpeed", 0.0f),
          Number("cornerLoss", 0.493f),
          Number("fadePaperToBack", 0.376f),
          Number("fadeWithOriginal", 0.525f),
          Colour("backColor", Color::FromBytes(251, 216, 98, 255))};
      return s;
    }
    case CameraEffectKind::kGlow: {
      static const CameraEffectSetting s[] = {
          Number("amount", 0.8f),    Number("fastFilter", 2.0f),
          Number("threshold", 0.4f), Number("intensity", 0.35f),
          Number("precision", 0.4f), Colour("glowColor", Color::FromBytes(255, 236, 122, 255))};
      return s;
    }
    case CameraEffectKind::kSnow: {
      static const CameraEffectSetting s[] = {
          Number("fixedDistance", 5.0f), Number("near", -0.5f),
          Number("far", 0.1f),           Number("fade", 1.0f),
          Number("intensity", 0.5f),     Number("flakeSize", 0.4f),
          Number("speed", 0.068f),       Number("snowWithoutObjects", 1.0f)};
      return s;
    }
    case CameraEffectKind::kRain: {
      static const CameraEffectSetting s[] = {Number("intensity", 1.0f), Number("speed", 1.0f)};
      return s;
    }
    case CameraEffectKind::kLensDrops: {
      static const CameraEffectSetting s[] = {Number("intensity", 1.0f)};
      return s;
    }
    case CameraEffectKind::kOldTv: {
      static const CameraEffectSetting s[] = {Number("fade", 0.5f), Number("curvature", 1.0f),
                                              Number("noise", 1.0f)};
      return s;
    }
  }
  // Reached only by a value outside the enum; such an effect has no settings.
  return {};
}

}  // namespace

std::string_view CameraEffectName(CameraEffectKind kind) {
  const auto i = static_cast<size_t>(kind);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

// The match is exact, case included: "Glow" gives kGlow, "glow" gives nothing. It stays silent;
// the warning comes from CameraEffects::Find.
std::optional<CameraEffectKind> CameraEffectFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CameraEffectKind>(i);
  }
  return std::nullopt;
}

CameraEffect::CameraEffect(CameraEffectKind kind) : kind_(kind) {
  Reset();
}

void CameraEffect::Reset() {
  enabled_ = false;
  // Filling starts again at the first slot, so values written since the last reset are
  // overwritten. The kind is kept.
  count_ = 0;
  for (const CameraEffectSetting& setting : Defaults(kind_)) {
    if (count_ == kMaxSettings) break;
    settings_[static_cast<size_t>(count_++)] = setting;
  }
}

// Name and type both have to match: asking for "glowColor" as a number finds nothing. The pointer
// leads into this effect's own array and is valid as long as the effect is.
const CameraEffectSetting* CameraEffect::Find(std::string_view setting, bool is_color) const {
  for (const CameraEffectSetting& s : settings()) {
    if (s.name == setting && s.is_color == is_color) return &s;
  }
  return nullptr;
}

CameraEffectSetting* CameraEffect::Find(std::string_view setting, bool is_color) {
  // as_const picks the const overload; without it this function would call itself forever. Casting
  // the const away is allowed because this object is not const here.
  return const_cast<CameraEffectSetting*>(std::as_const(*this).Find(setting, is_color));
}

bool CameraEffect::SetFloat(std::string_view setting, float value) {
  CameraEffectSetting* s = Find(setting, false);
  if (!s) {
    LogParts("WARNING: camera effect \"", name(), "\" has no number setting \"", setting, "\"");
    return false;
  }
  // Stored as given, with no range applied.
  s->value = value;
  return true;
}

bool CameraEffect::SetColor(std::string_view setting, Color color) {
  CameraEffectSetting* s = Find(setting, true);
  if (!s) {
    LogParts("WARNING: camera effect \"", name(), "\" has no colour setting \"", setting, "\"");
    return false;
  }
  s->color = color;
  return true;
}

std::optional<float> CameraEffect::Float(std::string_view setting) const {
  const CameraEffectSetting* s = Find(setting, false);
  return s ? std::optional<float>(s->value) : std::nullopt;
}

std::optional<Color> CameraEffect::ColorSetting(std::string_view setting) const {
  const CameraEffectSetting* s = Find(setting, true);
  return s ? std::optional<Color>(s->color) : std::nullopt;
}

// The fallback also covers a name that exists only as a colour.
float CameraEffect::FloatOr(std::string_view setting, float fallback) const {
  return Float(setting).value_or(fallback);
}

// Each effect has to sit at the index equal to its kind, because Get indexes the array without a
// check. For example kSnow is 3 and stands fourth.
CameraEffects::CameraEffects()
    : effects_{
          CameraEffect(CameraEffectKind::kCellShading), CameraEffect(CameraEffectKind::kPencil),
          CameraEffect(CameraEffectKind::kGlow),        CameraEffect(CameraEffectKind::kSnow),
          CameraEffect(CameraEffectKind::kRain),        CameraEffect(CameraEffectKind::kLensDrops),
          CameraEffect(CameraEffectKind::kOldTv)} {}

CameraEffect* CameraEffects::Find(std::string_view name) {
  const auto kind = CameraEffectFromName(name);
  if (!kind) {
    LogParts("WARNING: the camera has no effect \"", name, "\"");
    return nullptr;
  }
  return &Get(*kind);
}

const CameraEffect* CameraEffects::Find(std::string_view name) const {
  const auto kind = CameraEffectFromName(name);
  if (!kind) {
    LogParts("WARNING: the camera has no effect \"", name, "\"");
    return nullptr;
  }
  return &Get(*kind);
}

// Stops at the first effect that is on.
bool CameraEffects::AnyEnabled() const {
  for (const CameraEffect& effect : effects_) {
    if (effect.enabled()) return true;
  }
  return false;
}

// Switches the effects off as well, so a caller that wants one to stay on has to enable it again
// afterwards.
void CameraEffects::Reset() {
  for (CameraEffect& effect : effects_)
    effect.Reset();
}

}  // namespace engine
