/*
 * Hashes the whole name but copies only its first kStored bytes. Equality tests length and hash
 * before the bytes, so a difference there ends it early, and the tail of a long name still counts.
 */
#include "platform/motion/small_name.h"

#include <algorithm>
#include <cstring>

namespace engine {

SmallName::SmallName(std::string_view name) : length_(static_cast<std::uint32_t>(name.size())) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ull;
  }
  hash_ = h;
  if (!name.empty()) std::memcpy(text_, name.data(), std::min(name.size(), kStored));
}

std::string_view SmallName::view() const {
  return {text_, std::min<std::size_t>(length_, kStored)};
}

bool SmallName::operator==(const SmallName& other) const {
  return length_ == other.length_ && hash_ == other.hash_ && view() == other.view();
}

}  // namespace engine
