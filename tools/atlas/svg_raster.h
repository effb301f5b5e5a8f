// Rasterising one SVG document with librsvg + cairo.
//
// The SVG canvas (its width/height, or its viewBox when it has no size) is the
// sprite rectangle: nothing is trimmed, so a pivot given as a fraction of the
// canvas means the same point in every layer drawn on the same canvas.
#pragma once

#include <optional>
#include <string>

#include "image.h"

namespace bake {

struct SvgSize {
  double width = 0;  // SVG user units
  double height = 0;
};

// The document's canvas size, or nothing (with a message on stderr) if it cannot be read.
std::optional<SvgSize> ReadSvgSize(const std::string& path);

// Renders the whole canvas at `scale` output pixels per user unit. The output is
// ceil(size * scale) pixels each way, straight alpha.
std::optional<Image> RasteriseSvg(const std::string& path, double scale);

}  // namespace bake
