// Keeping the themed labels readable: what lies behind a label (the tile of
// the interface image under it, or the theme's sky), and the outline that
// carries its letters over it (readable_outline.h).
#include <algorithm>
#include <optional>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/manager/hud_cues.h"
#include "hud/manager/readable_outline.h"
#include "hud/manager/theme_painter.h"
#include "platform/effects/effects_color.h"
#include "platform/effects/render_effects.h"
#include "platform/engine/engine.h"
#include "platform/resources/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "themes/record/theme.h"

namespace {

// Where on its sprite an image draws the canvas point `at`: (u, v) across
// the sprite's rect, v from the bottom; a sliced image keeps its borders at
// their size and stretches the middle.
engine::Vec2 ImageUvAt(const engine::Image& image, const engine::RectTransform& rt,
                       engine::Vec2 at) {
  const engine::Rect on_canvas = rt.CanvasRect();
  const engine::Rect local = rt.LocalRect();
  if (on_canvas.width <= 0.0f || on_canvas.height <= 0.0f) return {0.5f, 0.5f};
  const float px = (at.x - on_canvas.x) * local.width / on_canvas.width;
  const float py = (at.y - on_canvas.y) * local.height / on_canvas.height;
  const engine::Sprite& sprite = *image.sprite;
  const auto axis = [](float p, float size, float low, float high, float sprite_size) {
    if (sprite_size <= 0.0f || size <= 0.0f) return 0.5f;
    if (p < low) return p / sprite_size;
    if (p > size - high) return 1.0f - (size - p) / sprite_size;
    const float middle = size - low - high;
    const float t = middle > 0.0f ? (p - low) / middle : 0.5f;
    return (low + t * (sprite_size - low - high)) / sprite_size;
  };
  if (image.type != engine::ImageType::kSliced || sprite.border.IsZero())
    return {px / local.width, py / local.height};
  return {axis(px, local.width, sprite.border.left, sprite.border.right,
               static_cast<float>(sprite.rect.width)),
          axis(py, local.height, sprite.border.bottom, sprite.border.top,
               static_cast<float>(sprite.rect.height))};
}

// The colour `o`'s image draws at the canvas point `at`; nothing when it has
// no visible image, or (`must_contain`) when `at` is outside its box.
std::optional<engine::Color> ImageColorAt(const engine::SceneObject& o, engine::Vec2 at,
                                          bool must_contain) {
  const engine::Image* image = o.GetComponent<engine::Image>();
  const engine::RectTransform* rt = o.GetComponent<engine::RectTransform>();
  if (!image || !image->visible || !image->sprite || image->color.a < 0.5f || !rt) return {};
  const engine::Rect r = rt->CanvasRect();
  const bool inside = at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height;
  if (must_contain && !inside) return {};
  return hud_look::SpriteColorAt(*image->sprite, ImageUvAt(*image, *rt, at), image->color);
}

}  // namespace

// The theme's face colour stays; where the outline would blend into it, or
// be too thin to carry the letters over a backdrop close to the face, it is
// made readable.
void ThemePainter::KeepReadable(HudId id) const {
  engine::TextLabel* text = ui_.Text(id);
  if (!text) return;
  const hud_look::Outline readable =
      hud_look::ReadableOutline(text->color(), {text->outline_color(), text->outline_width()},
                                BackdropBehind(text->object()));
  text->SetOutlineColor(readable.color);
  text->SetOutlineWidth(readable.width);
}

engine::Color ThemePainter::BackdropBehind(const engine::SceneObject& label) const {
  const engine::RectTransform* own = label.GetComponent<engine::RectTransform>();
  const engine::Rect box = own ? own->CanvasRect() : engine::Rect{};
  engine::Vec2 centre{box.x + box.width * 0.5f, box.y + box.height * 0.5f};
  // Up the hierarchy: the siblings drawn before the branch holding the
  // label, nearest first, then the ancestor itself.
  const engine::SceneObject* branch = &label;
  const engine::SceneObject* canvas_go = ui_.Element(HudId::kCanvas);
  for (const engine::SceneObject* a = label.parent(); a != nullptr; branch = a, a = a->parent()) {
    if (a == canvas_go) {
      // On the canvas: the menus' panels are shown over the menus' backdrop,
      // at (0, 0) wherever they are parked now; the match's texts over the
      // world.
      if (branch == ui_.Element(HudId::kPanelInGame)) break;
      if (const engine::RectTransform* panel = branch->GetComponent<engine::RectTransform>())
        centre = {centre.x - panel->anchored_position.x, centre.y - panel->anchored_position.y};
      if (const engine::SceneObject* backdrop = ui_.Element(HudId::kPanelBackground)) {
        if (auto c = ImageColorAt(*backdrop, centre, false)) return *c;
      }
      break;
    }
    const auto& kids = a->children();
    for (auto it = std::find(kids.begin(), kids.end(), branch); it != kids.begin();) {
      --it;
      if (!(*it)->activeSelf()) continue;
      if (auto c = ImageColorAt(**it, centre, true)) return *c;
    }
    if (auto c = ImageColorAt(*a, centre, false)) return *c;
  }
  // Nothing of the interface behind it: the sky of the theme in force.
  const ::Theme* t = hud_cues::CurrentTheme();
  const PoolManager* pool = services().pool();
  const engine::Sprite* sky =
      t && pool ? pool->SpriteBkgndThemeRef(static_cast<int>(t->Type())) : nullptr;
  const engine::Canvas* canvas = canvas_go ? canvas_go->GetComponent<engine::Canvas>() : nullptr;
  if (!sky || !canvas) return engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
  const engine::Vec2 size = canvas->Size();
  const engine::Color art = hud_look::SpriteColorAt(
      *sky, {size.x > 0 ? centre.x / size.x : 0.5f, size.y > 0 ? centre.y / size.y : 0.5f},
      engine::Color{});
  // The sky as the player sees it: through the theme's screen effects (rain's
  // gloom, the old television's fade and scan lines).
  const engine::Camera* camera = ui_.engine() ? ui_.engine()->main_camera() : nullptr;
  return camera ? engine::MeanColorThroughEffects(engine::ToEffectsSettings(camera->effects()), art)
                : art;
}
