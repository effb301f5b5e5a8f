#include "platform/render/shaders.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/render/gl_util.h"

namespace engine {
namespace {

// ---------------------------------------------------------------- batcher

const char* kQuadVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute vec4 a_outline;
attribute vec4 a_params;
attribute vec2 a_sampler;
uniform mat4 u_projection;
varying vec2 v_uv;
varying vec4 v_color;
varying vec4 v_outline;
varying vec4 v_params;
varying vec2 v_sampler;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_outline = a_outline;
  v_params = a_params;
  v_sampler = a_sampler;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// The quad programs. v_sampler.x picks the texture unit (GLSL ES 1.00 only
// indexes samplers by constants, so the fetch is unrolled, one test per unit
// the batch uses) and v_sampler.y the material: 0 sprite, 1 SDF text. A batch
// without text takes the variant without the text's branch, and a batch of
// few textures the variant with few fetches: the unused code would still run
// on renderers that shade every branch.
//
// Sprites: premultiplied texture times premultiplied tint. An additive tint
// carries alpha 0, so the same blend function adds it to the picture.
const char* kSpriteMain = R"(
void main() {
  gl_FragColor = fetch(v_uv) * v_color;
}
)";

// SDF text: distance 0.5 is the glyph's edge. params: x face dilate, y outline
// width, z softness, w half the anti-aliasing ramp in distance units.
const char* kSpriteAndTextMain = R"(
void main() {
  vec4 texel = fetch(v_uv);
  if (v_sampler.y < 0.5) {
    gl_FragColor = texel * v_color;
    return;
  }
  float d = texel.a;
  float aa = v_params.w;
  float edge = 0.5 - v_params.x * 0.25;
  float outer = edge - v_params.y * 0.25;
  float inner = edge + v_params.y * 0.25;
  float soft = v_params.z * 0.25;
  float coverage = smoothstep(outer - aa - soft, outer + aa, d);
  float face = smoothstep(inner - aa, inner + aa, d);
  gl_FragColor = mix(v_outline, v_color, face) * coverage;
}
)";

std::string QuadFragment(int units, bool text) {
  std::string s = "precision mediump float;\n";
  s += "uniform sampler2D u_textures[" + std::to_string(units) + "];\n";
  s += "varying vec2 v_uv;\nvarying vec4 v_color;\nvarying vec4 v_outline;\n";
  s += "varying vec4 v_params;\nvarying vec2 v_sampler;\n";
  s += "vec4 fetch(vec2 uv) {\n";
  for (int i = 0; i + 1 < units; ++i) {
    s += "  if (v_sampler.x < " + std::to_string(i) + ".5) return texture2D(u_textures[" +
         std::to_string(i) + "], uv);\n";
  }
  s += "  return texture2D(u_textures[" + std::to_string(units - 1) + "], uv);\n}\n";
  return s + (text ? kSpriteAndTextMain : kSpriteMain);
}

// ---------------------------------------------------------------- effects

const char* kFullscreenVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

#define EFFECT_HEADER                        \
  "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"      \
  "precision highp float;\n"                 \
  "#else\n"                                  \
  "precision mediump float;\n"               \
  "#endif\n"                                 \
  "uniform sampler2D u_texture;\n"           \
  "uniform vec2 u_resolution;\n"             \
  "uniform float u_time;\n"                  \
  "varying vec2 v_uv;\n"                     \
  "float hash(vec2 p) {\n"                   \
  "  p = fract(p * vec2(123.34, 456.21));\n" \
  "  p += dot(p, p + 45.32);\n"              \
  "  return fract(p.x * p.y);\n"             \
  "}\n"                                      \
  "float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }\n"

// Effects that leave the spared pixels (alpha below 1, see SpriteBatch) as
// they came: spare(effect's colour, the pass's own input there).
#define SPARING_EFFECT_HEADER \
  EFFECT_HEADER "vec3 spare(vec3 effect, vec4 c) { return mix(effect, c.rgb, 1.0 - c.a); }\n"

const char* kCopyFragment = EFFECT_HEADER R"(
void main() { gl_FragColor = texture2D(u_texture, v_uv); }
)";

// Flat colour bands with dark ink where the colour changes sharply: each
// pixel keeps its hue and takes one of four brightness levels, and a line is
// drawn where neighbouring colours differ (a red balloon on a sky of the same
// brightness still gets its outline).
const char* kCellShadingFragment = SPARING_EFFECT_HEADER R"(
uniform float u_threshold;
vec3 at(vec2 o) { return texture2D(u_texture, v_uv + o / u_resolution).rgb; }
void main() {
  vec4 c = texture2D(u_texture, v_uv);
  float l = luma(c.rgb);
  float bands = 4.0;
  float q = (floor(l * bands) + 0.6) / bands;
  vec3 toon = c.rgb * (q / max(l, 0.02));
  // A touch more colour, as flat printed inks have.
  toon = mix(vec3(luma(toon)), toon, 1.15);
  vec3 gx = at(vec2(1.5, 0.0)) - at(vec2(-1.5, 0.0));
  vec3 gy = at(vec2(0.0, 1.5)) - at(vec2(0.0, -1.5));
  float g = sqrt(dot(gx, gx) + dot(gy, gy)) * 0.58;
  float edge = smoothstep(u_threshold * 0.25, u_threshold * 0.5, g);
  gl_FragColor =
      vec4(spare(mix(clamp(toon, 0.0, 1.0), vec3(0.1, 0.08, 0.12), edge * 0.85), c), c.a);
}
)";

// A drawing in graphite on an old, warm page: outlines where the colour
// changes, broken by the paper's tooth; diagonal hatching in the shadows,
// crossed where it is darkest; fibres and grain in the paper, darker towards
// the worn corners. Strong colours stay printed on the page (multiplied by
// it), pale ones give way to the paper.
const char* kPencilFragment = SPARING_EFFECT_HEADER R"(
uniform float u_pencil_size;
uniform float u_correction;
uniform float u_intensity;
uniform float u_speed;
uniform float u_corner_loss;
uniform float u_fade_paper;
uniform float u_fade_original;
uniform vec3 u_back_color;
vec3 at(vec2 uv) { return texture2D(u_texture, uv).rgb; }
float hatch(vec2 p, vec2 d, float spacing, float seed) {
  float v = dot(p, d) / spacing;
  // Each stroke wavers a little and fades in and out along its length.
  float stroke = floor(v);
  float along = dot(p, vec2(-d.y, d.x));
  float wobble = sin(along * 0.07 + hash(vec2(stroke, seed)) * 6.28) * 0.12;
  float line = smoothstep(0.32, 0.08, abs(fract(v + wobble) - 0.5));
  float pressure = 0.55 + 0.45 * sin(along * 0.025 + hash(vec2(seed, stroke)) * 6.28);
  return line * pressure;
}
void main() {
  vec4 c = texture2D(u_texture, v_uv);
  float step_uv = max(u_pencil_size * 1.6, 1.0 / u_resolution.y);
  vec2 o = vec2(step_uv * u_resolution.y / u_resolution.x, step_uv);
  vec3 tl = at(v_uv + vec2(-o.x, o.y));
  vec3 t = at(v_uv + vec2(0.0, o.y));
  vec3 tr = at(v_uv + vec2(o.x, o.y));
  vec3 l = at(v_uv + vec2(-o.x, 0.0));
  vec3 r = at(v_uv + vec2(o.x, 0.0));
  vec3 bl = at(v_uv + vec2(-o.x, -o.y));
  vec3 b = at(v_uv + vec2(0.0, -o.y));
  vec3 br = at(v_uv + vec2(o.x, -o.y));
  vec3 gx = (tr + 2.0 * r + br) - (tl + 2.0 * l + bl);
  vec3 gy = (tl + 2.0 * t + tr) - (bl + 2.0 * b + br);
  float gradient = sqrt(dot(gx, gx) + dot(gy, gy)) * 0.58;
  float edge = smoothstep(0.12, 0.5, gradient * u_correction);

  vec2 p = v_uv * u_resolution;
  float frame = floor(u_time * u_speed * 8.0);
  p += vec2(hash(vec2(frame, 1.0)), hash(vec2(frame, 2.0))) * 3.0;
  // The paper's tooth: pencil only marks its raised grains.
  float tooth = hash(floor(p * 0.7));
  edge *= 0.7 + 0.3 * tooth;

  float dark = 1.0 - pow(luma(c.rgb), u_correction);
  float shade = hatch(p, vec2(0.707, 0.707), 5.0, 1.0) * smoothstep(0.2, 0.6, dark);
  shade = max(shade, hatch(p, vec2(0.707, -0.707), 5.0, 2.0) * smoothstep(0.55, 0.9, dark));
  shade *= 0.6 + 0.4 * tooth;
  vec2 centred = v_uv - 0.5;
  float corner = smoothstep(0.3, 0.75, length(centred * vec2(1.0, 0.8)));
  float ink = clamp(edge + shade * (0.35 + u_intensity), 0.0, 1.0);
  ink *= 1.0 - u_corner_loss * corner * 0.5;

  // Long fibres along the page and a fine grain.
  float fibre = hash(floor(p * vec2(0.12, 0.9)));
  float grain = hash(floor(p)) * 0.6 + fibre * 0.4;
  vec3 paper = mix(vec3(0.97, 0.95, 0.89), u_back_color, u_fade_paper);
  paper *= 0.93 + 0.07 * grain;
  paper *= 1.0 - corner * u_corner_loss * 0.4;

  float saturation = max(c.r, max(c.g, c.b)) - min(c.r, min(c.g, c.b));
  float keep = clamp(u_fade_original + saturation * 1.2, 0.0, 1.0);
  vec3 printed = c.rgb * paper * 1.04;
  vec3 base = mix(paper, printed, keep);
  vec3 graphite = vec3(0.16, 0.15, 0.19);
  gl_FragColor = vec4(spare(mix(base, graphite, ink * 0.9), c), c.a);
}
)";

// Keeps what is brighter than the threshold, on a quarter-size target.
const char* kGlowBrightFragment = EFFECT_HEADER R"(
uniform float u_threshold;
uniform float u_precision;
void main() {
  vec2 t = 1.0 / u_resolution;
  vec4 s = (texture2D(u_texture, v_uv + vec2(-t.x, -t.y)) +
            texture2D(u_texture, v_uv + vec2(t.x, -t.y)) +
            texture2D(u_texture, v_uv + vec2(-t.x, t.y)) +
            texture2D(u_texture, v_uv + vec2(t.x, t.y))) * 0.25;
  // Spared pixels (alpha below 1) cast no glow.
  vec3 c = s.rgb * s.a;
  // Strong colours count as bright as light ones: a red balloon glows too.
  float bright = luma(c) * 0.25 + max(c.r, max(c.g, c.b)) * 0.75;
  float knee = mix(0.5, 0.05, u_precision);
  gl_FragColor = vec4(c * smoothstep(u_threshold, u_threshold + knee, bright), 1.0);
}
)";

// The glow's three levels live in one strip target, stacked bottom to top:
// a quarter, an eighth and a sixteenth of the picture's size (u_level_w,
// u_level_h in pixels; level k starts at row u_level_y[k]). One draw blurs
// all three across, from the bright pass, each level at its own width; a
// second blurs them all down within their own rows. Each level's Gaussian
// (u_sigma, in its own pixels) matches the repeated narrow blurs it replaces.
#define GLOW_LEVELS                                 \
  "uniform vec3 u_level_w;\n"                       \
  "uniform vec3 u_level_h;\n"                       \
  "uniform vec3 u_level_y;\n"                       \
  "uniform vec3 u_sigma;\n"                         \
  "int LevelOf(float y) {\n"                        \
  "  if (y < u_level_y.y) return 0;\n"              \
  "  if (y < u_level_y.z) return 1;\n"              \
  "  return 2;\n"                                   \
  "}\n"                                             \
  "float Pick(vec3 v, int k) {\n"                   \
  "  return k == 0 ? v.x : (k == 1 ? v.y : v.z);\n" \
  "}\n"                                             \
  "float Weight(float i) { return exp(-0.125 * i * i); }\n"

const char* kGlowAcrossFragment = EFFECT_HEADER GLOW_LEVELS R"(
uniform vec2 u_source_size;
void main() {
  int k = LevelOf(gl_FragCoord.y);
  float w = Pick(u_level_w, k);
  float h = Pick(u_level_h, k);
  vec2 local = vec2(gl_FragCoord.x, gl_FragCoord.y - Pick(u_level_y, k));
  if (local.x > w) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  vec2 uv = local / vec2(w, h);
  // Taps half a sigma apart, three sigmas either side.
  float stride = 0.5 * Pick(u_sigma, k) / w;
  // A sixteenth-size level also averages the rows it stands for.
  float rows = k == 2 ? 1.0 / u_source_size.y : 0.0;
  vec3 c = vec3(0.0);
  float total = 0.0;
  for (int i = -6; i <= 6; ++i) {
    float f = float(i);
    float wt = Weight(f);
    vec2 at = uv + vec2(f * stride, 0.0);
    c += (texture2D(u_texture, at + vec2(0.0, rows)).rgb +
          texture2D(u_texture, at - vec2(0.0, rows)).rgb) * 0.5 * wt;
    total += wt;
  }
  gl_FragColor = vec4(c / total, 1.0);
}
)";

const char* kGlowDownFragment = EFFECT_HEADER GLOW_LEVELS R"(
void main() {
  int k = LevelOf(gl_FragCoord.y);
  float w = Pick(u_level_w, k);
  float h = Pick(u_level_h, k);
  float y0 = Pick(u_level_y, k);
  float local_y = gl_FragCoord.y - y0;
  if (gl_FragCoord.x > w) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  float stride = 0.5 * Pick(u_sigma, k);
  vec3 c = vec3(0.0);
  float total = 0.0;
  for (int i = -6; i <= 6; ++i) {
    float f = float(i);
    float wt = Weight(f);
    // Within the level's own rows: the next level's picture never bleeds in.
    float y = clamp(local_y + f * stride, 0.5, h - 0.5) + y0;
    c += texture2D(u_texture, vec2(gl_FragCoord.x, y) / u_resolution).rgb * wt;
    total += wt;
  }
  gl_FragColor = vec4(c / total, 1.0);
}
)";

// The scene under a warm veil, plus its highlights blurred at three widths in
// the glow colour: a tight halo hugging each bright shape, a wider one, and a
// broad bloom that lights the dark sky around it. Each shape's own hue stays
// in its halo, warmed by the glow colour.
const char* kGlowCompositeFragment = SPARING_EFFECT_HEADER GLOW_LEVELS R"(
uniform sampler2D u_glow;
uniform vec2 u_glow_size;
uniform vec4 u_glow_color;
uniform float u_amount;
uniform float u_intensity;
vec3 Level(int k) {
  float w = Pick(u_level_w, k);
  float h = Pick(u_level_h, k);
  vec2 at = vec2(clamp(v_uv.x * w, 0.5, w - 0.5), clamp(v_uv.y * h, 0.5, h - 0.5));
  return texture2D(u_glow, vec2(at.x, at.y + Pick(u_level_y, k)) / u_glow_size).rgb;
}
void main() {
  vec4 c = texture2D(u_texture, v_uv);
  vec3 g = Level(0) * 0.45 + Level(1) * 1.0 + Level(2) * 1.4;
  float lg = max(g.r, max(g.g, g.b));
  vec3 glow = mix(g, vec3(lg), 0.2) * mix(vec3(1.0), u_glow_color.rgb, 0.5);
  vec3 veil = c.rgb * mix(vec3(1.0), u_glow_color.rgb, u_amount * 0.25);
  // The halo lights what is around a bright shape more than the shape, which
  // keeps its own colour and outline.
  float own = max(c.r, max(c.g, c.b)) * 0.7 + luma(c.rgb) * 0.3;
  vec3 add = glow * u_intensity * u_amount * 3.0 * (1.0 - 0.65 * own);
  // Screen blend: highlights bloom without burning the picture to white.
  gl_FragColor = vec4(spare(1.0 - (1.0 - veil) * (1.0 - clamp(add, 0.0, 0.85)), c), c.a);
}
)";

// Layers of flakes drifting down, bigger and faster nearer the lens.
const char* kSnowFragment = SPARING_EFFECT_HEADER R"(
uniform float u_intensity;
uniform float u_flake_size;
uniform float u_speed;
uniform float u_fade;
float flakes(vec2 uv, float layer) {
  float scale = mix(5.0, 16.0, layer);
  float aspect = u_resolution.x / u_resolution.y;
  vec2 p = vec2(uv.x * aspect, uv.y);
  p.y += u_time * u_speed * mix(9.0, 3.5, layer);
  p.x += sin(u_time * 0.6 + p.y * 3.0 + layer * 7.0) * 0.02;
  vec2 cell = floor(p * scale);
  vec2 f = fract(p * scale);
  float present = step(0.35, hash(cell + layer * 13.0));
  vec2 centre = vec2(0.2) + 0.6 * vec2(hash(cell + 1.7), hash(cell + 5.3));
  float radius = u_flake_size * mix(0.32, 0.16, layer) * (0.6 + 0.4 * hash(cell + 9.1));
  float d = length(f - centre);
  return present * smoothstep(radius, radius * 0.35, d);
}
void main() {
  vec4 c = texture2D(u_texture, v_uv);
  float s = 0.0;
  for (int i = 0; i < 4; ++i) s = max(s, flakes(v_uv, float(i) / 3.0));
  vec3 cold = mix(c.rgb, c.rgb * vec3(0.9, 0.96, 1.06) + vec3(0.05, 0.06, 0.08), 0.5 * u_fade);
  float amount = clamp(s * (0.5 + u_intensity), 0.0, 1.0);
  gl_FragColor = vec4(spare(mix(cold, vec3(1.0), amount), c), c.a);
}
)";

// Slanted streaks falling fast over a darker, bluer picture.
const char* kRainFragment = SPARING_EFFECT_HEADER R"(
uniform float u_intensity;
uniform float u_speed;
float streaks(vec2 uv, float layer) {
  float aspect = u_resolution.x / u_resolution.y;
  vec2 p = vec2(uv.x * aspect + uv.y * 0.12, uv.y);
  float columns = mix(60.0, 25.0, layer);
  float col = floor(p.x * columns);
  float x = fract(p.x * columns);
  float r = hash(vec2(col, layer * 7.0));
  float y = fract(p.y * mix(1.3, 0.8, layer) + u_time * u_speed * mix(1.6, 2.6, layer) + r);
  float width = mix(0.05, 0.09, layer);
  float line = smoothstep(width, 0.0, abs(x - 0.5 + (r - 0.5) * 0.6));
  float len = mix(0.12, 0.2, layer);
  float on = step(0.45, hash(vec2(col, 3.0 + layer)));
  return line * on * step(y, len) * (1.0 - y / len);
}
void main() {
  vec4 c = texture2D(u_texture, v_uv);
  float l = luma(c.rgb);
  vec3 gloomy = mix(c.rgb, vec3(l) * vec3(0.8, 0.88, 1.0), 0.35) * 0.82;
  float s = 0.0;
  for (int i = 0; i < 3; ++i) s += streaks(v_uv, float(i) / 2.0);
  vec3 wet = gloomy + vec3(0.75, 0.82, 0.95) * clamp(s, 0.0, 1.0) * 0.55 * u_intensity;
  gl_FragColor = vec4(spare(wet, c), c.a);
}
)";

// Water drops stuck on the lens: each shows the picture behind it upside down
// and magnified, with a thin dark edge and a bright glint; they slide slowly.
const char* kLensDropsFragment = SPARING_EFFECT_HEADER R"(
uniform float u_intensity;
void main() {
  float aspect = u_resolution.x / u_resolution.y;
  vec2 offset = vec2(0.0);
  float edge = 0.0;
  float glint = 0.0;
  float inside_any = 0.0;
  for (int layer = 0; layer < 2; ++layer) {
    float scale = layer == 0 ? 4.0 : 9.0;
    vec2 p = vec2(v_uv.x * aspect, v_uv.y) * scale;
    p.y += u_time * 0.05 * scale * hash(vec2(floor(p.x), 11.0 + float(layer)));
    vec2 cell = floor(p);
    vec2 f = fract(p) - 0.5;
    float present = step(0.5, hash(cell + float(layer) * 3.1));
    vec2 centre = (vec2(hash(cell + 2.3), hash(cell + 7.7)) - 0.5) * 0.36;
    float radius = 0.14 + 0.14 * hash(cell + 4.4);
    vec2 d = (f - centre) * vec2(1.0, 0.9);
    vec2 n = d / radius;
    float dist = length(n);
    float inside = present * smoothstep(1.0, 0.93, dist);
    offset += inside * (-d * 2.2 / scale);
    inside_any = max(inside_any, inside);
    edge += present * smoothstep(0.78, 0.96, dist) * smoothstep(1.04, 0.96, dist);
    glint += present * smoothstep(0.3, 0.05, length(n - vec2(-0.35, 0.4)));
  }
  vec2 sample_uv = clamp(v_uv + vec2(offset.x / aspect, offset.y) * u_intensity, 0.0, 1.0);
  vec3 c = texture2D(u_texture, sample_uv).rgb;
  c = mix(c, c * 1.08 + 0.04, inside_any);
  c *= 1.0 - 0.45 * clamp(edge, 0.0, 1.0) * u_intensity;
  c = mix(c, vec3(1.0), clamp(glint, 0.0, 1.0) * 0.85 * u_intensity);
  vec4 own = texture2D(u_texture, v_uv);
  gl_FragColor = vec4(spare(c, own), own.a);
}
)";

// A curved picture tube: bent edges, black corners, colour fringes, scan
// lines, a rolling bright band, noise, and faded greenish colours. Spared
// pixels are bent and darkened at the edges with the rest, nothing more.
const char* kOldTvFragment = SPARING_EFFECT_HEADER R"(
uniform float u_fade;
uniform float u_curvature;
uniform float u_noise;
void main() {
  vec2 q = v_uv * 2.0 - 1.0;
  q *= 1.0 + u_curvature * 0.1 * dot(q.yx, q.yx);
  q *= 1.03;
  vec2 uv = q * 0.5 + 0.5;
  if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) {
    gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    return;
  }
  float shift = 2.5 / u_resolution.x;
  vec3 c;
  c.r = texture2D(u_texture, uv + vec2(shift, 0.0)).r;
  c.g = texture2D(u_texture, uv).g;
  c.b = texture2D(u_texture, uv - vec2(shift, 0.0)).b;
  float l = luma(c);
  c = mix(c, vec3(l) * vec3(0.85, 1.05, 0.8), u_fade * 0.6);
  float lines = 0.5 + 0.5 * sin(uv.y * u_resolution.y * 3.14159 / 2.0);
  c *= 1.0 - (0.25 + 0.35 * u_fade) * (1.0 - lines);
  c *= 1.0 + 0.1 * sin(uv.y * 6.0 - u_time * 2.5);
  float n = hash(floor(uv * u_resolution) + fract(u_time * 7.13) * 91.0);
  c += (n - 0.5) * 0.22 * u_noise;
  c = spare(c, texture2D(u_texture, uv));
  vec2 e = 1.0 - abs(q);
  float aspect = u_resolution.x / u_resolution.y;
  float vignette = smoothstep(0.0, 0.05, e.x) * smoothstep(0.0, 0.05 * aspect, e.y) *
                   (1.0 - 0.3 * dot(q, q));
  gl_FragColor = vec4(clamp(c, 0.0, 1.0) * vignette, 1.0);
}
)";

ShaderProgram MakeQuadProgram(int units, bool text) {
  ShaderProgram p;
  const std::string name = std::string(text ? "sprites and text" : "sprites") + ", " +
                           std::to_string(units) + " textures";
  const std::string fragment = QuadFragment(units, text);
  p.id = BuildProgram(name.c_str(), kQuadVertex, fragment.c_str(),
                      {"a_position", "a_uv", "a_color", "a_outline", "a_params", "a_sampler"});
  if (p.id != 0) {
    p.u_projection = glGetUniformLocation(p.id, "u_projection");
    p.u_texture = glGetUniformLocation(p.id, "u_textures");
    p.units = units;
  }
  return p;
}

}  // namespace

ShaderLibrary::~ShaderLibrary() {
  for (const auto& variants : quads_) {
    for (const ShaderProgram& p : variants) {
      if (p.id != 0) glDeleteProgram(p.id);
    }
  }
  for (GLuint p : effects_) {
    if (p != 0) glDeleteProgram(p);
  }
}

namespace {

struct EffectSource {
  const char* name;
  const char* fragment;
};

// By EffectProgram.
const EffectSource kEffectSources[] = {
    {"copy", kCopyFragment},
    {"cell shading", kCellShadingFragment},
    {"pencil", kPencilFragment},
    {"glow bright pass", kGlowBrightFragment},
    {"glow blur across", kGlowAcrossFragment},
    {"glow blur down", kGlowDownFragment},
    {"glow composite", kGlowCompositeFragment},
    {"snow", kSnowFragment},
    {"rain", kRainFragment},
    {"lens drops", kLensDropsFragment},
    {"old tv", kOldTvFragment},
};
static_assert(std::size(kEffectSources) == static_cast<size_t>(EffectProgram::kCount));

}  // namespace

bool ShaderLibrary::Init(int texture_units) {
  // Programs are built the first time they draw: start-up pays only for the
  // ones its first frame uses (a driver compiles each to machine code at its
  // first draw anyway). The one-texture quad program with text is built now:
  // a first frame (a picture and a line of text) draws all it can with it,
  // and a driver that cannot run the renderer says so at once.
  bool ok = texture_units >= 1 && texture_units <= kMaxBatchTextures;
  texture_units_ = std::clamp(texture_units, 1, kMaxBatchTextures);
  return Quads(1, true).id != 0 && ok;
}

const ShaderProgram& ShaderLibrary::Quads(int textures, bool text) const {
  const int units = std::clamp(textures, 1, texture_units_);
  ShaderProgram& p = quads_[text ? 1 : 0][units - 1];
  bool& tried = quads_tried_[text ? 1 : 0][units - 1];
  if (tried) return p;
  if (built_this_frame_) {
    // The narrowest stand-in first, sprites only before the text material.
    for (int u = units; u <= texture_units_; ++u) {
      for (int material = text ? 1 : 0; material < 2; ++material) {
        const ShaderProgram& built = quads_[material][u - 1];
        if (quads_tried_[material][u - 1] && built.id != 0) return built;
      }
    }
  }
  tried = true;
  built_this_frame_ = true;
  p = MakeQuadProgram(units, text);
  return p;
}

GLuint ShaderLibrary::Effect(EffectProgram effect) const {
  const int i = static_cast<int>(effect);
  if (!effects_tried_[i]) {
    effects_tried_[i] = true;
    const EffectSource& s = kEffectSources[i];
    effects_[i] = BuildProgram(s.name, kFullscreenVertex, s.fragment, {"a_position"});
  }
  return effects_[i];
}

}  // namespace engine
