/*
 * Turns an atlas description in JSON into a table of checked sprites. The texture is fetched
 * before the sprite entries are read, because each rect is tested against its real size.
 * ReadSprite fills its output only after all its checks have passed, and one bad entry rejects the
 * whole atlas. A single JsonFields object serves both levels, so a problem recorded for an entry
 * becomes the text of the failure report.
 */
#include "platform/resources/sprite_atlas.h"

#include <cmath>

#include "platform/resources/json_read.h"
#include "platform/resources/resource_log.h"

namespace engine {
namespace {

constexpr double kMaxPixelsPerUnit = 100000.0;

// Reads one sprite entry; returns false with the problem recorded in `fields`.
bool ReadSprite(const std::string& sprite_name, const nlohmann::json& entry,
                const TextureData& texture, double default_ppu, JsonFields& fields, Sprite& out) {
  const std::string where = "sprite \"" + PrintableName(sprite_name) + "\": ";
  if (!entry.is_object()) {
    fields.Fail(where + "entry is not an object");
    return false;
  }
  auto rect_it = entry.find("rect");
  if (rect_it == entry.end()) {
    fields.Fail(where + "missing \"rect\"");
    return false;
  }
  double r[4];
  if (!fields.Numbers(*rect_it, "rect", r, 4)) return false;
  for (double v : r) {
    // Whole values up to kMaxTextureSide make the casts below exact and keep x + w at 16384 or
    // less, so the bounds test cannot overflow. A NaN is caught by the last comparison, as it is
    // unequal to everything.
    if (v < 0.0 || v > kMaxTextureSide || v != std::floor(v)) {
      fields.Fail(where + "rect values must be whole, non-negative pixel counts");
      return false;
    }
  }
  const int x = static_cast<int>(r[0]), y = static_cast<int>(r[1]);
  const int w = static_cast<int>(r[2]), h = static_cast<int>(r[3]);
  if (w <= 0 || h <= 0) {
    fields.Fail(where + "rect has no area");
    return false;
  }
  if (x + w > texture.width || y + h > texture.height) {
    fields.Fail(where + "rect lies outside the texture");
    return false;
  }

  double pivot[2] = {0.5, 0.5};
  if (auto it = entry.find("pivot"); it != entry.end() && !fields.Numbers(*it, "pivot", pivot, 2)) {
    return false;
  }
  double border[4] = {0, 0, 0, 0};
  if (auto it = entry.find("border"); it != entry.end()) {
    if (!fields.Numbers(*it, "border", border, 4)) return false;
    // The order is left, bottom, right, top, so 0 pairs with 2 against the width and 1 with 3
    // against the height. On a sprite 10 pixels wide, 4 and 6 pass with an empty middle, while 4
    // and 7 fail.
    if (border[0] < 0 || border[1] < 0 || border[2] < 0 || border[3] < 0 ||
        border[0] + border[2] > w || border[1] + border[3] > h) {
      fields.Fail(where + "border is negative or wider than the sprite");
      return false;
    }
  }
  const double ppu = fields.Number(entry, "pixels_per_unit", default_ppu, false);
  if (!fields.ok()) return false;
  // The negated form also rejects a NaN, for which both comparisons are false. Zero must not pass,
  // since Sprite::Size divides by this value.
  if (!(ppu > 0.0 && ppu <= kMaxPixelsPerUnit)) {
    fields.Fail(where + "pixels_per_unit out of range");
    return false;
  }

  out.name = sprite_name;
  out.rect = {x, y, w, h};
  const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  // A rect of {64, 32, 16, 16} in a 128 x 64 texture gives {0.5, 0.5, 0.125, 0.25}. There is no
  // vertical flip, because rect and uv both count from the top row.
  out.uv = {x / tw, y / th, w / tw, h / th};
  out.pivot = {static_cast<float>(pivot[0]), static_cast<float>(pivot[1])};
  out.pixels_per_unit = static_cast<float>(ppu);
  out.border = {static_cast<float>(border[0]), static_cast<float>(border[1]),
                static_cast<float>(border[2]), static_cast<float>(border[3])};
  return true;
}

}  // namespace

const Sprite* SpriteAtlas::Find(std::string_view sprite_name) const {
  auto it = sprites_.find(std::string(sprite_name));
  return it == sprites_.end() ? nullptr : &it->second;
}

std::shared_ptr<SpriteAtlas> ParseAtlasJson(std::string_view json_text,
                                            const TextureSource& texture_for,
                                            const std::string& name) {
  const ResourceReport report("sprite atlas", name);
  auto doc = report.ParseObject(json_text);
  if (!doc) return nullptr;

  JsonFields fields;
  const std::string texture_file = fields.String(*doc, "texture", true);
  // Stops here so that texture_for is not asked for a file whose name could not be read.
  if (!fields.ok()) return report.Fail(fields.error());
  std::shared_ptr<const TextureData> texture = texture_for(texture_file);
  if (texture == nullptr) return nullptr;  // the source said why
  // Both sizes are optional: 0 lies outside the accepted range, so it can stand for an absent
  // field and skip the comparison below.
  const long long width = fields.Integer(*doc, "width", 1, kMaxTextureSide, 0, false);
  const long long height = fields.Integer(*doc, "height", 1, kMaxTextureSide, 0, false);
  const double default_ppu = fields.Number(*doc, "pixels_per_unit", 100.0, false);
  if (!fields.ok()) return report.Fail(fields.error());
  if (!(default_ppu > 0.0 && default_ppu <= kMaxPixelsPerUnit)) {
    return report.Fail("pixels_per_unit out of range");
  }
  if ((width != 0 && width != texture->width) || (height != 0 && height != texture->height)) {
    return report.Fail("size differs from its texture");
  }
  auto sprites_it = doc->find("sprites");
  if (sprites_it == doc->end() || !sprites_it->is_object()) {
    return report.Fail("missing \"sprites\" object");
  }

  auto atlas = std::make_shared<SpriteAtlas>();
  atlas->name_ = name;
  atlas->texture_ = texture;
  atlas->sprites_.reserve(sprites_it->size());
  for (const auto& [sprite_name, entry] : sprites_it->items()) {
    Sprite sprite;
    if (!ReadSprite(sprite_name, entry, *texture, default_ppu, fields, sprite)) {
      return report.Fail(fields.error());
    }
    // ReadSprite leaves this member unset. Sharing ownership lets a copied Sprite keep the texture
    // alive after the atlas is gone.
    sprite.texture = texture;
    atlas->sprites_.emplace(sprite_name, std::move(sprite));
  }
  return atlas;
}

}  // namespace engine
