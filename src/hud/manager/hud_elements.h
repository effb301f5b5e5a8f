// The layout's elements the HUD drives, each found once by its exact name
// (hud_registry.h), and the null-safe writes every part of the HUD makes
// through them: a missing element, or one of the wrong kind, is logged once
// and from then on every write to it is skipped.
#pragma once

#include <array>
#include <string_view>

#include "hud/localization/translated_labels.h"
#include "hud/manager/hud_registry.h"
#include "platform/core/math.h"

namespace engine {
class Button;
class Engine;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class SpriteRenderer;
struct Sprite;
class TextLabel;
class Toggle;
}  // namespace engine

class HudElements {
 public:
  // Looks every registry element and every translated label up in `scene`.
  void Find(engine::Scene& scene);

  // The engine the elements live in (null before Find).
  engine::Engine* engine() const { return engine_; }

  engine::SceneObject* Element(HudId id) const { return refs_[ToIndex(id)].go; }
  engine::TextLabel* Text(HudId id) const { return refs_[ToIndex(id)].text; }
  engine::Image* Img(HudId id) const { return refs_[ToIndex(id)].image; }
  engine::RectTransform* Rt(HudId id) const { return refs_[ToIndex(id)].rt; }
  engine::Button* ButtonOf(HudId id) const { return refs_[ToIndex(id)].button; }
  engine::Toggle* ToggleOf(HudId id) const { return refs_[ToIndex(id)].toggle; }
  engine::SpriteRenderer* SpriteOf(HudId id) const { return refs_[ToIndex(id)].sprite; }
  // A text's outline as the layout gives it, before any theme.
  engine::Color LayoutOutlineColor(HudId id) const {
    return refs_[ToIndex(id)].layout_outline_color;
  }
  float LayoutOutlineWidth(HudId id) const { return refs_[ToIndex(id)].layout_outline_width; }
  // The fixed labels the language switch rewrites, in its order.
  engine::TextLabel* TranslatedLabel(std::size_t i) const { return translated_labels_[i]; }

  void SetActive(HudId id, bool active) const;
  void SetText(HudId id, std::string_view text) const;
  void SetNumber(HudId id, int value) const;
  void SetTextColor(HudId id, engine::Color color) const;
  void SetImageColor(HudId id, engine::Color color) const;
  void SetImageSprite(HudId id, const engine::Sprite* sprite) const;
  engine::Vec2 LocalScale(HudId id) const;
  // The centre of the element's box, in world units.
  engine::Vec3 WorldPosition(HudId id) const;
  // Puts an element back to `rest` and runs a scale-from tween from `from`.
  void Pop(HudId id, engine::Vec2 rest, engine::Vec3 from, float seconds,
           bool bounce = false) const;
  void Pop(HudId id, engine::Vec3 from, float seconds, bool bounce = false) const;

 private:
  struct Ref {
    engine::SceneObject* go = nullptr;
    engine::RectTransform* rt = nullptr;
    engine::TextLabel* text = nullptr;
    engine::Image* image = nullptr;
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Color layout_outline_color;
    float layout_outline_width = 0.0f;
  };

  engine::Engine* engine_ = nullptr;  // whose tweens the pops run on
  std::array<Ref, kHudElementCount> refs_{};
  std::array<engine::TextLabel*, quor::kTranslatedLabels.size()> translated_labels_{};
};
