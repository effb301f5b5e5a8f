/*
 * Walks the scene's live objects and turns each visible sprite renderer into a SpriteDraw, then
 * hands the frame to the renderer. The resolver names the picture, and TextureFor turns it into a
 * GPU texture, uploading it at first sight. The draws hold pointers into the bridge's texture map,
 * so a built frame must not outlive the bridge.
 */
#include "platform/render/scene_bridge.h"

#include <span>

#include "platform/core/log.h"
#include "platform/effects/render_effects.h"
#include "platform/resources/sprite.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite_renderer.h"

namespace engine {

// Borrows the pixels rather than copying them, so the sprite's texture must live until the source
// has been used.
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
  // The slice order is left, bottom, right, top, as SpriteFrame expects.
  source.border = {sprite.border.left, sprite.border.bottom, sprite.border.right,
                   sprite.border.top};
  return source;
}

const GpuTexture* SceneBridge::TextureFor(const SpriteSource& source) {
  if (source.gpu_texture != nullptr) return source.gpu_texture;
  // Id 0 counts as no identity, since the map could not tell such textures apart.
  if (source.texture_id == 0 || source.rgba == nullptr || source.width <= 0 || source.height <= 0) {
    return nullptr;
  }
  // Found by id alone: new pixels under a known id are not uploaded. Map elements stay in place
  // when the map grows, so pointers already handed out remain good.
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

void SceneBridge::Build(const Scene& scene, const Camera* camera, RenderFrame& frame) {
  frame.Clear();
  frame.time = static_cast<float>(scene.engine().time().time);
  // Without a camera, the frame keeps the camera and effects it had before.
  if (camera != nullptr) {
    const Vec3 eye = camera->object().WorldPosition();
    frame.camera.position = {eye.x, eye.y};
    frame.camera.orthographic_size = camera->orthographic_size;
    frame.camera.background = camera->background;
    frame.effects = ToEffectsSettings(camera->effects());
  }
  if (!resolver_) return;
  SpriteSource source;
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->ActiveInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const auto* renderer = dynamic_cast<const SpriteRenderer*>(component.get());
      if (renderer == nullptr || !renderer->visible) continue;
      // Cleared each time, so fields the resolver leaves unset do not carry over from the previous
      // sprite.
      source = {};
      if (!resolver_(*renderer, source)) continue;
      const GpuTexture* texture = TextureFor(source);
      if (texture == nullptr) continue;
      SpriteDraw draw;
      // The draw's size stays zero, which means the frame's natural size; the object's scale does
      // the rest.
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

void SceneBridge::Draw(const Scene& scene, const Camera* camera) {
  Build(scene, camera, frame_);
  renderer_.Draw(frame_, framebuffer_width_, framebuffer_height_);
}

}  // namespace engine
