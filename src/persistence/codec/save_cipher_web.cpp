// The save file's cipher in the browser. The DES block cipher comes from
// crypto-js, which the page loads (window.CryptoJS); Base64 is the browser's
// own (btoa and atob). The padding and the checks on what is read are the
// same as the desktop's, so both builds read and write the same files.
#include <emscripten.h>

#include <vector>

#include "persistence/codec/save_cipher.h"

namespace save_codec {
namespace {

constexpr std::size_t kBlock = 8;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// (JavaScript: clang-format would split its operators.)
// clang-format off

// DES-CBC over whole blocks, no padding, in place. 0 on success, -1 when
// crypto-js is not on the page.
EM_JS(int, JsDesCbc, (int encrypt, const std::uint8_t* key, std::uint8_t* data, int length), {
  if (typeof CryptoJS == "undefined" || !CryptoJS.DES) return -1;
  const hex = function(pointer, count) {
    let out = "";
    for (let i = 0; i < count; ++i)
      out += HEAPU8[pointer + i].toString(16).padStart(2, "0");
    return CryptoJS.enc.Hex.parse(out);
  };
  const keyWords = hex(key, 8);
  const options = {iv : keyWords, mode : CryptoJS.mode.CBC, padding : CryptoJS.pad.NoPadding};
  let result;
  if (encrypt) {
    result = CryptoJS.DES.encrypt(hex(data, length), keyWords, options).ciphertext;
  } else {
    result = CryptoJS.DES.decrypt({ciphertext : hex(data, length)}, keyWords, options);
  }
  const text = CryptoJS.enc.Hex.stringify(result);
  if (text.length != length * 2) return -1;
  for (let i = 0; i < length; ++i)
    HEAPU8[data + i] = parseInt(text.substr(i * 2, 2), 16);
  return 0;
});

// Standard Base64 of `length` bytes into `out` (room for 4/3 of it plus 4).
EM_JS(int, JsToBase64, (const std::uint8_t* bytes, int length, char* out), {
  let binary = "";
  for (let i = 0; i < length; ++i)
    binary += String.fromCharCode(HEAPU8[bytes + i]);
  const text = btoa(binary);
  for (let i = 0; i < text.length; ++i)
    HEAPU8[out + i] = text.charCodeAt(i);
  return text.length;
});

// The bytes of strict, canonical Base64 into `out` (room for 3/4 of the
// text); -1 when it is not.
EM_JS(int, JsFromBase64, (const char* text, int length, std::uint8_t* out), {
  let input = "";
  for (let i = 0; i < length; ++i)
    input += String.fromCharCode(HEAPU8[text + i]);
  let binary;
  try {
    binary = atob(input);
  } catch (e) {
    return -1;
  }
  // atob forgives spaces and missing padding; a save file has neither.
  if (btoa(binary) != input) return -1;
  for (let i = 0; i < binary.length; ++i)
    HEAPU8[out + i] = binary.charCodeAt(i);
  return binary.length;
});

// clang-format on

}  // namespace

std::string Encrypt(std::string_view text, const SaveKey& key) {
  if (text.empty()) return {};
  // PKCS#7: 1 to 8 bytes, each holding the count; whole blocks gain a block.
  const std::size_t pad = kBlock - text.size() % kBlock;
  std::vector<std::uint8_t> data(text.begin(), text.end());
  data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
  if (JsDesCbc(1, key.data(), data.data(), static_cast<int>(data.size())) != 0) {
    EM_ASM(console.error("Save file: crypto-js is missing from the page; nothing is written"));
    return {};
  }
  std::string out(data.size() / 3 * 4 + 8, '\0');
  out.resize(
      static_cast<std::size_t>(JsToBase64(data.data(), static_cast<int>(data.size()), out.data())));
  return out;
}

std::optional<std::string> Decrypt(std::string_view base64, const SaveKey& key) {
  // An editor may put a byte-order mark before the text, as before the JSON.
  if (base64.starts_with(kByteOrderMark)) base64.remove_prefix(kByteOrderMark.size());
  if (base64.empty()) return std::string();
  std::vector<std::uint8_t> data(base64.size() / 4 * 3 + 3);
  const int length = JsFromBase64(base64.data(), static_cast<int>(base64.size()), data.data());
  if (length <= 0 || length % static_cast<int>(kBlock) != 0) return std::nullopt;
  data.resize(static_cast<std::size_t>(length));
  if (JsDesCbc(0, key.data(), data.data(), length) != 0) return std::nullopt;
  const std::uint8_t pad = data.back();
  if (pad == 0 || pad > kBlock) return std::nullopt;
  for (std::size_t i = data.size() - pad; i < data.size(); ++i) {
    if (data[i] != pad) return std::nullopt;
  }
  std::string text(data.begin(), data.end() - pad);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

}  // namespace save_codec
