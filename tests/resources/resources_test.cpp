// The resource loader over a small bundle written by the test: what each kind
// of resource holds once loaded, how names map to files, and what a missing or
// broken file gives.
#include "platform/resources/resources.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "log_lines.h"
#include "sample_files.h"

namespace {

using engine::AudioStream;
using engine::DecodeOggVorbis;
using engine::LoadOggVorbis;
using engine::Resources;

// Googletest builds a new fixture object for each test, so resources_ and log_ start fresh and no
// cached result or remembered failure passes between tests. The bundle on disk is shared by the
// whole suite, so a test that needs broken or extra files writes its own TempBundle instead of
// adding to this one.
class ResourcesTest : public ::testing::Test {
 protected:
  // Runs once before the first test of a suite, so the PNG and Ogg samples are encoded once rather
  // than per test. PrefetchThreads inherits it and so gets a bundle of its own.
  static void SetUpTestSuite() {
    bundle_ = new samples::TempBundle();
    const auto& b = *bundle_;
    b.Write("Atlas/Sample.json", samples::AtlasJson());
    // The size has to agree with the width and height in the atlas JSON: the loader refuses an
    // atlas that differs from its texture, as the "atlas size mismatch" case below shows.
    b.Write("Atlas/Sample.png", samples::Png(64, 32));
    b.Write("Logos/Icon 512x512.png", samples::Png(8, 4));
    b.Write("Audio/sound/Tone.ogg", samples::Ogg(0.5, 1, 22050));
    b.Write("Gradients/Warm.json", samples::GradientJson());
    b.Write("Materials/SDF_Test.json", samples::MaterialJson());
    // The tint is written as fractions, while the gradient sample uses bytes up to 255, so the two
    // files together cover both colour notations.
    b.Write(
        "Materials/Particle.json",
        R"({"atlas": "Atlas/Sample", "sprite": "a", "blend": "additive", "tint": [1.0, 0.5, 0.0, 1.0]})");
    b.Write("Fonts/Sample.json", samples::FontJson());
    b.Write("Fonts/Sample.png", samples::GreyPng(32, 16));
    b.Write("Languages/Table.xml", "<?xml version=\"1.0\"?><Root><List/></Root>");
    b.Write("Prefabs/Button.json", "{\"name\": \"Button\"}");
  }
  static void TearDownTestSuite() {
    delete bundle_;
    // The pointer is shared with the derived PrefetchThreads suite, whose own set-up assigns it
    // again, so it must not be left dangling between suites.
    bundle_ = nullptr;
  }

  // Static because the suite-level set-up has no fixture object to store it in. It must be set
  // before a fixture is constructed, since the initializer of resources_ dereferences it.
  static samples::TempBundle* bundle_;
  Resources resources_{bundle_->Root()};
  LogLines log_;
};
samples::TempBundle* ResourcesTest::bundle_ = nullptr;

TEST_F(ResourcesTest, AtlasSpritesCarryRectUvPivotBorderAndWorldSize) {
  auto atlas = resources_.LoadAtlas("Atlas/Sample");
  ASSERT_NE(atlas, nullptr) << log_.All();
  EXPECT_EQ(atlas->Count(), 2u);
  EXPECT_EQ(atlas->GetTexture()->width, 64);
  EXPECT_EQ(atlas->GetTexture()->height, 32);

  const engine::Sprite* a = atlas->Find("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->rect.width, 16);
  EXPECT_EQ(a->rect.height, 8);
  EXPECT_EQ(a->pivot, (engine::Vec2{0.5f, 0.0f}));
  EXPECT_FLOAT_EQ(a->pixels_per_unit, 16.0f);
  EXPECT_EQ(a->border.left, 2.0f);
  EXPECT_EQ(a->border.bottom, 3.0f);
  EXPECT_EQ(a->border.right, 4.0f);
  EXPECT_EQ(a->border.top, 1.0f);
  // World size is the rect divided by pixels per unit: 16 / 16 = 1 wide and 8 / 16 = 0.5 high.
  EXPECT_EQ(a->Size(), (engine::Vec2{1.0f, 0.5f}));

  // Defaults, and rect rows counted from the top of the stored image: the
  // pixel at the rect's corner is the image's (16, 8).
  auto b = resources_.LoadSprite("Atlas/Sample", "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->pivot, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(b->pixels_per_unit, 100.0f);
  EXPECT_TRUE(b->border.IsZero());
  // The rect [16, 8, 48, 24] over a 64 by 32 texture: 16/64 and 8/32 give the corner, 48/64 and
  // 24/32 the extent. The last two are width and height, not the far corner, which would be 1, 1.
  EXPECT_EQ(b->uv, (engine::Rect{0.25f, 0.25f, 0.75f, 0.75f}));
  // Channels 0 and 1 of this pixel equal its column and row, so reading from the wrong corner or
  // with flipped rows would show up as other numbers.
  const std::uint8_t* corner = b->texture->Pixel(b->rect.x, b->rect.y);
  EXPECT_EQ(corner[0], 16);
  EXPECT_EQ(corner[1], 8);
  EXPECT_EQ(corner[2], 7);
  EXPECT_EQ(corner[3], 200);  // straight alpha, colour untouched
  EXPECT_EQ(log_.size(), 0u) << log_.All();
}

TEST_F(ResourcesTest, LoadsOnceAndReferencesOutliveTheCache) {
  auto first = resources_.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(first, nullptr) << log_.All();
  // The typed getter and the generic Load must share one cache entry, so this compares the
  // pointers and not the contents.
  EXPECT_EQ(resources_.Load<engine::TextureData>("Logos/Icon 512x512"), first);
  EXPECT_NE(first->id, 0u);

  auto sprite = resources_.LoadSprite("Atlas/Sample", "a");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "a").get(), sprite.get());
  // Clear drops the cache's own references; objects still held by callers have to survive it,
  // which the checks on the sprite below rely on.
  resources_.Clear();
  EXPECT_EQ(resources_.CachedCount(), 0u);
  // The sprite still holds its atlas and texture.
  EXPECT_EQ(sprite->name, "a");
  EXPECT_EQ(sprite->texture->width, 64);
  // A reload is a new texture with a new id for the renderer.
  auto again = resources_.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(again, nullptr);
  // The first texture is still alive here, so its id is in use and a renderer that keys uploads by
  // id could mistake one texture for the other if it were repeated.
  EXPECT_NE(again->id, first->id);
}

TEST_F(ResourcesTest, AudioClipDecodesToPcm) {
  auto clip = resources_.LoadAudioClip("Audio/sound/Tone");
  ASSERT_NE(clip, nullptr) << log_.All();
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sample_rate, 22050);
  // The tolerance of 0.01 s is about 220 frames at 22050 Hz, room for a small difference in
  // length.
  EXPECT_NEAR(clip->LengthSeconds(), 0.5, 0.01);
  int peak = 0;
  // Widening to int before abs matters for -32768, whose magnitude does not fit in 16 bits.
  for (std::int16_t s : clip->samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Half of full scale is about 16384. The window of 12000 to 20000 leaves room for the lossy
  // codec while still catching silence, a wrong gain or clipping.
  EXPECT_GT(peak, 12000);  // the 0.5 full-scale tone is there, not silence
  EXPECT_LT(peak, 20000);
}

// A long clip stays compressed and streams the very samples a whole decode
// gives, piece by piece, around its loop and to its end.
TEST(AudioStreamTest, StreamedClipGivesTheDecodedSamplesAroundTheLoop) {
  // Half a second at 22050 Hz is about 11025 frames of two interleaved channels, so one pass holds
  // about 22050 values.
  const auto bytes = samples::Ogg(0.5, 2, 22050);
  const auto whole = DecodeOggVorbis(bytes, "tone");
  // The last argument is the length in seconds above which a clip stays compressed: 0.5 s exceeds
  // 0.25, so this one streams, while the limit of 1.0 below gives a decoded clip.
  const auto streamed = LoadOggVorbis(bytes, "tone", 0.25);
  ASSERT_NE(whole, nullptr);
  ASSERT_NE(streamed, nullptr);
  EXPECT_FALSE(whole->Streamed());
  ASSERT_TRUE(streamed->Streamed());
  EXPECT_TRUE(streamed->samples.empty());
  EXPECT_EQ(streamed->Frames(), whole->Frames());
  EXPECT_EQ(streamed->channels, 2);
  EXPECT_EQ(LoadOggVorbis(bytes, "tone", 1.0)->Streamed(), false) << "shorter than the limit";

  const size_t frames = whole->Frames();
  for (const bool loop : {true, false}) {
    // A new stream for each mode starts at the first frame, so the second pass does not inherit
    // the position the looping one ended at.
    AudioStream stream(*streamed);
    ASSERT_TRUE(stream.ok());
    std::vector<std::int16_t> got;
    // Read counts in frames but the buffer holds single values, hence 1000 frames times 2 channels
    // here and n * 2 when the piece is appended.
    std::vector<std::int16_t> piece(1000 * 2);
    for (int i = 0; i < 30; ++i) {  // 30 000 frames: 2.7 passes
      const size_t n = stream.Read(piece.data(), 1000, loop);
      got.insert(got.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(n * 2));
    }
    // Looping, 30 reads of 1000 frames add up to 30000 only if none comes back short, even the
    // ones that cross the loop point. Without the loop the total must stop at the clip's length,
    // so reads after the end have to return 0.
    ASSERT_EQ(got.size(), (loop ? 30000 : frames) * 2) << "loop " << loop;
    for (size_t i = 0; i < got.size(); ++i) {
      // The modulo runs over values of both channels, so the first value after a full pass is
      // compared with value 0 again. A dropped or doubled frame at the loop point would shift
      // everything after it and fail here.
      ASSERT_EQ(got[i], whole->samples[i % whole->samples.size()]) << "value " << i;
    }
  }
}

TEST_F(ResourcesTest, GradientAndMaterialsReadColoursAsBytesOrFractions) {
  auto gradient = resources_.LoadGradient("Gradients/Warm");
  ASSERT_NE(gradient, nullptr) << log_.All();
  EXPECT_EQ(gradient->top_left, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(gradient->top_right, (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(gradient->bottom_left, (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(gradient->bottom_right, (engine::Color{0.5f, 0.5f, 0.5f, 1}));

  // Font materials are asked for under "Fonts/materials/" and live in "Materials/".
  auto font_material = resources_.LoadMaterial("Fonts/materials/SDF_Test");
  ASSERT_NE(font_material, nullptr) << log_.All();
  // The material keeps the name it was asked for, not the path of the file it was read from.
  EXPECT_EQ(font_material->name, "Fonts/materials/SDF_Test");
  EXPECT_EQ(font_material->kind, "sdf_text");
  EXPECT_FLOAT_EQ(font_material->Number("outline_width", 0), 0.2f);
  // A key that is not in the file gives the caller's default, so -1 comes back and no error is
  // raised.
  EXPECT_FLOAT_EQ(font_material->Number("missing", -1), -1.0f);
  EXPECT_EQ(font_material->ColorOr("outline_color", {}), (engine::Color{0, 0, 0, 1}));
  // Nested objects are reached through the raw JSON kept with the material, not through Number or
  // ColorOr.
  EXPECT_DOUBLE_EQ(font_material->raw["underlay"]["dilate"].get<double>(), 0.7);

  auto particle = resources_.LoadMaterial("Materials/Particle");
  ASSERT_NE(particle, nullptr);
  EXPECT_EQ(particle->texture, "Atlas/Sample");
  EXPECT_EQ(particle->sprite, "a");
  EXPECT_EQ(particle->blend, "additive");
  // The 1.0 channels have to be read as fractions; taken as bytes they would come out near 1/255.
  EXPECT_EQ(particle->ColorOr("tint", {}), (engine::Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST_F(ResourcesTest, FontHasGlyphsKerningAndDistanceInEveryChannel) {
  auto font = resources_.LoadFont("Fonts/Sample");
  ASSERT_NE(font, nullptr) << log_.All();
  EXPECT_FLOAT_EQ(font->size, 40.0f);
  EXPECT_FLOAT_EQ(font->line_height, 50.5f);
  EXPECT_FLOAT_EQ(font->descender, -9.5f);
  // Fatal checks, because the pointer from Find is dereferenced below without another test.
  ASSERT_TRUE(font->Has(U'A'));
  ASSERT_TRUE(font->Has(U'\u3042'));
  EXPECT_FALSE(font->Has(U'B'));
  const engine::Glyph* hiragana = font->Find(U'\u3042');
  EXPECT_EQ(hiragana->rect.x, 10);
  EXPECT_EQ(hiragana->rect.height, 14);
  EXPECT_FLOAT_EQ(hiragana->advance, 40.0f);
  EXPECT_FLOAT_EQ(hiragana->uv.x, 10.0f / 32.0f);
  EXPECT_FLOAT_EQ(font->Kerning(U'A', U'V'), -1.5f);
  // Kerning belongs to an ordered pair: A then V has an entry, V then A has none and gives 0.
  EXPECT_FLOAT_EQ(font->Kerning(U'V', U'A'), 0.0f);
  // The PNG has a single grey channel; the loader has to spread it over all four, so both red and
  // alpha read 5 + 3 = 8. An ordinary grey conversion would leave alpha at 255.
  const std::uint8_t* p = font->texture->Pixel(5, 3);  // grey value 5 + 3
  EXPECT_EQ(p[0], 8);
  EXPECT_EQ(p[3], 8);
}

// Files decoded ahead on worker threads (one, or two sharing the files) give
// the atlas, texture, logo and sound the same contents as a load on the
// spot; a broken one still fails with its line.
class PrefetchThreads : public ResourcesTest, public ::testing::WithParamInterface<int> {};
// The parameter is the number of worker threads passed to PrefetchPngs, so the test below runs
// once with a single worker and once with two.
INSTANTIATE_TEST_SUITE_P(Workers, PrefetchThreads, ::testing::Values(1, 2));

TEST_P(PrefetchThreads, PrefetchedFilesLoadAsTheyWouldWithout) {
  samples::TempBundle bundle;
  bundle.Write("Atlas/Sample.json", samples::AtlasJson());
  bundle.Write("Atlas/Sample.png", samples::Png(64, 32));
  bundle.Write("Logos/Icon 512x512.png", samples::Png(8, 4));
  // Starts with the first four bytes of the PNG signature and then departs from it, so a check of
  // those bytes alone would let it through.
  bundle.Write("Logos/Broken.png", "\x89PNG not really");
  bundle.Write("Audio/sound/Tone.ogg", samples::Ogg(0.5, 1, 22050));
  bundle.Write("Audio/sound/Broken.ogg", "OggS garbage, not a stream");
  Resources ahead(bundle.Root());
  // A folder that does not exist is listed on purpose: it must not keep the files of the other
  // folders from being prefetched.
  ahead.PrefetchPngs({"Atlas", "Logos", "NoSuchFolder"}, GetParam());
  ahead.PrefetchClips({"Audio/sound"});
  // The control: the same bundle read with no prefetch, against which the prefetched contents are
  // compared.
  Resources plain(bundle.Root());
  const auto a = ahead.LoadAtlas("Atlas/Sample");
  const auto b = plain.LoadAtlas("Atlas/Sample");
  ASSERT_NE(a, nullptr) << log_.All();
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a->GetTexture(), nullptr);
  EXPECT_EQ(a->GetTexture()->pixels, b->GetTexture()->pixels);
  EXPECT_NE(a->GetTexture()->id, 0u);
  const auto logo = ahead.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->pixels, plain.LoadTexture("Logos/Icon 512x512")->pixels);
  const auto tone = ahead.LoadAudioClip("Audio/sound/Tone");
  ASSERT_NE(tone, nullptr);
  EXPECT_EQ(tone->samples, plain.LoadAudioClip("Audio/sound/Tone")->samples);
  EXPECT_EQ(ahead.LoadTexture("Logos/Broken"), nullptr);
  EXPECT_EQ(ahead.LoadAudioClip("Audio/sound/Broken"), nullptr);
  // Broken files are met by the prefetch and again by the load, yet the error must appear exactly
  // once, not once from each stage.
  EXPECT_EQ(log_.Count("ERROR: texture \"Logos/Broken\": not a PNG file"), 1) << log_.All();
  EXPECT_EQ(log_.Count("ERROR: audio clip \"Audio/sound/Broken\""), 1) << log_.All();
}

// Where nothing draws only the previews stay: an atlas, a texture and a font
// (decoded ahead or on the spot) hold no full pixels, and get back exactly
// what a plain load holds when asked; pixels held before are let go too.
TEST_F(ResourcesTest, TexturesNotKeptHoldTheirPreviewAndReadTheirPixelsAgain) {
  samples::TempBundle bundle;
  bundle.Write("Atlas/Sample.json", samples::AtlasJson());
  bundle.Write("Atlas/Sample.png", samples::Png(64, 32));
  // Neither side is a multiple of 4, so the rounding up of the preview is exercised: (10 + 3) / 4
  // = 3 and (6 + 3) / 4 = 2.
  bundle.Write("Logos/Icon.png", samples::Png(10, 6));
  bundle.Write("Logos/Early.png", samples::Png(8, 4));
  bundle.Write("Fonts/Sample.json", samples::FontJson());
  bundle.Write("Fonts/Sample.png", samples::GreyPng(32, 16));
  Resources plain(bundle.Root());
  Resources lean(bundle.Root());
  // Loaded before pixels are switched off, to show that SetKeepPixels(false) also reaches textures
  // that are already loaded.
  const auto early = lean.LoadTexture("Logos/Early");
  ASSERT_NE(early, nullptr) << log_.All();
  EXPECT_FALSE(early->pixels.empty());
  lean.SetKeepPixels(false);
  EXPECT_TRUE(early->pixels.empty());
  // Takes a whole folder as well as the name of a single resource. Logos is left out, so that the
  // icon below goes through the load on the spot.
  lean.PrefetchPngs({"Atlas", "Fonts/Sample"});

  const auto atlas = lean.LoadAtlas("Atlas/Sample");
  const auto logo = lean.LoadTexture("Logos/Icon");
  const auto font = lean.LoadFont("Fonts/Sample");
  ASSERT_TRUE(atlas && atlas->GetTexture() && logo && font && font->texture) << log_.All();
  // These are raw pointers. On the plain side no local variable holds the owners, so the textures
  // live on through the cache of plain, which must not be cleared while the loop runs.
  const std::pair<const engine::TextureData*, const engine::TextureData*> pairs[] = {
      {atlas->GetTexture().get(), plain.LoadAtlas("Atlas/Sample")->GetTexture().get()},
      {logo.get(), plain.LoadTexture("Logos/Icon").get()},
      {font->texture.get(), plain.LoadFont("Fonts/Sample")->texture.get()},
      {early.get(), plain.LoadTexture("Logos/Early").get()}};
  for (const auto& [kept_lean, kept_whole] : pairs) {
    SCOPED_TRACE(kept_lean->name);
    EXPECT_TRUE(kept_lean->pixels.empty());
    EXPECT_EQ(kept_lean->preview_width, (kept_lean->width + 3) / 4);
    EXPECT_EQ(kept_lean->preview_height, (kept_lean->height + 3) / 4);
    EXPECT_EQ(kept_lean->preview, kept_whole->preview);
    // Brings the full pixels back from the bundle, so the files must still be there; the result
    // has to equal the plain load byte for byte, not just in size.
    ASSERT_TRUE(kept_lean->EnsurePixels());
    EXPECT_EQ(kept_lean->pixels, kept_whole->pixels);
    kept_lean->ReleasePixels();
    EXPECT_TRUE(kept_lean->pixels.empty());
  }
  // The font's distance is in alpha when read again, as on the first load.
  ASSERT_TRUE(font->texture->EnsurePixels());
  EXPECT_EQ(font->texture->Pixel(5, 3)[3], 8);
  EXPECT_EQ(log_.Count("ERROR"), 0) << log_.All();
}

// A preview texel is the mean of its block; read for a region of an atlas, it
// takes nothing from the neighbours around the region.
TEST(TexturePreview, BlocksAreMeansAndARegionIsReadFromItsOwnTexels) {
  // Filled in by hand, without the loader, so that each mean can be worked out from known pixels.
  engine::TextureData t;
  t.width = 12;
  t.height = 8;
  t.pixels.resize(12 * 8 * 4);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x) {
      std::uint8_t* p = &t.pixels[(static_cast<size_t>(y) * 12 + x) * 4];
      // A red region (columns 0..5) beside a blue one, one grey row below.
      p[0] = x < 6 ? 240 : 0;
      p[2] = x < 6 ? 0 : 240;
      p[1] = y == 7 ? 100 : 0;
      p[3] = 255;
    }
  }
  engine::MakePreview(t);
  // One preview texel stands for a 4 by 4 block, so 12 by 8 pixels give 3 by 2 texels.
  ASSERT_EQ(t.preview_width, 3);
  ASSERT_EQ(t.preview_height, 2);
  // The middle block straddles both regions; the lower ones hold the grey row.
  EXPECT_EQ(t.preview[(0 * 3 + 1) * 4 + 0], 120);
  // Block 1 covers columns 4 to 7, two of them red and two blue, so both channels average (240 * 2
  // + 0 * 2) / 4 = 120.
  EXPECT_EQ(t.preview[(0 * 3 + 1) * 4 + 2], 120);
  // The lower blocks cover rows 4 to 7 and only row 7 has green, so the mean is 100 / 4 = 25.
  EXPECT_EQ(t.preview[(1 * 3 + 0) * 4 + 1], 25);
  // The red region's edge texel reads red, with no blue from beside it.
  const auto edge = t.PreviewColor(5, 1, 0, 0, 5, 7);
  // Pixel column 5 falls in the middle block, whose stored mean is half blue. The last four
  // arguments bound the region by its first and last column and row, both included, and the answer
  // must be the pure red of columns 0 to 5.
  EXPECT_FLOAT_EQ(edge[0], 240.0f);
  EXPECT_FLOAT_EQ(edge[2], 0.0f);
  // The same mixed block seen from the other side: column 6 with the region 6 to 11 must give pure
  // blue.
  const auto blue = t.PreviewColor(6, 1, 6, 0, 11, 7);
  EXPECT_FLOAT_EQ(blue[2], 240.0f);
  EXPECT_FLOAT_EQ(blue[0], 0.0f);
}

TEST_F(ResourcesTest, FirstFolderMatchesWithoutRegardToCase) {
  auto exact = resources_.LoadText("Languages/Table");
  ASSERT_NE(exact, nullptr) << log_.All();
  EXPECT_EQ(exact->text, "<?xml version=\"1.0\"?><Root><List/></Root>");
  auto lower = resources_.LoadText("languages/Table");
  ASSERT_NE(lower, nullptr) << log_.All();
  EXPECT_EQ(lower->text, exact->text);
  EXPECT_NE(resources_.LoadText("LANGUAGES/Table"), nullptr);
  // Only the first folder: file names keep their case.
  EXPECT_EQ(resources_.LoadText("Languages/table"), nullptr);
  // Text resources other than XML.
  auto prefab = resources_.LoadText("Prefabs/Button");
  ASSERT_NE(prefab, nullptr);
  // Found without an extension in the name, so the lookup has to try .json as well as .xml.
  EXPECT_EQ(prefab->text, "{\"name\": \"Button\"}");
}

TEST_F(ResourcesTest, MissingSpriteAndRepeatedFailuresLogOnce) {
  // Asked for twice on purpose: the repeat must return nullptr again without a second log line.
  // The same holds for the absent clip below.
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "nope"), nullptr);
  EXPECT_EQ(resources_.LoadSprite("Atlas/Sample", "nope"), nullptr);
  EXPECT_EQ(resources_.LoadAudioClip("Audio/sound/Absent"), nullptr);
  EXPECT_EQ(resources_.LoadAudioClip("Audio/sound/Absent"), nullptr);
  EXPECT_EQ(log_.Count("WARNING: sprite \"nope\" not found in atlas \"Atlas/Sample\""), 1)
      << log_.All();
  EXPECT_EQ(log_.Count("ERROR: audio clip \"Audio/sound/Absent\""), 1) << log_.All();
  // Two lines in all, so the atlas itself loaded without complaint and nothing else was logged
  // beside the two expected messages.
  EXPECT_EQ(log_.size(), 2u);
}

// Each broken file gives nullptr and one line that begins "ERROR: " and names it.
struct BrokenCase {
  const char* label;
  // One of the strings LoadByKind compares against; an unknown one fails the test.
  const char* kind;  // which getter
  const char* name;
  // Pairs of bundle-relative path and contents, written before the load. Empty for a case that is
  // about a missing file.
  std::vector<std::pair<std::string, std::string>> files;
  const char* reason;  // part of the log line
};

// Builds the table that BrokenFilesGiveOneLogLineAndNothing runs through. Most entries take a
// valid sample and damage one spot, so the reason in the log can be tied to that damage.
std::vector<BrokenCase> BrokenCases() {
  const std::string png = samples::ToString(samples::Png(64, 32));
  const std::string grey = samples::ToString(samples::GreyPng(32, 16));
  const std::string ogg = samples::ToString(samples::Ogg(0.2, 1, 22050));
  std::string atlas = samples::AtlasJson();
  // Takes the text by value, so the shared sample stays intact, and changes the first match only.
  // If the sample no longer contains the wanted piece, find gives npos and replace throws
  // std::out_of_range, so a stale case cannot pass unnoticed.
  auto with = [](std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Several values sit just past a limit: a sprite at x 16 with width 49 ends at 65 in a texture
  // 64 wide, a glyph at 11 with width 22 ends at 33 of 32, and 1114112 is 0x110000, one more than
  // the last Unicode code point. Give a new case its own resource name, because the files share
  // one bundle and one Resources object, which keeps results and failures by name.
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
      {"font fallback outside its folder",
       "font",
       "Fonts/B",
       {{"Fonts/B.json", with(samples::FontJson("B.png"),
                              "\"kerning\":", "\"fallback\": [\"../Secret\"], \"kerning\":")},
        {"Fonts/B.png", grey}},
       "bad \"fallback\" list"},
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

// Reduces the typed getters to a yes or no, so that one table can cover all kinds of resource.
bool LoadByKind(Resources& r, const std::string& kind, const std::string& name) {
  if (kind == "texture") return r.LoadTexture(name) != nullptr;
  if (kind == "atlas") return r.LoadAtlas(name) != nullptr;
  if (kind == "clip") return r.LoadAudioClip(name) != nullptr;
  if (kind == "material") return r.LoadMaterial(name) != nullptr;
  if (kind == "gradient") return r.LoadGradient(name) != nullptr;
  if (kind == "font") return r.LoadFont(name) != nullptr;
  if (kind == "text") return r.LoadText(name) != nullptr;
  ADD_FAILURE() << "unknown kind " << kind;
  // ADD_FAILURE does not stop the test; returning true makes the caller's EXPECT_FALSE fail too,
  // so a mistyped kind is not taken for a refused file.
  return true;
}

TEST(ResourcesFailures, BrokenFilesGiveOneLogLineAndNothing) {
  samples::TempBundle bundle;
  bundle.Write("Atlas/Sample.png", samples::Png(64, 32));  // the atlases' texture
  const auto cases = BrokenCases();
  for (const auto& c : cases) {
    for (const auto& [file, content] : c.files)
      bundle.Write(file, content);
  }
  Resources resources(bundle.Root());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new log for each case, so the count of one line applies to this load alone.
    LogLines log;
    EXPECT_FALSE(LoadByKind(resources, c.kind, c.name));
    // Fatal, because Line(0) is read next and would have nothing to return from an empty log.
    ASSERT_EQ(log.size(), 1u) << log.All();
    const std::string& line = log.Line(0);
    EXPECT_EQ(line.rfind("ERROR: ", 0), 0u) << line;
    // The quotes are part of the search, so a longer name that merely contains this one does not
    // match.
    EXPECT_NE(line.find(std::string("\"") + c.name + "\""), std::string::npos) << line;
    EXPECT_NE(line.find(c.reason), std::string::npos) << line;
  }
}

TEST(ResourcesFailures, NamesThatWouldLeaveTheBundleAreRefused) {
  // A file beside the bundle that an escaping name would reach.
  samples::TempBundle outer;
  outer.Write("secret.xml", "<secret/>");
  outer.Write("bundle/Languages/Table.xml", "<ok/>");
  // The link's own name passes all checks on the text of a name; it is refused only because the
  // path it resolves to lies outside the bundle.
  std::filesystem::create_symlink(outer.Root() / "secret.xml",
                                  outer.Root() / "bundle/Languages/Link.xml");
  Resources resources(outer.Root() / "bundle");
  // Shows that the root is right and an ordinary name loads, so the nullptr results below come
  // from refusals and not from a wrong folder.
  ASSERT_NE(resources.LoadText("Languages/Table"), nullptr);

  const std::string absolute = (outer.Root() / "secret").string();
  // The name is a std::string and not a char pointer because one case holds a NUL. That case gives
  // its length, 15 + 1 + 4 = 20; without it the string would end at "Languages/Table" and load.
  // The case with a line break would add a second, forged line if the name were logged as it is.
  const struct {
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
    // The cast is needed where char is signed: bytes from 0x80 up would otherwise be negative and
    // fail the comparison.
    for (char ch : line)
      EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "raw control byte logged";
  }
}

}  // namespace

// The browser's bundle arrives in two parts: a resource of the second part is
// quietly absent until the part is in the folder, then loads like any other.
TEST(ResourcesInParts, AwaitedNamesLoadOnceTheirPartArrives) {
  samples::TempBundle bundle;
  bundle.Write("Audio/sound/Here.ogg", samples::Ogg(0.1, 1, 22050));
  Resources resources(bundle.Root());
  // Names listed here are on their way, so asking for one returns nullptr without the error line
  // that a missing file gives.
  resources.AwaitLater({"Audio/sound/Later", "Fonts/Later"});
  LogLines log;
  EXPECT_TRUE(resources.Awaiting());
  EXPECT_EQ(resources.LoadAudioClip("Audio/sound/Later"), nullptr);
  EXPECT_EQ(resources.LoadFont("Fonts/Later"), nullptr);
  EXPECT_NE(resources.LoadAudioClip("Audio/sound/Here"), nullptr);
  EXPECT_EQ(log.size(), 0u) << log.All();
  // Asking for an awaited resource does not request the second part by itself; that takes an
  // explicit WantLater.
  EXPECT_FALSE(resources.LaterWanted());
  resources.WantLater();
  EXPECT_TRUE(resources.LaterWanted());

  // The files have to be in the folder before LaterArrived is called, because from then on an
  // absent name counts as an ordinary failure.
  bundle.Write("Audio/sound/Later.ogg", samples::Ogg(0.2, 1, 22050));
  bundle.Write("Fonts/Later.json", samples::FontJson());
  bundle.Write("Fonts/Sample.png", samples::GreyPng(32, 16));
  resources.LaterArrived();
  EXPECT_FALSE(resources.Awaiting());
  EXPECT_FALSE(resources.LaterWanted());
  // This name already gave nullptr above. An absence while waiting must not be remembered as a
  // failure, or the clip would stay missing for good.
  EXPECT_NE(resources.LoadAudioClip("Audio/sound/Later"), nullptr) << log.All();
  EXPECT_NE(resources.LoadFont("Fonts/Later"), nullptr) << log.All();
  // A name the arrived part did not bring is an ordinary missing file.
  EXPECT_EQ(resources.LoadAudioClip("Audio/sound/Never"), nullptr);
  EXPECT_EQ(log.size(), 1u) << log.All();
}

// A font of the first part whose fallback face is in the second is on its
// way too; until then it draws without that face, and afterwards with it.
TEST(ResourcesInParts, AFontWaitsForTheFacesItFallsBackOn) {
  samples::TempBundle bundle;
  std::string with_fallback = samples::FontJson();
  // The 10 is the length of "kerning": with its quotes and colon. The key is put back after the
  // inserted fallback list, so the JSON stays valid.
  with_fallback.replace(with_fallback.find("\"kerning\":"), 10,
                        "\"fallback\": [\"Later\"], \"kerning\":");
  bundle.Write("Fonts/Here.json", with_fallback);
  bundle.Write("Fonts/Plain.json", samples::FontJson());
  bundle.Write("Fonts/Sample.png", samples::GreyPng(32, 16));
  Resources resources(bundle.Root());
  resources.AwaitLater({"Fonts/Later"});
  LogLines log;
  EXPECT_TRUE(resources.FontAwaited("Fonts/Later"));
  // Asked before the font is loaded, so the answer has to come from the fallback list in its file:
  // Here is present itself but names the awaited Later.
  EXPECT_TRUE(resources.FontAwaited("Fonts/Here"));
  EXPECT_FALSE(resources.FontAwaited("Fonts/Plain"));
  auto early = resources.LoadFont("Fonts/Here");
  ASSERT_NE(early, nullptr) << log.All();
  // The font is usable without the absent face, and leaving it out is not reported as an error.
  EXPECT_TRUE(early->fallbacks.empty());

  bundle.Write("Fonts/Later.json", samples::FontJson());
  resources.LaterArrived();
  EXPECT_FALSE(resources.FontAwaited("Fonts/Here"));
  // The font loaded earlier without its fallback must not be served from the cache again, so the
  // arrival has to make way for a new load that finds the face.
  auto late = resources.LoadFont("Fonts/Here");
  ASSERT_NE(late, nullptr) << log.All();
  EXPECT_EQ(late->fallbacks.size(), 1u);
  EXPECT_EQ(log.size(), 0u) << log.All();
}
