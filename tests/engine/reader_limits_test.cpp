// Files that nest absurdly deep or hold numbers no field can take are
// refused with a clear line instead of overflowing the stack or converting
// out of range.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/json_checks.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/template.h"

namespace {

// Feeds the JSON readers input beyond their limits and checks that it is refused or replaced by a
// default, with a log line where one is due. The helper builds a template text of any nesting
// depth to test the parser's limit. The other tests take single numbers through the integer check,
// then a whole template through instantiation, where bad numbers must not stop the object from
// being built.
std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += R"({"name":"n","children":[)";
  // The innermost child is an empty object, so depth 1 gives {"name":"n","children":[{}]}.
  text += "{}";
  for (int i = 0; i < depth; ++i)
    text += "]}";
  return text;
}

TEST(ReaderLimits, ATemplateNestedTooDeepIsRefusedWithALine) {
  engine::LogCapture log;
  // 100,000 nested children: far past any stack.
  EXPECT_FALSE(engine::Template::FromText(Nested(100000), "Deep"));
  EXPECT_TRUE(
      log.Contains("ERROR: template \"Deep\" is not a JSON object: JSON nested too deeply"));
  // What the game's own files need (the layout nests 16 deep) still reads.
  EXPECT_TRUE(engine::Template::FromText(Nested(10), "Fine"));
}

TEST(ReaderLimits, WholeNumbersOnlyWithinTheirRange) {
  using nlohmann::json;
  constexpr long long kMin = std::numeric_limits<int>::min();
  constexpr long long kMax = std::numeric_limits<int>::max();
  const struct {
    const char* text;
    // Empty when the text must be refused.
    std::optional<long long> read;
  } cases[] = {
      {"7", 7},       {"-7", -7},     {"7.0", 7},         {"2147483647", kMax},
      {"7.5", {}},    {"1e10", {}},   {"2147483648", {}}, {"-2147483649", {}},
      {"\"7\"", {}},  {"true", {}},   {"null", {}},       {"18446744073709551615", {}},
      {"-1e300", {}}, {"9.3e18", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // A whole value written as 7.0 is accepted, but 7.5 is not. 9.3e18 lies just above the long
    // long range, so the range has to be checked before the conversion.
    EXPECT_EQ(engine::JsonInteger(json::parse(c.text), kMin, kMax), c.read);
  }
}

TEST(ReaderLimits, OutOfRangeNumbersInASceneKeepTheirDefaultsWithOneLineEach) {
  engine::Engine engine;
  engine::LogCapture log;
  const auto prefab = engine::Template::FromText(R"({"name":"odd","layer":1e10,"components":[
      {"type":"SpriteRenderer","order":1e10},
      {"type":"ParticleSystem","order":-3,"max_particles":1e12,
       "bursts":[{"time":0,"count":1e10},{"time":0.1,"count":12}]}]})",
                                                 "odd");
  ASSERT_TRUE(prefab);
  engine::SceneObject* object = engine.scene().Instantiate(*prefab, {});
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->layer(), 0);
  EXPECT_TRUE(log.Contains("WARNING: unknown layer 10000000000.0 on \"odd\""));
  EXPECT_EQ(object->GetComponent<engine::SpriteRenderer>()->sorting_order, 0);
  const auto* particles = object->GetComponent<engine::ParticleSystem>();
  EXPECT_EQ(particles->sorting_order, -3);
  EXPECT_EQ(particles->Capacity(), 64);
  // The burst with the bad count stays in the list with count 0, so the later burst keeps its
  // index.
  ASSERT_EQ(particles->emission.bursts.size(), 2u);
  EXPECT_EQ(particles->emission.bursts[0].count, 0);
  EXPECT_EQ(particles->emission.bursts[1].count, 12);
  // The three are the sprite's order, max_particles and the first burst's count. The layer has a
  // warning of its own.
  EXPECT_EQ(log.Count("is not a whole number"), 3);
}

}  // namespace
