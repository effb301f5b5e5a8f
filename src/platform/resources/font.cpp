/*
 * Builds a Font from its JSON metrics and atlas texture, and answers glyph and kerning lookups on
 * the result. ParseFontJson checks the scalar metrics first, then fetches the texture, since glyph
 * rects can only be bounded and turned into uv values once its size is known. ColumnOrder finds
 * where each named value sits in a row, and RowNumbers checks a row against that width before it
 * is indexed. The texture's pixels are changed last, after the checks that can refuse the font.
 */
#include "platform/resources/font.h"

#include <array>
#include <cmath>

#include "platform/resources/json_read.h"
#include "platform/resources/resource_log.h"

namespace engine {
namespace {

constexpr long long kMaxCodePoint = 0x10FFFF;
constexpr double kMaxMetric = 100000.0;

// The values index both the name array below and the array ColumnOrder fills, so names and
// enumerators must keep the same order; the last enumerator is the count.
enum GlyphColumn { kCode, kX, kY, kW, kH, kBearingX, kBearingY, kAdvance, kGlyphColumns };
constexpr std::array<const char*, kGlyphColumns> kGlyphColumnNames = {
    "code", "x", "y", "w", "h", "bearing_x", "bearing_y", "advance"};
enum KerningColumn { kFirst, kSecond, kAdjust, kKerningColumns };
constexpr std::array<const char*, kKerningColumns> kKerningColumnNames = {"first", "second",
                                                                          "adjust"};

// Where each named column sits in a row; the file lists the columns by name so
// the baker may reorder or add some.
template <size_t N>
bool ColumnOrder(const nlohmann::json& doc, const char* key,
                 const std::array<const char*, N>& wanted, std::array<size_t, N>& index,
                 size_t& row_size, JsonFields& fields) {
  auto it = doc.find(key);
  if (it == doc.end() || !it->is_array() || it->size() > 64) {
    fields.Fail(std::string("missing \"") + key + "\" list");
    return false;
  }
  row_size = it->size();
  for (size_t c = 0; c < N; ++c) {
    // row_size marks a column not yet found, being one past any real index. If a name is listed
    // twice the last position wins. With fields code, y, x the index of x becomes 2 and that of y
    // becomes 1.
    index[c] = row_size;
    for (size_t i = 0; i < row_size; ++i) {
      if ((*it)[i].is_string() && (*it)[i].template get<std::string>() == wanted[c]) index[c] = i;
    }
    if (index[c] == row_size) {
      fields.Fail(std::string("\"") + key + "\" lacks \"" + wanted[c] + "\"");
      return false;
    }
  }
  return true;
}

// Refuses a row whose length differs from the field list, so each index from ColumnOrder is valid
// in `out`. The caller's vector is reused from row to row to spare allocations.
bool RowNumbers(const nlohmann::json& row, size_t row_size, std::vector<double>& out) {
  if (!row.is_array() || row.size() != row_size) return false;
  out.resize(row_size);
  for (size_t i = 0; i < row_size; ++i) {
    if (!row[i].is_number()) return false;
    out[i] = row[i].get<double>();
    if (!std::isfinite(out[i])) return false;
  }
  return true;
}

bool Whole(double v) {
  return v == std::floor(v);
}

}  // namespace

const Glyph* Font::Find(char32_t code) const {
  auto it = glyphs.find(code);
  return it == glyphs.end() ? nullptr : &it->second;
}

// Sets `from` to this font even when it returns nullptr. Fallbacks are asked through Find, not
// this method, so the search goes one level deep and fonts that list each other cannot loop.
const Glyph* Font::FindWithFallback(char32_t code, const Font*& from) const {
  from = this;
  if (const Glyph* g = Find(code)) return g;
  for (const auto& fallback : fallbacks) {
    if (!fallback) continue;
    if (const Glyph* g = fallback->Find(code)) {
      from = fallback.get();
      return g;
    }
  }
  return nullptr;
}

// The pair is ordered: an entry for 86 then 65 says nothing about 65 then 86. A pair with no entry
// gives 0.
float Font::Kerning(char32_t first, char32_t second) const {
  auto it = kerning.find(KerningKey(first, second));
  return it == kerning.end() ? 0.0f : it->second;
}

std::shared_ptr<Font> ParseFontJson(std::string_view json_text, const TextureSource& texture_for,
                                    const std::string& name) {
  const ResourceReport report("font", name);
  auto doc = report.ParseObject(json_text);
  if (!doc) return nullptr;

  JsonFields fields;
  const std::string texture_file = fields.String(*doc, "texture", true);
  if (!fields.ok()) return report.Fail(fields.error());
  // 0 stands for an absent width or height and skips the comparison with the texture below; a 0
  // written in the file is an error, as the minimum is 1.
  const long long width = fields.Integer(*doc, "width", 1, kMaxTextureSide, 0, false);
  const long long height = fields.Integer(*doc, "height", 1, kMaxTextureSide, 0, false);
  auto font = std::make_shared<Font>();
  font->name = name;
  font->size = static_cast<float>(fields.Number(*doc, "size", 0.0, true));
  font->spread = static_cast<float>(fields.Number(*doc, "spread", 0.0, false));
  font->edge_value = static_cast<float>(fields.Number(*doc, "edge_value", 128.0, false));
  font->line_height = static_cast<float>(fields.Number(*doc, "line_height", 0.0, true));
  font->ascender = static_cast<float>(fields.Number(*doc, "ascender", 0.0, true));
  font->descender = static_cast<float>(fields.Number(*doc, "descender", 0.0, true));
  // JsonFields keeps the first error and its getters return the fallback after a failure, so one
  // test covers the whole run of reads before the metrics are judged.
  if (!fields.ok()) return report.Fail(fields.error());
  if (!(font->size > 0.0f && font->size < kMaxMetric) || !(font->line_height >= 0.0f) ||
      font->line_height > kMaxMetric || std::fabs(font->ascender) > kMaxMetric ||
      std::fabs(font->descender) > kMaxMetric || font->spread < 0.0f ||
      !(font->edge_value >= 0.0f && font->edge_value <= 255.0f)) {
    return report.Fail("metrics out of range");
  }

  std::shared_ptr<TextureData> texture = texture_for(texture_file);
  if (texture == nullptr) return nullptr;  // the source said why
  if ((width != 0 && width != texture->width) || (height != 0 && height != texture->height)) {
    return report.Fail("size differs from its texture");
  }

  std::array<size_t, kGlyphColumns> gcol{};
  size_t grow = 0;
  if (!ColumnOrder(*doc, "glyph_fields", kGlyphColumnNames, gcol, grow, fields)) {
    return report.Fail(fields.error());
  }
  auto glyphs_it = doc->find("glyphs");
  if (glyphs_it == doc->end() || !glyphs_it->is_array())
    return report.Fail("missing \"glyphs\" list");

  const float tw = static_cast<float>(texture->width), th = static_cast<float>(texture->height);
  std::vector<double> row;
  font->glyphs.reserve(glyphs_it->size());
  for (const auto& entry : *glyphs_it) {
    if (!RowNumbers(entry, grow, row)) return report.Fail("a glyph row is not a list of numbers");
    const double code = row[gcol[kCode]], x = row[gcol[kX]], y = row[gcol[kY]];
    const double w = row[gcol[kW]], h = row[gcol[kH]];
    // The range must be settled before the cast to char32_t, since converting a double that the
    // type cannot hold is undefined.
    if (!Whole(code) || code < 0 || code > kMaxCodePoint)
      return report.Fail("glyph code out of range");
    if (!Whole(x) || !Whole(y) || !Whole(w) || !Whole(h) || x < 0 || y < 0 || w < 0 || h < 0) {
      return report.Fail("glyph rect values must be whole, non-negative pixel counts");
    }
    // The sums are made in double, so large values cannot overflow an int, and passing this test
    // also bounds the casts to int below.
    if (x + w > texture->width || y + h > texture->height) {
      return report.Fail("glyph rect lies outside the texture");
    }
    const double bx = row[gcol[kBearingX]], by = row[gcol[kBearingY]], adv = row[gcol[kAdvance]];
    if (std::fabs(bx) > kMaxMetric || std::fabs(by) > kMaxMetric || std::fabs(adv) > kMaxMetric) {
      return report.Fail("glyph metrics out of range");
    }
    Glyph g;
    g.code = static_cast<char32_t>(code);
    g.rect = {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    // uv is the rect as a fraction of the texture: in a 512 by 256 atlas, x 286, y 85, w 33, h 40
    // give about 0.559, 0.332, 0.064 and 0.156.
    g.uv = {static_cast<float>(x) / tw, static_cast<float>(y) / th, static_cast<float>(w) / tw,
            static_cast<float>(h) / th};
    g.bearing_x = static_cast<float>(row[gcol[kBearingX]]);
    g.bearing_y = static_cast<float>(row[gcol[kBearingY]]);
    g.advance = static_cast<float>(row[gcol[kAdvance]]);
    // A code listed twice keeps its last row.
    font->glyphs[g.code] = g;
  }

  if (auto kerning_it = doc->find("kerning"); kerning_it != doc->end()) {
    std::array<size_t, kKerningColumns> kcol{};
    size_t krow = 0;
    if (!kerning_it->is_array()) return report.Fail("\"kerning\" is not a list");
    if (!ColumnOrder(*doc, "kerning_fields", kKerningColumnNames, kcol, krow, fields)) {
      return report.Fail(fields.error());
    }
    font->kerning.reserve(kerning_it->size());
    for (const auto& entry : *kerning_it) {
      if (!RowNumbers(entry, krow, row))
        return report.Fail("a kerning row is not a list of numbers");
      const double a = row[kcol[kFirst]], b = row[kcol[kSecond]];
      if (!Whole(a) || !Whole(b) || a < 0 || b < 0 || a > kMaxCodePoint || b > kMaxCodePoint) {
        return report.Fail("kerning code out of range");
      }
      const double adjust = row[kcol[kAdjust]];
      if (std::fabs(adjust) > kMaxMetric) return report.Fail("kerning out of range");
      font->kerning[Font::KerningKey(static_cast<char32_t>(a), static_cast<char32_t>(b))] =
          static_cast<float>(adjust);
    }
  }

  // Only the names are checked and stored; `fallbacks` stays empty here.
  if (auto fallback_it = doc->find("fallback"); fallback_it != doc->end()) {
    if (!fallback_it->is_array() || fallback_it->size() > 16)
      return report.Fail("bad \"fallback\" list");
    for (const auto& f : *fallback_it) {
      if (!f.is_string()) return report.Fail("bad \"fallback\" list");
      const std::string fallback = f.get<std::string>();
      if (fallback.empty() || fallback.find('/') != std::string::npos || fallback == ".." ||
          fallback == ".") {
        return report.Fail("bad \"fallback\" list");
      }
      font->fallback_names.push_back(fallback);
    }
  }

  // A grey PNG decodes to (d, d, d, 255); put the distance in alpha too so a
  // renderer may sample either (pixels read again get the same).
  const auto distance_in_alpha = [](std::vector<std::uint8_t>& pixels) {
    // Copies the first channel into the fourth, so (90, 90, 90, 255) becomes (90, 90, 90, 90).
    // Writing the bound as i + 3 also handles an empty buffer, where size() - 3 would wrap round.
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
      pixels[i + 3] = pixels[i];
  };
  // Edits the shared texture in place, so any other holder of it sees the change.
  distance_in_alpha(texture->pixels);
  if (texture->reload) {
    // The old decoder is moved into the new closure before the assignment replaces it. Without
    // this wrapper, a grey PNG decoded again would come back with alpha 255.
    texture->reload = [decode = std::move(texture->reload), distance_in_alpha] {
      std::vector<std::uint8_t> pixels = decode();
      distance_in_alpha(pixels);
      return pixels;
    };
  }
  font->texture = std::move(texture);
  return font;
}

}  // namespace engine
