// The save file's chain as the loader runs it: the file's text deciphered
// with a device's key, then read as the record. The first byte picks
// whether the input is the file (Base64) or the deciphered text itself, so
// the JSON reader is explored directly too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "persistence/codec/save_cipher.h"
#include "persistence/codec/saved_game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
  static const save_codec::SaveKey key = save_codec::MakeSaveKey("headless-device");
  if (data[0] & 1) {
    static_cast<void>(save_codec::ParseJsonText(input));
    return 0;
  }
  if (const auto text = save_codec::Decrypt(input, key)) {
    if (const auto record = save_codec::ParseJsonText(*text)) {
      // What is read is what is written back: the record's text reads as
      // the same record.
      if (save_codec::ParseJsonText(save_codec::ToJsonText(*record)) != record) __builtin_trap();
    }
  }
  return 0;
}
