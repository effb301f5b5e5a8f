// Named layers and layer masks. The table is fixed: objects name their layer
// in data ("Balloon"), code asks for a mask by name, and the ray cast keeps
// only colliders whose object's layer is in the mask.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerIgnoreRaycast = 2;
inline constexpr int kLayerUI = 5;
inline constexpr int kLayerBalloon = 8;
inline constexpr int kLayerCount = 32;

// The layer index of a name, or -1 when no layer has it.
int NameToLayer(std::string_view name);
// The name of a layer index, or "" for an unnamed index.
std::string_view LayerToName(int layer);

struct LayerMask {
  std::uint32_t bits = 0;

  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Of(int layer) {
    return {layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u};
  }
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr bool Contains(int layer) const { return (Of(layer).bits & bits) != 0; }
  constexpr bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
