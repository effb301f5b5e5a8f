// Small, valid files of every kind the loader reads, made in memory, plus a
// throw-away bundle folder to write them into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

// An RGBA PNG of w x h whose pixel (x, y) is (x, y, 7, 200).
std::vector<std::uint8_t> Png(int w, int h);
// A one-channel PNG (as the font baker writes) whose pixel (x, y) is x + y.
std::vector<std::uint8_t> GreyPng(int w, int h);
// A short Ogg Vorbis clip: `seconds` of a 440 Hz tone.
std::vector<std::uint8_t> Ogg(double seconds, int channels, int sample_rate);

// A 64 x 32 atlas with sprites "a" (rect 0,0,16,8, pivot 0.5,0, ppu 16,
// border 2,3,4,1) and "b" (rect 16,8,48,24, defaults).
std::string AtlasJson(std::string_view texture_file = "Sample.png");
// A font over a 32 x 16 grey texture with glyphs 'A' and U+3042 and one kerning pair.
std::string FontJson(std::string_view texture_file = "Sample.png");
std::string GradientJson();
std::string MaterialJson();

std::string ToString(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ToBytes(std::string_view text);

// A temporary folder, removed with its contents when the object dies.
class TempBundle {
 public:
  TempBundle();
  ~TempBundle();
  TempBundle(const TempBundle&) = delete;
  TempBundle& operator=(const TempBundle&) = delete;

  const std::filesystem::path& Root() const { return root_; }
  void Write(const std::string& relative, std::string_view content) const;
  void Write(const std::string& relative, const std::vector<std::uint8_t>& content) const;

 private:
  std::filesystem::path root_;
};

}  // namespace samples
