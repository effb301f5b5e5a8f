// Every resource the game loads by name, from the baked bundle: the pool's
// sprites, clips, materials, gradients and logo, the text table, and each font
// and font material that a font configuration names. The names are typed here
// from the game's catalogue, not taken from the game's code.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidxml/rapidxml.hpp>

#include "bundle_dir.h"
#include "catalogue_names.h"
#include "log_lines.h"
#include "platform/resources/resources.h"

namespace {

using engine::Resources;
using namespace catalogue;

// Opens the bundle and captures the engine log, so that each test can load resources by the
// catalogue's names and check what comes back. A null result fails with the resource's name and
// the log so far, which holds the loader's reasons. ExpectSprites does this for whole lists of
// sprites, while the other tests walk their own lists. GoogleTest builds a new fixture for every
// test, so the log starts empty each time.
class BundleNames : public ::testing::Test {
 protected:
  Resources resources_{TestBundleDir()};
  LogLines log_;

  void ExpectSprites(const std::string& atlas, const std::vector<std::string>& sprites) {
    for (const auto& name : sprites) {
      auto sprite = resources_.LoadSprite(atlas, name);
      // ASSERT_NE returns from this helper only: a missing sprite skips the rest of its list, but
      // the calling test still goes on to its next list.
      ASSERT_NE(sprite, nullptr) << atlas << " / " << name << "\n" << log_.All();
      EXPECT_GT(sprite->rect.width, 0);
      EXPECT_GT(sprite->rect.height, 0);
      EXPECT_GT(sprite->pixels_per_unit, 0.0f);
      // Something is drawn: at least one pixel of the rect is not transparent.
      bool visible = false;
      // The rect's origin is added because the sprite may be a part of a larger texture: with
      // rect.x 64 and width 32, columns 64 to 95 are read. Index 3 is the alpha, and both loops
      // stop at the first pixel where it is not zero.
      for (int y = 0; y < sprite->rect.height && !visible; ++y) {
        for (int x = 0; x < sprite->rect.width && !visible; ++x) {
          visible = sprite->texture->Pixel(sprite->rect.x + x, sprite->rect.y + y)[3] != 0;
        }
      }
      EXPECT_TRUE(visible) << name << " is fully transparent";
    }
  }
};

TEST_F(BundleNames, BalloonLayersAndDecals) {
  ExpectSprites("Atlas/AtlasBalloon", kBalloonLayers);
  ExpectSprites("Atlas/AtlasItems", DecalNames());
}

TEST_F(BundleNames, InterfaceTilesTitleAndBackgrounds) {
  ExpectSprites("Atlas/AtlasUI", UiTileNames());
  ExpectSprites("Atlas/AtlasUI", {"ui_regular_game_title"});
  ExpectSprites("Atlas/AtlasUI", kBackgrounds);
}

TEST_F(BundleNames, LogoTexture) {
  auto logo = resources_.LoadTexture("Logos/Icon 512x512");
  ASSERT_NE(logo, nullptr) << log_.All();
  EXPECT_EQ(logo->width, 512);
  EXPECT_EQ(logo->height, 512);
}

TEST_F(BundleNames, TextGradients) {
  for (const auto& name : kTextGradients) {
    auto gradient = resources_.LoadGradient("Gradients/" + name);
    ASSERT_NE(gradient, nullptr) << name << "\n" << log_.All();
    // Only the top left corner is checked for being visible.
    EXPECT_GT(gradient->top_left.a, 0.0f) << name;
  }
}

TEST_F(BundleNames, MusicAndSounds) {
  for (const auto& name : kMusic) {
    auto clip = resources_.LoadAudioClip("Audio/music/" + name);
    ASSERT_NE(clip, nullptr) << name << "\n" << log_.All();
    EXPECT_GE(clip->LengthSeconds(), 20.0) << name;
    // Music stays compressed in memory and streams as it plays.
    EXPECT_TRUE(clip->Streamed()) << name;
    EXPECT_TRUE(clip->samples.empty()) << name;
  }
  for (const auto& name : kSounds) {
    auto clip = resources_.LoadAudioClip("Audio/sound/" + name);
    ASSERT_NE(clip, nullptr) << name << "\n" << log_.All();
    EXPECT_GT(clip->LengthSeconds(), 0.0) << name;
    EXPECT_FALSE(clip->Streamed()) << name;
  }
}

TEST_F(BundleNames, ParticleMaterialsAndTheSpritesTheyDraw) {
  for (const auto& name : kParticleMaterials) {
    auto material = resources_.LoadMaterial("Materials/" + name);
    ASSERT_NE(material, nullptr) << name << "\n" << log_.All();
    // With a sprite name, the material's texture names the atlas to look in; without one, it names
    // a texture of its own. A material with neither passes by loading alone.
    if (!material->sprite.empty()) {
      EXPECT_NE(resources_.LoadSprite(material->texture, material->sprite), nullptr) << name << "\n"
                                                                                     << log_.All();
    } else if (!material->texture.empty()) {
      EXPECT_NE(resources_.LoadTexture(material->texture), nullptr) << name << "\n" << log_.All();
    }
  }
}

TEST_F(BundleNames, TextTableIsXml) {
  auto table = resources_.LoadText("Languages/LocalizationText");
  ASSERT_NE(table, nullptr) << log_.All();
  // rapidxml parses in place and writes into its buffer, so it gets a copy and the loaded table
  // stays as it was. Malformed XML makes parse throw.
  std::string text = table->text;
  rapidxml::xml_document<> doc;
  EXPECT_NO_THROW(doc.parse<0>(text.data()));
}

// Each configuration read under both spellings of its folder; every font and
// material it names (any language) loads.
TEST_F(BundleNames, FontConfigurationsNameLoadableFontsAndMaterials) {
  // Sets, so a font shared by several languages or configurations is loaded once below.
  std::set<std::string> fonts, materials;
  for (const auto& config : kFontConfigurations) {
    auto upper = resources_.LoadText("Languages/" + config);
    auto lower = resources_.LoadText("languages/" + config);
    ASSERT_NE(upper, nullptr) << config << "\n" << log_.All();
    ASSERT_NE(lower, nullptr) << config << "\n" << log_.All();
    EXPECT_EQ(upper->text, lower->text);

    // Declared before the document because the nodes point into this copy. Both end with each
    // round, so the names are kept as strings in the sets.
    std::string text = upper->text;
    rapidxml::xml_document<> doc;
    ASSERT_NO_THROW(doc.parse<0>(text.data())) << config;
    const rapidxml::xml_node<>* root = doc.first_node();
    ASSERT_NE(root, nullptr) << config;
    const rapidxml::xml_node<>* list = root->first_node();
    ASSERT_NE(list, nullptr) << config;
    // The keys sit two levels below the document, and each key's children hold one name per
    // language: a FontKey child with the value Abc adds Abc to the fonts. Keys of other kinds are
    // skipped.
    for (auto* key = list->first_node(); key != nullptr; key = key->next_sibling()) {
      const std::string kind = key->name();
      if (kind != "FontKey" && kind != "MaterialKey") continue;
      for (auto* lang = key->first_node(); lang != nullptr; lang = lang->next_sibling()) {
        (kind == "FontKey" ? fonts : materials).insert(lang->value());
      }
    }
  }
  // Without these two checks, a walk that found no keys would leave the loops below empty and the
  // test would pass.
  EXPECT_FALSE(fonts.empty());
  EXPECT_FALSE(materials.empty());
  for (const auto& name : fonts) {
    auto font = resources_.LoadFont("Fonts/" + name);
    ASSERT_NE(font, nullptr) << name << "\n" << log_.All();
    EXPECT_TRUE(font->Has(U'0') && font->Has(U'A')) << name;
  }
  for (const auto& name : materials) {
    // The pointer is not used afterwards, so the loop goes on after a failure and reports every
    // missing material.
    EXPECT_NE(resources_.LoadMaterial("Fonts/materials/" + name), nullptr) << name << "\n"
                                                                           << log_.All();
  }
}

}  // namespace
