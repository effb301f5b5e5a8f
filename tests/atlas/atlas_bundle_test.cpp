// Checks the baked atlases, materials and the bundle's size as the game will load them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
const fs::path kBundle = BRIMBLOW_BUNDLE_DIR;

// Four bytes per pixel, rows from the top down. Null data means the PNG was missing or did not
// decode.
struct Pixels {
  int w = 0, h = 0;
  std::shared_ptr<unsigned char> data;
  // With a width of 8, pixel (3, 2) starts at byte (2 * 8 + 3) * 4 = 76. Nothing is
  // bounds-checked, so x and y must lie inside the image.
  const unsigned char* At(int x, int y) const { return data.get() + (y * w + x) * 4; }
};

struct Rect {
  int x, y, w, h;
};

struct Atlas {
  nlohmann::json json;
  Pixels png;
  // The sprite must exist: on a const json, operator[] does not insert a missing key but requires
  // it to be there. ExpectSaneSprites therefore checks contains before it calls this.
  Rect RectOf(const std::string& sprite) const {
    const auto r = json["sprites"][sprite]["rect"].get<std::array<int, 4>>();
    return {r[0], r[1], r[2], r[3]};
  }
};

// Loads Atlas/<name>.json and the PNG it names; cached, since tests share atlases.
const Atlas& LoadAtlas(const std::string& name) {
  // A std::map never moves its elements, so references handed out earlier stay valid as more
  // atlases are loaded. Failed loads are cached as well and are not retried.
  static std::map<std::string, Atlas> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  Atlas atlas;
  std::ifstream in(kBundle / "Atlas" / (name + ".json"));
  // With exceptions turned off, a missing or malformed file gives a discarded value, on which
  // contains is false. The tests can then report it with their own message.
  atlas.json = nlohmann::json::parse(in, nullptr, false);
  if (!atlas.json.is_discarded() && atlas.json.contains("texture")) {
    const std::string png = (kBundle / "Atlas" / atlas.json["texture"].get<std::string>()).string();
    int channels = 0;
    // The final 4 forces RGBA whatever the file holds, which the stride in At relies on. The
    // file's own channel count lands in channels and is not used.
    unsigned char* data = stbi_load(png.c_str(), &atlas.png.w, &atlas.png.h, &channels, 4);
    if (data != nullptr) atlas.png.data.reset(data, stbi_image_free);
  }
  return cache.emplace(name, std::move(atlas)).first->second;
}

std::vector<std::string> BalloonNames() {
  return {"t0_balloon_base_tint", "t0_balloon_base_line", "t0_balloon_shine", "t0_balloon_shadow"};
}

// Three groups of eleven decals make 33 names, such as item_xmas_bomb.
std::vector<std::string> DecalNames() {
  std::vector<std::string> names;
  for (const char* group : {"regular", "halloween", "xmas"})
    for (const char* decal : {"skull", "painter", "heart", "clock", "stars_one", "stars_two",
                              "stars_three", "surprise", "bunch", "shield", "bomb"})
      names.push_back(std::string("item_") + group + "_" + decal);
  return names;
}

// Six themes of six parts less the two borrowed hearts give 34 names; the title and nine gradients
// bring the list to 44.
std::vector<std::string> UiNames() {
  std::vector<std::string> names;
  for (const char* theme : {"regular", "halloween", "cottoncandy", "night", "xmas", "sunset"})
    for (const char* part : {"base_tile", "background_tile", "resume_tile", "score_bar_tile",
                             "score_bar_bottom_tile", "score_heart"}) {
      const std::string n = std::string("ui_") + theme + "_" + part;
      // Cotton candy and night borrow their score hearts from the regular and Halloween sets.
      if (n != "ui_cottoncandy_score_heart" && n != "ui_night_score_heart") names.push_back(n);
    }
  names.push_back("ui_regular_game_title");
  for (const char* g :
       {"day", "halloween", "cottoncandy", "xmas", "grayscale", "night", "tv80s", "pulp", "sunset"})
    names.push_back(std::string("hgradient_") + g);
  return names;
}

void ExpectSaneSprites(const std::string& atlas_name, const std::vector<std::string>& names) {
  const Atlas& atlas = LoadAtlas(atlas_name);
  // A failed ASSERT leaves only this helper, not the test that called it, so a broken balloon
  // atlas does not keep the items atlas from being checked.
  ASSERT_TRUE(atlas.json.contains("sprites")) << atlas_name << ".json missing or malformed";
  ASSERT_TRUE(atlas.png.data) << atlas_name << ".png does not decode";
  EXPECT_EQ(atlas.json["width"], atlas.png.w);
  EXPECT_EQ(atlas.json["height"], atlas.png.h);
  for (const std::string& name : names) {
    SCOPED_TRACE(atlas_name + "/" + name);
    ASSERT_TRUE(atlas.json["sprites"].contains(name)) << "missing sprite";
    const nlohmann::json& s = atlas.json["sprites"][name];
    const Rect r = atlas.RectOf(name);
    EXPECT_GT(r.w, 0);
    EXPECT_GT(r.h, 0);
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    // The right and bottom edges are exclusive: a sprite at x 100 with width 28 just fits a sheet
    // 128 wide.
    EXPECT_LE(r.x + r.w, atlas.png.w);
    EXPECT_LE(r.y + r.h, atlas.png.h);
    for (double p : s["pivot"].get<std::array<double, 2>>()) {
      EXPECT_GE(p, 0.0);
      EXPECT_LE(p, 1.0);
    }
    EXPECT_GT(s["pixels_per_unit"].get<double>(), 0.0);
    EXPECT_EQ(s["border"].size(), 4u);
  }
}

TEST(AtlasBundle, BalloonLayersAndDecalsAreBakedWithSaneRects) {
  ExpectSaneSprites("AtlasBalloon", BalloonNames());
  ExpectSaneSprites("AtlasItems", DecalNames());
}

TEST(AtlasBundle, BalloonLayersStackExactly) {
  const Atlas& atlas = LoadAtlas("AtlasBalloon");
  ASSERT_TRUE(atlas.json.contains("sprites"));
  const nlohmann::json& base = atlas.json["sprites"]["t0_balloon_base_tint"];
  for (const std::string& name : BalloonNames()) {
    SCOPED_TRACE(name);
    const nlohmann::json& s = atlas.json["sprites"][name];
    // Only width and height are compared, since each layer has its own place in the sheet. With
    // equal size, pivot and scale, layers drawn at one position cover each other exactly.
    EXPECT_EQ(s["rect"][2], base["rect"][2]);
    EXPECT_EQ(s["rect"][3], base["rect"][3]);
    EXPECT_EQ(s["pivot"], base["pivot"]);
    EXPECT_EQ(s["pixels_per_unit"], base["pixels_per_unit"]);
  }
}

// Every sprite of every baked atlas shows something: a sprite whose rect holds only
// transparent pixels is a broken source or a packing fault.
TEST(AtlasBundle, EverySpriteRectHasVisiblePixels) {
  int atlases = 0;
  for (const auto& entry : fs::directory_iterator(kBundle / "Atlas")) {
    if (entry.path().extension() != ".json") continue;
    // Counted because a folder without atlases would otherwise pass with nothing checked.
    ++atlases;
    const Atlas& atlas = LoadAtlas(entry.path().stem().string());
    ASSERT_TRUE(atlas.png.data) << entry.path();
    for (const auto& [name, unused] : atlas.json["sprites"].items()) {
      const Rect r = atlas.RectOf(name);
      // One pixel with any alpha above zero is enough; this catches empty rects, not faint or
      // badly cropped art.
      int visible = 0;
      for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x)
          visible += atlas.png.At(x, y)[3] > 0;
      EXPECT_GT(visible, 0) << entry.path().stem().string() << "/" << name;
    }
  }
  EXPECT_GE(atlases, 3);  // balloon, items, effects at least
}

// The balloon colour is applied by multiplying the base layer: any hue in it would
// shift every balloon colour.
TEST(AtlasBundle, BaseTintLayerIsWhiteOrGrey) {
  const Atlas& atlas = LoadAtlas("AtlasBalloon");
  ASSERT_TRUE(atlas.png.data);
  const Rect r = atlas.RectOf("t0_balloon_base_tint");
  int coloured = 0, opaque = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      const unsigned char* p = atlas.png.At(x, y);
      // The colour stored under a fully transparent pixel is never seen, so it may hold any hue.
      if (p[3] == 0) continue;
      ++opaque;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      // A spread of 2 between the strongest and weakest channel still passes as grey: (200, 201,
      // 202) is accepted, (200, 200, 203) counts as coloured.
      coloured += hi - lo > 2;
    }
  }
  EXPECT_EQ(coloured, 0);
  EXPECT_GT(opaque, r.w * r.h / 2);  // the body fills most of the canvas
}

// The escape height assumes the knot is the lowest 13 % of the sprite: below that
// line only the narrow knot is drawn, above it the round body.
TEST(AtlasBundle, BalloonKnotIsTheLowestThirteenPercent) {
  const Atlas& atlas = LoadAtlas("AtlasBalloon");
  ASSERT_TRUE(atlas.png.data);
  const Rect r = atlas.RectOf("t0_balloon_base_tint");
  // Gives the share of the rect's width that is opaque on one row, measured up from the bottom. In
  // a rect 100 high, 0.125 picks the row 12 above the lowest, r.y + 87. Alpha must pass 127, so
  // soft edges do not widen the result.
  auto opaque_width = [&](double from_bottom) {
    const int y = r.y + r.h - 1 - static_cast<int>(from_bottom * r.h);
    int n = 0;
    for (int x = r.x; x < r.x + r.w; ++x)
      n += atlas.png.At(x, y)[3] > 127;
    return static_cast<double>(n) / r.w;
  };
  // All four samples lie below the 13 % line. The next is at 0.22, which leaves the outline room
  // to widen from knot to body without pinning the exact row.
  for (double f : {0.02, 0.06, 0.10, 0.125})
    EXPECT_LT(opaque_width(f), 0.2) << f;
  EXPECT_GT(opaque_width(0.22), 0.3);
  EXPECT_GT(opaque_width(0.5), 0.8);
}

TEST(AtlasBundle, ParticleMaterialsNameBakedSprites) {
  for (const char* name : {"Material Regular Broken Heart", "Material Regular Broken Clock",
                           "Material Halloween Broken Heart", "Material Halloween Broken Clock"}) {
    SCOPED_TRACE(name);
    std::ifstream in(kBundle / "Materials" / (std::string(name) + ".json"));
    const nlohmann::json m = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(m.is_discarded()) << "missing or malformed";
    const std::string atlas = m.at("atlas").get<std::string>();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The substr(6) below then strips those six characters to leave the name LoadAtlas expects.
    ASSERT_EQ(atlas.rfind("Atlas/", 0), 0u) << atlas;
    const Atlas& a = LoadAtlas(atlas.substr(6));
    ASSERT_TRUE(a.json.contains("sprites")) << atlas;
    EXPECT_TRUE(a.json["sprites"].contains(m.at("sprite").get<std::string>()));
    const std::string blend = m.at("blend").get<std::string>();
    EXPECT_TRUE(blend == "alpha" || blend == "additive") << blend;
    // Read as a vector so that a wrong number of components fails the size check with a clear
    // message.
    const auto tint = m.at("tint").get<std::vector<double>>();
    ASSERT_EQ(tint.size(), 4u);
    for (double c : tint)
      EXPECT_TRUE(c >= 0.0 && c <= 1.0) << c;
  }
}

// The interface atlas is drawn separately; once its sources exist every name the
// game asks for must be in it.
TEST(AtlasBundle, InterfaceAtlasHasEveryName) {
  // The skip looks at the art sources, not the bundle: once they exist, an interface atlas that
  // was not baked is a failure rather than a skip.
  if (!fs::exists(fs::path(BRIMBLOW_SOURCE_DIR) / "assets" / "art" / "AtlasUI"))
    GTEST_SKIP() << "no interface art in this tree yet";
  const Atlas& atlas = LoadAtlas("AtlasUI");
  ASSERT_TRUE(atlas.json.contains("sprites")) << "AtlasUI.json missing or malformed";
  // Missing names are collected first, so a single failure lists them all.
  std::vector<std::string> missing;
  for (const std::string& name : UiNames())
    if (!atlas.json["sprites"].contains(name)) missing.push_back(name);
  std::string list;
  for (const std::string& n : missing)
    list += " " + n;
  EXPECT_TRUE(missing.empty()) << "missing:" << list;
}

TEST(AtlasBundle, WholeBundleFitsTheDownloadBudget) {
  constexpr std::uintmax_t kBudget = 6'000'000;
  std::uintmax_t total = 0;
  // Walks every subfolder, so the audio counts too; the audio tests hold their clips to 2,500,000
  // of these bytes.
  for (const auto& e : fs::recursive_directory_iterator(kBundle))
    if (e.is_regular_file()) total += e.file_size();
  EXPECT_LE(total, kBudget) << "bundle is " << total << " bytes";
}

}  // namespace
