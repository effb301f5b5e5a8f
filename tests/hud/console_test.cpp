// The debug console over the game's layout: the last thirty lines, newest at
// the bottom, in white, with the colours kept in the store.
#include "hud_fixture.h"

namespace {

class Console : public ::testing::Test, public HudFixture {};

TEST_F(Console, ShowsTheLastThirtyLinesAndIgnoresPrintsOnceFull) {
  Frames(1);
  hud().SetConsoleEnabled(true);
  EXPECT_TRUE(Shown("Panel_DebugConsole"));
  std::string expected;
  for (int i = 1; i <= 35; ++i)
    hud().ConsolePrint("line " + std::to_string(i));
  for (int i = 6; i <= 35; ++i)
    expected += "line " + std::to_string(i) + "\n";
  EXPECT_EQ(TextOf("TextMP_DebugConsole"), expected);
  EXPECT_EQ(hud().Console().FirstShownLine(), 5);
  EXPECT_EQ(hud().Console().LineCount(), 35);

  // Up to the end of the store the window moves by one line per print.
  for (int i = 36; i <= HudManager::kMaxLines; ++i)
    hud().ConsolePrint("line " + std::to_string(i));
  const std::string full = TextOf("TextMP_DebugConsole");
  EXPECT_EQ(full.substr(full.size() - 10), "line 1000\n");
  EXPECT_EQ(full.substr(0, 9), "line 971\n");
  hud().ConsolePrintError("line 1001");
  EXPECT_EQ(TextOf("TextMP_DebugConsole"), full);
  EXPECT_EQ(hud().Console().LineCount(), HudManager::kMaxLines);
  EXPECT_EQ(hud().Console().FirstShownLine(),
            HudManager::kMaxLines - HudManager::kMaxLinesInConsole);

  // Switching the whole HUD off hides the panel but leaves the console's flag alone.
  hud().DisableAll();
  EXPECT_FALSE(Shown("Panel_DebugConsole"));
  EXPECT_TRUE(hud().ConsoleEnabled());
}

TEST_F(Console, EachKindOfPrintStoresItsColourAndThePanelDrawsWhite) {
  Frames(1);
  hud().SetConsoleEnabled(true);
  hud().ConsolePrint("plain");
  hud().ConsolePrintSuccess("ok");
  hud().ConsolePrintWarning("careful");
  hud().ConsolePrintError("broken");
  const struct {
    const char* text;
    engine::Color color;
  } cases[] = {{"plain", {1.0f, 1.0f, 1.0f, 1.0f}},
               {"ok", {0.0f, 1.0f, 0.0f, 1.0f}},
               {"careful", {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}},
               {"broken", {1.0f, 0.0f, 0.0f, 1.0f}}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(hud().Console().Line(i).text_line_, cases[i].text);
    EXPECT_EQ(hud().Console().Line(i).color_, cases[i].color) << cases[i].text;
  }
  EXPECT_EQ(TextOf("TextMP_DebugConsole"), "plain\nok\ncareful\nbroken\n");
  EXPECT_EQ(TextColor("TextMP_DebugConsole"), engine::Color(1.0f, 1.0f, 1.0f, 1.0f));

  hud().SetConsoleEnabled(false);
  EXPECT_FALSE(Shown("Panel_DebugConsole"));
}

}  // namespace
