#include "themes/colors/color_table.h"

#include <array>
#include <string>

#include "platform/core/log.h"

namespace quor {

namespace {

// Indexed by the GameColor value.
constexpr std::array<ColorRGBA8, kGameColorCount> kColorTable = {{
    {248, 248, 239, 255},  // kWhite
    {0, 102, 255, 255},    // kBlue
    {102, 204, 0, 255},    // kGreen
    {255, 153, 0, 255},    // kOrange
    {255, 102, 204, 255},  // kPink
    {204, 0, 0, 255},      // kRed
    {255, 255, 0, 255},    // kYellow
    {45, 45, 45, 255},     // kBlack
    {204, 204, 153, 255},  // kDarkWhite
    {0, 0, 153, 255},      // kDarkBlue
    {0, 102, 0, 255},      // kDarkGreen
    {255, 102, 0, 255},    // kDarkOrange
    {153, 0, 255, 255},    // kPurple
    {255, 255, 255, 255},  // kLightWhite
    {252, 196, 99, 255},   // kLightOrange
    {160, 129, 249, 255},  // kLightPurple
    {136, 255, 255, 255},  // kLightBlue
    {212, 212, 212, 255},  // kLightGray
    {153, 0, 102, 255},    // kWine
    {0, 255, 0, 255},      // kGreenAcid
    {102, 51, 0, 255},     // kBrown
    {136, 136, 136, 255},  // kGray
    {0, 222, 176, 255},    // kTurquoise
    {51, 102, 0, 255},     // kGreenBush
    {51, 153, 204, 255},   // kBlueButtonDay
    {58, 124, 255, 255},   // kBlueTitle
    {0, 51, 102, 255},     // kBlueButtonSunset
    {51, 153, 153, 255},   // kBlueTurquoiseSunset
    {155, 214, 214, 255},  // kBlueShineNight
    {82, 0, 120, 255},     // kPurpleNeonNight
    {248, 248, 239, 255},  // kDayLightWhite
    {0, 102, 255, 255},    // kDayLightBlue
    {102, 204, 0, 255},    // kDayLightGreen
    {255, 153, 0, 255},    // kDayLightOrange
    {255, 102, 204, 255},  // kDayLightPink
    {204, 0, 0, 255},      // kDayLightRed
    {255, 255, 0, 255},    // kDayLightYellow
    {45, 45, 45, 255},     // kDayLightBlack
    {204, 204, 153, 255},  // kHalloweenDarkWhite
    {0, 0, 153, 255},      // kHalloweenDarkBlue
    {102, 51, 0, 255},     // kHalloweenBrown
    {255, 255, 0, 255},    // kHalloweenYellow
    {0, 255, 0, 255},      // kHalloweenGreenAcid
    {204, 0, 0, 255},      // kHalloweenRed
    {153, 0, 102, 255},    // kHalloweenWine
    {45, 45, 45, 255},     // kHalloweenBlack
    {244, 201, 201, 255},  // kCottonCandyWhite
    {252, 117, 142, 255},  // kCottonCandyPinkLight
    {229, 5, 58, 255},     // kCottonCandyPinkMed
    {168, 12, 53, 255},    // kCottonCandyPinkDark
    {251, 40, 83, 255},    // kCottonCandyRed
    {191, 48, 181, 255},   // kCottonCandyPurpleLight
    {114, 22, 107, 255},   // kCottonCandyPurpleMed
    {84, 35, 68, 255},     // kCottonCandyPurpleDark
    {20, 12, 17, 255},     // kCottonCandyBlack
    {169, 174, 192, 255},  // kNightBlue1
    {88, 100, 128, 255},   // kNightBlue2
    {30, 26, 52, 255},     // kNightBlue3
    {245, 155, 20, 255},   // kNightOrange
    {153, 0, 102, 255},    // kNightWine
    {0, 222, 176, 255},    // kNightTurquoise
    {100, 168, 255, 255},  // kNightBlue4
    {187, 187, 255, 255},  // kNightBlack
    {221, 37, 24, 255},    // kXmasRedDark
    {239, 34, 43, 255},    // kXmasRedLight
    {255, 255, 0, 255},    // kXmasYellow
    {0, 102, 255, 255},    // kXmasBlue
    {255, 153, 79, 255},   // kXmasLightOrange
    {9, 107, 60, 255},     // kXmasGreenDark
    {252, 117, 142, 255},  // kXmasPurpleLight
    {0, 255, 62, 255},     // kXmasGreenLight
    {0, 98, 51, 255},      // kXmasGreenTree
    {186, 224, 224, 255},  // kXmasWhite
    {153, 0, 102, 255},    // kXmasBlack
    {221, 221, 221, 255},  // kTv80sWhite
    {30, 145, 204, 255},   // kTv80sBlue
    {110, 138, 5, 255},    // kTv80sGreen
    {214, 120, 28, 255},   // kTv80sOrange
    {255, 91, 120, 255},   // kTv80sPink
    {204, 0, 1, 255},      // kTv80sRed
    {242, 214, 73, 255},   // kTv80sYellow
    {38, 37, 39, 255},     // kTv80sBlack
    {169, 174, 192, 255},  // kRainingBlue1
    {88, 100, 128, 255},   // kRainingBlue2
    {30, 26, 153, 255},    // kRainingBlue3
    {245, 155, 20, 255},   // kRainingOrange
    {153, 0, 102, 255},    // kRainingWine
    {0, 222, 176, 255},    // kRainingTurquoise
    {56, 56, 56, 255},     // kRainingGray
    {110, 138, 5, 255},    // kRainingGreen
    {11, 11, 15, 255},     // kRainingBlack
    {248, 248, 239, 255},  // kPulpWhite
    {0, 102, 255, 255},    // kPulpBlue
    {102, 204, 0, 255},    // kPulpGreen
    {255, 153, 0, 255},    // kPulpOrange
    {255, 102, 204, 255},  // kPulpPink
    {204, 0, 0, 255},      // kPulpRed
    {255, 255, 0, 255},    // kPulpYellow
    {45, 45, 45, 255},     // kPulpBlack
    {153, 0, 102, 255},    // kSunsetWine
    {0, 102, 255, 255},    // kSunsetBlue
    {102, 204, 0, 255},    // kSunsetGreen
    {255, 239, 4, 255},    // kSunsetYellow
    {71, 48, 181, 255},    // kSunsetPink
    {204, 0, 0, 255},      // kSunsetRed
    {0, 222, 176, 255},    // kSunsetTurquoise
    {45, 45, 45, 255},     // kSunsetBlack
    {255, 255, 255, 0},    // kTransparent
}};

ColorTable::ErrorHandler error_handler = engine::Log;

}  // namespace

ColorRGBA8 ColorTable::ColorRGBA(int color) {
  if (!Contains(color)) {
    error_handler("ERROR: colour index " + std::to_string(color) + " is out of range (0 to " +
                  std::to_string(kGameColorCount - 1) + ")");
    return kColorTable[static_cast<int>(GameColor::kTransparent)];
  }
  return kColorTable[static_cast<size_t>(color)];
}

engine::Color ColorTable::ColorFloat(GameColor color) {
  const ColorRGBA8 c = ColorRGBA(color);
  return engine::Color::FromBytes(c.r, c.g, c.b, c.a);
}

void ColorTable::SetErrorHandler(ErrorHandler handler) {
  error_handler = handler != nullptr ? handler : engine::Log;
}

}  // namespace quor
