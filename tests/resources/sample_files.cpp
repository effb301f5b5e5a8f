/*
 * Encodes images and sound in memory, supplies matching JSON texts and writes them to a temporary
 * folder. Both PNG makers fill a pixel buffer and pass it to EncodePng, which collects the
 * encoder's output through AppendBytes; Ogg runs a sine through the Vorbis encoder and collects
 * finished pages through AppendPage. The JSON texts state image sizes, so callers must pair them
 * with images of those sizes. Encoder failures that are checked throw std::runtime_error.
 */
#include "sample_files.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <stdexcept>

#include <vorbis/vorbisenc.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace samples {
namespace {

// Callback for stb_image_write; context is the output vector. It appends, so the encoder may
// deliver the file in any number of pieces.
void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* p = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), p, p + size);
}

// px must hold w * h * comp bytes with no padding between rows, since the stride passed on is w *
// comp.
std::vector<std::uint8_t> EncodePng(int w, int h, int comp, const std::vector<std::uint8_t>& px) {
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, w, h, comp, px.data(), w * comp)) {
    throw std::runtime_error("PNG encoding failed");
  }
  return out;
}

// Header and body lie in separate buffers that belong to the stream, so both are copied out, in
// this order, before the stream is used again.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> Png(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      // The cast keeps the low eight bits, so in images wider than 256 the red value repeats.
      p[0] = static_cast<std::uint8_t>(x);
      p[1] = static_cast<std::uint8_t>(y);
      p[2] = 7;
      // Not 255, so that multiplying colour by alpha would visibly change the other channels.
      p[3] = 200;
    }
  }
  return EncodePng(w, h, 4, px);
}

std::vector<std::uint8_t> GreyPng(int w, int h) {
  std::vector<std::uint8_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = static_cast<std::uint8_t>(x + y);
  }
  return EncodePng(w, h, 1, px);
}

// Follows the libvorbis encoding order: set up, three header packets, audio in chunks, an end
// mark, then clean-up.
std::vector<std::uint8_t> Ogg(double seconds, int channels, int sample_rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, sample_rate, 0.1f) != 0) {
    throw std::runtime_error("Vorbis encoder set-up failed");
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1234);

  std::vector<std::uint8_t> out;
  ogg_packet header, header_comment, header_code;
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  // Flush forces the headers out even when a page isn't full, so that audio begins on a fresh page
  // as Vorbis in Ogg requires.
  while (ogg_stream_flush(&stream, &page) != 0)
    AppendPage(out, page);

  const long frames = static_cast<long>(seconds * sample_rate);
  long written = 0;
  bool done = false;
  while (!done) {
    // For 11025 frames this gives ten chunks of 1024, one of 785, and then 0, which leads to the
    // end mark below.
    const long n = std::min<long>(1024, frames - written);
    if (n > 0) {
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (long i = 0; i < n; ++i) {
        // The phase counts from the start of the clip, not of the chunk, so the tone has no jumps
        // at chunk borders.
        const float v =
            0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * (written + i) / sample_rate));
        for (int c = 0; c < channels; ++c)
          buffer[c][i] = v;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      written += n;
    } else {
      // Zero samples tells the encoder that the input has ended. Without it no page would carry
      // the end-of-stream flag, and the outer loop, which stops only on that flag, would not
      // finish.
      vorbis_analysis_wrote(&dsp, 0);
    }
    // A chunk may yield no block or several, so the encoder is drained after each one.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page)) done = true;
        }
      }
    }
  }
  // The info goes last because the encoder state was set up from it.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// The file name is inserted unescaped, so a quote or backslash in it would break the JSON. The
// tests search this text literally, so its spacing matters as well.
std::string AtlasJson(std::string_view texture_file) {
  return R"({"texture": ")" + std::string(texture_file) + R"(", "width": 64, "height": 32,
  "sprites": {
    "a": {"rect": [0, 0, 16, 8], "pivot": [0.5, 0.0], "pixels_per_unit": 16, "border": [2, 3, 4, 1]},
    "b": {"rect": [16, 8, 48, 24]}
  }})";
}

// The glyph rows follow the order in "glyph_fields". Code 32, the space, has an empty rect and
// only an advance.
std::string FontJson(std::string_view texture_file) {
  return R"({"name": "Sample", "texture": ")" + std::string(texture_file) + R"(",
  "format": "sdf_r8", "width": 32, "height": 16, "size": 40, "spread": 5, "edge_value": 128,
  "line_height": 50.5, "ascender": 41, "descender": -9.5,
  "glyph_fields": ["code", "x", "y", "w", "h", "bearing_x", "bearing_y", "advance"],
  "glyphs": [[65, 0, 0, 10, 12, -4, 35, 23.0], [12354, 10, 2, 22, 14, -5, 36, 40.0], [32, 0, 0, 0, 0, 0, 0, 8]],
  "kerning_fields": ["first", "second", "adjust"],
  "kerning": [[65, 86, -1.5]]})";
}

std::string GradientJson() {
  return R"({"top_left": [255, 0, 0, 255], "top_right": [0, 255, 0, 255],
  "bottom_left": [0, 0, 255, 255], "bottom_right": [0.5, 0.5, 0.5, 1.0]})";
}

std::string MaterialJson() {
  return R"({"shader": "sdf_text", "face_dilate": 0.1, "softness": 0.05,
  "outline_color": [0, 0, 0, 255], "outline_width": 0.2,
  "underlay": {"color": [60, 255, 230, 160], "offset": [0, 0], "dilate": 0.7}})";
}

// The explicit size keeps NUL bytes, which binary files contain.
std::string ToString(const std::vector<std::uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::vector<std::uint8_t> ToBytes(std::string_view text) {
  return {text.begin(), text.end()};
}

TempBundle::TempBundle() {
  std::random_device seed;
  // Two random numbers make a clash between test runs unlikely.
  root_ = std::filesystem::temp_directory_path() /
          ("brimblow_bundle_" + std::to_string(seed()) + std::to_string(seed()));
  std::filesystem::create_directories(root_);
}

TempBundle::~TempBundle() {
  std::error_code ec;
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::filesystem::remove_all(root_, ec);
}

void TempBundle::Write(const std::string& relative, std::string_view content) const {
  // The path must be relative: with an absolute one, the / operator would drop root_ and write
  // elsewhere.
  const auto path = root_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
}

void TempBundle::Write(const std::string& relative,
                       const std::vector<std::uint8_t>& content) const {
  Write(relative, ToString(content));
}

}  // namespace samples
