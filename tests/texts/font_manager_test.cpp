// Fonts by text role: which configuration is read, through which paths, in
// which language; the log lines of undefined roles; and rebuilds that fail.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hud/localization/localization_text.h"
#include "platform/core/log.h"
#include "text_sources.h"
#include "themes/fonts/font_manager.h"

#include "platform/resources/resources.h"

namespace {

using quor::HudElement;
using texts_test::TextSource;
using texts_test::XmlList;

// Fonts and materials stand for themselves here: a handle per resource name,
// never drawn, so a lookup shows which resource a role was given.
template <class T>
class Handles {
 public:
  // Each call is recorded first, so refused names show up in requests too. The first load of a
  // name allocates one byte that stands for the resource, and later loads share it: two loads of
  // "Fonts/Dosis" give equal pointers, while "Fonts/Dosis" and "Fonts/Night" differ.
  std::shared_ptr<const T> Load(std::string_view name) {
    requests.emplace_back(name);
    if (name.find("Unresolved") != std::string_view::npos) return nullptr;
    auto [it, added] = names_.try_emplace(std::string(name), nullptr);
    // Allocating again for a known name would change its address, and the pointer comparisons in
    // the tests would fail.
    if (added) it->second = std::make_shared<char>();
    // An aliasing handle: shares the owner, points at its byte, never read.
    return {it->second, reinterpret_cast<const T*>(it->second.get())};
  }
  // Goes through Load, so working out an expected value adds to requests as well; a test that
  // reads requests.back() has to do it before calling Of.
  std::shared_ptr<const T> Of(std::string_view name) { return Load(name); }
  std::vector<std::string> requests;

 private:
  std::map<std::string, std::shared_ptr<char>, std::less<>> names_;
};

class FontManagerTest : public ::testing::Test {
 protected:
  // FontManager and LocalizationText keep static state, so both are reset here and again in the
  // destructor; otherwise one test's tables and language would reach the next.
  FontManagerTest() {
    engine::SetLogToStandardError(false);
    LocalizationText::Reset();
    FontManager::Reset();
    FontManager::Sources sources;
    // The sources read the fixture's members through this at call time: a test that later changes
    // theme_configuration_ or texts_ affects the next build without installing them again.
    sources.configuration = [this] { return theme_configuration_; };
    sources.text = texts_.Loader();
    sources.font = [this](std::string_view name) { return fonts_.Load(name); };
    sources.material = [this](std::string_view name) { return materials_.Load(name); };
    FontManager::SetSources(std::move(sources));
  }
  ~FontManagerTest() override {
    FontManager::Reset();
    LocalizationText::Reset();
    engine::SetLogToStandardError(true);
  }

  // The configuration `name` as both of its paths serve it.
  void Serve(const std::string& name, const std::string& xml) {
    // Fonts are read through "Languages/" and materials through "languages/". TextSource compares
    // names exactly, so a configuration served under one spelling would leave the other table
    // unreadable.
    texts_.texts["Languages/" + name] = xml;
    texts_.texts["languages/" + name] = xml;
  }

  // The interface language, without a text table behind it.
  void UseLanguage(const char* code) {
    LocalizationText::SetTextLoader(nothing_.Loader());
    LocalizationText::setLanguage(code);
    // Switching language builds the text table, which fails here because nothing is served and may
    // log an error. Clearing leaves the font manager's lines alone for tests that compare the
    // whole log.
    log_.Clear();
  }

  std::string theme_configuration_ = "HudLocalConfig_Regular";
  TextSource texts_;
  TextSource nothing_;  // serves no resource
  Handles<engine::Font> fonts_;
  Handles<engine::Material> materials_;
  engine::LogCapture log_;
};

// In English this gives three font roles: Base from its second key (Dosis), Title, and Score,
// whose name Handles refuses to load. Title lacks JP for both font and material, for the tests of
// undefined roles.
const std::string kRegular = XmlList(R"(
    <FontKey name="Base"><EN>Quicksand</EN><JP>Maru</JP></FontKey>
    <!-- a comment and other elements in the list are ignored -->
    <Note name="Title"><EN>Ignored</EN></Note>
    <FontKey name="Title"><EN>Lobster</EN><ES>Lobster</ES></FontKey>
    <FontKey name="Base"><EN>Dosis</EN><JP>Reggae</JP></FontKey>
    <FontKey name="Score"><EN>Unresolved</EN></FontKey>
    <MaterialKey name="Base"><EN>SDF_Outline</EN><JP>SDF_Glow</JP></MaterialKey>
    <MaterialKey name="Title"><EN>SDF_Frost</EN></MaterialKey>)");

TEST_F(FontManagerTest, BuiltLazilyFromTheConfigurationInForce) {
  Serve("HudLocalConfig_Regular", kRegular);
  FontManager::setFont("HudLocalConfig_Regular");  // the name in use: nothing happens
  EXPECT_TRUE(texts_.requests.empty());

  // The later "Base" wins; fonts are read through "Languages/" at the first
  // font lookup, materials through "languages/" at the first material one.
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));
  EXPECT_EQ(texts_.requests, std::vector<std::string>{"Languages/HudLocalConfig_Regular"});
  EXPECT_EQ(FontManager::ElementFont(HudElement::kTitle), fonts_.Of("Fonts/Lobster"));
  EXPECT_EQ(FontManager::ElementMaterial(HudElement::kBase),
            materials_.Of("Fonts/materials/SDF_Outline"));
  EXPECT_EQ(texts_.requests, (std::vector<std::string>{"Languages/HudLocalConfig_Regular",
                                                       "languages/HudLocalConfig_Regular"}));
  // Base, Title and Score: the two Base keys share one entry, and Score counts although its font
  // does not load.
  EXPECT_EQ(FontManager::FontContent().size(), 3u);
  EXPECT_TRUE(log_.lines.empty());
}

TEST_F(FontManagerTest, UndefinedRolesLogTheirLineAndGiveNothing) {
  Serve("HudLocalConfig_Regular", kRegular);
  // Set before the first lookup, because the tables take the language in force when they are
  // built.
  UseLanguage("JP");

  EXPECT_EQ(FontManager::ElementFont(HudElement::kTitle), nullptr);       // EN and ES only
  EXPECT_EQ(FontManager::ElementFont(HudElement::kCreditsJob), nullptr);  // no key
  EXPECT_EQ(FontManager::ElementMaterial(HudElement::kTitle), nullptr);
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Reggae"));
  // The whole log in lookup order. A font line names the element, a material line does not, and
  // the successful Base lookup adds nothing.
  EXPECT_EQ(log_.lines, (std::vector<std::string>{
                            "Title[HudLocalConfig_Regular] Element kTitle not defined",
                            "CreditsJob[HudLocalConfig_Regular] Element kCreditsJob not defined",
                            "Title[HudLocalConfig_Regular] No material defined"}));
}

TEST_F(FontManagerTest, AFontThatDoesNotResolveIsReportedAsNotDefined) {
  Serve("HudLocalConfig_Regular", kRegular);
  EXPECT_EQ(FontManager::ElementFont(HudElement::kScore), nullptr);
  // Shows that the key was found and a load was tried, so the null comes from the resource rather
  // than from the configuration.
  EXPECT_EQ(fonts_.requests.back(), "Fonts/Unresolved");
  EXPECT_TRUE(log_.Contains("Score[HudLocalConfig_Regular] Element kScore not defined"));
}

TEST_F(FontManagerTest, ANewConfigurationRebuildsOnceFromTheThemesName) {
  Serve("HudLocalConfig_Regular", kRegular);
  Serve("HudLocalConfig_Night", XmlList(R"(<FontKey name="Base"><EN>Night</EN></FontKey>
                   <MaterialKey name="Base"><EN>SDF_Glow</EN></MaterialKey>)"));
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));

  // Changed before setFont, since the rebuild asks the configuration source for the name to read.
  theme_configuration_ = "HudLocalConfig_Night";
  texts_.requests.clear();
  FontManager::setFont("HudLocalConfig_Night");
  FontManager::setFont("HudLocalConfig_Night");
  // Two reads for two calls: the first rebuilds fonts and materials at once, without waiting for a
  // lookup, and the second finds its name already in use.
  EXPECT_EQ(texts_.requests, (std::vector<std::string>{"Languages/HudLocalConfig_Night",
                                                       "languages/HudLocalConfig_Night"}));
  EXPECT_EQ(FontManager::getFont(), "HudLocalConfig_Night");
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Night"));
  EXPECT_EQ(FontManager::ElementMaterial(HudElement::kBase),
            materials_.Of("Fonts/materials/SDF_Glow"));
  // The new table replaces the old one; a merge would still give Lobster from Regular.
  EXPECT_EQ(FontManager::ElementFont(HudElement::kTitle), nullptr);  // not in Night
}

// Fonts follow the language of the last rebuild, not every language switch.
TEST_F(FontManagerTest, ALanguageSwitchAloneKeepsTheFonts) {
  Serve("HudLocalConfig_Regular", kRegular);
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));
  UseLanguage("JP");
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));
  EXPECT_TRUE(FontManager::CreateFontContent());
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Reggae"));
}

TEST_F(FontManagerTest, AFailedRebuildKeepsTheFontsInUse) {
  Serve("HudLocalConfig_Regular", kRegular);
  // Three ways to fail: Missing is never served, Broken ends with open elements, and NoList is
  // well formed but its root has no list.
  texts_.texts["Languages/HudLocalConfig_Broken"] = "<?xml version=\"1.0\"?><Root><List>";
  texts_.texts["languages/HudLocalConfig_Broken"] = "<?xml version=\"1.0\"?><Root><List>";
  Serve("HudLocalConfig_NoList", "<?xml version=\"1.0\"?><Root/>");
  EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));
  EXPECT_EQ(FontManager::ElementMaterial(HudElement::kBase),
            materials_.Of("Fonts/materials/SDF_Outline"));

  for (const char* name :
       {"HudLocalConfig_Missing", "HudLocalConfig_Broken", "HudLocalConfig_NoList"}) {
    SCOPED_TRACE(name);
    log_.Clear();
    theme_configuration_ = name;
    FontManager::setFont(name);
    // One error per path: a failed font read does not stop the material read.
    EXPECT_EQ(log_.Count("ERROR: the font configuration \"Languages/" + std::string(name)), 1);
    EXPECT_EQ(log_.Count("ERROR: the font configuration \"languages/" + std::string(name)), 1);
    EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), fonts_.Of("Fonts/Dosis"));
    EXPECT_EQ(FontManager::ElementMaterial(HudElement::kBase),
              materials_.Of("Fonts/materials/SDF_Outline"));
  }
}

TEST_F(FontManagerTest, AnUnreadableFirstConfigurationLogsOnceWhileLookupsRetry) {
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(FontManager::ElementFont(HudElement::kBase), nullptr);
  // An empty table counts as not built, so three lookups make three reads. The error is logged for
  // the first failure alone, while the undefined-role line comes back each time.
  EXPECT_EQ(texts_.Requests("Languages/HudLocalConfig_Regular"), 3);
  EXPECT_EQ(log_.Count("ERROR: the font configuration"), 1);
  EXPECT_EQ(log_.Count("Base[HudLocalConfig_Regular] Element kBase not defined"), 3);
}

// The bundle's nine configurations through the game's own resource cache:
// both paths reach the file, and every role has a font and a material in
// every language (font materials are found among the bundle's materials).
TEST(FontManagerBundle, EveryRoleOfEveryConfigurationResolvesInEveryLanguage) {
  engine::SetLogToStandardError(false);
  engine::Resources::SetSharedRoot(BRIMBLOW_BUNDLE_DIR);
  engine::LogCapture log;
  const char* configurations[] = {
      "HudLocalConfig_Regular",     "HudLocalConfig_DayLight", "HudLocalConfig_Halloween",
      "HudLocalConfig_CottonCandy", "HudLocalConfig_Night",    "HudLocalConfig_Xmas",
      "HudLocalConfig_TV80s",       "HudLocalConfig_Raining",  "HudLocalConfig_Pulp"};
  for (const char* language : {"EN", "ES", "FR", "JP"}) {
    LocalizationText::Reset();
    LocalizationText::setLanguage(language);
    for (const char* configuration : configurations) {
      SCOPED_TRACE(std::string(configuration) + " " + language);
      // Drops the previous configuration's tables, which a failed rebuild would otherwise keep and
      // answer from.
      FontManager::Reset();
      std::string name = configuration;
      FontManager::Sources sources = FontManager::GameSources();
      sources.configuration = [name] { return name; };
      FontManager::SetSources(std::move(sources));
      ASSERT_TRUE(FontManager::CreateFontContent());
      ASSERT_TRUE(FontManager::CreateMaterialContent());
      for (std::size_t e = 0; e < quor::kHudElementCount; ++e) {
        EXPECT_NE(FontManager::ElementFont(static_cast<HudElement>(e)), nullptr);
        EXPECT_NE(FontManager::ElementMaterial(static_cast<HudElement>(e)), nullptr);
      }
    }
  }
  // The streamed part is evaluated just on failure, so front() is not called on an empty list.
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
  FontManager::Reset();
  LocalizationText::Reset();
  engine::SetLogToStandardError(true);
}

}  // namespace
