// One band of the contact sheet. The sheet stacks its sections top to bottom; to
// show something new add a Section and list it in MakeSections() in sections.cpp.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

namespace sheet {

class Section {
 public:
  virtual ~Section() = default;
  // Height in pixels this section needs at the given sheet width.
  virtual double Height(double width) const = 0;
  // Draws the section with its top-left corner at the origin of `cr`.
  virtual void Draw(cairo_t* cr, double width) const = 0;
};

// All sections for the bundle at `bundle_dir`, in the order they appear;
// `font_samples` is the PNG of sample lines that tools/fonts draws ("" for none).
std::vector<std::unique_ptr<Section>> MakeSections(const std::string& bundle_dir,
                                                   const std::string& font_samples);

// Shared drawing helpers.
void DrawHeading(cairo_t* cr, double x, double y, const std::string& text, double size);
void DrawLabel(cairo_t* cr, double cx, double y, double max_width, const std::string& text);
void DrawChecker(cairo_t* cr, double x, double y, double w, double h);

}  // namespace sheet
