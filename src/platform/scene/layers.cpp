/*
 * Translates between layer names and indices by scanning one small fixed table, and builds masks
 * from names.
 */
#include "platform/scene/layers.h"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 4> kNamedLayers = {{
    {kLayerDefault, "Default"},
    {kLayerIgnoreRaycast, "Ignore Raycast"},
    {kLayerUI, "UI"},
    {kLayerBalloon, "Balloon"},
}};

}  // namespace

int NameToLayer(std::string_view name) {
  for (const auto& [index, layer_name] : kNamedLayers) {
    if (layer_name == name) return index;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  for (const auto& [index, layer_name] : kNamedLayers) {
    if (index == layer) return layer_name;
  }
  return {};
}

// Sets one bit per known name: "UI" and "Balloon" give bits 5 and 8, so 32 + 256 = 288. An unknown
// name becomes -1, for which Of returns 0.
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (std::string_view name : names)
    mask.bits |= Of(NameToLayer(name)).bits;
  return mask;
}

}  // namespace engine
