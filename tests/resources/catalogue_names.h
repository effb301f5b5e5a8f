// The names of every resource the game loads, typed from the game's asset
// catalogue: the pool's sprites by atlas, the clips, particle materials, text
// gradients and logo, and the nine font configurations.
#pragma once

#include <string>
#include <vector>

namespace catalogue {

// Crosses three groups with eleven decals into 33 names. The group is the outer loop, so the
// regular names come first, from "item_regular_skull" to "item_regular_bomb", then the Halloween
// and Christmas ones.
inline std::vector<std::string> DecalNames() {
  const char* groups[] = {"regular", "halloween", "xmas"};
  const char* decals[] = {"skull",       "painter",  "heart", "clock",  "stars_one", "stars_two",
                          "stars_three", "surprise", "bunch", "shield", "bomb"};
  std::vector<std::string> names;
  for (const char* g : groups) {
    for (const char* d : decals)
      names.push_back(std::string("item_") + g + "_" + d);
  }
  return names;
}

// The 36 interface tiles by theme group and part, with the two groups that
// borrow another group's heart.
inline std::vector<std::string> UiTileNames() {
  const char* groups[] = {"regular", "halloween", "cottoncandy", "night", "xmas", "sunset"};
  const char* parts[] = {"base_tile",      "background_tile",       "resume_tile",
                         "score_bar_tile", "score_bar_bottom_tile", "score_heart"};
  // Six groups of six parts fill the list group by group, so a name sits at group * 6 + part,
  // counted from zero.
  std::vector<std::string> names;
  for (const char* g : groups) {
    for (const char* p : parts)
      names.push_back(std::string("ui_") + g + "_" + p);
  }
  // The two borrowed hearts are patched by position. Slot 17 is 2 * 6 + 5, the cotton candy heart,
  // and slot 23 is 3 * 6 + 5, the night one. Adding, removing or reordering a group or part moves
  // these slots, so the two numbers must change with the arrays.
  names[17] = "ui_regular_score_heart";
  names[23] = "ui_halloween_score_heart";
  return names;
}

inline const std::vector<std::string> kBalloonLayers = {
    "t0_balloon_base_tint", "t0_balloon_base_line", "t0_balloon_shine", "t0_balloon_shadow"};
inline const std::vector<std::string> kBackgrounds = {
    "hgradient_day",   "hgradient_halloween", "hgradient_cottoncandy",
    "hgradient_xmas",  "hgradient_grayscale", "hgradient_night",
    "hgradient_tv80s", "hgradient_pulp",      "hgradient_sunset"};
// Bare names without a folder. The test that loads them puts "Gradients/" in front, and the music,
// sound and material lists below are completed in the same way.
inline const std::vector<std::string> kTextGradients = {"TMP_Points_Positive",
                                                        "TMP_Points_Negative", "TMP_MegaPoints"};
inline const std::vector<std::string> kMusic = {"Rainbows_Loop_2", "One-eyed Maestro Loop Short",
                                                "Jingle Bells Full Loop"};
inline const std::vector<std::string> kSounds = {
    "Sound_Regular_BalloonDeath", "Sound_Regular_BalloonExplosion", "Sound_Regular_BalloonFail",
    "Sound_Regular_BrokenGlass",  "Sound_Regular_Button",           "Sound_Regular_CuckooClock",
    "Sound_Regular_Gong",         "Sound_Regular_MenuIn",           "Sound_Regular_MenuOut",
    "Sound_Regular_Powerup",      "Sound_Regular_TickCombo",        "Sound_Regular_TickPoints",
    "Sound_Regular_Yeah",         "Sound_Halloween_BalloonDeath"};
inline const std::vector<std::string> kParticleMaterials = {
    "Material Regular Broken Heart", "Material Regular Broken Clock",
    "Material Halloween Broken Heart", "Material Halloween Broken Clock"};
// Looked up under both "Languages/" and "languages/", which must give the same text.
inline const std::vector<std::string> kFontConfigurations = {
    "HudLocalConfig_Regular",     "HudLocalConfig_DayLight", "HudLocalConfig_Halloween",
    "HudLocalConfig_CottonCandy", "HudLocalConfig_Night",    "HudLocalConfig_Xmas",
    "HudLocalConfig_TV80s",       "HudLocalConfig_Raining",  "HudLocalConfig_Pulp"};

// Unlike the lists above, these two names carry their folder and can be passed to a load as they
// stand.
inline const char* const kLogo = "Logos/Icon 512x512";
inline const char* const kTextTable = "Languages/LocalizationText";

}  // namespace catalogue
