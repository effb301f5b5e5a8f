// A name copied into fixed storage, so tweens, sequences and calls can be
// named without allocating and without relying on the caller's string living
// on. Up to kStored bytes are kept; longer names also compare by full length
// and a 64-bit hash of the whole name, so two long names sharing a prefix do
// not match by accident.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class SmallName {
 public:
  static constexpr std::size_t kStored = 40;

  SmallName() = default;
  explicit SmallName(std::string_view name);

  bool empty() const { return length_ == 0; }
  // The stored bytes (the whole name when it fits).
  std::string_view view() const;
  bool operator==(const SmallName& other) const;

 private:
  std::uint64_t hash_ = 0;
  std::uint32_t length_ = 0;
  char text_[kStored] = {};
};

}  // namespace engine
