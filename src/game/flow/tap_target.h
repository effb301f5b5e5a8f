// Which of the balloons under a tap the tap reaches: the one the player sees
// in front. World sprites draw by sorting layer first (the depth tiers, far to
// near) and by order within a layer, so a balloon on a nearer tier wins
// whatever the orders; on one tier the higher order wins, and among equals the
// earliest hit of the ray cast.
#pragma once

#include <span>
#include <string_view>

struct TapCandidate {
  // The depth tier of the body's sorting layer, 0 far to 4 near; -1 for a
  // layer that is not a balloon tier (drawn behind every tier).
  int tier = -1;
  int sorting_order = 0;
};

// "DepthFar" -> 0 ... "DepthNear" -> 4; -1 for any other name.
int DepthTierOfSortingLayer(std::string_view sorting_layer);

// True when `a` is drawn strictly in front of `b`.
bool DrawsInFront(const TapCandidate& a, const TapCandidate& b);

// The index of the candidate drawn in front (the earliest among equals); -1
// when there is none.
int FrontMostCandidate(std::span<const TapCandidate> candidates);
