/*
 * Finds a sorting layer's place in BalloonScript's table and picks the front candidate in one pass
 * that keeps the best so far.
 */
#include "game/flow/tap_target.h"

#include "game/balloon/balloon_script.h"

int DepthTierOfSortingLayer(std::string_view sorting_layer) {
  for (int tier = 0; tier < BalloonScript::kDepthTiers; ++tier) {
    if (sorting_layer == BalloonScript::kSortingLayer[tier]) return tier;
  }
  return -1;
}

bool DrawsInFront(const TapCandidate& a, const TapCandidate& b) {
  // Order counts only on equal tiers: tier 3 with order 1 beats tier 2 with order 9.
  if (a.tier != b.tier) return a.tier > b.tier;
  return a.sorting_order > b.sorting_order;
}

int FrontMostCandidate(std::span<const TapCandidate> candidates) {
  if (candidates.empty()) return -1;
  int chosen = 0;
  for (int i = 1; i < static_cast<int>(candidates.size()); ++i) {
    if (DrawsInFront(candidates[i], candidates[chosen])) chosen = i;
  }
  return chosen;
}
