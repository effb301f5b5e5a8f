// A layout box, placed inside its parent's box:
//   anchor_min, anchor_max  fractions of the parent box (0,0 lower-left, 1,1
//                           upper-right) where the box's corners are anchored;
//                           equal anchors pin a point, different ones stretch
//   pivot                   fraction of the box that its position, scale and
//                           rotation refer to
//   anchored_position       the pivot's offset from the anchor point (from the
//                           point at the pivot's fraction between the anchors)
//   size_delta              the box's size minus the anchors' span
//   offset_min, offset_max  the lower-left and upper-right corners' offsets
//                           from their anchors (another view of the two above)
// The local scale is the object's transform.scale (x, y), so scale tweens
// work on interface elements as on sprites. Units are canvas units.
//
// All values are local: re-parenting an object keeps its anchors, offsets and
// size, and the box settles into the new parent's box. A box whose parent has
// no layout box lives in its canvas's full area (or in the reference
// resolution when there is no canvas).
//
// Data: {"type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1],
//        "pivot": [0.5, 1], "anchored_position": [0, 0], "size_delta": [0, 140]}
//   or instead of the last two: "offset_min": [20, -160], "offset_max": [-20, -20]
#pragma once

#include <array>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace engine {

// Local-to-canvas mapping of a box: canvas = offset + local * scale.
struct CanvasMapping {
  Vec2 offset;
  Vec2 scale{1.0f, 1.0f};
  Vec2 Apply(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
};

class RectTransform : public Component {
 public:
  Vec2 anchor_min{0.5f, 0.5f};
  Vec2 anchor_max{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchored_position;
  Vec2 size_delta{100.0f, 100.0f};

  Vec2 offset_min() const;
  Vec2 offset_max() const;
  // Move one corner, keeping the other where it is.
  void set_offset_min(Vec2 value);
  void set_offset_max(Vec2 value);

  // The box in its own space: lower-left corner relative to the pivot, and size.
  Rect LocalRect() const;
  // The parent's box in the parent's own space.
  Rect ParentRect() const;
  // Where this box's pivot sits in the parent's space.
  Vec2 LocalPivotPosition() const;
  // The same two for a given parent box: a walk down the tree passes each
  // box's own to its children instead of recomputing it up the chain.
  Rect LocalRectIn(const Rect& parent) const;
  Vec2 LocalPivotPositionIn(const Rect& parent, const Rect& own) const;
  CanvasMapping ToCanvas() const;

  // Corners in the order bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> CanvasCorners() const;
  std::array<Vec2, 4> ScreenCorners() const;
  // In world units through the main camera (what a sprite at that spot would use).
  std::array<Vec2, 4> WorldCorners() const;
  Rect CanvasRect() const;
  bool ContainsScreenPoint(Vec2 screen) const;

  void Load(const nlohmann::json& data) override;
};

// The layout box of an object, or nullptr.
RectTransform* RectOf(const SceneObject& object);

}  // namespace engine
