// The game's one reproducible random generator, plus the value-noise and wave
// functions built on the same integer hash.
//
// Everything is class-wide: there are no instances. The four seeded draws
// (both RandomRange overloads, RandomUnsigned(), RandomSigned()) each add one
// to the shared seed before hashing it, so every draw anywhere advances the same
// sequence and a given seed replays the same match. The match set-up reseeds it.
//
// The hash is exact wrapping 32-bit arithmetic; its unit values are computed
// step by step in single precision (the hash rounded to float first), so they
// match bit for bit on every platform. Not safe for concurrent use; the
// game calls it from the main thread only.
#pragma once

#include <cstdint>

namespace quor {

class RNG_Perlin {
 public:
  enum class MappingFunction : int {
    kLinear = 0,
    kSine = 1,
    kSineAbs = 2,
    kCosine = 3,
    kSquare = 4,
    kSawTooth = 5,
    kSawToothMirror = 6,
    kTriangle = 7,
    kPerlin = 8,
  };

  RNG_Perlin() = delete;

  // Settings. Period and Frequency are reciprocals: setting one sets the other.
  static float Period() { return period_; }
  static void SetPeriod(float period);
  static float Frequency() { return frequency_; }
  static void SetFrequency(float frequency);
  static float Amplitude() { return amplitude_; }
  static void SetAmplitude(float amplitude) { amplitude_ = amplitude; }
  static float Persistence() { return persistence_; }
  static void SetPersistence(float persistence) { persistence_ = persistence; }
  static int32_t Octaves() { return octaves_; }
  static void SetOctaves(int32_t octaves) { octaves_ = octaves; }
  static int32_t Seed() { return seed_; }
  static void SetSeed(int32_t seed) { seed_ = seed; }

  // Puts every field back to zero, as at program start (for test fixtures).
  static void Reset();

  // The integer hash, 0 to 2^31 - 1, and its two unit values.
  static uint32_t Hash(int32_t n);
  static float UnitUnsigned(int32_t n);  // 1 - h * 2^-31, in (0, 1]
  static float UnitSigned(int32_t n);    // 1 - h * 2^-30, in [-1, 1]
  // (UnitUnsigned gives 2^-24 for the few hashes that would round it to 0.)

  // Seeded draws: each advances the seed by one first.
  // Integers in [min, min + |max - min|]; the two end values are half as likely
  // as the ones between them.
  static int16_t RandomRange(int min, int max);
  // Reals in (min, min + |max - min|]: never exactly min.
  static float RandomRange(float min, float max);
  static uint16_t RandomUnsigned();  // 0 to 65535
  static int16_t RandomSigned();     // about -32767 to 32767

  // Unseeded noise: pure functions of their arguments. (x, y) folds to x + 57y.
  static double RandomUnsigned(int x);
  static double RandomUnsigned(int x, int y);
  static double RandomSigned(int x);
  static double RandomSigned(int x, int y);
  static double SmoothedNoise(int x);
  static double InterpolatedNoise1(float x);
  static double InterpolatedNoise2(float x, float y);
  // Sum over octaves 1..Octaves of Persistence^k * InterpolatedNoise1(Frequency^k * x).
  static float Perlin1(float x);

  static double CosineInterpolation(double a, double b, double x);
  static double PolynomialInterpolation(double a, double b, double x);

  // Waves. x is in degrees; only its whole part, folded into (-360, 360), counts.
  static float Sine(float x);
  static float SineAbs(float x);
  static float Cosine(float x);
  static float Square(float x);
  static float SawTooth(float x);
  static float SawToothMirror(float x);
  static float Triangle(float x);

 private:
  static int32_t NextSeed();

  static inline float period_ = 0.0f;
  static inline float frequency_ = 0.0f;
  static inline float amplitude_ = 0.0f;
  static inline float persistence_ = 0.0f;
  static inline int32_t octaves_ = 0;
  static inline int32_t seed_ = 0;
};

}  // namespace quor
