// The text table: its lookups and their fault forms, when it is (re)built,
// and the HUD's language switch rewriting every fixed label.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "hud/localization/localization_text.h"
#include "hud/localization/translated_labels.h"
#include "hud/manager/hud_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/ui/text_label.h"
#include "text_sources.h"

namespace {

using texts_test::TextSource;
using texts_test::XmlList;

// Drives the static LocalizationText table with XML served from memory, then checks the HUD labels
// that take their texts from it. The table's language, loader, parse count and parsed content are
// shared by the whole process, so the fixture resets them around each test. Serving new XML parses
// nothing by itself: the table picks it up on a first lookup, on a change of language, or on a
// lookup while it holds no entries. A test that replaces a table already filled must therefore
// reset it or switch language before looking anything up. The HUD tests run the same table under a
// real scene, with texts that name their own key and language.
constexpr std::string_view kTable = LocalizationText::kResourceName;

class LocalizationTextTest : public ::testing::Test {
 protected:
  LocalizationTextTest() {
    engine::SetLogToStandardError(false);
    // Reset comes before SetTextLoader here and wherever a test starts over. The tests also count
    // on it leaving EN in force and the parse count at 0.
    LocalizationText::Reset();
    LocalizationText::SetTextLoader(source_.Loader());
  }
  ~LocalizationTextTest() override {
    // The installed loader holds a pointer to source_. This body runs before the members are
    // destroyed, so the table is reset while that pointer is still valid.
    LocalizationText::Reset();
    engine::SetLogToStandardError(true);
  }

  // Replaces the XML the loader will hand out next; a table already parsed keeps its texts until
  // it is read again.
  void Serve(std::string xml) { source_.texts[std::string(kTable)] = std::move(xml); }

  TextSource source_;
  TextSource nothing_;  // serves no resource
  engine::LogCapture log_;
};

// One table with every fault the texts can hold.
const std::string kFaultyTable = XmlList(R"(
    <TextKey name="pause"><EN>Pause</EN><ES>Pausa</ES><JP>ポーズ</JP></TextKey>
    <!-- a comment among the keys is skipped -->
    <Other name="pause"><FR>not a key</FR></Other>
    <TextKey name="empty"><EN></EN><FR/></TextKey>
    <TextKey name="twice"><EN>first</EN><FR>premier</FR></TextKey>
    <TextKey name="twice"><EN>second</EN></TextKey>
    <TextKey name="thrice"><EN>1</EN></TextKey>
    <TextKey name="thrice"><EN>2</EN></TextKey>
    <TextKey name="thrice"><EN>3</EN></TextKey>
    <TextKey name="first_wins"><EN>one</EN><EN>two</EN></TextKey>
    <TextKey name="joined"><EN>Tap <b>the</b> balloon<![CDATA[ & win]]></EN></TextKey>
    <TextKey name="Case"><EN>upper</EN></TextKey>
    <TextKey name="case"><EN>lower</EN></TextKey>)");

TEST_F(LocalizationTextTest, LookupsAndTheirFaultForms) {
  // Only entries with a child for the current language take part. "twice" has two EN children, so
  // EN gives the duplicate message, while its single FR child gives "premier". A key that is left
  // out comes back as key, "[language]" and the missing text.
  Serve(kFaultyTable);
  struct Case {
    const char* language;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"EN", "pause", "Pause"},
      {"ES", "pause", "Pausa"},
      {"JP", "pause", "ポーズ"},
      {"FR", "pause", "pause[FR] No Text defined"},  // no FR child
      {"FR", "", "[FR] No Text defined"},
      {"EN", "nowhere", "nowhere[EN] No Text defined"},
      {"EN", "empty", "No Text for empty found"},
      {"FR", "empty", "No Text for empty found"},
      {"EN", "twice", "twice has been found multiple times in the XML allowed only once!"},
      // The duplicate has no FR child, so in French the key is defined once.
      {"FR", "twice", "premier"},
      {"EN", "thrice", "thrice has been found multiple times in the XML allowed only once!"},
      {"EN", "first_wins", "one"},
      {"EN", "joined", "Tap the balloon & win"},
      {"EN", "Case", "upper"},
      {"EN", "case", "lower"},
      {"EN", "CASE", "CASE[EN] No Text defined"},
      // Codes are element names, compared as written.
      {"DE", "pause", "pause[DE] No Text defined"},
      {"fr", "pause", "pause[fr] No Text defined"},
  };
  for (const Case& c : cases) {
    LocalizationText::setLanguage(c.language);
    EXPECT_EQ(LocalizationText::getText(c.key), c.text) << c.language << " " << c.key;
  }
  // Faults inside a readable table show up in the returned text only; they are not logged as
  // errors.
  EXPECT_FALSE(log_.Contains("ERROR"));
}

TEST_F(LocalizationTextTest, ParsedOnFirstLookupAndOncePerLanguageChange) {
  Serve(XmlList(R"(<TextKey name="pause"><EN>Pause</EN><FR>Pause FR</FR></TextKey>)"));
  LocalizationText::setLanguage("EN");  // already in force
  EXPECT_EQ(LocalizationText::ParseCount(), 0);

  EXPECT_EQ(LocalizationText::getText("pause"), "Pause");
  EXPECT_EQ(LocalizationText::getText("pause"), "Pause");
  // One parse serves both lookups.
  EXPECT_EQ(LocalizationText::ParseCount(), 1);

  LocalizationText::setLanguage("FR");
  // The change of language parses at once, before any lookup; setting FR a second time adds
  // nothing.
  EXPECT_EQ(LocalizationText::ParseCount(), 2);
  LocalizationText::setLanguage("FR");
  EXPECT_EQ(LocalizationText::getText("pause"), "Pause FR");
  EXPECT_EQ(LocalizationText::ParseCount(), 2);
  EXPECT_EQ(LocalizationText::getLanguage(), "FR");
}

TEST_F(LocalizationTextTest, ATableWithNothingForTheLanguageIsReadAgainAtEachLookup) {
  Serve(XmlList(R"(<TextKey name="pause"><EN>Pause</EN></TextKey>)"));
  LocalizationText::setLanguage("DE");
  LocalizationText::getText("pause");
  LocalizationText::getText("pause");
  // One parse comes from the switch to DE and one from each of the two lookups, because an empty
  // table counts as not yet read: 1 + 2 = 3.
  EXPECT_EQ(LocalizationText::ParseCount(), 3);
  EXPECT_TRUE(LocalizationText::Content().empty());
}

// Node positions count comments and processing instructions; whitespace
// between elements does not count.
TEST_F(LocalizationTextTest, TheContainerIsTheRootsFirstNode) {
  // The keys are reached by position, not by element name. In the first case the declaration is
  // node 0, <Any> is node 1 and <Box> is the first node inside it, so the key is found; every
  // other case shifts one of these positions.
  const std::string key = R"(<TextKey name="pause"><EN>Pause</EN></TextKey>)";
  struct Case {
    std::string xml;
    const char* text;
  } cases[] = {
      {"<?xml version=\"1.0\"?>\n\n  <Any>\n\n   <Box>" + key + "</Box></Any>", "Pause"},
      {"<?xml version=\"1.0\"?><Any><!-- note --><Box>" + key + "</Box></Any>",
       "pause[EN] No Text defined"},
      {"<?xml version=\"1.0\"?><Any><?pi x?><Box>" + key + "</Box></Any>",
       "pause[EN] No Text defined"},
      // Without the declaration, node 1 is not the root.
      {"<Any><Box>" + key + "</Box></Any>", "pause[EN] No Text defined"},
      // A comment before the root takes node 1.
      {"<?xml version=\"1.0\"?><!-- c --><Any><Box>" + key + "</Box></Any>",
       "pause[EN] No Text defined"},
  };
  for (const Case& c : cases) {
    // Without the reset, the "Pause" parsed in the first case would still answer the second, since
    // Serve alone triggers no parse.
    LocalizationText::Reset();
    LocalizationText::SetTextLoader(source_.Loader());
    Serve(c.xml);
    EXPECT_EQ(LocalizationText::getText("pause"), c.text) << c.xml;
  }
}

TEST_F(LocalizationTextTest, AMissingOrBrokenTableGivesTheMissingFormAndLogsOnce) {
  for (const char* xml : {"", "<?xml version=\"1.0\"?><Any><Box><TextKey name=\"a\">"}) {
    SCOPED_TRACE(xml);
    LocalizationText::Reset();
    // Drops the previous round's line, so the count below covers this round alone.
    log_.Clear();
    if (*xml) {
      LocalizationText::SetTextLoader(source_.Loader());
      Serve(xml);
    } else {
      LocalizationText::SetTextLoader(nothing_.Loader());
    }
    EXPECT_EQ(LocalizationText::getText("pause"), "pause[EN] No Text defined");
    EXPECT_EQ(LocalizationText::getText("pause"), "pause[EN] No Text defined");
    // The second lookup meets an empty table and reads it again, yet the error must not be
    // repeated.
    EXPECT_EQ(log_.Count("ERROR: the text table \"Languages/LocalizationText\""), 1);
  }
}

TEST_F(LocalizationTextTest, ABrokenTableAfterAGoodOneLeavesNoOldTexts) {
  Serve(XmlList(R"(<TextKey name="pause"><EN>Pause</EN><FR>Pause FR</FR></TextKey>)"));
  EXPECT_EQ(LocalizationText::getText("pause"), "Pause");
  Serve("<?xml version=\"1.0\"?><broken");
  // The switch forces the reparse. If the failed read kept the earlier content, the lookup would
  // return "Pause" instead of the missing form.
  LocalizationText::setLanguage("FR");
  EXPECT_EQ(LocalizationText::getText("pause"), "pause[FR] No Text defined");
}

// The game's own table, read as the build wrote it into the bundle.
TEST_F(LocalizationTextTest, TheBundlesTableHasEveryKeyInEveryLanguage) {
  const std::optional<std::string> bundle =
      texts_test::BundleFile("Languages/LocalizationText.xml");
  ASSERT_TRUE(bundle);
  Serve(*bundle);
  for (const char* language : {"EN", "ES", "FR", "JP"}) {
    SCOPED_TRACE(language);
    LocalizationText::setLanguage(language);
    // EN is already in force in the first round, so setLanguage parses nothing there and Content()
    // has to read the table itself.
    const LocalizationText::Table& table = LocalizationText::Content();
    // A key without a child for the current language is absent from the table, so one missing
    // translation makes the size fall below 74. Adding or removing a key in the game's table means
    // changing this number.
    EXPECT_EQ(table.size(), 74u);
    for (const auto& [key, text] : table) {
      // Empty and duplicated keys do get an entry, with the fault message stored as its text, so
      // the size check alone would not notice them.
      EXPECT_EQ(text.find("No Text for"), std::string::npos) << key;
      EXPECT_EQ(text.find("multiple times"), std::string::npos) << key;
    }
    for (const quor::TranslatedLabel& label : quor::kTranslatedLabels) {
      EXPECT_TRUE(table.count(std::string(label.key))) << label.key;
    }
  }
  EXPECT_FALSE(log_.Contains("ERROR"));
}

// Each text of this table is "<key>/<language>", so a label shows which key
// and which language it was given.
std::string TableOfTheFixedLabels() {
  std::set<std::string_view> keys;
  std::string body;
  for (const quor::TranslatedLabel& label : quor::kTranslatedLabels) {
    // Labels may share a key. Writing it twice would make every lookup of it return the duplicate
    // message.
    if (!keys.insert(label.key).second) continue;
    // Appended piece by piece: GCC 12's -Wrestrict misfires on chains of string +.
    body.append("<TextKey name=\"").append(label.key).append("\">");
    for (std::string_view language : {"EN", "ES", "FR", "JP"}) {
      body.append("<").append(language).append(">");
      body.append(label.key).append("/").append(language);
      body.append("</").append(language).append(">");
    }
    body.append("</TextKey>\n");
  }
  return XmlList(body);
}

// The HUD in a scene of its own, over the game's layout, started.
struct HudScene {
  HudScene() {
    // The scene owns the component, so hud is valid only as long as engine lives.
    hud = &engine.scene().Create("HudManager").AddComponent<HudManager>();
    engine.scene().LoadFile(BRIMBLOW_SOURCE_DIR "/assets/layout/hud.json");
    backend.Step(engine);
  }
  engine::TextLabel& Label(std::string_view element) {
    // The element must exist in the layout and carry a TextLabel, as both pointers are
    // dereferenced directly.
    return *engine.scene().Find(element)->GetComponent<engine::TextLabel>();
  }
  engine::Engine engine;
  engine::HeadlessBackend backend;
  HudManager* hud = nullptr;
};

TEST_F(LocalizationTextTest, EachLanguageSwitchRewritesEveryFixedLabel) {
  // Served before the scene is built, so that whatever the HUD looks up in its first frame comes
  // from this table.
  Serve(TableOfTheFixedLabels());
  HudScene scene;
  HudManager& hud = *scene.hud;
  // A label that a switch fails to rewrite would still show this marker and fail the comparison.
  for (const quor::TranslatedLabel& label : quor::kTranslatedLabels)
    scene.Label(label.element).SetText("layout text");
  scene.Label("TextMP_Button_Language_Japanese").SetText("日本語");  // its own name

  // Each code differs from the one before it, so every step after the first is a real change; FR
  // comes back at the end to cover returning to a language used earlier.
  for (const char* language : {"FR", "JP", "ES", "EN", "FR"}) {
    SCOPED_TRACE(language);
    hud.SetLanguage(language);
    EXPECT_EQ(hud.Language(), language);
    EXPECT_EQ(LocalizationText::getLanguage(), language);
    for (const quor::TranslatedLabel& label : quor::kTranslatedLabels) {
      // For the key "pause" under JP the label must read "pause/JP", so a wrong key and a stale
      // language both show in the failure.
      EXPECT_EQ(scene.Label(label.element).text(), std::string(label.key) + "/" + language)
          << label.element;
    }
    EXPECT_EQ(scene.Label("TextMP_Button_Language_Japanese").text(), "日本語");
  }
}

TEST_F(LocalizationTextTest, TheLanguageInForceRewritesTheLabelsWithoutReparsing) {
  Serve(TableOfTheFixedLabels());
  HudScene scene;
  HudManager& hud = *scene.hud;
  hud.SetLanguage("JP");
  // Taken after the first switch to JP, so only a parse caused by the repeated call could change
  // it.
  const int parses = LocalizationText::ParseCount();
  // Spoils one label by hand: it can read "pause/JP" again only if the repeated call writes the
  // labels even though the language stays the same.
  scene.Label("TextMP_Pause_Title").SetText("stale");
  hud.SetLanguage("JP");
  EXPECT_EQ(scene.Label("TextMP_Pause_Title").text(), "pause/JP");
  EXPECT_EQ(LocalizationText::ParseCount(), parses);
}

}  // namespace
