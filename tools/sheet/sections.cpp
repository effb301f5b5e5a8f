/*
 * Builds the bands of the contact sheet from a baked bundle on disk. MakeSections constructs every
 * section, and the constructors read the JSON and PNG files, so Height and Draw work from data
 * already loaded. Within a section those two must agree on the layout, because the sheet is sized
 * from Height before anything is drawn. Atlas and logo sections share one grid, laid out by
 * Columns and GridHeight and filled through DrawFitted. The balloon, logo, gradient and font
 * sections take no height when their input is absent.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "sheet_section.h"

namespace sheet {
namespace {

namespace fs = std::filesystem;

constexpr double kMargin = 24;
// Sixteen of the 11-pixel checker squares, so the pattern ends on a whole square.
constexpr double kCell = 176;  // sprite box
constexpr double kLabel = 34;  // label band under each box
constexpr double kGap = 14;
// Headings put their baseline at 38 inside this band, and content starts at its lower edge.
constexpr double kHeading = 56;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Cairo reports a failed load through the status of the surface it returns, not through null, and
// that surface must be released too. Callers get null after a warning, so one bad image does not
// stop the sheet.
Surface LoadPng(const fs::path& path) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "WARNING: contact sheet cannot read %s\n", path.c_str());
    cairo_surface_destroy(s);
    return nullptr;
  }
  return Surface(s);
}

// `x`, `y`, `w` and `h` are the rect in the texture, in pixels from the top left. `px` and `py`
// are the pivot as fractions of the sprite's size, with `py` counted up from the bottom edge.
struct SpriteRef {
  std::string name;
  int x, y, w, h;
  double px, py;
};

// N columns need only N - 1 gaps, so one gap is added to the usable width before dividing. A width
// of 2000 gives (2000 - 48 + 14) / 190, which is 10 columns. A very narrow sheet still gets one,
// which keeps the divisions by the column count valid.
int Columns(double width) {
  return std::max(1, static_cast<int>((width - 2 * kMargin + kGap) / (kCell + kGap)));
}

// Rounds the row count up: 21 items in 10 columns make 30 / 10 = 3 rows of 224 pixels, 672 in all.
// No items give a height of 0.
double GridHeight(std::size_t count, double width) {
  const int cols = Columns(width);
  const auto rows = static_cast<double>((count + cols - 1) / cols);
  return rows * (kCell + kLabel + kGap);
}

// Draws `src` (a sub-rectangle of an image) fitted into a box, never enlarged more than 2x.
void DrawFitted(cairo_t* cr, cairo_surface_t* src, int sx, int sy, int sw, int sh, double bx,
                double by, double bw, double bh) {
  // The smaller ratio makes both sides fit. In a 168-pixel box a 336 x 84 sprite gets min(0.5, 2,
  // 2) = 0.5 and is drawn 168 x 42, with 63 pixels above and below.
  const double k = std::min({bw / sw, bh / sh, 2.0});
  cairo_save(cr);
  cairo_translate(cr, bx + (bw - sw * k) / 2, by + (bh - sh * k) / 2);
  cairo_scale(cr, k, k);
  // The clip keeps neighbouring sprites of the atlas out, since the paint below would otherwise
  // draw the rest of the texture as well. The negative source offset puts the sprite's corner at
  // the origin.
  cairo_rectangle(cr, 0, 0, sw, sh);
  cairo_clip(cr);
  cairo_set_source_surface(cr, src, -sx, -sy);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  cairo_paint(cr);
  cairo_restore(cr);
}

// Every sprite of one baked atlas.
class AtlasSection : public Section {
 public:
  // Parsing runs with exceptions off, so an absent or malformed file gives a discarded value. The
  // title and sprite list then stay empty and the section takes up only its heading band.
  AtlasSection(const fs::path& json_path) {
    std::ifstream in(json_path);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    name_ = json_path.stem().string();
    if (j.is_discarded() || !j.contains("sprites")) return;
    // The texture is looked up beside the JSON file; without a "texture" entry it is the file's
    // own stem plus .png.
    texture_ = LoadPng(json_path.parent_path() / j.value("texture", name_ + ".png"));
    title_ = name_ + "  (" + std::to_string(j.value("width", 0)) + " x " +
             std::to_string(j.value("height", 0)) + ", " + std::to_string(j["sprites"].size()) +
             " sprites)";
    for (const auto& [n, s] : j["sprites"].items()) {
      const auto r = s["rect"].get<std::array<int, 4>>();
      const auto p = s["pivot"].get<std::array<double, 2>>();
      sprites_.push_back({n, r[0], r[1], r[2], r[3], p[0], p[1]});
    }
  }
  double Height(double width) const override {
    return kHeading + GridHeight(sprites_.size(), width);
  }
  void Draw(cairo_t* cr, double width) const override {
    DrawHeading(cr, kMargin, 38, title_, 26);
    // The heading still shows which atlas lost its texture, and the grid's height stays reserved
    // because Height does not look at the texture.
    if (!texture_) return;
    const int cols = Columns(width);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
      const SpriteRef& s = sprites_[i];
      const double x = kMargin + static_cast<double>(i % cols) * (kCell + kGap);
      const double y = kHeading + static_cast<double>(i / cols) * (kCell + kLabel + kGap);
      DrawChecker(cr, x, y, kCell, kCell);
      DrawFitted(cr, texture_.get(), s.x, s.y, s.w, s.h, x + 4, y + 4, kCell - 8, kCell - 8);
      // Cells repeat every 190 pixels and a label may use 188, so long names can pass the edge of
      // their box without touching the next label.
      DrawLabel(cr, x + kCell / 2, y + kCell + 16, kCell + kGap - 2, s.name);
    }
  }

 private:
  std::string name_, title_;
  Surface texture_;
  std::vector<SpriteRef> sprites_;
};

// The balloon as the game stacks it: tinted base, line, shine, shadow, then a decal
// at the balloon's decal scale, in a row of balloon colours.
class BalloonSection : public Section {
 public:
  // Only the balloon atlas decides whether the section appears. The result for the items atlas is
  // not needed: without its texture the balloons are drawn with no decal.
  explicit BalloonSection(const fs::path& atlas_dir) {
    balloon_ = Load(atlas_dir / "AtlasBalloon.json", balloon_tex_, balloon_sprites_);
    Load(atlas_dir / "AtlasItems.json", items_tex_, item_sprites_);
  }
  // Three rows of 250 pixels, the same pitch Draw uses, plus 20 below them.
  double Height(double) const override { return balloon_ ? kHeading + 3 * 250 + 20 : 0; }
  void Draw(cairo_t* cr, double width) const override {
    if (!balloon_) return;
    DrawHeading(cr, kMargin, 38, "Balloons as stacked in play (tint, line, shine, shadow, decal)",
                26);
    static const std::array<std::array<double, 3>, 8> kColours{{{0.96, 0.26, 0.33},
                                                                {1.0, 0.6, 0.1},
                                                                {1.0, 0.84, 0.2},
                                                                {0.3, 0.82, 0.35},
                                                                {0.2, 0.6, 1.0},
                                                                {0.6, 0.36, 0.9},
                                                                {1.0, 0.45, 0.75},
                                                                {0.95, 0.95, 0.95}}};
    static const std::array<std::array<const char*, 8>, 3> kDecals{
        {{"", "item_regular_heart", "item_regular_stars_two", "item_regular_clock",
          "item_regular_painter", "item_regular_skull", "item_regular_bunch",
          "item_regular_shield"},
         {"item_halloween_skull", "item_halloween_heart", "item_halloween_stars_three",
          "item_halloween_clock", "item_halloween_painter", "item_halloween_bunch",
          "item_halloween_shield", "item_halloween_surprise"},
         {"item_xmas_skull", "item_xmas_heart", "item_xmas_stars_one", "item_xmas_clock",
          "item_xmas_painter", "item_xmas_bunch", "item_xmas_shield", "item_xmas_bomb"}}};
    const double step = (width - 2 * kMargin) / 8;
    for (int row = 0; row < 3; ++row) {
      for (int i = 0; i < 8; ++i) {
        // The colours shift by three each row, so a column does not repeat its colour: row 1
        // starts at colour 3, and row 2 wraps to colour 0 at its third balloon, (2 + 6) % 8.
        DrawBalloon(cr, kMargin + step * (i + 0.5), kHeading + 125 + row * 250, 230,
                    kColours[(i + row * 3) % 8], kDecals[row][i]);
      }
    }
  }

 private:
  // Fills `out` by sprite name and adds each sprite's pixels per unit to `ppu_`. Returns true only
  // when the texture loaded too; `out` may be filled even when it returns false.
  static bool Load(const fs::path& path, Surface& tex, std::map<std::string, SpriteRef>& out) {
    std::ifstream in(path);
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("sprites")) return false;
    tex = LoadPng(path.parent_path() / j.value("texture", ""));
    for (const auto& [n, s] : j["sprites"].items()) {
      const auto r = s["rect"].get<std::array<int, 4>>();
      const auto p = s["pivot"].get<std::array<double, 2>>();
      out[n] = {n, r[0], r[1], r[2], r[3], p[0], p[1]};
      out[n].px = p[0];
      out[n].py = p[1];
      // Both atlases write to this one map, so sprite names have to differ between them; for a
      // shared name the atlas loaded last would win.
      ppu_[n] = s.value("pixels_per_unit", 100.0);
    }
    return tex != nullptr;
  }

  // Draws a sprite with its pivot at the origin; `scale` is screen pixels per world unit.
  static void DrawSprite(cairo_t* cr, cairo_surface_t* tex, const SpriteRef& s, double scale,
                         const std::array<double, 3>* tint) {
    // Converts to screen pixels per texture pixel: at a scale of 200, a sprite with 100 pixels per
    // unit is enlarged 2x. The sprite must come from Load, because indexing the map with an
    // unknown name inserts 0 and the division would break.
    const double k = scale / ppu_[s.name];
    cairo_save(cr);
    cairo_scale(cr, k, k);
    // The pivot counts up from the bottom while cairo's y runs down, hence 1 - py. With `py` 0.25
    // and a height of 80, the pivot lies 60 pixels below the sprite's top.
    cairo_translate(cr, -s.px * s.w, -(1.0 - s.py) * s.h);
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    cairo_clip(cr);
    if (tint != nullptr) {
      // The base layer is white: tinting it is painting the colour through its alpha.
      cairo_set_source_rgb(cr, (*tint)[0], (*tint)[1], (*tint)[2]);
      cairo_mask_surface(cr, tex, -s.x, -s.y);
    } else {
      cairo_set_source_surface(cr, tex, -s.x, -s.y);
      cairo_paint(cr);
    }
    cairo_restore(cr);
  }

  // Stacks the layers with their pivots all on (cx, cy), so they line up only through the pivots
  // stored in the atlas. Without the base layer nothing is drawn, since the scale is derived from
  // it.
  void DrawBalloon(cairo_t* cr, double cx, double cy, double height_px,
                   const std::array<double, 3>& colour, const std::string& decal) const {
    const auto tint = balloon_sprites_.find("t0_balloon_base_tint");
    if (tint == balloon_sprites_.end()) return;
    // Chosen so that the base comes out `height_px` tall: a base 460 pixels high at 100 per unit,
    // drawn at 230, gives 50 screen pixels per unit. The other layers reuse this scale and keep
    // their size relative to the base even if their pixels per unit differ.
    const double scale = height_px * ppu_[tint->first] / tint->second.h;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    DrawSprite(cr, balloon_tex_.get(), tint->second, scale, &colour);
    for (const char* layer : {"t0_balloon_base_line", "t0_balloon_shine", "t0_balloon_shadow"}) {
      if (auto it = balloon_sprites_.find(layer); it != balloon_sprites_.end())
        DrawSprite(cr, balloon_tex_.get(), it->second, scale, nullptr);
    }
    // A name not in the items atlas leaves the balloon plain.
    if (auto it = item_sprites_.find(decal); it != item_sprites_.end() && items_tex_) {
      DrawSprite(cr, items_tex_.get(), it->second, scale * 0.45, nullptr);
    }
    cairo_restore(cr);
  }

  // Set when the balloon atlas and its texture both loaded; Height and Draw both test it, so the
  // space and the drawing vanish together.
  bool balloon_ = false;
  Surface balloon_tex_, items_tex_;
  std::map<std::string, SpriteRef> balloon_sprites_, item_sprites_;
  // Static because Load and DrawSprite are, and so shared by every instance. The constructor fills
  // it before any drawing.
  static inline std::map<std::string, double> ppu_;
};

// Single textures: the app icon and the studio logo.
class LogoSection : public Section {
 public:
  // With the error code overload a missing directory gives an empty range instead of an exception,
  // and the section then takes no space.
  explicit LogoSection(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".png") paths_.push_back(e.path());
    // Directory order is unspecified, so sorting keeps the sheet the same from run to run. It has
    // to come before the loading loop, which makes `textures_` match `paths_` index by index.
    std::sort(paths_.begin(), paths_.end());
    for (const auto& p : paths_)
      textures_.push_back(LoadPng(p));
  }
  double Height(double width) const override {
    return paths_.empty() ? 0 : kHeading + GridHeight(paths_.size(), width);
  }
  void Draw(cairo_t* cr, double width) const override {
    if (paths_.empty()) return;
    DrawHeading(cr, kMargin, 38, "Logos", 26);
    const int cols = Columns(width);
    for (std::size_t i = 0; i < paths_.size(); ++i) {
      const double x = kMargin + static_cast<double>(i % cols) * (kCell + kGap);
      const double y = kHeading + static_cast<double>(i / cols) * (kCell + kLabel + kGap);
      DrawChecker(cr, x, y, kCell, kCell);
      // An image that failed to load is a null entry here; its empty checker and label still show
      // which file it was.
      if (cairo_surface_t* t = textures_[i].get()) {
        DrawFitted(cr, t, 0, 0, cairo_image_surface_get_width(t), cairo_image_surface_get_height(t),
                   x + 4, y + 4, kCell - 8, kCell - 8);
      }
      DrawLabel(cr, x + kCell / 2, y + kCell + 16, kCell + kGap - 2, paths_[i].stem().string());
    }
  }

 private:
  std::vector<fs::path> paths_;
  std::vector<Surface> textures_;
};

// The text gradients of the floating texts: each preset as a swatch of its four
// corners and as a sample number filled with it, outlined as the game draws it.
class GradientSection : public Section {
 public:
  explicit GradientSection(const fs::path& dir) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
      if (e.path().extension() != ".json") continue;
      std::ifstream in(e.path());
      const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
      Gradient g{e.path().stem().string(), {}};
      bool ok = !j.is_discarded();
      const char* keys[4] = {"top_left", "top_right", "bottom_right", "bottom_left"};
      for (int k = 0; ok && k < 4; ++k) {
        // A missing corner falls back to an empty list, fails the size test and rejects the whole
        // preset. Channels go from 0-255 to cairo's 0-1, so 51 becomes 0.2.
        const auto c = j.value(keys[k], std::vector<double>{});
        ok = c.size() == 4;
        if (ok) g.corners[k] = {c[0] / 255, c[1] / 255, c[2] / 255, c[3] / 255};
      }
      if (ok)
        gradients_.push_back(g);
      else
        std::fprintf(stderr, "WARNING: contact sheet cannot read %s\n", e.path().c_str());
    }
    std::sort(gradients_.begin(), gradients_.end(),
              [](const Gradient& a, const Gradient& b) { return a.name < b.name; });
  }
  // The presets run left to right in a single row, so their number does not affect the height.
  double Height(double) const override {
    return gradients_.empty() ? 0 : kHeading + kCell + kLabel + kGap;
  }
  void Draw(cairo_t* cr, double) const override {
    if (gradients_.empty()) return;
    DrawHeading(cr, kMargin, 38, "Text gradients", 26);
    double x = kMargin;
    for (const Gradient& g : gradients_) {
      DrawChecker(cr, x, kHeading, kCell, kCell);
      cairo_pattern_t* swatch = Mesh(g, x, kHeading, kCell, kCell);
      // The mesh covers the whole box but only this inner rectangle is filled, leaving a 20-pixel
      // rim of checker to judge transparency against. The outermost part of the gradient is
      // therefore not shown.
      cairo_rectangle(cr, x + 20, kHeading + 20, kCell - 40, kCell - 40);
      cairo_set_source(cr, swatch);
      cairo_fill(cr);
      cairo_pattern_destroy(swatch);
      DrawLabel(cr, x + kCell / 2, kHeading + kCell + 16, kCell + kGap - 2, g.name);

      // A sample filled with the preset over the text's own box, as a label shows it.
      const double tx = x + kCell + kGap;
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, 96);
      cairo_text_extents_t ext;
      const char* text = g.name.find("Negative") != std::string::npos ? "-10s"
                         : g.name.find("Mega") != std::string::npos   ? "+1000"
                                                                      : "+250";
      cairo_text_extents(cr, text, &ext);
      // Half the ink height below the middle of the box centres text that stands on its baseline:
      // a height of 70 puts the baseline 88 + 35 = 123 pixels below the top of the box.
      const double baseline = kHeading + kCell / 2 + ext.height / 2;
      // Subtracting the bearing starts the ink exactly at `tx`, where the mesh below starts as
      // well.
      cairo_move_to(cr, tx - ext.x_bearing, baseline);
      cairo_text_path(cr, text);
      // `y_bearing` is negative for text above the baseline, so the sum is the top of the ink. The
      // mesh covers just the ink box, which makes the corner colours fall on the corners of the
      // text.
      cairo_pattern_t* fill = Mesh(g, tx, baseline + ext.y_bearing, ext.width, ext.height);
      cairo_set_source(cr, fill);
      // Keeps the glyph path for the outline stroked below, which is centred on the edge and so
      // covers two pixels of the fill.
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(fill);
      cairo_set_source_rgb(cr, 0.12, 0.1, 0.2);
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      x = tx + ext.x_advance + 3 * kGap;
    }
  }

 private:
  struct Gradient {
    std::string name;
    std::array<std::array<double, 4>, 4> corners;  // clockwise from the top left
  };
  // The caller owns the returned pattern and must destroy it. Three lines are enough because cairo
  // closes the fourth side when the patch ends. Cairo numbers corners in the order the points are
  // given, so the path has to run clockwise from the top left like `corners`.
  static cairo_pattern_t* Mesh(const Gradient& g, double x, double y, double w, double h) {
    cairo_pattern_t* p = cairo_pattern_create_mesh();
    cairo_mesh_pattern_begin_patch(p);
    cairo_mesh_pattern_move_to(p, x, y);
    cairo_mesh_pattern_line_to(p, x + w, y);
    cairo_mesh_pattern_line_to(p, x + w, y + h);
    cairo_mesh_pattern_line_to(p, x, y + h);
    for (unsigned k = 0; k < 4; ++k) {
      const auto& c = g.corners[k];
      cairo_mesh_pattern_set_corner_color_rgba(p, k, c[0], c[1], c[2], c[3]);
    }
    cairo_mesh_pattern_end_patch(p);
    return p;
  }
  std::vector<Gradient> gradients_;
};

// The sample lines that tools/fonts draws in every baked font, with the game's own
// distance-field sampling, shown at their size.
class FontSamplesSection : public Section {
 public:
  // An empty path means no samples were asked for, so it skips the load and its warning.
  explicit FontSamplesSection(const std::string& path) {
    if (!path.empty()) image_ = LoadPng(path);
  }
  double Height(double width) const override {
    if (!image_) return 0;
    return kHeading + Scale(width) * cairo_image_surface_get_height(image_.get()) + kGap;
  }
  void Draw(cairo_t* cr, double width) const override {
    if (!image_) return;
    DrawHeading(cr, kMargin, 38, "Fonts (sample text in every baked font)", 26);
    const double k = Scale(width);
    cairo_save(cr);
    cairo_translate(cr, kMargin, kHeading);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, image_.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
  }

 private:
  // Shrinks a wide image to fit between the margins and never enlarges a narrow one: at a sheet
  // width of 2000, an image 3904 wide gets 1952 / 3904 = 0.5. `image_` must be loaded, which both
  // callers check first.
  double Scale(double width) const {
    const double w = cairo_image_surface_get_width(image_.get());
    return std::min(1.0, (width - 2 * kMargin) / w);
  }
  Surface image_;
};

}  // namespace

// The order of the push_back calls is the order on the sheet. Every JSON file in the Atlas
// directory gets a section of its own, including the two that BalloonSection also reads. Missing
// directories give no atlas sections or sections of zero height, so a partial bundle still
// produces a sheet.
std::vector<std::unique_ptr<Section>> MakeSections(const std::string& bundle_dir,
                                                   const std::string& font_samples) {
  std::vector<std::unique_ptr<Section>> sections;
  const fs::path atlas_dir = fs::path(bundle_dir) / "Atlas";
  sections.push_back(std::make_unique<BalloonSection>(atlas_dir));
  std::vector<fs::path> atlases;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(atlas_dir, ec))
    if (e.path().extension() == ".json") atlases.push_back(e.path());
  std::sort(atlases.begin(), atlases.end());
  for (const auto& a : atlases)
    sections.push_back(std::make_unique<AtlasSection>(a));
  sections.push_back(std::make_unique<LogoSection>(fs::path(bundle_dir) / "Logos"));
  sections.push_back(std::make_unique<GradientSection>(fs::path(bundle_dir) / "Gradients"));
  sections.push_back(std::make_unique<FontSamplesSection>(font_samples));
  return sections;
}

}  // namespace sheet
