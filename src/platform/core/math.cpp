/*
 * Blends values component by component through the scalar Lerp; t is not clamped, so 2 to 10 gives
 * 4 at 0.25 and 18 at 2.
 */
#include "platform/core/math.h"

namespace engine {

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace engine
