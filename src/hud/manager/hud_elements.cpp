// The registry lookup and the element writes (hud_elements.h).
#include "hud/manager/hud_elements.h"

#include <charconv>

#include "hud/manager/borrowed_sprite.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

using engine::Vec2;
using engine::Vec3;

// The names go into the error lines that Find logs; "?" covers a value outside the enumeration.
std::string_view HudKindName(HudKind kind) {
  switch (kind) {
    case HudKind::kPanel:
      return "panel";
    case HudKind::kImage:
      return "image";
    case HudKind::kText:
      return "text";
    case HudKind::kButton:
      return "button";
    case HudKind::kToggle:
      return "toggle";
    case HudKind::kSprite:
      return "sprite";
  }
  return "?";
}

// Fills the table that the other methods read, so it has to run before them. Each entry is reset
// first, so that a second call, on another scene, leaves no pointers from the earlier one, even
// for elements now missing.
void HudElements::Find(engine::Scene& s) {
  engine_ = &s.engine();
  for (const HudEntry& entry : kHudRegistry) {
    Ref& ref = refs_[ToIndex(entry.id)];
    ref = Ref{};
    engine::SceneObject* go = s.Find(entry.name);
    if (!go) {
      engine::LogParts("ERROR: HUD element \"", entry.name, "\" (", HudKindName(entry.kind),
                       ") is missing from the layout");
      continue;
    }
    ref.go = go;
    ref.rt = go->GetComponent<engine::RectTransform>();
    ref.text = go->GetComponent<engine::TextLabel>();
    // The outline is recorded as it stands at this moment, so Find must run before anything
    // changes a label's outline if these are to be the layout's values.
    if (ref.text) {
      ref.layout_outline_color = ref.text->outline_color();
      ref.layout_outline_width = ref.text->outline_width();
    }
    ref.image = go->GetComponent<engine::Image>();
    ref.button = go->GetComponent<engine::Button>();
    ref.toggle = go->GetComponent<engine::Toggle>();
    ref.sprite = go->GetComponent<engine::SpriteRenderer>();
    // A wrong kind is only logged: the components that were found stay recorded. A panel needs no
    // component at all, and a sprite may be either an interface image or a scene sprite renderer.
    bool right_kind = true;
    switch (entry.kind) {
      case HudKind::kPanel:
        break;
      case HudKind::kImage:
        right_kind = ref.image != nullptr;
        break;
      case HudKind::kText:
        right_kind = ref.text != nullptr;
        break;
      case HudKind::kButton:
        right_kind = ref.button != nullptr;
        break;
      case HudKind::kToggle:
        right_kind = ref.toggle != nullptr;
        break;
      case HudKind::kSprite:
        right_kind = ref.image != nullptr || ref.sprite != nullptr;
        break;
    }
    if (!right_kind) {
      engine::LogParts("ERROR: HUD element \"", entry.name, "\" is not a ", HudKindName(entry.kind),
                       " in the layout");
    }
  }
  // Slot i belongs to entry i of kTranslatedLabels, so the two must keep the same order. A label
  // missing from the layout leaves nullptr in its slot, without a log line.
  for (std::size_t i = 0; i < quor::kTranslatedLabels.size(); ++i) {
    engine::SceneObject* go = s.Find(quor::kTranslatedLabels[i].element);
    translated_labels_[i] = go ? go->GetComponent<engine::TextLabel>() : nullptr;
  }
}

void HudElements::SetActive(HudId id, bool active) const {
  if (engine::SceneObject* go = Element(id)) go->SetActive(active);
}

void HudElements::SetText(HudId id, std::string_view text) const {
  if (engine::TextLabel* label = Text(id)) label->SetText(text);
}

// Sixteen characters are enough for any 32-bit int, whose longest form, -2147483648, takes 11. No
// terminating zero is written, so the length comes from the end pointer: 120 gives a view of 3
// characters.
void HudElements::SetNumber(HudId id, int value) const {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  SetText(id, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

void HudElements::SetTextColor(HudId id, engine::Color color) const {
  if (engine::TextLabel* label = Text(id)) label->SetColor(color);
}

void HudElements::SetImageColor(HudId id, engine::Color color) const {
  if (engine::Image* image = Img(id)) image->color = color;
}

// The image does not own the sprite, so the caller must pass one that outlives its use there. A
// null sprite leaves the image without one.
void HudElements::SetImageSprite(HudId id, const engine::Sprite* sprite) const {
  if (engine::Image* image = Img(id)) image->sprite = BorrowedSprite(sprite);
}

// A missing element reports a scale of 1, so sums based on it stay neutral.
Vec2 HudElements::LocalScale(HudId id) const {
  const engine::SceneObject* go = Element(id);
  return go ? Vec2{go->transform.scale.x, go->transform.scale.y} : Vec2{1.0f, 1.0f};
}

// Corners 0 and 2 lie opposite each other, so their average is the centre: (2, 1) and (6, 3) give
// (4, 2), with z set to 0. An object without a RectTransform gives its own position, and a missing
// one the origin.
Vec3 HudElements::WorldPosition(HudId id) const {
  const engine::RectTransform* rt = Rt(id);
  if (!rt) {
    const engine::SceneObject* go = Element(id);
    return go ? go->WorldPosition() : Vec3{};
  }
  // The centre of the box, in world units through the main camera.
  const auto corners = rt->WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f, 0.0f};
}

// The resting scale is written first because the tween is handed only a start value and the scale
// field, not an end value. Writing it also clears what an earlier, unfinished pop left in x and y;
// z is not touched.
void HudElements::Pop(HudId id, Vec2 rest, Vec3 from, float seconds, bool bounce) const {
  engine::SceneObject* go = Element(id);
  if (!go) return;
  go->transform.scale.x = rest.x;
  go->transform.scale.y = rest.y;
  Pop(id, from, seconds, bounce);
}

// Before Find has run there is no engine to animate with, and the call does nothing.
void HudElements::Pop(HudId id, Vec3 from, float seconds, bool bounce) const {
  engine::SceneObject* go = Element(id);
  if (!go || !engine_) return;
  engine_->motion().tweens().ScaleFrom(
      go, &go->transform.scale, from,
      {.duration = seconds, .ease = bounce ? engine::Ease::kOutBounce : engine::Ease::kOutExpo});
}
