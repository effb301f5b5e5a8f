// contact_sheet: one PNG showing every baked sprite and logo, for review by eye.
//
//   contact_sheet <bundle_dir> <out.png> [font_samples.png]
#include <cairo.h>

#include <cstdio>

#include "sheet_section.h"

namespace sheet {

// `y` is the text baseline, not its top. The font, size and colour stay set on `cr` afterwards.
void DrawHeading(cairo_t* cr, double x, double y, const std::string& text, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_set_source_rgb(cr, 0.17, 0.13, 0.25);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// Shrinks the text from size 13 in half steps until its advance fits `max_width`. At size 8 it
// gives up and draws the text even if it is wider. `cx` is the centre of the text and `y` its
// baseline.
void DrawLabel(cairo_t* cr, double cx, double y, double max_width, const std::string& text) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  double size = 13;
  cairo_text_extents_t ext;
  for (;; size -= 0.5) {
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &ext);
    if (ext.x_advance <= max_width || size <= 8) break;
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.25);
  cairo_move_to(cr, cx - ext.x_advance / 2, y);
  cairo_show_text(cr, text.c_str());
}

void DrawChecker(cairo_t* cr, double x, double y, double w, double h) {
  constexpr double kSquare = 11;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.88);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.7, 0.7, 0.74);
  // Odd rows start one column later, which staggers the squares. The last row and column may reach
  // past the box, where the clip cuts them off.
  for (int row = 0; row * kSquare < h; ++row)
    for (int col = row % 2; col * kSquare < w; col += 2)
      cairo_rectangle(cr, x + col * kSquare, y + row * kSquare, kSquare, kSquare);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace sheet

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: contact_sheet <bundle_dir> <out.png> [font_samples.png]\n");
    return 2;
  }
  constexpr double kWidth = 2000;
  const auto sections = sheet::MakeSections(argv[1], argc == 4 ? argv[3] : "");
  // Ten pixels of margin at the top, where `y` starts below, and ten at the bottom.
  double height = 20;
  for (const auto& s : sections)
    height += s->Height(kWidth);

  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, static_cast<int>(kWidth), static_cast<int>(height));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0.97, 0.96, 0.99);
  cairo_paint(cr);
  double y = 10;
  for (const auto& s : sections) {
    cairo_save(cr);
    // Sections draw from their own origin, so each is moved down by the heights of those before
    // it.
    cairo_translate(cr, 0, y);
    s->Draw(cr, kWidth);
    cairo_restore(cr);
    y += s->Height(kWidth);
  }
  cairo_destroy(cr);
  // This also reports a surface that could not be created: cairo then returns a surface in an
  // error state instead of null, and drawing on it does nothing.
  const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "Error: cannot write %s: %s\n", argv[2], cairo_status_to_string(status));
    return 1;
  }
  std::printf("contact sheet %s: %dx%d\n", argv[2], static_cast<int>(kWidth),
              static_cast<int>(height));
  return 0;
}
