// The generator's known answers were computed by hand, outside the game, from
// the hash and draw formulas (Python 3, single precision emulated with struct):
//
//   f32 = lambda x: struct.unpack('<f', struct.pack('<f', x))[0]
//   def h(n):
//       n &= 0xFFFFFFFF; m = (n ^ (n << 13)) & 0xFFFFFFFF
//       return (m * ((m*m*15731 + 789221) & 0xFFFFFFFF) + 1376312589) & 0x7FFFFFFF
//   u = lambda n: f32(1.0 - f32(h(n)) / 2**31) or 2**-24   (the hash is rounded to float
//   s = lambda n: f32(1.0 - f32(h(n)) / 2**30)             first; a u of 0 becomes 2^-24)
//   int draw:   seed += 1; trunc(abs(hi - lo) * u(seed) + lo + 0.5), wrapped to 16 bits
//   float draw: seed += 1; f32(f32(f32(abs(f32(hi - lo))) * u(seed)) + lo)
//   RandomUnsigned(): trunc(u(seed) * 65535 + 0.5); RandomSigned(): trunc(s(seed) * 32767 + 0.5)
#include "game/random/rng_perlin.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>

namespace {

using quor::RNG_Perlin;

class RngPerlinTest : public ::testing::Test {
 protected:
  void SetUp() override { RNG_Perlin::Reset(); }
  void TearDown() override { RNG_Perlin::Reset(); }
};

TEST_F(RngPerlinTest, HashAndUnitValuesMatchKnownAnswers) {
  EXPECT_EQ(RNG_Perlin::Hash(0), 1376312589u);
  EXPECT_EQ(RNG_Perlin::Hash(1), 1316808037u);
  EXPECT_EQ(RNG_Perlin::Hash(-1), 107238581u);
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(0), 0x1.6fb918p-2f);
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(-1), 0x1.e66eaep-1f);
  EXPECT_EQ(RNG_Perlin::UnitSigned(0), -0x1.208dd0p-2f);
  EXPECT_EQ(RNG_Perlin::UnitSigned(-1), 0x1.ccdd5ap-1f);
}

struct IntDraws {
  int32_t seed;
  int min;
  int max;
  std::array<int, 5> expected;
};

TEST_F(RngPerlinTest, IntegerRangeDrawsMatchKnownAnswers) {
  const IntDraws cases[] = {
      {0, 0, 10, {4, 6, 4, 8, 1}},
      {42, 0, 10, {1, 8, 8, 3, 4}},
      {999, 0, 10, {10, 2, 9, 3, 8}},
      // A reversed range spans abs(max - min) upwards from min: 5 to 8.
      {0, 5, 2, {6, 7, 6, 7, 5}},
      {42, 5, 2, {5, 7, 7, 6, 6}},
      {999, 5, 2, {8, 5, 8, 6, 7}},
  };
  for (const IntDraws& c : cases) {
    RNG_Perlin::SetSeed(c.seed);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(RNG_Perlin::RandomRange(c.min, c.max), c.expected[i])
          << "seed " << c.seed << " range " << c.min << ".." << c.max << " draw " << i;
    }
    EXPECT_EQ(RNG_Perlin::Seed(), c.seed + 5) << "each draw advances the seed by one";
  }
}

struct FloatDraws {
  int32_t seed;
  float min;
  float max;
  std::array<float, 5> expected;
};

TEST_F(RngPerlinTest, RealRangeDrawsMatchKnownAnswersBitForBit) {
  const FloatDraws cases[] = {
      {0,
       0.0f,
       1.0f,
       {0x1.8c18d4p-2f, 0x1.4b2b86p-1f, 0x1.7c5238p-2f, 0x1.95f46ap-1f, 0x1.25f2b8p-3f}},
      {42,
       0.0f,
       1.0f,
       {0x1.aca0e0p-5f, 0x1.a90a26p-1f, 0x1.a868c2p-1f, 0x1.1faa44p-2f, 0x1.ac7d04p-2f}},
      {999,
       0.0f,
       1.0f,
       {0x1.f4c35ap-1f, 0x1.389aa0p-3f, 0x1.b50058p-1f, 0x1.407f48p-2f, 0x1.86d3cap-1f}},
      {0,
       -2.5f,
       4.0f,
       {0x1.d42cp-7f, 0x1.b44d7p+0f, -0x1.5fa64p-4f, 0x1.53ad2cp+1f, -0x1.912acap+0f}},
      {42,
       -2.5f,
       4.0f,
       {-0x1.1477aap+1f, 0x1.72b07cp+1f, 0x1.71aa3cp+1f, -0x1.5916a4p-1f, 0x1.c2594p-3f}},
      {999,
       -2.5f,
       4.0f,
       {0x1.edbd74p+1f, -0x1.82025ep+0f, 0x1.86209p+1f, -0x1.dcc4b0p-2f, 0x1.3b1828p+1f}},
  };
  for (const FloatDraws& c : cases) {
    RNG_Perlin::SetSeed(c.seed);
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(RNG_Perlin::RandomRange(c.min, c.max), c.expected[i])
          << "seed " << c.seed << " draw " << i;
    }
  }
}

TEST_F(RngPerlinTest, UnsignedAndSignedDrawsShareTheSeed) {
  RNG_Perlin::SetSeed(0);
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(), 25350);
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(), 42389);
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(), 24340);
  RNG_Perlin::SetSeed(0);
  EXPECT_EQ(RNG_Perlin::RandomSigned(), -7417);
  EXPECT_EQ(RNG_Perlin::RandomSigned(), 9621);
  EXPECT_EQ(RNG_Perlin::RandomSigned(), -8426);
  // Mixed kinds advance one sequence: the third draw is seed 3 whatever came before.
  RNG_Perlin::SetSeed(0);
  RNG_Perlin::RandomRange(0, 10);
  RNG_Perlin::RandomRange(0.0f, 1.0f);
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(), 24340);
}

TEST_F(RngPerlinTest, EndValuesOfAnIntegerRangeAreHalfAsLikely) {
  // Counted over seeds 1 to 100000 by the same script.
  RNG_Perlin::SetSeed(0);
  std::map<int, int> counts;
  for (int i = 0; i < 100000; ++i)
    ++counts[RNG_Perlin::RandomRange(1, 3)];
  EXPECT_EQ(counts.size(), 3u);
  EXPECT_EQ(counts[1], 24960);
  EXPECT_EQ(counts[2], 49881);
  EXPECT_EQ(counts[3], 25159);

  RNG_Perlin::SetSeed(0);
  std::map<int, int> coin;
  for (int i = 0; i < 100000; ++i)
    ++coin[RNG_Perlin::RandomRange(0, 1)];
  EXPECT_EQ(coin.size(), 2u);
  EXPECT_NEAR(coin[0], 50000, 1000);
  EXPECT_NEAR(coin[1], 50000, 1000);
}

TEST_F(RngPerlinTest, HashesRoundingUpToTwoToThe31GiveTheSmallestUnitNotZero) {
  // Rounded to float, every hash from 2^31 - 64 up becomes 2^31, which would
  // make the unsigned unit exactly 0. The first seed to meet it is 2676098
  // (hash 2^31 - 17): its unit is the smallest positive one, 2^-24, and the
  // real draw over (0, 1] never returns its minimum.
  EXPECT_EQ(RNG_Perlin::Hash(2676098), 0x7FFFFFEFu);
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(2676098), 0x1p-24f);
  EXPECT_EQ(RNG_Perlin::UnitSigned(2676098), -1.0f) << "the signed unit keeps its plain reading";
  // Seed 12258526 (hash 2^31 - 117) rounds down to 2^31 - 128: the same value
  // by the plain formula.
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(12258526), 0x1p-24f);
  // Seeds 3 and 5 are where a once-rounded reading would differ in the last bit.
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(3), 0x1.7c5238p-2f);
  EXPECT_EQ(RNG_Perlin::UnitUnsigned(5), 0x1.25f2b8p-3f);

  RNG_Perlin::SetSeed(2676097);
  EXPECT_EQ(RNG_Perlin::RandomRange(0.0f, 1.0f), 0x1p-24f);
  RNG_Perlin::SetSeed(2676097);
  EXPECT_EQ(RNG_Perlin::RandomRange(0, 1), 0);
}

TEST_F(RngPerlinTest, RealRangeStaysWithinItsHalfOpenInterval) {
  RNG_Perlin::SetSeed(0);
  for (int i = 0; i < 100000; ++i) {
    const float v = RNG_Perlin::RandomRange(0.0f, 1.0f);
    ASSERT_GT(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST_F(RngPerlinTest, SeedWrapsAroundAtTheTopOfItsRange) {
  RNG_Perlin::SetSeed(INT32_MAX);
  const int first = RNG_Perlin::RandomRange(0, 100);
  EXPECT_EQ(RNG_Perlin::Seed(), INT32_MIN);
  EXPECT_EQ(first, static_cast<int>(100.0 * RNG_Perlin::UnitUnsigned(INT32_MIN) + 0.5));
}

TEST_F(RngPerlinTest, UnseededNoiseIsAPureFunctionOfItsArguments) {
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(7), RNG_Perlin::UnitUnsigned(7));
  EXPECT_EQ(RNG_Perlin::RandomUnsigned(3, 2), RNG_Perlin::RandomUnsigned(3 + 57 * 2));
  EXPECT_EQ(RNG_Perlin::RandomSigned(-4, 1), RNG_Perlin::RandomSigned(53));
  EXPECT_EQ(RNG_Perlin::Seed(), 0) << "unseeded noise leaves the seed alone";

  const double u = RNG_Perlin::UnitUnsigned(10);
  const double before = RNG_Perlin::UnitUnsigned(9);
  const double after = RNG_Perlin::UnitUnsigned(11);
  EXPECT_DOUBLE_EQ(RNG_Perlin::SmoothedNoise(10), 0.25 * after + 0.5 * u + 0.25 * before);

  // Whole arguments land on the hashed value; halfway blends the neighbours evenly.
  EXPECT_DOUBLE_EQ(RNG_Perlin::InterpolatedNoise1(10.0f), u);
  EXPECT_DOUBLE_EQ(RNG_Perlin::InterpolatedNoise1(10.5f), (u + after) / 2.0);
  EXPECT_NEAR(RNG_Perlin::InterpolatedNoise2(3.0f, 2.0f), RNG_Perlin::RandomUnsigned(3, 2), 1e-7);

  EXPECT_DOUBLE_EQ(RNG_Perlin::PolynomialInterpolation(2.0, 6.0, 0.5), 4.0);
  EXPECT_NEAR(RNG_Perlin::CosineInterpolation(2.0, 6.0, 0.0), 2.0, 1e-6);
  EXPECT_NEAR(RNG_Perlin::CosineInterpolation(2.0, 6.0, 0.5), 4.0, 1e-6);
  EXPECT_NEAR(RNG_Perlin::CosineInterpolation(2.0, 6.0, 1.0), 6.0, 1e-6);
}

TEST_F(RngPerlinTest, PerlinSumsTheOctaves) {
  EXPECT_EQ(RNG_Perlin::Perlin1(12.3f), 0.0f) << "no octaves";
  RNG_Perlin::SetOctaves(2);
  RNG_Perlin::SetPersistence(0.5f);
  RNG_Perlin::SetFrequency(2.0f);
  const double expected =
      0.5 * RNG_Perlin::InterpolatedNoise1(2.5f) + 0.25 * RNG_Perlin::InterpolatedNoise1(5.0f);
  EXPECT_FLOAT_EQ(RNG_Perlin::Perlin1(1.25f), static_cast<float>(expected));
}

TEST_F(RngPerlinTest, WavesAreZeroUntilConfigured) {
  for (float x : {0.0f, 45.0f, 90.0f, -300.0f, 1234.5f}) {
    EXPECT_EQ(RNG_Perlin::Sine(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::SineAbs(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::Cosine(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::Square(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::SawTooth(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::SawToothMirror(x), 0.0f);
    EXPECT_EQ(RNG_Perlin::Triangle(x), 0.0f);
  }
}

TEST_F(RngPerlinTest, PeriodAndFrequencyAreReciprocals) {
  RNG_Perlin::SetPeriod(4.0f);
  EXPECT_EQ(RNG_Perlin::Frequency(), 0.25f);
  RNG_Perlin::SetFrequency(0.5f);
  EXPECT_EQ(RNG_Perlin::Period(), 2.0f);
}

TEST_F(RngPerlinTest, WavesTakeWholeDegreesFoldedIntoOneTurn) {
  RNG_Perlin::SetFrequency(1.0f);
  RNG_Perlin::SetAmplitude(2.0f);
  EXPECT_NEAR(RNG_Perlin::Sine(90.0f), 2.0f, 1e-6);
  EXPECT_EQ(RNG_Perlin::Sine(90.9f), RNG_Perlin::Sine(90.0f)) << "fraction dropped";
  EXPECT_EQ(RNG_Perlin::Sine(450.0f), RNG_Perlin::Sine(90.0f)) << "folded by 360";
  EXPECT_NEAR(RNG_Perlin::Sine(-90.0f), -2.0f, 1e-6) << "the fold keeps the sign";
  EXPECT_NEAR(RNG_Perlin::SineAbs(-90.0f), 2.0f, 1e-6);
  EXPECT_NEAR(RNG_Perlin::Cosine(180.0f), -2.0f, 1e-6);
  EXPECT_EQ(RNG_Perlin::Square(270.0f), -2.0f);
  EXPECT_EQ(RNG_Perlin::Square(90.0f), 2.0f);
  // A quarter turn is a quarter period: the saw is halfway up, the triangle at its middle.
  EXPECT_NEAR(RNG_Perlin::SawTooth(90.0f), 1.0f, 1e-6);
  EXPECT_NEAR(RNG_Perlin::SawToothMirror(90.0f), -1.0f, 1e-6);
  EXPECT_NEAR(RNG_Perlin::Triangle(90.0f), 0.0f, 1e-6);
  EXPECT_NEAR(RNG_Perlin::Triangle(0.0f), -2.0f, 1e-6);
  EXPECT_NEAR(RNG_Perlin::Triangle(180.0f), 2.0f, 1e-6);
}

}  // namespace
