// The XML readers (text table, font configurations) refuse a document
// nested absurdly deep with a clear line instead of overflowing the stack,
// and a configuration that stays broken is reported once, not every frame.
#include <gtest/gtest.h>

#include <string>

#include "hud/localization/localization_text.h"
#include "hud/localization/xml_document.h"
#include "platform/core/log.h"
#include "themes/fonts/font_manager.h"

namespace {

std::string Nested(int depth) {
  std::string text = "<?xml version=\"1.0\"?><Root>";
  for (int i = 0; i < depth; ++i)
    text += "<a x=\"<b>\">";
  for (int i = 0; i < depth; ++i)
    text += "</a>";
  return text + "</Root>";
}

TEST(XmlLimits, DeepNestingIsRefusedAndTheGamesDepthReads) {
  const quor::XmlDocument deep(Nested(80000));
  EXPECT_FALSE(deep.Ok());
  EXPECT_EQ(deep.Error(), "elements nested deeper than 64 levels");
  // Self-closing elements, comments and CDATA open nothing.
  std::string flat = "<?xml version=\"1.0\"?><Root><List>";
  for (int i = 0; i < 1000; ++i)
    flat += "<k n=\"/>\"/><!-- <a> --><![CDATA[<b>]]>";
  const quor::XmlDocument wide(flat + "</List></Root>");
  EXPECT_TRUE(wide.Ok()) << wide.Error();
  EXPECT_TRUE(quor::XmlDocument(Nested(60)).Ok());
}

TEST(XmlLimits, ADeepTextTableIsReportedOnce) {
  engine::LogCapture log;
  LocalizationText::Reset();
  LocalizationText::SetTextLoader(
      [](std::string_view) -> std::optional<std::string> { return Nested(80000); });
  EXPECT_EQ(LocalizationText::getText("Play").find("No Text defined") != std::string::npos, true);
  LocalizationText::getText("Quit");
  EXPECT_EQ(log.Count("is not well-formed XML: elements nested deeper than 64 levels"), 1);
  LocalizationText::Reset();
}

// Both configurations ("Languages/" for fonts, "languages/" for materials)
// are asked for in turn every frame; each fault is still one line.
TEST(XmlLimits, BrokenFontConfigurationsAreReportedOnceEach) {
  engine::LogCapture log;
  FontManager::Sources sources = FontManager::GameSources();
  sources.text = [](std::string_view) -> std::optional<std::string> { return Nested(80000); };
  FontManager::SetSources(sources);
  for (int frame = 0; frame < 600; ++frame) {
    FontManager::ElementFont(quor::HudElement::kButtonText);
    FontManager::ElementMaterial(quor::HudElement::kButtonText);
  }
  EXPECT_EQ(log.Count("ERROR: the font configuration"), 2);
  EXPECT_EQ(log.Count("elements nested deeper than 64 levels"), 2);
  FontManager::Reset();
}

}  // namespace
