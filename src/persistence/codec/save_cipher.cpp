#include "persistence/codec/save_cipher.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>

#include <vector>

namespace save_codec {
namespace {

constexpr std::size_t kBlock = DES_BLOCK_SIZE;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Nettle's block functions with the signature its CBC mode calls.
void DesEncrypt(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_encrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}
void DesDecrypt(const void* ctx, std::size_t length, std::uint8_t* dst, const std::uint8_t* src) {
  des_decrypt(static_cast<const des_ctx*>(ctx), length, dst, src);
}

des_ctx Schedule(const SaveKey& key) {
  des_ctx ctx;
  // Nettle reports weak keys but schedules them anyway; a key that starts
  // with four letters is never one of them.
  static_cast<void>(des_set_key(&ctx, key.data()));
  return ctx;
}

std::string ToBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(out.data(), bytes.size(), bytes.data());
  return out;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // Sized to the upper bound for this much text; Nettle sets length to the bytes really decoded,
  // and the resize below cuts off the rest.
  std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()));
  std::size_t length = out.size();
  if (!base64_decode_update(&ctx, &length, out.data(), text.size(), text.data()) ||
      !base64_decode_final(&ctx))
    return std::nullopt;
  out.resize(length);
  return out;
}

}  // namespace

std::string Encrypt(std::string_view text, const SaveKey& key) {
  if (text.empty()) return {};
  // PKCS#7: 1 to 8 bytes, each holding the count; whole blocks gain a block.
  const std::size_t pad = kBlock - text.size() % kBlock;
  std::vector<std::uint8_t> plain(text.begin(), text.end());
  plain.insert(plain.end(), pad, static_cast<std::uint8_t>(pad));
  std::vector<std::uint8_t> cipher(plain.size());
  des_ctx ctx = Schedule(key);
  // A copy, because cbc_encrypt updates the vector in place and key is const.
  SaveKey iv = key;
  cbc_encrypt(&ctx, DesEncrypt, kBlock, iv.data(), plain.size(), cipher.data(), plain.data());
  return ToBase64(cipher);
}

std::optional<std::string> Decrypt(std::string_view base64, const SaveKey& key) {
  // An editor may put a byte-order mark before the text, as before the JSON.
  if (base64.starts_with(kByteOrderMark)) base64.remove_prefix(kByteOrderMark.size());
  if (base64.empty()) return std::string();
  std::optional<std::vector<std::uint8_t>> cipher = FromBase64(base64);
  if (!cipher || cipher->empty() || cipher->size() % kBlock != 0) return std::nullopt;
  std::vector<std::uint8_t> plain(cipher->size());
  des_ctx ctx = Schedule(key);
  SaveKey iv = key;
  cbc_decrypt(&ctx, DesDecrypt, kBlock, iv.data(), cipher->size(), plain.data(), cipher->data());
  const std::uint8_t pad = plain.back();
  if (pad == 0 || pad > kBlock) return std::nullopt;
  for (std::size_t i = plain.size() - pad; i < plain.size(); ++i) {
    if (plain[i] != pad) return std::nullopt;
  }
  std::string text(plain.begin(), plain.end() - pad);
  if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
  return text;
}

}  // namespace save_codec
