#include "platform/render/scene_bridge.h"

#include <algorithm>
#include <span>

#include "platform/core/log.h"
#include "platform/effects/render_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/resources/font.h"
#include "platform/resources/material.h"
#include "platform/resources/resources.h"
#include "platform/resources/sprite.h"
#include "platform/resources/texture_data.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace engine {

SpriteSource SpriteSourceFrom(const Sprite& sprite) {
  SpriteSource source;
  if (sprite.texture != nullptr) {
    source.texture_id = sprite.texture->id;
    source.width = sprite.texture->width;
    source.height = sprite.texture->height;
    source.rgba = sprite.texture->pixels.data();
  }
  source.rect = {static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y),
                 static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
  source.pivot = sprite.pivot;
  source.pixels_per_unit = sprite.pixels_per_unit;
  source.border = {sprite.border.left, sprite.border.bottom, sprite.border.right,
                   sprite.border.top};
  return source;
}

const GpuTexture* SceneBridge::TextureFor(const SpriteSource& source) {
  if (source.gpu_texture != nullptr) return source.gpu_texture;
  if (source.texture_id == 0 || source.rgba == nullptr || source.width <= 0 || source.height <= 0) {
    return nullptr;
  }
  if (auto it = textures_.find(source.texture_id); it != textures_.end()) {
    return it->second.Valid() ? &it->second : nullptr;
  }
  const size_t bytes = static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 4;
  GpuTexture texture = GpuTexture::FromRgba(source.width, source.height,
                                            std::span<const std::uint8_t>(source.rgba, bytes));
  if (!texture.Valid()) {
    LogParts("ERROR: texture ", source.texture_id, " could not be uploaded");
  }
  // A failed upload is remembered too, so it is not retried every frame.
  auto [it, inserted] = textures_.emplace(source.texture_id, std::move(texture));
  return it->second.Valid() ? &it->second : nullptr;
}

const GpuTexture* SceneBridge::TextureFor(const TextureData& texture) {
  SpriteSource source;
  source.texture_id = texture.id;
  source.width = texture.width;
  source.height = texture.height;
  source.rgba = texture.pixels.size() >= static_cast<size_t>(texture.width) * texture.height * 4
                    ? texture.pixels.data()
                    : nullptr;
  return TextureFor(source);
}

bool SceneBridge::ResolveByName(const SpriteRenderer& renderer, SpriteSource& out) {
  if (renderer.sprite.empty()) return false;
  auto it = sprites_by_name_.find(renderer.sprite);
  if (it == sprites_by_name_.end()) {
    std::shared_ptr<const Sprite> sprite;
    const std::string_view name = renderer.sprite;
    const size_t slash = name.rfind('/');
    if (name.starts_with("Atlas/") && slash != std::string_view::npos && slash > 6) {
      sprite = Resources::Shared().LoadSprite(name.substr(0, slash), name.substr(slash + 1));
    } else if (auto texture = Resources::Shared().LoadTexture(name)) {
      auto whole = std::make_shared<Sprite>();
      whole->name = renderer.sprite;
      whole->texture = texture;
      whole->rect = {0, 0, texture->width, texture->height};
      whole->uv = {0.0f, 0.0f, 1.0f, 1.0f};
      sprite = std::move(whole);
    }
    it = sprites_by_name_.emplace(renderer.sprite, std::move(sprite)).first;
  }
  if (!it->second || !it->second->texture) return false;
  out = SpriteSourceFrom(*it->second);
  return true;
}

bool SceneBridge::ResolveSprite(const SpriteRenderer& renderer, SpriteSource& out) {
  // A picture the game assigned wins: the balloons' layers and decals and the
  // theme backgrounds are given their loaded sprites at run time.
  if (renderer.sprite_asset != nullptr) {
    if (!renderer.sprite_asset->texture) return false;
    out = SpriteSourceFrom(*renderer.sprite_asset);
    return true;
  }
  return resolver_ ? resolver_(renderer, out) : ResolveByName(renderer, out);
}

void SceneBridge::AddWorldSprites(const Scene& scene, RenderFrame& frame) {
  SpriteSource source;
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
      if (renderer == nullptr || !renderer->visible) continue;
      source = {};
      if (!ResolveSprite(*renderer, source)) continue;
      const GpuTexture* texture = TextureFor(source);
      if (texture == nullptr) continue;
      SpriteDraw draw;
      draw.frame = {texture, source.rect, source.pivot, source.pixels_per_unit, source.border};
      const Vec3 position = object->WorldPosition();
      const Vec3 scale = object->WorldScale();
      draw.transform = {{position.x, position.y}, object->WorldRotation(), {scale.x, scale.y}};
      draw.tint = renderer->color;
      draw.layer = SortingLayerFromName(renderer->sorting_layer);
      draw.order = renderer->sorting_order;
      frame.sprites.push_back(draw);
    }
  }
}

void SceneBridge::AddParticles(const Scene& scene, RenderFrame& frame) {
  particle_buffer_.clear();
  particle_firsts_.clear();
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->ActiveInHierarchy()) continue;
    const ParticleSystem* system = object->GetComponent<ParticleSystem>();
    if (system == nullptr || system->ParticleCount() == 0) continue;
    ParticlesDraw draw;
    if (const Sprite* sprite = system->sprite_asset; sprite != nullptr && sprite->texture) {
      const SpriteSource source = SpriteSourceFrom(*sprite);
      draw.frame = {TextureFor(source), source.rect, source.pivot, source.pixels_per_unit,
                    source.border};
      if (draw.frame.texture == nullptr) continue;
    }
    // Without a picture the particles are plain squares of their colour.
    const Color tint =
        system->material != nullptr ? system->material->ColorOr("tint", Color{}) : Color{};
    particle_firsts_.push_back(particle_buffer_.size());
    for (const ParticleState& p : system->Particles()) {
      const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
      particle_buffer_.push_back({{p.position.x, p.position.y}, p.size, p.rotation, c});
    }
    draw.count = static_cast<size_t>(system->ParticleCount());
    draw.blend = system->additive ? BlendMode::kAdditive : BlendMode::kAlpha;
    draw.layer = SortingLayerFromName(system->sorting_layer);
    draw.order = system->sorting_order;
    frame.particles.push_back(draw);
  }
  // The buffer has stopped growing: point each run at its particles.
  for (size_t i = 0; i < frame.particles.size(); ++i)
    frame.particles[i].particles = particle_buffer_.data() + particle_firsts_[i];
}

bool SceneBridge::AddLabelQuads(TextLabel& label, QuadRunDraw& run, RenderFrame& frame) {
  const std::shared_ptr<const Font>& font = label.font();
  if (!font || !font->texture || label.text().empty()) return false;
  const GpuTexture* texture = TextureFor(*font->texture);
  if (texture == nullptr) return false;
  const std::vector<GlyphQuad>& glyphs = label.Quads();
  if (glyphs.empty()) return false;
  run.shading = QuadRunDraw::Shading::kSdfText;
  run.texture = texture;
  run.first = static_cast<uint32_t>(frame.quads.size());
  run.count = static_cast<uint32_t>(glyphs.size());
  for (const GlyphQuad& g : glyphs) {
    frame.quads.push_back({g.rect, g.uv, g.top_left, g.top_right, g.bottom_left, g.bottom_right});
  }
  run.outline_color = label.outline_color();
  run.outline_width = label.outline_width();
  if (const auto& material = label.material()) {
    run.softness = material->Number("softness", 0.0f);
    run.face_dilate = material->Number("face_dilate", 0.0f);
  }
  run.spread = font->spread > 0.0f ? font->spread : 5.0f;
  run.units_per_texel = font->size > 0.0f ? label.used_font_size() / font->size : 1.0f;
  return true;
}

void SceneBridge::AddWorldTexts(const Scene& scene, RenderFrame& frame) {
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->ActiveInHierarchy()) continue;
    TextLabel* label = object->GetComponent<TextLabel>();
    if (label == nullptr || RectOf(*object) != nullptr || FindCanvas(*object) != nullptr) continue;
    QuadRunDraw run;
    if (!AddLabelQuads(*label, run, frame)) continue;
    const Vec3 position = object->WorldPosition();
    const Vec3 scale = object->WorldScale();
    run.transform = {{position.x, position.y}, object->WorldRotation(), {scale.x, scale.y}};
    run.layer = SortingLayerFromName(label->sorting_layer);
    run.order = label->sorting_order;
    frame.world_quads.push_back(run);
  }
}

void SceneBridge::AddImage(const SceneObject& object, const Image& image, RenderFrame& frame) {
  const GpuTexture* texture = nullptr;
  if (image.sprite) {
    if (!image.sprite->texture) return;
    texture = TextureFor(*image.sprite->texture);
    if (texture == nullptr) return;
  }
  image.BuildQuads(image_quads_);
  if (image_quads_.empty()) return;
  QuadRunDraw run;
  run.texture = texture;
  run.first = static_cast<uint32_t>(frame.quads.size());
  run.count = static_cast<uint32_t>(image_quads_.size());
  const Color c = image.color;
  for (const ImageQuad& q : image_quads_)
    frame.quads.push_back({q.rect, q.uv, c, c, c, c});
  const CanvasMapping m = RectOf(object)->ToCanvas();
  run.transform = {m.offset, 0.0f, m.scale};
  frame.AddUiQuads(run);
}

void SceneBridge::AddCanvas(const SceneObject& object, RenderFrame& frame) {
  if (!object.activeSelf() || object.destroyed()) return;
  if (RectOf(object) != nullptr) {
    for (const auto& component : object.components()) {
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        if (image->visible) AddImage(object, *image, frame);
      } else if (auto* label = dynamic_cast<TextLabel*>(component.get())) {
        QuadRunDraw run;
        if (AddLabelQuads(*label, run, frame)) {
          const CanvasMapping m = RectOf(object)->ToCanvas();
          run.transform = {m.offset, 0.0f, m.scale};
          frame.AddUiQuads(run);
        }
      }
    }
  }
  for (const SceneObject* child : object.children())
    AddCanvas(*child, frame);
}

void SceneBridge::Build(const Scene& scene, const Camera* camera, RenderFrame& frame) {
  frame.Clear();
  frame.time = static_cast<float>(scene.engine().time().time);
  if (camera != nullptr) {
    const Vec3 eye = camera->object().WorldPosition();
    frame.camera.position = {eye.x, eye.y};
    frame.camera.orthographic_size = camera->orthographic_size;
    frame.camera.background = camera->background;
    frame.effects = ToEffectsSettings(camera->effects());
  }
  AddWorldSprites(scene, frame);
  AddParticles(scene, frame);
  AddWorldTexts(scene, frame);
  const Vec2 framebuffer{static_cast<float>(framebuffer_width_),
                         static_cast<float>(framebuffer_height_)};
  for (const auto& object : scene.objects()) {
    if (object->parent() != nullptr || object->destroyed() || !object->activeSelf()) continue;
    const Canvas* canvas = object->GetComponent<Canvas>();
    if (canvas == nullptr) continue;
    frame.canvas.reference_size = canvas->reference_resolution;
    frame.canvas.scale = Canvas::ScaleFor(framebuffer, canvas->reference_resolution);
    AddCanvas(*object, frame);
  }
}

void SceneBridge::Draw(const Scene& scene, const Camera* camera) {
  Build(scene, camera, frame_);
  renderer_.Draw(frame_, framebuffer_width_, framebuffer_height_);
}

}  // namespace engine
