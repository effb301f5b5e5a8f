// Colour marks: a simple shape per colour slot, drawn on every balloon of that
// slot and beside the streak counter when the player turns them on, so the
// colours can be told apart without seeing them. The shapes are the
// "mark_<slot>_<shape>" sprites of the balloon atlas (assets/art/AtlasBalloon):
// white with a dark outline, so they read on every balloon colour. The
// balloon template's mark renderer is spared by the screen effects, so a
// theme's television, pencil or glow never smears them.
#pragma once

#include <array>
#include <string_view>

namespace quor {

inline constexpr int kColorMarkCount = 10;  // one per colour slot of a theme

inline constexpr std::array<std::string_view, kColorMarkCount> kColorMarkSprites = {
    "mark_0_circle", "mark_1_triangle", "mark_2_square", "mark_3_star",    "mark_4_heart",
    "mark_5_plus",   "mark_6_crescent", "mark_7_ring",   "mark_8_diamond", "mark_9_cross"};

}  // namespace quor
