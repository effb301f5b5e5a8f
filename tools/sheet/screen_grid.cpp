/*
 * Composes a list of pictures into one PNG contact sheet using cairo. Pictures are loaded and
 * scaled first, because the tallest thumbnail in each row sets that row's height and the sheet
 * size must be known before its surface is created. Drawing then walks the cells in order, left to
 * right and top to bottom, pairing each with the thumbnail at the same index. Unreadable pictures
 * keep their place as empty frames, so only a failure to write the sheet is reported.
 */
#include "screen_grid.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace sheet {
namespace {

constexpr double kMargin = 16;
constexpr double kGap = 14;
constexpr double kTitleHeight = 44;
constexpr double kLabelHeight = 40;  // a name and a note under each picture

struct Thumb {
  cairo_surface_t* surface = nullptr;  // null: the picture could not be read
  double width = 0, height = 0;        // as drawn
};

// The caller owns the returned surface and must destroy it when it is not null. A failed load
// still gets a size, so layout needs no special case: a width of 270 gives a height of 480.
Thumb Load(const std::filesystem::path& path, double thumb_width) {
  Thumb t;
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS || cairo_image_surface_get_width(s) == 0) {
    cairo_surface_destroy(s);
    t.width = thumb_width;
    t.height = thumb_width * 16.0 / 9.0;  // the game's portrait shape
    return t;
  }
  t.surface = s;
  t.width = thumb_width;
  t.height = thumb_width * cairo_image_surface_get_height(s) / cairo_image_surface_get_width(s);
  return t;
}

// Centred text shrunk until it fits `max_width`.
void CentredText(cairo_t* cr, double cx, double y, double max_width, const std::string& text,
                 double size, bool bold, double grey) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_text_extents_t ext;
  // Stops at size 7 even if the text is still too wide, so very long text can overflow. `ext` then
  // holds the measurements for the final size, which the centring below relies on.
  for (;; size -= 0.5) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance <= max_width || size <= 7) break;
  }
  cairo_set_source_rgb(cr, grey, grey, grey + 0.05);
  cairo_move_to(cr, cx - ext.x_advance / 2, y);
  cairo_show_text(cr, text.c_str());
}

}  // namespace

bool ComposeScreenGrid(const GridDef& def, const std::vector<GridCell>& cells,
                       const std::filesystem::path& out, std::string& error) {
  // At least 1 even with no cells, since the row arithmetic divides by it.
  const int columns = std::max(1, std::min<int>(def.columns, static_cast<int>(cells.size())));
  std::vector<Thumb> thumbs;
  thumbs.reserve(cells.size());
  for (const GridCell& c : cells)
    thumbs.push_back(Load(c.picture, def.thumb_width));
  // Rounds up: 7 cells in 5 columns give (7 + 4) / 5 = 2 rows.
  const int rows = static_cast<int>((cells.size() + columns - 1) / columns);
  std::vector<double> row_height(rows, 0.0);
  for (size_t i = 0; i < thumbs.size(); ++i)
    row_height[i / columns] = std::max(row_height[i / columns], thumbs[i].height);

  // Five columns of 270 give 32 + 1350 + 56 = 1438 pixels.
  const double width = 2 * kMargin + columns * def.thumb_width + (columns - 1) * kGap;
  double height = kMargin + kTitleHeight + kMargin;
  for (double h : row_height)
    height += h + kLabelHeight + kGap;

  cairo_surface_t* sheet = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.99);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 24);
  cairo_set_source_rgb(cr, 0.17, 0.13, 0.25);
  cairo_move_to(cr, kMargin, kMargin + 28);
  cairo_show_text(cr, def.title.c_str());

  double top = kMargin + kTitleHeight + kMargin;
  for (size_t i = 0; i < cells.size(); ++i) {
    const int row = static_cast<int>(i) / columns, col = static_cast<int>(i) % columns;
    // Moves down only at the first cell of a later row, by the same amount the height sum used for
    // the row before.
    if (col == 0 && row > 0) top += row_height[row - 1] + kLabelHeight + kGap;
    const Thumb& t = thumbs[i];
    const double x = kMargin + col * (def.thumb_width + kGap);
    if (t.surface != nullptr) {
      cairo_save(cr);
      cairo_translate(cr, x, top);
      // One factor serves both axes because Load kept the aspect; a 1080-pixel-wide source at 270
      // is scaled by 0.25.
      const double scale = t.width / cairo_image_surface_get_width(t.surface);
      cairo_scale(cr, scale, scale);
      cairo_set_source_surface(cr, t.surface, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_set_source_rgb(cr, 0.55, 0.52, 0.62);
    cairo_set_line_width(cr, 1);
    // The half-pixel offset puts the 1-pixel stroke just outside the picture, on whole pixels when
    // `x` and `top` are whole.
    cairo_rectangle(cr, x - 0.5, top - 0.5, t.width + 1, t.height + 1);
    cairo_stroke(cr);
    const double cx = x + t.width / 2, below = top + t.height;
    CentredText(cr, cx, below + 17, t.width, cells[i].label, 14, true, 0.15);
    const std::string note = t.surface != nullptr ? cells[i].note : "(no picture)";
    if (!note.empty()) CentredText(cr, cx, below + 33, t.width, note, 11, false, 0.38);
  }
  cairo_destroy(cr);
  for (Thumb& t : thumbs)
    if (t.surface != nullptr) cairo_surface_destroy(t.surface);

  // Also returns the error of a sheet surface that could not be created.
  const cairo_status_t status = cairo_surface_write_to_png(sheet, out.c_str());
  cairo_surface_destroy(sheet);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = out.string() + ": " + cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace sheet
