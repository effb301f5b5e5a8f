// A theme's identity and price: the name, the display-name key, the type and
// the unlock price. The table of the nine themes is constant data.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/shared/game_types.h"
#include "themes/record/theme_types.h"

// Holds one theme's record as a plain value that can be built at compile time, which is how the
// table below is made. The getters and setters only read and assign fields, without checks. Both
// texts are views that own no characters, so whatever they point at must outlive the record; the
// table uses string literals. Since the table is constexpr, the setters work on copies of a row
// and not on the row itself.
class ThemeBase {
 public:
  constexpr ThemeBase() = default;
  // The rows of the table match these parameters by position. Name and key have the same type, so
  // swapping them would still compile.
  constexpr ThemeBase(std::string_view name, quor::ThemeType type, quor::ThemePriceType price_type,
                      int32_t price, std::string_view localization)
      : name_(name),
        type_(type),
        price_type_(price_type),
        price_(price),
        localization_(localization) {}

  constexpr std::string_view Name() const { return name_; }
  constexpr void SetName(std::string_view name) { name_ = name; }
  constexpr quor::ThemeType Type() const { return type_; }
  constexpr void SetType(quor::ThemeType type) { type_ = type; }
  constexpr quor::ThemePriceType PriceType() const { return price_type_; }
  constexpr void SetPriceType(quor::ThemePriceType price_type) { price_type_ = price_type; }
  constexpr int32_t Price() const { return price_; }
  constexpr void SetPrice(int32_t price) { price_ = price; }
  // The localisation key of the theme's display name.
  constexpr std::string_view Localization() const { return localization_; }
  constexpr void SetLocalization(std::string_view key) { localization_ = key; }

 private:
  std::string_view name_;
  quor::ThemeType type_ = quor::ThemeType::kDay;
  quor::ThemePriceType price_type_ = quor::ThemePriceType::kPoints;
  // The unit comes from price_type_: 500 with kPoints is a score, while 5 with kCombos is a
  // streak, so prices of different kinds can't be compared.
  int32_t price_ = 0;
  std::string_view localization_;
};

// Points are scored in one match; combos are a streak length.
inline constexpr std::array<ThemeBase, quor::kThemeTypeCount> kThemeBaseTable = {{
    {"Daylight", quor::ThemeType::kDay, quor::ThemePriceType::kPoints, 0, "theme_daylight"},
    {"Halloween", quor::ThemeType::kHalloween, quor::ThemePriceType::kPoints, 500,
     "theme_halloween"},
    {"Cotton Candy", quor::ThemeType::kCottonCandy, quor::ThemePriceType::kCombos, 5,
     "theme_cotton_candy"},
    {"Xmas", quor::ThemeType::kXMas, quor::ThemePriceType::kPoints, 1000, "theme_xmas"},
    {"Raining", quor::ThemeType::kRaining, quor::ThemePriceType::kCombos, 10, "theme_raining"},
    {"Night", quor::ThemeType::kNight, quor::ThemePriceType::kPoints, 2000, "theme_night"},
    {"Tv80s", quor::ThemeType::kTv80s, quor::ThemePriceType::kPoints, 2500, "theme_tv80s"},
    {"Pulp", quor::ThemeType::kPulp, quor::ThemePriceType::kPoints, 3500, "theme_pulp"},
    {"Sunset", quor::ThemeType::kSunset, quor::ThemePriceType::kCombos, 20, "theme_sunset"},
}};
