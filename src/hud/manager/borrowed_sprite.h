// Interface images hold their sprite by shared pointer; the themed sprites
// belong to the asset catalogue, which keeps them loaded for the whole run.
// An image given one of those borrows it: the pointer shares no ownership.
#pragma once

#include <memory>

#include "platform/resources/sprite.h"

inline std::shared_ptr<const engine::Sprite> BorrowedSprite(const engine::Sprite* sprite) {
  return std::shared_ptr<const engine::Sprite>(std::shared_ptr<const engine::Sprite>(), sprite);
}
