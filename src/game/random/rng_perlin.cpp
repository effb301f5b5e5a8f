#include "game/random/rng_perlin.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace quor {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;

// Two-dimensional arguments fold into one with wrapping arithmetic.
int32_t Fold(int x, int y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) + 57u * static_cast<uint32_t>(y));
}

int32_t Add(int32_t n, int32_t d) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) + static_cast<uint32_t>(d));
}

// The whole part of x as an integer, saturating outside the 32-bit range (and 0
// for NaN) so a wild argument cannot overflow the conversion.
int32_t TruncToInt(float x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// The whole part of x, folded into (-360, 360) keeping its sign, as radians.
float DegreesToRadians(float x) {
  const float whole = std::fmod(std::trunc(x), 360.0f);
  return whole * kPi / 180.0f;
}

}  // namespace

void RNG_Perlin::SetPeriod(float period) {
  period_ = period;
  frequency_ = 1.0f / period;
}

void RNG_Perlin::SetFrequency(float frequency) {
  frequency_ = frequency;
  period_ = 1.0f / frequency;
}

void RNG_Perlin::Reset() {
  period_ = 0.0f;
  frequency_ = 0.0f;
  amplitude_ = 0.0f;
  persistence_ = 0.0f;
  octaves_ = 0;
  seed_ = 0;
}

uint32_t RNG_Perlin::Hash(int32_t n) {
  // Unsigned arithmetic wraps modulo 2^32, which is what the hash relies on.
  const uint32_t u = static_cast<uint32_t>(n);
  const uint32_t m = u ^ (u << 13);
  return (m * (m * m * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
}

// Both unit values are computed in single precision: the hash is rounded to
// float, scaled by a power of two (exact), and taken from 1. A hash within 64
// of 2^31 rounds up to 2^31 and would make the unsigned value exactly 0; those
// few give the smallest positive value the formula otherwise reaches, 2^-24, so
// the unsigned value stays in (0, 1]. (The scaled product is exact, so a fused
// multiply-add rounds the same way.)
float RNG_Perlin::UnitUnsigned(int32_t n) {
  const float hash = static_cast<float>(Hash(n));
  const float unit = 1.0f - hash * 0x1p-31f;
  return unit > 0.0f ? unit : 0x1p-24f;
}

float RNG_Perlin::UnitSigned(int32_t n) {
  const float hash = static_cast<float>(Hash(n));
  return 1.0f - hash * 0x1p-30f;
}

int32_t RNG_Perlin::NextSeed() {
  seed_ = Add(seed_, 1);
  return seed_;
}

int16_t RNG_Perlin::RandomRange(int min, int max) {
  const double u = UnitUnsigned(NextSeed());
  const double span = std::fabs(static_cast<double>(max) - static_cast<double>(min));
  const double value = std::trunc(span * u + static_cast<double>(min) + 0.5);
  // The value lies within [min, min + span] + 1, well inside 64 bits; the
  // narrowing to 16 bits keeps the low bits as the game always has.
  return static_cast<int16_t>(static_cast<int64_t>(value));
}

float RNG_Perlin::RandomRange(float min, float max) {
  const float u = UnitUnsigned(NextSeed());
  return std::fabs(max - min) * u + min;
}

uint16_t RNG_Perlin::RandomUnsigned() {
  const double u = UnitUnsigned(NextSeed());
  return static_cast<uint16_t>(std::trunc(u * 65535.0 + 0.5));
}

int16_t RNG_Perlin::RandomSigned() {
  const double s = UnitSigned(NextSeed());
  return static_cast<int16_t>(std::trunc(s * 32767.0 + 0.5));
}

double RNG_Perlin::RandomUnsigned(int x) {
  return UnitUnsigned(x);
}
double RNG_Perlin::RandomUnsigned(int x, int y) {
  return UnitUnsigned(Fold(x, y));
}
double RNG_Perlin::RandomSigned(int x) {
  return UnitSigned(x);
}
double RNG_Perlin::RandomSigned(int x, int y) {
  return UnitSigned(Fold(x, y));
}

double RNG_Perlin::SmoothedNoise(int x) {
  return 0.25 * UnitUnsigned(Add(x, 1)) + (0.5 * UnitUnsigned(x) + 0.25 * UnitUnsigned(Add(x, -1)));
}

double RNG_Perlin::PolynomialInterpolation(double a, double b, double x) {
  return (b - a) * x * x * (3.0 - 2.0 * x) + a;
}

double RNG_Perlin::CosineInterpolation(double a, double b, double x) {
  const float f = (1.0f - std::cos(static_cast<float>(x) * kPi)) * 0.5f;
  return f * b + (1.0f - f) * a;
}

double RNG_Perlin::InterpolatedNoise1(float x) {
  const int32_t i = TruncToInt(x);
  const double d = x - std::trunc(x);
  const double v0 = UnitUnsigned(i);
  const double v1 = UnitUnsigned(Add(i, 1));
  return v0 + (v1 - v0) * d * d * (3.0 - 2.0 * d);
}

double RNG_Perlin::InterpolatedNoise2(float x, float y) {
  const int32_t n = Fold(TruncToInt(x), TruncToInt(y));
  const double fx = x - std::trunc(x);
  const double fy = y - std::trunc(y);
  const double i1 = CosineInterpolation(UnitUnsigned(n), UnitUnsigned(Add(n, 1)), fx);
  const double i2 = CosineInterpolation(UnitUnsigned(Add(n, 57)), UnitUnsigned(Add(n, 58)), fx);
  return CosineInterpolation(i1, i2, fy);
}

float RNG_Perlin::Perlin1(float x) {
  double total = 0.0;
  double amplitude = 1.0;
  double frequency = 1.0;
  for (int32_t k = 1; k <= octaves_; ++k) {
    amplitude *= persistence_;
    frequency *= frequency_;
    total += amplitude * InterpolatedNoise1(static_cast<float>(frequency * x));
  }
  return static_cast<float>(total);
}

float RNG_Perlin::Sine(float x) {
  return std::sin(DegreesToRadians(x) * frequency_) * amplitude_;
}

float RNG_Perlin::SineAbs(float x) {
  return std::fabs(std::sin(DegreesToRadians(x) * frequency_)) * amplitude_;
}

float RNG_Perlin::Cosine(float x) {
  return std::cos(DegreesToRadians(x) * frequency_) * amplitude_;
}

float RNG_Perlin::Square(float x) {
  return std::sin(DegreesToRadians(x) * frequency_) < 0.0f ? -amplitude_ : amplitude_;
}

float RNG_Perlin::SawTooth(float x) {
  const float t = DegreesToRadians(x) * (frequency_ / kTwoPi);
  const float k = std::trunc(t + 0.5f);
  return amplitude_ * 2.0f * (t - k);
}

float RNG_Perlin::SawToothMirror(float x) {
  const float t = DegreesToRadians(x) * (frequency_ / kTwoPi);
  const float k = std::trunc(t + 0.5f);
  return amplitude_ * -2.0f * (t - k);
}

float RNG_Perlin::Triangle(float x) {
  const float t = DegreesToRadians(x) * (frequency_ / kTwoPi);
  const float k = std::trunc(t + 0.5f);
  return amplitude_ * (2.0f * std::fabs(2.0f * (t - k)) - 1.0f);
}

}  // namespace quor
