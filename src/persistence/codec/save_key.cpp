#include "persistence/codec/save_cipher.h"

namespace save_codec {
namespace {

// A setting of the build (BRIMBLOW_SAVE_KEY_PREFIX), checked there to be
// four ASCII letters.
constexpr std::string_view kKeyPrefix = BRIMBLOW_SAVE_KEY_PREFIX;
static_assert(kKeyPrefix.size() == 4);

constexpr bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

}  // namespace

SaveKey MakeSaveKey(std::string_view device_id) {
  SaveKey key{};
  for (std::size_t i = 0; i < kKeyPrefix.size(); ++i)
    key[i] = static_cast<std::uint8_t>(kKeyPrefix[i]);
  // The identifier's first four characters; a multi-byte UTF-8 character is
  // one character and becomes one "?".
  std::size_t at = 0;
  for (std::size_t i = 4; i < key.size(); ++i) {
    if (at >= device_id.size()) {
      key[i] = '0';
      continue;
    }
    const auto c = static_cast<unsigned char>(device_id[at++]);
    if (c < 0x80) {
      key[i] = c;
      continue;
    }
    key[i] = '?';
    if (c >= 0xC0) {
      while (at < device_id.size() && IsContinuation(static_cast<unsigned char>(device_id[at])))
        ++at;
    }
  }
  return key;
}

}  // namespace save_codec
