/*
 * Builds a RenderFrame from a scene and its camera and hands it to the renderer. Build clears the
 * frame, gathers world sprites, particles and world labels, then walks each root canvas. Textures
 * are uploaded when first needed and cached by id, and the frame points into that cache and into
 * the particle buffer, so both must stay in place until the renderer has drawn. Labels and images
 * append quads to the frame's shared list first, and take them back when no texture comes of it.
 */
#include "platform/render/scene_bridge.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "platform/core/log.h"
#include "platform/effects/render_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/render/quad_builder.h"
#include "platform/render/view.h"
#include "platform/resources/font.h"
#include "platform/resources/json_read.h"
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

// The source borrows the texture data and pixels by raw pointer, so the sprite's texture must
// outlive it.
SpriteSource SpriteSourceFrom(const Sprite& sprite) {
  SpriteSource source;
  if (sprite.texture != nullptr) {
    source.texture_id = sprite.texture->id;
    source.width = sprite.texture->width;
    source.height = sprite.texture->height;
    // Null when no pixels are in memory. TextureFor still accepts such a source through `data`,
    // which can bring the pixels back.
    source.rgba = sprite.texture->pixels.empty() ? nullptr : sprite.texture->pixels.data();
    source.data = sprite.texture.get();
  }
  source.rect = {static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y),
                 static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
  source.pivot = sprite.pivot;
  source.pixels_per_unit = sprite.pixels_per_unit;
  source.border = {sprite.border.left, sprite.border.bottom, sprite.border.right,
                   sprite.border.top};
  return source;
}

// Tries, in order, a GPU texture already in the source, the band uploaded this frame, and the
// whole picture. When it returns a band, `rows_cut` receives the band's first row, and the caller
// must subtract that from its rect's y. Null means there is nothing to draw with.
const GpuTexture* SceneBridge::TextureFor(const SpriteSource& source, const Rect* rows,
                                          float* rows_cut) {
  if (rows_cut != nullptr) *rows_cut = 0.0f;
  if (source.gpu_texture != nullptr) return source.gpu_texture;
  if (source.texture_id == 0 || (source.rgba == nullptr && source.data == nullptr) ||
      source.width <= 0 || source.height <= 0) {
    return nullptr;
  }
  // The rows a draw samples, with the one more on each side that filtering at
  // the picture's edge reads.
  int top = 0, bottom = source.height;
  if (rows != nullptr) {
    // Rows from 100 with height 50 in a picture of 1000 rows give top = 99 and bottom = 151. The
    // clamps leave at least one row even for a rect outside the picture.
    top = std::clamp(static_cast<int>(std::floor(rows->y)) - 1, 0, source.height - 1);
    bottom =
        std::clamp(static_cast<int>(std::ceil(rows->y + rows->height)) + 1, top + 1, source.height);
  }
  auto it = textures_.find(source.texture_id);
  if (it == textures_.end()) {
    Uploaded first;
    // Stamps the entry with its first frame. A band made in frame 10 serves draws of frame 10
    // only, and the first lookup from frame 12 on frees it.
    first.frame = frames_built_;
    // A loader's texture first drawn for a band of its rows (a first frame
    // showing one sky of a large atlas) sends that band alone; the whole
    // texture follows the next frame it is drawn in.
    if (source.data != nullptr && source.data->reload && rows != nullptr &&
        (bottom - top) * 4 <= source.height && source.data->EnsurePixels()) {
      // Only a band of at most a quarter of the rows gets here: 52 rows of 1000 give 208 and pass,
      // while 300 give 1200 and go to the whole upload.
      const size_t row_bytes = static_cast<size_t>(source.width) * 4;
      // Uses the upload that only reads the pixels, because the whole picture may still be
      // uploaded from the same data later.
      first.band =
          GpuTexture::FromRgba(source.width, bottom - top,
                               std::span<const std::uint8_t>(source.data->pixels)
                                   .subspan(row_bytes * static_cast<size_t>(top),
                                            row_bytes * static_cast<size_t>(bottom - top)));
      first.band_top = top;
    }
    it = textures_.emplace(source.texture_id, std::move(first)).first;
  }
  Uploaded& t = it->second;
  // Another draw in the same frame shares the band only if its rows fit inside. With a band of
  // rows 99 to 151, a draw needing 120 to 140 gets the band, and one starting at 90 falls through
  // to the whole upload.
  if (t.band.Valid() && !t.whole.Valid() && !t.failed && t.frame == frames_built_ &&
      top >= t.band_top && bottom <= t.band_top + t.band.Height()) {
    if (rows_cut != nullptr) *rows_cut = static_cast<float>(t.band_top);
    return &t.band;
  }
  if (!t.whole.Valid() && !t.failed) {
    t.whole = UploadWhole(source);
    // A failed upload is remembered too, so it is not retried every frame.
    t.failed = !t.whole.Valid();
  }
  // The band stays while the frame before may still draw with it.
  if (t.band.Valid() && frames_built_ > t.frame + 1) t.band = GpuTexture();
  return t.whole.Valid() ? &t.whole : nullptr;
}

// Pixels that the loader can bring back are consumed and released; all others are only read and
// stay with their owner.
GpuTexture SceneBridge::UploadWhole(const SpriteSource& source) {
  // Each factor is widened before multiplying, so a large picture does not overflow int.
  const size_t bytes = static_cast<size_t>(source.width) * static_cast<size_t>(source.height) * 4;
  GpuTexture texture;
  if (source.data != nullptr && source.data->reload) {
    // The loader's pixels go once the GPU holds them: premultiplied in place.
    if (source.data->EnsurePixels()) {
      texture = GpuTexture::FromRgbaConsumed(source.width, source.height, source.data->pixels);
    }
    // Runs after a failed upload too. Consumed pixels may already be premultiplied, so keeping
    // them would let a later upload multiply them by alpha twice.
    source.data->ReleasePixels();
  } else {
    // A bare pointer carries no length: without `data`, the caller must supply width * height * 4
    // bytes.
    const std::uint8_t* rgba = source.rgba;
    if (source.data != nullptr) {
      // `data` takes precedence over the bare pointer. A buffer shorter than the picture counts as
      // no pixels, so the upload cannot read past its end.
      rgba = source.data->pixels.size() >= bytes ? source.data->pixels.data() : nullptr;
    }
    if (rgba != nullptr) {
      texture = GpuTexture::FromRgba(source.width, source.height,
                                     std::span<const std::uint8_t>(rgba, bytes));
    }
  }
  if (!texture.Valid()) {
    LogParts("ERROR: texture ", source.texture_id, " could not be uploaded");
  }
  return texture;
}

// Passes no row range, so no band is ever made here and the texture coordinates need no
// correction.
const GpuTexture* SceneBridge::TextureFor(const TextureData& texture) {
  SpriteSource source;
  source.texture_id = texture.id;
  source.width = texture.width;
  source.height = texture.height;
  source.data = &texture;
  return TextureFor(source, nullptr, nullptr);
}

bool SceneBridge::ResolveByName(const SpriteRenderer& renderer, SpriteSource& out) {
  if (renderer.sprite.empty()) return false;
  auto it = sprites_by_name_.find(renderer.sprite);
  if (it == sprites_by_name_.end()) {
    std::shared_ptr<const Sprite> sprite;
    const std::string_view name = renderer.sprite;
    const size_t slash = name.rfind('/');
    // The last slash splits "Atlas/a/b" into the atlas "Atlas/a" and the sprite "b". In "Atlas/b"
    // that slash is at index 5, which fails the test, so the full name is loaded as a plain
    // texture.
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
    // A failed lookup is stored as null, so a missing name is not loaded again every frame.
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
    // An assigned sprite without a texture draws nothing; it does not fall back to the resolver or
    // the name.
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
      SpriteDraw draw;
      draw.tint = renderer->color;
      // A sprite faded out to nothing draws nothing: its texture waits for
      // the frame it shows in.
      std::uint8_t packed[4];
      // Tests the packed bytes rather than the alpha, so a colour too faint to leave any byte
      // above zero is skipped as well.
      PackColor(draw.tint, draw.opacity, draw.blend, packed);
      if (packed[0] == 0 && packed[1] == 0 && packed[2] == 0 && packed[3] == 0) continue;
      // Cleared for each sprite, so a field the resolver leaves unset does not keep the previous
      // sprite's value.
      source = {};
      if (!ResolveSprite(*renderer, source)) continue;
      float rows_cut = 0.0f;
      const GpuTexture* texture = TextureFor(source, &source.rect, &rows_cut);
      if (texture == nullptr) continue;
      Rect rect = source.rect;
      // Moves the rect into the uploaded band: row 100 of the picture becomes row 1 when the band
      // starts at row 99.
      rect.y -= rows_cut;
      draw.frame = {texture, rect, source.pivot, source.pixels_per_unit, source.border};
      const Vec3 position = object->WorldPosition();
      const Vec3 scale = object->WorldScale();
      draw.transform = {{position.x, position.y}, object->WorldRotation(), {scale.x, scale.y}};
      draw.layer = SortingLayerFromName(renderer->sorting_layer);
      draw.order = renderer->sorting_order;
      draw.spared_by_effects = renderer->spared_by_effects;
      frame.sprites.push_back(draw);
    }
  }
}

// The frame's particle list must be empty on entry, because run i is paired with entry i of
// particle_firsts_ at the end.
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
      float rows_cut = 0.0f;
      const GpuTexture* texture = TextureFor(source, &source.rect, &rows_cut);
      Rect rect = source.rect;
      rect.y -= rows_cut;
      draw.frame = {texture, rect, source.pivot, source.pixels_per_unit, source.border};
      if (draw.frame.texture == nullptr) continue;
    }
    // Without a picture the particles are plain squares of their colour.
    const Color tint =
        system->material != nullptr ? system->material->ColorOr("tint", Color{}) : Color{};
    // Kept as an index because growing the buffer may move it and break a pointer taken now.
    // Systems of 3 and 5 particles get 0 and 3. It is recorded after the last skip, so every entry
    // has a matching run.
    particle_firsts_.push_back(particle_buffer_.size());
    for (const ParticleState& p : system->Particles()) {
      const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
      particle_buffer_.push_back({{p.position.x, p.position.y}, p.size, p.rotation, c});
    }
    // Must equal the number of particles just copied, or the run would reach into the next
    // system's.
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

namespace {

// A font material's "underlay": {"color": [r, g, b, a], "offset": [x, y]
// (pixels of the font's bake size, y up), "dilate", "softness"}.
struct TextUnderlay {
  Color color;
  Vec2 offset;
  float dilate = 0.0f;
  float softness = 0.0f;
};

// Only a missing or unreadable colour, or a non-object entry, rejects the underlay. The other
// fields fall back to zero.
std::optional<TextUnderlay> ReadUnderlay(const Material& material) {
  const auto it = material.raw.find("underlay");
  if (it == material.raw.end() || !it->is_object()) return std::nullopt;
  TextUnderlay u;
  JsonFields fields;
  const auto color = it->find("color");
  if (color == it->end()) return std::nullopt;
  const std::optional<Color> c = fields.ColorValue(*color, "underlay color");
  if (!c) return std::nullopt;
  u.color = *c;
  const auto offset = it->find("offset");
  if (offset != it->end() && offset->is_array() && offset->size() == 2 &&
      (*offset)[0].is_number() && (*offset)[1].is_number()) {
    // An offset of [100, -3] becomes {64, -3}.
    u.offset = {std::clamp((*offset)[0].get<float>(), -64.0f, 64.0f),
                std::clamp((*offset)[1].get<float>(), -64.0f, 64.0f)};
  }
  // A missing or non-numeric entry gives 0; a number is held to -1..1.
  const auto number = [&](const char* key) {
    const auto n = it->find(key);
    return n != it->end() && n->is_number() ? std::clamp(n->get<float>(), -1.0f, 1.0f) : 0.0f;
  };
  u.dilate = number("dilate");
  // Dilate may be negative, but softness may not: -0.5 becomes 0.
  u.softness = std::max(number("softness"), 0.0f);
  return u;
}

}  // namespace

// Fills label_runs_ with up to two runs per font face, one for the underlay and one for the
// letters, and appends their quads to the frame. Layer and order are left to the caller, which
// must copy the runs before the next label clears them. False means the label has nothing to draw.
bool SceneBridge::AddLabelQuads(TextLabel& label, RenderFrame& frame, const Transform2D& transform,
                                bool on_canvas) {
  label_runs_.clear();
  const std::shared_ptr<const Font>& font = label.font();
  if (!font || !font->texture || label.text().empty()) return false;
  const std::vector<GlyphQuad>& glyphs = label.Quads();
  if (glyphs.empty()) return false;
  QuadRunDraw base;
  base.shading = QuadRunDraw::Shading::kSdfText;
  // The outline and any glow fade with the label: a label faded out by its
  // colour leaves nothing behind.
  base.outline_color = label.outline_color();
  base.outline_color.a *= std::clamp(label.opacity(), 0.0f, 1.0f);
  base.outline_width = label.outline_width();
  // A shadow or glow under the letters: the same glyphs in one colour, grown,
  // blurred and shifted, with no outline.
  std::optional<TextUnderlay> underlay;
  if (const auto& material = label.material()) {
    base.softness = material->Number("softness", 0.0f);
    base.face_dilate = material->Number("face_dilate", 0.0f);
    // The outline straddles the letter's edge unless the material keeps it
    // outside: a pixel font's one-dot strokes would be eaten by its inner half.
    const auto outside = material->raw.find("outline_outside");
    // Growing the face by the outline's width pushes the outline outwards: a width of 0.2 turns a
    // face_dilate of 0.1 into 0.3.
    if (outside != material->raw.end() && outside->is_boolean() && outside->get<bool>())
      base.face_dilate += base.outline_width;
    underlay = ReadUnderlay(*material);
  }
  // The label's own font first, then each fallback that drew some glyph; the
  // underlay of every atlas before the letters of any.
  auto add_run = [&](const Font& face, const TextUnderlay* under) {
    if (!face.texture) return;
    // A fallback no glyph of this text comes from is not even uploaded.
    const auto from_face = [&](const GlyphQuad& g) {
      // A glyph that names no font belongs to the label's main font.
      return g.font == &face || (g.font == nullptr && &face == font.get());
    };
    if (std::none_of(glyphs.begin(), glyphs.end(), from_face)) return;
    QuadRunDraw run = base;
    run.transform = transform;
    run.spread = face.spread > 0.0f ? face.spread : 5.0f;
    // A label 0.5 units high in a face baked at 50 pixels gives 0.01 units per atlas pixel, so an
    // underlay offset of 3 pixels shifts the glyphs by 0.03. A face without a size uses 1.
    run.units_per_texel = face.size > 0.0f ? label.used_font_size() / face.size : 1.0f;
    const Vec2 shift = under ? under->offset * run.units_per_texel : Vec2{};
    // The underlay fades with the label too.
    Color under_color = under ? under->color : Color{};
    under_color.a *= std::clamp(label.opacity(), 0.0f, 1.0f);
    // Marks where this run's quads begin, both for drawing and for taking them back below.
    run.first = static_cast<uint32_t>(frame.quads.size());
    for (const GlyphQuad& g : glyphs) {
      if (!from_face(g)) continue;
      if (under) {
        const Rect shifted{g.rect.x + shift.x, g.rect.y + shift.y, g.rect.width, g.rect.height};
        const Color& c = under_color;
        frame.quads.push_back({shifted, g.uv, c, c, c, c});
      } else {
        frame.quads.push_back(
            {g.rect, g.uv, g.top_left, g.top_right, g.bottom_left, g.bottom_right});
      }
    }
    run.count = static_cast<uint32_t>(frame.quads.size()) - run.first;
    if (run.count == 0) return;
    // Only glyphs that reach the screen have their atlas uploaded.
    if (on_canvas && !QuadRunOnCanvas(run, frame.quads, canvas_size_))
      run.texture = nullptr;
    else
      run.texture = TextureFor(*face.texture);
    if (run.texture == nullptr) {
      // This run's quads are the last in the list, so cutting back to `first` removes them without
      // disturbing earlier runs.
      frame.quads.resize(run.first);
      return;
    }
    // The underlay's dilate and softness replace the letters' values rather than adding to them.
    if (under) {
      run.outline_color = under_color;
      run.outline_width = 0.0f;
      run.face_dilate = under->dilate;
      run.softness = under->softness;
    }
    label_runs_.push_back(run);
  };
  if (underlay && underlay->color.a > 0.0f) {
    add_run(*font, &*underlay);
    for (const auto& fallback : font->fallbacks) {
      if (fallback) add_run(*fallback, &*underlay);
    }
  }
  // Only the main font's direct fallbacks are used; a fallback's own fallbacks are not followed.
  add_run(*font, nullptr);
  for (const auto& fallback : font->fallbacks) {
    if (fallback) add_run(*fallback, nullptr);
  }
  return !label_runs_.empty();
}

void SceneBridge::AddWorldTexts(const Scene& scene, RenderFrame& frame) {
  for (const auto& object : scene.objects()) {
    if (object->destroyed() || !object->ActiveInHierarchy()) continue;
    TextLabel* label = object->GetComponent<TextLabel>();
    // Interface labels are left to the canvas walk; one with a rect would otherwise be drawn
    // twice.
    if (label == nullptr || RectOf(*object) != nullptr || FindCanvas(*object) != nullptr) continue;
    const Vec3 position = object->WorldPosition();
    const Vec3 scale = object->WorldScale();
    const Transform2D transform{
        {position.x, position.y}, object->WorldRotation(), {scale.x, scale.y}};
    // The off-screen test is turned off because this transform is in world units, while
    // canvas_size_ is in canvas units.
    if (!AddLabelQuads(*label, frame, transform, false)) continue;
    for (QuadRunDraw& run : label_runs_) {
      run.layer = SortingLayerFromName(label->sorting_layer);
      run.order = label->sorting_order;
      frame.world_quads.push_back(run);
    }
  }
}

void SceneBridge::AddImage(const SceneObject& object, const Image& image, RenderFrame& frame) {
  // A sprite without a texture draws nothing, whereas an image with no sprite at all goes on as a
  // plain coloured shape.
  if (image.sprite && !image.sprite->texture) return;
  // A picture faded out to nothing draws nothing: its texture waits for the
  // frame it shows in.
  std::uint8_t packed[4];
  PackColor(image.color, 1.0f, BlendMode::kAlpha, packed);
  if (packed[0] == 0 && packed[1] == 0 && packed[2] == 0 && packed[3] == 0) return;
  image.BuildQuads(image_quads_);
  if (image_quads_.empty()) return;
  QuadRunDraw run;
  run.first = static_cast<uint32_t>(frame.quads.size());
  run.count = static_cast<uint32_t>(image_quads_.size());
  const Color c = image.color;
  for (const ImageQuad& q : image_quads_)
    frame.quads.push_back({q.rect, q.uv, c, c, c, c});
  // AddCanvas calls this only for objects with a rect, so RectOf is not null here.
  const CanvasMapping m = RectOf(object)->ToCanvas();
  run.transform = {m.offset, 0.0f, m.scale};
  // Without a sprite the texture stays null, which selects the white texture, and the run is added
  // without an off-screen test here.
  if (image.sprite) {
    // Nor is a picture uploaded before it is somewhere on the screen.
    if (QuadRunOnCanvas(run, frame.quads, canvas_size_))
      run.texture = TextureFor(*image.sprite->texture);
    if (run.texture == nullptr) {
      // Takes the quads back, so an image that is off screen or failed to upload leaves nothing in
      // the frame.
      frame.quads.resize(run.first);
      return;
    }
  }
  frame.AddUiQuads(run);
}

// Adds an object's own components before its children, so children are drawn on top. An inactive
// or destroyed object hides its whole subtree.
void SceneBridge::AddCanvas(const SceneObject& object, RenderFrame& frame) {
  if (!object.activeSelf() || object.destroyed()) return;
  // An object without a rect adds nothing itself, but its children are still visited.
  if (RectOf(object) != nullptr) {
    for (const auto& component : object.components()) {
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        if (image->visible) AddImage(object, *image, frame);
      } else if (auto* label = dynamic_cast<TextLabel*>(component.get())) {
        const CanvasMapping m = RectOf(object)->ToCanvas();
        if (AddLabelQuads(*label, frame, {m.offset, 0.0f, m.scale}, true)) {
          for (const QuadRunDraw& run : label_runs_)
            frame.AddUiQuads(run);
        }
      }
    }
  }
  for (const SceneObject* child : object.children())
    AddCanvas(*child, frame);
}

void SceneBridge::Build(const Scene& scene, const Camera* camera, RenderFrame& frame) {
  // Raised before any texture lookup, since TextureFor compares it with a band's frame to decide
  // on reuse and release.
  ++frames_built_;
  frame.Clear();
  frame.time = static_cast<float>(scene.engine().time().time);
  // Without a camera, the frame keeps its previous camera and effects, as Clear does not reset
  // them.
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
    // Only active root objects can start a canvas walk; everything below them is reached through
    // AddCanvas.
    if (object->parent() != nullptr || object->destroyed() || !object->activeSelf()) continue;
    const Canvas* canvas = object->GetComponent<Canvas>();
    if (canvas == nullptr) continue;
    frame.canvas.reference_size = canvas->reference_resolution;
    frame.canvas.scale = Canvas::ScaleFor(framebuffer, canvas->reference_resolution);
    // Must be set before AddCanvas, whose images and labels are tested against it. MakeCanvasView
    // is also what the renderer uses, so both work from the same size rule.
    canvas_size_ = MakeCanvasView(frame.canvas, framebuffer).size;
    AddCanvas(*object, frame);
  }
}

// The frame is a member, so its lists keep their memory between calls. Nothing may touch the
// textures or the particle buffer between these two steps, as the frame points into both.
void SceneBridge::Draw(const Scene& scene, const Camera* camera) {
  Build(scene, camera, frame_);
  renderer_.Draw(frame_, framebuffer_width_, framebuffer_height_);
}

}  // namespace engine
