// The resource loader over a small bundle written by the test: what each kind
// of resource holds once loaded, how names map to files, and what a missing or
// broken file gives.
#include "platform/resources/resources.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "sample_files.h"

namespace {

using engine::Resources;

// Fixture for the tests that read valid files. The bundle is written once and shared by every test
// here, so a test must not write to it. The loader and the log are plain members, made anew for
// each test, which means a cache entry or a remembered failure in one test can't change what
// another one sees or counts.
class ResourcesTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before it constructs the first fixture object, so bundle_ is already set
  // when the initializer of resources_ dereferences it.
  static void SetUpTestSuite() {
    bundle_ = new samples::TempBundle();
    const auto& b = *bundle_;
    b.Write("Atlas/Sample.json", samples::AtlasJson());
    // The size has to agree with the "width" and "height" in AtlasJson, 64 and 32. A mismatch is
    // an error of its own, as the "atlas size mismatch" case shows.
    b.Write("Atlas/Sample.png", samples::Png(64, 32));
    b.Write("Logos/Icon 512x512.png", samples::Png(8, 4));
    b.Write("Audio/sound/Tone.ogg", samples::Ogg(0.5, 1, 22050));
    b.Write("Gradients/Warm.json", samples::GradientJson());
    b.Write("Materials/SDF_Test.json", samples::MaterialJson());
    // Unlike MaterialJson, this one names a texture and a sprite, and gives its colour as
    // fractions rather than as bytes.
    b.Write(
        "Materials/Particle.json",
        R"({"atlas": "Atlas/Sample", "sprite": "a", "blend": "additive", "tint": [1.0, 0.5, 0.0, 1.0]})");
    b.Write("Fonts/Sample.json", samples::FontJson());
    // FontJson declares 32 x 16, and its second glyph reaches the right edge (10 + 22 = 32), so a
    // narrower image would leave that glyph outside.
    b.Write("Fonts/Sample.png", samples::GreyPng(32, 16));
    b.Write("Languages/Table.xml", "<?xml version=\"1.0\"?><Root><List/></Root>");
    b.Write("Prefabs/Button.json", "{\"name\": \"Button\"}");
  }
  static void TearDownTestSuite() {
    delete bundle_;
    bundle_ = nullptr;
  }

  static samples::TempBundle* bundle_;
  Resources resources_{bundle_->Root()};
  LogLines log_;
};
samples::TempBundle* ResourcesTest::bundle_ = nullptr;

TEST_F(ResourcesTest, AtlasSpritesCarryRectUvPivotBorderAndWorldSize) {
  auto atlas = resources_.LoadAtlas("Atlas/Sample");
  ASSERT_NE(atlas, nullptr) << log_.All();
  // AtlasJson defines exactly two sprites, "a" with every field set and "b" with only a rect.
  EXPECT_EQ(atlas->Count(), 2u);
  EXPECT_EQ(atlas->GetTexture()->width, 64);
  EXPECT_EQ(atlas->GetTexture()->height, 32);

  const engine::Sprite* a = atlas->Find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect.width, 16);
  EXPECT_EQ(a->rect.height, 8);
  EXPECT_EQ(a->pivot, (engine::Vec2{0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(a->pixels_per_unit, 16.0f);
  // The JSON border is [2, 3, 4, 1], so these four checks fix its order as left, bottom, right,
  // top. All four numbers differ, so a swapped pair would show.
  EXPECT_EQ(a->border.left, 2.0f);
  EXPECT_EQ(a->border.bottom, 3.0f);
  EXPECT_EQ(a->border.right, 4.0f);
  EXPECT_EQ(a->border.top, 1.0f);
  // Size is the rect divided by pixels per unit: 16 / 16 = 1 wide and 8 / 16 = 0.5 high.
  EXPECT_EQ(a->Size(), (engine::Vec2{1.0f, 0.5f}));

  // Defaults, and rect rows counted from the top of the stored image: the
  // pixel at the rect's corner is the image's (16, 8).
  auto b = resources_.LoadSprite("Atlas/Sample", "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(b->pixels_per_unit, 100.0f);
  EXPECT_TRUE(b->border.IsZero());
  // The uv is the rect [16, 8, 48, 24] over the 64 x 32 texture: 16/64, 8/32, 48/64 and 24/32. The
  // last two are a width and a height, not a far corner.
  EXPECT_EQ(b->uv, (engine::Rect{0.25f, 0.25f, 0.75f, 0.75f}));
  const std::uint8_t* corner = b->texture->Pixel(b->rect.x, b->rect.y);
  // Png stores x in red and y in green, so these two bytes tell which pixel was read. A vertically
  // flipped image would give another green value.
  EXPECT_EQ(corner[0], 16);
  EXPECT_EQ(corner[1], 8);
  EXPECT_EQ(corner[2], 7);
  EXPECT_EQ(corner[3], 200);  // straight alpha, colour untouched
  EXPECT_EQ(log_.size(), 0u) << log_.All();
}

TEST_F(ResourcesTest, LoadsOnceAndReferencesOutliveTheCache) {
  auto first = resources_.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(first, nullptr) << log_.All();
  // The typed getter and the generic Load must share one cache entry. Equality here compares the
  // pointers, so a second decode of the same file would fail.
  EXPECT_EQ(resources_.Load<engine::TextureData>("Logos/Icon 512x512"), first);
  EXPECT_NE(first->id, 0u);

  auto sprite = resources_.LoadSprite("Atlas/Sample", "a");
  ASSERT_NE(sprite, nullptr);
  // Asking twice must give the same Sprite object, not merely an equal one.
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "a").get(), sprite.get());
  // Clear drops the cache's own references only. What the test still holds in first and sprite has
  // to stay usable, which the checks below rely on.
  resources_.Clear();
  EXPECT_EQ(resources_.CachedCount(), 0u);
  // The sprite still holds its atlas and texture.
  EXPECT_EQ(sprite->name, "a");
  EXPECT_EQ(sprite->texture->width, 64);
  // A reload is a new texture with a new id for the renderer.
  auto again = resources_.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(again, nullptr);
  // first is still alive here, so both textures exist at once and a shared id would make them
  // indistinguishable.
  EXPECT_NE(again->id, first->id);
}

TEST_F(ResourcesTest, AudioClipDecodesToPcm) {
  auto clip = resources_.LoadAudioClip("Audio/sound/Tone");
  ASSERT_NE(clip, nullptr) << log_.All();
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sample_rate, 22050);
  // The tolerance of 0.01 s is about 220 frames at 22050 Hz, out of the 11025 that Ogg encodes.
  EXPECT_NEAR(clip->LengthSeconds(), 0.5, 0.01);
  int peak = 0;
  for (std::int16_t s : clip->samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Half of the 16-bit range is about 16384. Vorbis is lossy, so the peak is only held between
  // bounds on both sides; the upper one catches a clip that comes out too loud.
  EXPECT_GT(peak, 12000);  // the 0.5 full-scale tone is there, not silence
  EXPECT_LT(peak, 20000);
}

TEST_F(ResourcesTest, GradientAndMaterialsReadColoursAsBytesOrFractions) {
  auto gradient = resources_.LoadGradient("Gradients/Warm");
  ASSERT_NE(gradient, nullptr) << log_.All();
  // Three corners are written as bytes, so 255 must become 1.
  EXPECT_EQ(gradient->top_left, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient->top_right, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(gradient->bottom_left, (engine::Color{0, 0, 1, 1}));
  // This corner is written as [0.5, 0.5, 0.5, 1.0] and must come through unscaled; dividing it by
  // 255 would make it almost black.
  EXPECT_EQ(gradient->bottom_right, (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  // Font materials are asked for under "Fonts/materials/" and live in "Materials/".
  auto font_material = resources_.LoadMaterial("Fonts/materials/SDF_Test");
  ASSERT_NE(font_material, nullptr) << log_.All();
  // The material keeps the name it was asked for, not the "Materials/" path its file was found
  // under.
  EXPECT_EQ(font_material->name, "Fonts/materials/SDF_Test");
  // The kind is taken from the "shader" entry of the JSON.
  EXPECT_EQ(font_material->kind, "sdf_text");
  EXPECT_FLOAT_EQ(font_material->Number("outline_width", 0), 0.2f);
  // The second argument is the fallback for a key the file lacks.
  EXPECT_FLOAT_EQ(font_material->Number("missing", -1), -1.0f);
  EXPECT_EQ(font_material->ColorOr("outline_color", {}), (engine::Color{0, 0, 0, 1}));
  // Nested objects such as "underlay" stay reachable through the raw JSON.
  EXPECT_DOUBLE_EQ(font_material->raw["underlay"]["dilate"].get<double>(), 0.7);

  auto particle = resources_.LoadMaterial("Materials/Particle");
  ASSERT_NE(particle, nullptr);
  EXPECT_EQ(particle->texture, "Atlas/Sample");
  EXPECT_EQ(particle->sprite, "a");
  EXPECT_EQ(particle->blend, "additive");
  EXPECT_EQ(particle->ColorOr("tint", {}), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(ResourcesTest, FontHasGlyphsKerningAndDistanceInEveryChannel) {
  auto font = resources_.LoadFont("Fonts/Sample");
  ASSERT_NE(font, nullptr) << log_.All();
  EXPECT_FLOAT_EQ(font->size, 40.0f);
  EXPECT_FLOAT_EQ(font->line_height, 50.5f);
  EXPECT_FLOAT_EQ(font->descender, -9.5f);
  ASSERT_TRUE(font->Has(U'A'));
  // U+3042 is 12354 in decimal, the code written in FontJson. The ASSERT also guards the unchecked
  // use of the pointer from Find below.
  ASSERT_TRUE(font->Has(U'\u3042'));
  EXPECT_FALSE(font->Has(U'B'));
  const engine::Glyph* hiragana = font->Find(U'\u3042');
  EXPECT_EQ(hiragana->rect.x, 10);
  EXPECT_EQ(hiragana->rect.height, 14);
  EXPECT_FLOAT_EQ(hiragana->advance, 40.0f);
  // Glyph uv is the pixel rect over the texture size, here x = 10 of 32.
  EXPECT_FLOAT_EQ(hiragana->uv.x, 10.0f / 32.0f);
  EXPECT_FLOAT_EQ(font->Kerning(U'A', U'V'), -1.5f);
  // Kerning pairs are ordered: the file holds 65, 86 (A then V), and the reverse pair must give
  // zero rather than the same adjustment.
  EXPECT_FLOAT_EQ(font->Kerning(U'V', U'A'), 0.0f);
  const std::uint8_t* p = font->texture->Pixel(5, 3);  // grey value 5 + 3
  EXPECT_EQ(p[0], 8);
  // The alpha channel carries the grey value too, instead of being filled with 255.
  EXPECT_EQ(p[3], 8);
}

TEST_F(ResourcesTest, FirstFolderMatchesWithoutRegardToCase) {
  auto exact = resources_.LoadText("Languages/Table");
  ASSERT_NE(exact, nullptr) << log_.All();
  EXPECT_EQ(exact->text, "<?xml version=\"1.0\"?><Root><List/></Root>");
  auto lower = resources_.LoadText("languages/Table");
  ASSERT_NE(lower, nullptr) << log_.All();
  // The text is compared, not the pointer, so this doesn't demand that both spellings share one
  // cache entry.
  EXPECT_EQ(lower->text, exact->text);
  EXPECT_NE(resources_.LoadText("LANGUAGES/Table"), nullptr);
  // Only the first folder: file names keep their case.
  EXPECT_EQ(resources_.LoadText("Languages/table"), nullptr);
  // Text resources other than XML.
  auto prefab = resources_.LoadText("Prefabs/Button");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->text, "{\"name\": \"Button\"}");
}

TEST_F(ResourcesTest, MissingSpriteAndRepeatedFailuresLogOnce) {
  // Each failing request is made twice on purpose. The second must return nullptr again without
  // adding a line.
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "nope"), nullptr);
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "nope"), nullptr);
  EXPECT_EQ(resources_.LoadAudioClip("Audio/sound/Absent"), nullptr);
  EXPECT_EQ(resources_.LoadAudioClip("Audio/sound/Absent"), nullptr);
  // A sprite absent from an intact atlas is a warning, while a clip whose file is absent is an
  // error.
  EXPECT_EQ(log_.Count("WARNING: sprite \"nope\" not found in atlas \"Atlas/Sample\""), 1)
      << log_.All();
  EXPECT_EQ(log_.Count("ERROR: audio clip \"Audio/sound/Absent\""), 1) << log_.All();
  // Four failed calls leave two lines in total, so nothing else was logged along the way, for
  // instance about the atlas itself.
  EXPECT_EQ(log_.size(), 2u);
}

// Each broken file gives nullptr and one line that begins "ERROR: " and names it.
struct BrokenCase {
  const char* label;
  // Must be one of the strings LoadByKind knows.
  const char* kind;  // which getter
  const char* name;
  // Path within the bundle and content of each file to write first; empty when the point is that
  // no file exists.
  std::vector<std::pair<std::string, std::string>> files;
  const char* reason;  // part of the log line
};

// Builds the table of broken inputs. All cases are written into one bundle before any is loaded,
// so each needs paths of its own. Most start from a valid sample and change one thing, so that the
// expected reason is the one that is met.
std::vector<BrokenCase> BrokenCases() {
  const std::string png = samples::ToString(samples::Png(64, 32));
  const std::string grey = samples::ToString(samples::GreyPng(32, 16));
  const std::string ogg = samples::ToString(samples::Ogg(0.2, 1, 22050));
  std::string atlas = samples::AtlasJson();
  // Replaces the first match in its own copy of the text, leaving the sample intact. If the
  // searched text isn't there, find gives npos and replace throws std::out_of_range, so
  // reformatting the JSON samples breaks the test loudly instead of testing an unbroken file.
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Several values sit just past a limit. The atlas rect ends at 16 + 49 = 65 in a texture 64
  // wide, the glyph at 11 + 22 = 33 in one 32 wide, and 1114112 is 0x110000, one above the last
  // Unicode code point. A channel of 256 is one over a byte.
  return {
      {"missing file", "texture", "Logos/None", {}, "file not found"},
      {"empty png", "texture", "Logos/Empty", {{"Logos/Empty.png", ""}}, "empty file"},
      {"truncated png",
       "texture",
       "Logos/Cut",
       {{"Logos/Cut.png", png.substr(0, png.size() / 2)}},
       "broken PNG data"},
      {"not a png", "texture", "Logos/Text", {{"Logos/Text.png", "hello"}}, "not a PNG"},
      {"huge png",
       "texture",
       "Logos/Wide",
       {{"Logos/Wide.png", samples::ToString(samples::Png(9000, 1))}},
       "size out of range"},
      {"empty atlas json",
       "atlas",
       "Atlas/E",
       {{"Atlas/E.json", ""}, {"Atlas/E.png", png}},
       "not valid JSON"},
      {"atlas wrong type",
       "atlas",
       "Atlas/T",
       {{"Atlas/T.json", with(atlas, "[0, 0, 16, 8]", "\"0,0,16,8\"")}, {"Atlas/T.png", png}},
       "\"rect\" is not an array"},
      {"atlas rect outside",
       "atlas",
       "Atlas/O",
       {{"Atlas/O.json", with(atlas, "[16, 8, 48, 24]", "[16, 8, 49, 24]")}, {"Atlas/O.png", png}},
       "outside the texture"},
      {"atlas negative size",
       "atlas",
       "Atlas/N",
       {{"Atlas/N.json", with(atlas, "[0, 0, 16, 8]", "[0, 0, -16, 8]")}, {"Atlas/N.png", png}},
       "non-negative"},
      {"atlas huge size",
       "atlas",
       "Atlas/H",
       {{"Atlas/H.json", with(atlas, "\"width\": 64", "\"width\": 1e12")}, {"Atlas/H.png", png}},
       "\"width\" is not a whole number"},
      {"atlas size mismatch",
       "atlas",
       "Atlas/M",
       {{"Atlas/M.json", with(atlas, "\"width\": 64", "\"width\": 128")}, {"Atlas/M.png", png}},
       "differs from its texture"},
      {"atlas texture escapes",
       "atlas",
       "Atlas/X",
       {{"Atlas/X.json", samples::AtlasJson("../Logos/Icon.png")}},
       "must name a .png"},
      {"atlas texture missing",
       "atlas",
       "Atlas/Y",
       {{"Atlas/Y.json", samples::AtlasJson("Y.png")}},
       "file not found"},
      {"gradient missing corner",
       "gradient",
       "Gradients/G",
       {{"Gradients/G.json",
         R"({"top_left": [1,2,3,4], "top_right": [1,2,3,4], "bottom_left": [1,2,3,4]})"}},
       "missing \"bottom_right\""},
      {"gradient channel range",
       "gradient",
       "Gradients/R",
       {{"Gradients/R.json",
         with(samples::GradientJson(), "[255, 0, 0, 255]", "[256, 0, 0, 255]")}},
       "outside 0..255"},
      {"material not json",
       "material",
       "Materials/B",
       {{"Materials/B.json", "{\"shader\": "}},
       "not valid JSON"},
      {"material wrong type",
       "material",
       "Materials/W",
       {{"Materials/W.json", R"({"blend": 3})"}},
       "\"blend\" is not a string"},
      {"material deep nesting",
       "material",
       "Materials/D",
       {{"Materials/D.json", std::string(100000, '[')}},
       "nested too deeply"},
      {"font glyph outside",
       "font",
       "Fonts/F",
       {{"Fonts/F.json",
         with(samples::FontJson("F.png"), "[12354, 10, 2, 22, 14", "[12354, 11, 2, 22, 14")},
        {"Fonts/F.png", grey}},
       "glyph rect lies outside"},
      {"font code point",
       "font",
       "Fonts/C",
       {{"Fonts/C.json", with(samples::FontJson("C.png"), "[65, 0", "[1114112, 0")},
        {"Fonts/C.png", grey}},
       "glyph code out of range"},
      {"font missing metric",
       "font",
       "Fonts/L",
       {{"Fonts/L.json", with(samples::FontJson("L.png"), "\"line_height\"", "\"line_hight\"")},
        {"Fonts/L.png", grey}},
       "missing \"line_height\""},
      {"ogg garbage",
       "clip",
       "Audio/sound/G",
       {{"Audio/sound/G.ogg", "OggS garbage, not a stream"}},
       "not an intact Ogg"},
      {"ogg truncated",
       "clip",
       "Audio/sound/T",
       {{"Audio/sound/T.ogg", ogg.substr(0, ogg.size() - 10)}},
       "not an intact Ogg"},
      {"ogg empty", "clip", "Audio/sound/E", {{"Audio/sound/E.ogg", ""}}, "empty file"},
  };
}

// Reduces the differently typed getters to one question, whether anything was loaded, so the table
// can be walked by a single loop.
bool LoadByKind(Resources& r, const std::string& kind, const std::string& name) {
  if (kind == "texture") return r.LoadTexture(name) != nullptr;
  if (kind == "atlas") return r.LoadAtlas(name) != nullptr;
  if (kind == "clip") return r.LoadAudioClip(name) != nullptr;
  if (kind == "material") return r.LoadMaterial(name) != nullptr;
  if (kind == "gradient") return r.LoadGradient(name) != nullptr;
  if (kind == "font") return r.LoadFont(name) != nullptr;
  if (kind == "text") return r.LoadText(name) != nullptr;
  // A mistyped kind must not pass as a refused file: it records a failure, and the true returned
  // below also trips the caller's EXPECT_FALSE.
  ADD_FAILURE() << "unknown kind " << kind;
  return true;
}

TEST(ResourcesFailures, BrokenFilesGiveOneLogLineAndNothing) {
  samples::TempBundle bundle;
  // AtlasJson names "Sample.png" unless told otherwise, so the altered atlases refer to this image
  // rather than to the PNG written beside them.
  bundle.Write("Atlas/Sample.png", samples::Png(64, 32));  // the atlases' texture
  const auto cases = BrokenCases();
  for (const auto& c : cases) {
    for (const auto& [file, content] : c.files)
      bundle.Write(file, content);
  }
  Resources resources(bundle.Root());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new log for each case, so the count below covers this load alone.
    LogLines log;
    EXPECT_FALSE(LoadByKind(resources, c.kind, c.name));
    // Stops the whole test, not just this case, because Line(0) needs a line to exist.
    ASSERT_EQ(log.size(), 1u) << log.All();
    const std::string& line = log.Line(0);
    // rfind with position 0 can match only at the start, so this is a "begins with" check.
    EXPECT_EQ(line.rfind("ERROR: ", 0), 0u) << line;
    EXPECT_NE(line.find(std::string("\"") + c.name + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST(ResourcesFailures, NamesThatWouldLeaveTheBundleAreRefused) {
  // A file beside the bundle that an escaping name would reach.
  samples::TempBundle outer;
  outer.Write("secret.xml", "<secret/>");
  outer.Write("bundle/Languages/Table.xml", "<ok/>");
  // The link's own name is harmless and lies within the bundle; only following it shows that the
  // target is outside. Checking the name's text alone would miss this case.
  std::filesystem::create_symlink(outer.Root() / "secret.xml",
                                  outer.Root() / "bundle/Languages/Link.xml");
  Resources resources(outer.Root() / "bundle");
  // Shows that the bundle loads ordinary names, so the refusals below can't come from a wrong
  // root.
  ASSERT_NE(resources.LoadText("Languages/Table"), nullptr);

  const std::string absolute = (outer.Root() / "secret").string();
  const struct {
    // A std::string, because one name contains a NUL. It is built with an explicit length of 20
    // (15 + 1 + 4 characters); without that it would end at the NUL and become the valid name
    // "Languages/Table".
    std::string name;
    const char* reason;
  } cases[] = {
      {"../secret", "\"..\" in name"},
      {"Languages/../../secret", "\"..\" in name"},
      {absolute, "absolute name"},
      {"Languages\\..\\..\\secret", "backslash in name"},
      {std::string("Languages/Table\0.txt", 20), "NUL character in name"},
      {"Languages/\nERROR: forged", "control character in name"},
      {"Languages//Table", "empty folder in name"},
      {"./Languages/Table", "\".\" in name"},
      {"C:/Languages/Table", "colon in name"},
      {"", "empty name"},
      {"Languages/Link", "outside the bundle"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    LogLines log;
    EXPECT_EQ(resources.LoadText(c.name), nullptr);
    ASSERT_EQ(log.size(), 1u) << log.All();
    const std::string& line = log.Line(0);
    EXPECT_EQ(line.rfind("ERROR: text \"", 0), 0u) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    // The name with a newline would otherwise split the entry and start a forged "ERROR" line. The
    // cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // comparison.
    for (char ch : line)
      EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "raw control byte logged";
  }
}

}  // namespace
