/*
 * Turns one SVG into straight-alpha pixels. Both public functions open the document and take its
 * size from CanvasSize, so measuring and drawing agree on the canvas. RasteriseSvg then draws into
 * a cairo surface and converts that to an Image. The SVG handle frees itself, while cairo objects
 * and GError are released by hand.
 */
#include "svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <memory>

namespace bake {
namespace {

struct GObjectUnref {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;

HandlePtr OpenSvg(const std::string& path) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
  if (handle == nullptr) {
    std::fprintf(stderr, "Error: cannot read SVG %s: %s\n", path.c_str(),
                 error != nullptr ? error->message : "unknown error");
    if (error != nullptr) g_error_free(error);
  }
  return HandlePtr(handle);
}

std::optional<SvgSize> CanvasSize(RsvgHandle* handle, const std::string& path) {
  gdouble w = 0, h = 0;
  if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) {
    return SvgSize{w, h};
  }
  // Reached when width and height cannot be turned into pixels, as with percentages, or are not
  // positive; the viewBox size then serves instead.
  gboolean has_w = FALSE, has_h = FALSE, has_box = FALSE;
  RsvgLength lw{}, lh{};
  RsvgRectangle box{};
  rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &lw, &has_h, &lh, &has_box, &box);
  if (has_box && box.width > 0 && box.height > 0) return SvgSize{box.width, box.height};
  std::fprintf(stderr, "Error: SVG %s has no usable size (give width/height or a viewBox)\n",
               path.c_str());
  return std::nullopt;
}

}  // namespace

std::optional<SvgSize> ReadSvgSize(const std::string& path) {
  HandlePtr handle = OpenSvg(path);
  if (!handle) return std::nullopt;
  return CanvasSize(handle.get(), path);
}

std::optional<Image> RasteriseSvg(const std::string& path, double scale) {
  HandlePtr handle = OpenSvg(path);
  if (!handle) return std::nullopt;
  std::optional<SvgSize> size = CanvasSize(handle.get(), path);
  if (!size) return std::nullopt;

  // Rounds up to keep a partly covered last pixel. The small subtraction absorbs floating-point
  // error: 100 * 1.1 comes out just above 110 and would otherwise give 111.
  const int w = static_cast<int>(std::ceil(size->width * scale - 1e-6));
  const int h = static_cast<int>(std::ceil(size->height * scale - 1e-6));
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    std::fprintf(stderr, "Error: SVG %s gives an unusable raster size %dx%d\n", path.c_str(), w, h);
    return std::nullopt;
  }

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // The unrounded size keeps the drawing from being stretched to whole pixels: 33 units at scale
  // 0.5 fill 16.5 of 17 columns.
  const RsvgRectangle viewport{0, 0, size->width * scale, size->height * scale};
  GError* error = nullptr;
  const bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &error);
  cairo_destroy(cr);
  if (!ok) {
    std::fprintf(stderr, "Error: cannot render SVG %s: %s\n", path.c_str(),
                 error != nullptr ? error->message : "unknown error");
    if (error != nullptr) g_error_free(error);
    cairo_surface_destroy(surface);
    return std::nullopt;
  }
  // Pending drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(surface);

  // Cairo stores premultiplied ARGB in native-endian 32-bit words; the bundle wants
  // straight RGBA bytes.
  Image image(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];
      const unsigned a = p >> 24;
      std::uint8_t* out = image.At(x, y);
      out[3] = static_cast<std::uint8_t>(a);
      // The image starts zeroed, so skipping leaves transparent black and avoids a division by
      // zero below.
      if (a == 0) continue;
      for (int c = 0; c < 3; ++c) {
        // Shifts of 16, 8 and 0 pick red, green and blue. Adding a / 2 rounds to nearest: v = 64
        // at a = 128 gives 16384 / 128 = 128.
        const unsigned v = (p >> (16 - 8 * c)) & 0xFFu;
        out[c] = static_cast<std::uint8_t>(std::min(255u, (v * 255u + a / 2) / a));
      }
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace bake
