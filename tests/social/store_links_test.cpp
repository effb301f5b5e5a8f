// The store-link buttons: each carries the store it stands for, opens that
// store's page when pressed in the web-browser build, and does nothing in
// any other build.
#include "../hud/hud_fixture.h"
#include "social/links/game_links.h"
#include "social/store/press_handler.h"

namespace {

using Store = PressHandler::ButtonStore;

PressHandler* HandlerOf(HudFixture& hud, std::string_view element) {
  engine::SceneObject* o = hud.engine_.scene().Find(element);
  return o ? o->GetComponent<PressHandler>() : nullptr;
}

TEST(StoreLinks, EachButtonNamesItsStore) {
  HudFixture hud;
  for (const auto& [element, store] :
       {std::pair{"ButtonMainMenu_GooglePlay_Link", Store::kGooglePlay},
        std::pair{"ButtonMainMenu_AppStore_Link", Store::kAppStore},
        std::pair{"ButtonResume_GooglePlay_Link", Store::kGooglePlay},
        std::pair{"ButtonResume_AppStore_Link", Store::kAppStore}}) {
    const PressHandler* handler = HandlerOf(hud, element);
    ASSERT_NE(handler, nullptr) << element;
    EXPECT_EQ(handler->button_store_, store) << element;
  }
  EXPECT_EQ(PressHandler::StoreAddress(Store::kGooglePlay), GameLinks::GooglePlay());
  EXPECT_EQ(PressHandler::StoreAddress(Store::kAppStore), GameLinks::AppStore());
  EXPECT_EQ(PressHandler::StoreAddress(Store::kNone), GameLinks::Website());
  EXPECT_NE(GameLinks::GooglePlay(), GameLinks::AppStore());
}

TEST(StoreLinks, ATapInTheWebBuildOpensThatStoresPage) {
  HudFixture web({.web_build = true});
  web.ToMainMenu();
  ASSERT_TRUE(web.Shown("ButtonMainMenu_GooglePlay_Link"));
  web.TapOn("ButtonMainMenu_GooglePlay_Link");
  web.TapOn("ButtonMainMenu_AppStore_Link");
  EXPECT_EQ(web.device().opened_urls,
            (std::vector<std::string>{std::string(GameLinks::GooglePlay()),
                                      std::string(GameLinks::AppStore())}));
  EXPECT_EQ(web.hud().CurrentMenuPanel(), Panel::kMain);

  // The share button is gone; the two buttons beside it close up about the
  // middle, and a tap on each still finds it.
  EXPECT_FALSE(web.Shown("ButtonMainMenu_ShareSocial"));
  const float settings = web.ScreenPoint("ButtonMainMenu_Settings").x;
  const float themes = web.ScreenPoint("ButtonMainMenu_Themes").x;
  const float middle = web.ScreenPoint("ButtonMainMenu_Classic").x;
  EXPECT_NEAR(middle - settings, themes - middle, 0.5f);
  web.TapOn("ButtonMainMenu_Themes");
  web.Frames(60);
  EXPECT_EQ(web.hud().CurrentMenuPanel(), Panel::kThemes);
}

TEST(StoreLinks, APressOutsideTheWebBuildOpensNothing) {
  HudFixture hud;
  hud.ToMainMenu();
  PressHandler* handler = HandlerOf(hud, "ButtonMainMenu_GooglePlay_Link");
  ASSERT_NE(handler, nullptr);
  handler->OnPointerDown();
  handler->OpenLinkJSPlugin("https://brimblow.example.org/anything");
  EXPECT_TRUE(hud.device().opened_urls.empty());
  EXPECT_TRUE(hud.device().refused_urls.empty());
}

}  // namespace
