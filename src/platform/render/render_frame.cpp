/*
 * Converts sorting layers to and from their names through one table indexed by the enum's value,
 * and empties a frame's draw lists for reuse.
 */
#include "platform/render/render_frame.h"

#include <array>

namespace engine {
namespace {

constexpr std::array<std::string_view, kSortingLayerCount> kLayerNames = {
    "Background",   "DepthFar",  "DepthMidFar", "DepthMid",
    "DepthMidNear", "DepthNear", "Effects",     "OverInterface"};

}  // namespace

SortingLayer SortingLayerFromName(std::string_view name) {
  for (size_t i = 0; i < kLayerNames.size(); ++i) {
    if (kLayerNames[i] == name) return static_cast<SortingLayer>(i);
  }
  return SortingLayer::kBackground;
}

std::string_view SortingLayerName(SortingLayer layer) {
  const auto i = static_cast<size_t>(layer);
  return i < kLayerNames.size() ? kLayerNames[i] : kLayerNames[0];
}

// Camera, canvas, effects and time keep their values, so whoever refills the frame must set them
// itself.
void RenderFrame::Clear() {
  sprites.clear();
  texts.clear();
  particles.clear();
  ui.clear();
  world_quads.clear();
  quads.clear();
}

}  // namespace engine
