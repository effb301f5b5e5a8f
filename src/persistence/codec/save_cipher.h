// The enciphered form of the save file: the text's UTF-8 bytes through
// DES-CBC (the key doubles as the initialisation vector, PKCS#7 padding),
// written as standard Base64 on one line.
//
// DES is what the save file's format has always used, so players' saves stay
// readable; it hides the record from casual editing, it does not protect it.
// The key comes from a fixed four-letter text and the device's identifier,
// so a save only deciphers on the device that wrote it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace save_codec {

using SaveKey = std::array<std::uint8_t, 8>;

// The four fixed letters followed by the first four characters of
// `device_id`. A character outside ASCII counts as "?"; an identifier
// shorter than four characters is padded with "0".
SaveKey MakeSaveKey(std::string_view device_id);

// `text` enciphered and in Base64. The empty text stays empty.
std::string Encrypt(std::string_view text, const SaveKey& key);

// The text that `base64` holds. The empty text stays empty. Empty optional
// when it is not Base64, is not whole cipher blocks or its padding is wrong
// (a save from another device, or a damaged one). A UTF-8 byte-order mark
// before the Base64 text or before the deciphered text is dropped.
std::optional<std::string> Decrypt(std::string_view base64, const SaveKey& key);

}  // namespace save_codec
