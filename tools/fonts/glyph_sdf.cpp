/*
 * Turns one glyph outline into a grid of bytes that store the distance to its edge. RenderGlyphSdf
 * takes the curves from stb_truetype, Flatten scales them to pixels and cuts them into directed
 * segments, and each pixel centre is then measured against all segments for distance and winding.
 * Outline coordinates have y up, while the resulting field has y down, so the sign of y flips when
 * the box is computed and again when a pixel is turned into a point. The cost per glyph is pixels
 * times segments.
 */
#include "glyph_sdf.h"

#include <algorithm>
#include <cmath>

namespace fontbake {

namespace {

struct Point {
  float x, y;
};
// Runs from a to b; Winding depends on this direction.
struct Segment {
  Point a, b;
};

// Flattening tolerance: segments shorter than this many pixels.
constexpr float kStep = 0.35f;

// At least one step, so the division by n in Flatten is defined even for a curve of length zero. A
// length of 1 gives ceil(2.86) = 3 steps; beyond 22.4 pixels the cap of 64 holds and the pieces
// grow longer than kStep.
int Steps(float length) {
  return std::clamp(static_cast<int>(std::ceil(length / kStep)), 1, 64);
}

float Dist(Point p, Point q) {
  return std::hypot(p.x - q.x, p.y - q.y);
}

std::vector<Segment> Flatten(const stbtt_vertex* v, int count, float scale) {
  std::vector<Segment> out;
  Point pen{0, 0}, start{0, 0};
  auto to = [&](float x, float y) { return Point{x * scale, y * scale}; };
  // Adds the missing last edge of a contour. An open contour would upset the crossing count in
  // Winding. The first move adds nothing, because pen and start are both at the origin.
  auto close = [&] {
    if (pen.x != start.x || pen.y != start.y) out.push_back({pen, start});
  };
  for (int i = 0; i < count; ++i) {
    const Point p = to(v[i].x, v[i].y);
    switch (v[i].type) {
      case STBTT_vmove:
        close();
        pen = start = p;
        break;
      case STBTT_vline:
        out.push_back({pen, p});
        pen = p;
        break;
      case STBTT_vcurve: {
        const Point c = to(v[i].cx, v[i].cy);
        // The control polygon is never shorter than the curve, so its length is a cheap upper
        // bound for choosing the steps.
        const int n = Steps(Dist(pen, c) + Dist(c, p));
        Point last = pen;
        // pen stays at the start of the curve during the loop while last advances. At s = n, u is
        // 0 and q equals p exactly, so the next piece joins without a gap.
        for (int s = 1; s <= n; ++s) {
          const float t = static_cast<float>(s) / static_cast<float>(n), u = 1 - t;
          const Point q{u * u * pen.x + 2 * u * t * c.x + t * t * p.x,
                        u * u * pen.y + 2 * u * t * c.y + t * t * p.y};
          out.push_back({last, q});
          last = q;
        }
        pen = p;
        break;
      }
      case STBTT_vcubic: {
        const Point c1 = to(v[i].cx, v[i].cy), c2 = to(v[i].cx1, v[i].cy1);
        const int n = Steps(Dist(pen, c1) + Dist(c1, c2) + Dist(c2, p));
        Point last = pen;
        for (int s = 1; s <= n; ++s) {
          const float t = static_cast<float>(s) / static_cast<float>(n), u = 1 - t;
          const float b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
          const Point q{b0 * pen.x + b1 * c1.x + b2 * c2.x + b3 * p.x,
                        b0 * pen.y + b1 * c1.y + b2 * c2.y + b3 * p.y};
          out.push_back({last, q});
          last = q;
        }
        pen = p;
        break;
      }
      default:
        break;
    }
  }
  close();
  return out;
}

// Squared distance, which spares a root per segment. t is the projection of p, clamped to the
// ends: for (0,0)-(4,0) and p = (6,3), t goes from 1.5 to 1 and the result is 4 + 9 = 13. A
// segment of length zero counts as its point a.
float SegmentDistance2(Point p, const Segment& s) {
  const float dx = s.b.x - s.a.x, dy = s.b.y - s.a.y;
  const float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? ((p.x - s.a.x) * dx + (p.y - s.a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float ex = s.a.x + t * dx - p.x, ey = s.a.y + t * dy - p.y;
  return ex * ex + ey * ey;
}

// Non-zero winding number of the outline around p.
int Winding(Point p, const std::vector<Segment>& segments) {
  // Counts the edges crossed by a ray from p to the right, +1 for upward and -1 for downward ones.
  // Each edge includes its lower end but not its upper one, so a vertex shared by two edges is not
  // counted twice and horizontal edges are ignored. A hole drawn in the opposite direction cancels
  // to 0.
  int winding = 0;
  for (const Segment& s : segments) {
    if (s.a.y <= p.y) {
      if (s.b.y > p.y && (s.b.x - s.a.x) * (p.y - s.a.y) - (p.x - s.a.x) * (s.b.y - s.a.y) > 0) {
        ++winding;
      }
    } else if (s.b.y <= p.y &&
               (s.b.x - s.a.x) * (p.y - s.a.y) - (p.x - s.a.x) * (s.b.y - s.a.y) < 0) {
      --winding;
    }
  }
  return winding;
}

}  // namespace

// Returns an empty 0 x 0 field for a glyph without an outline. spread must be above zero, as it
// divides the value range.
GlyphField RenderGlyphSdf(const stbtt_fontinfo& font, int glyph, float scale, int spread) {
  GlyphField field;
  stbtt_vertex* verts = nullptr;
  const int count = stbtt_GetGlyphShape(&font, glyph, &verts);
  const std::vector<Segment> segments = Flatten(verts, count, scale);
  stbtt_FreeShape(&font, verts);
  if (segments.empty()) return field;

  // Pixel box of the outline (y down), grown by the spread on every side.
  float min_x = segments[0].a.x, max_x = min_x, min_y = segments[0].a.y, max_y = min_y;
  for (const Segment& s : segments) {
    for (const Point& p : {s.a, s.b}) {
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
      min_y = std::min(min_y, p.y);
      max_y = std::max(max_y, p.y);
    }
  }
  const int x0 = static_cast<int>(std::floor(min_x)) - spread;
  const int x1 = static_cast<int>(std::ceil(max_x)) + spread;
  // Negating y makes the highest point the top row: for y from -2.3 to 10.4 and spread 4, top is
  // -15, bottom is 7 and the height 22.
  const int top = -static_cast<int>(std::ceil(max_y)) - spread;
  const int bottom = -static_cast<int>(std::floor(min_y)) + spread;
  field.w = x1 - x0;
  field.h = bottom - top;
  field.xoff = x0;
  field.yoff = top;
  field.values.resize(static_cast<size_t>(field.w) * static_cast<size_t>(field.h));

  // With spread 8 a pixel of distance is worth 16, so a point 3 pixels outside stores 80 and one 3
  // pixels inside stores 176.
  const float per_pixel = 128.0f / static_cast<float>(spread);
  // The factor 1.1 puts the starting distance just past the spread, so a pixel with no nearer
  // segment clamps to 0 or 255.
  const float reach2 = static_cast<float>(spread * spread) * 1.1f;
  for (int row = 0; row < field.h; ++row) {
    for (int col = 0; col < field.w; ++col) {
      const Point p{static_cast<float>(x0 + col) + 0.5f, -(static_cast<float>(top + row) + 0.5f)};
      float best = reach2;  // farther than the spread saturates anyway
      for (const Segment& s : segments)
        best = std::min(best, SegmentDistance2(p, s));
      float d = std::sqrt(best);
      if (Winding(p, segments) != 0) d = -d;
      const float value = 128.0f - d * per_pixel;
      field.values[static_cast<size_t>(row * field.w + col)] =
          static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
    }
  }
  return field;
}

}  // namespace fontbake
