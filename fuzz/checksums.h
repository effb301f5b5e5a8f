// Makes a mutated file's checksums right again, so a harness reaches the
// decoder behind the loader's checksum test: CRC-32 of PNG chunks and the
// Ogg page CRC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBig(std::uint8_t* at, std::uint32_t v) {
  at[0] = static_cast<std::uint8_t>(v >> 24);
  at[1] = static_cast<std::uint8_t>(v >> 16);
  at[2] = static_cast<std::uint8_t>(v >> 8);
  at[3] = static_cast<std::uint8_t>(v);
}

// Each whole chunk after the 8-byte signature gets its right CRC.
inline void FixPngChunks(std::vector<std::uint8_t>& png) {
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) |
                                 (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    if (length > png.size() - at - 12) return;
    PutBig(&png[at + 8 + length], Crc32(&png[at + 4], length + 4));
    at += 12 + length;
  }
}

// Ogg's CRC: polynomial 0x04C11DB7, not reflected, initial value 0.
inline std::uint32_t OggCrc(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= std::uint32_t{data[i]} << 24;
    for (int k = 0; k < 8; ++k)
      crc = (crc << 1) ^ (0x04C11DB7u & (0u - (crc >> 31)));
  }
  return crc;
}

// Each whole page gets its right CRC.
inline void FixOggPages(std::vector<std::uint8_t>& ogg) {
  std::size_t at = 0;
  while (at + 27 <= ogg.size() && ogg[at] == 'O' && ogg[at + 1] == 'g' && ogg[at + 2] == 'g' &&
         ogg[at + 3] == 'S') {
    const std::size_t segments = ogg[at + 26];
    if (at + 27 + segments > ogg.size()) return;
    std::size_t body = 0;
    for (std::size_t s = 0; s < segments; ++s)
      body += ogg[at + 27 + s];
    const std::size_t size = 27 + segments + body;
    if (at + size > ogg.size()) return;
    for (int k = 22; k < 26; ++k)
      ogg[at + k] = 0;
    const std::uint32_t crc = OggCrc(&ogg[at], size);
    // Stored little-endian.
    for (int k = 0; k < 4; ++k)
      ogg[at + 22 + k] = static_cast<std::uint8_t>(crc >> (8 * k));
    at += size;
  }
}

}  // namespace fuzz
