/*
 * Encodes float sample buffers as an Ogg Vorbis file in one call. Samples go in chunks to the
 * encoder, come back as blocks, turn into packets through the bitrate layer, and gather in the ogg
 * stream until a page can be written. The three header packets must come first, and a zero-length
 * write marks the end of input.
 */
#include "ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace audio {

namespace {

// Lets unique_ptr close the file on every exit, including a throw out of WritePage.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

void WritePage(FILE* f, const ogg_page& page) {
  if (std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) !=
          static_cast<size_t>(page.header_len) ||
      std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) !=
          static_cast<size_t>(page.body_len))
    throw std::runtime_error("write failed");
}

}  // namespace

void WriteOggVorbis(const std::string& path, const std::vector<std::vector<float>>& channels,
                    int sample_rate, float quality) {
  // Checked before the file is opened, because "wb" would already have emptied an existing one.
  if (channels.empty() || channels.size() > 2) throw std::runtime_error("1 or 2 channels only");
  const size_t frames = channels[0].size();
  const int nch = static_cast<int>(channels.size());

  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot open " + path + " for writing");

  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, nch, sample_rate, quality) != 0) {
    vorbis_info_clear(&vi);
    throw std::runtime_error("vorbis encoder rejected the settings");
  }
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "brimblow_audio");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 0x42726d62);  // fixed serial: identical input bakes identical bytes

  ogg_packet header, header_comm, header_code;
  vorbis_analysis_headerout(&vd, &vc, &header, &header_comm, &header_code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &header_comm);
  ogg_stream_packetin(&os, &header_code);
  ogg_page page;
  // Flushing forces the headers out in pages of their own, since Vorbis audio has to begin on a
  // fresh page.
  while (ogg_stream_flush(&os, &page) != 0)
    WritePage(file.get(), page);

  constexpr size_t kChunk = 4096;
  size_t pos = 0;
  bool eos = false;
  bool ended = false;
  while (!eos) {
    // With 10000 frames the passes take 4096, 4096 and 1808, then n is 0 and the end is signalled.
    const size_t n = std::min(kChunk, frames - pos);
    if (n == 0) {
      if (ended) break;  // the encoder had nothing more to give
      vorbis_analysis_wrote(&vd, 0);
      ended = true;
    } else {
      // The encoder owns this buffer and may move it, so it is requested again for each chunk.
      float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
      for (int c = 0; c < nch; ++c)
        for (size_t i = 0; i < n; ++i)
          buffer[c][i] = channels[static_cast<size_t>(c)][pos + i];
      vorbis_analysis_wrote(&vd, static_cast<int>(n));
      pos += n;
    }
    // A chunk may yield no block or several, so drain them all before feeding more.
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
        ogg_stream_packetin(&os, &packet);
        // Pageout holds packets back until a page is full or the stream ends, so many packets
        // cause no write.
        while (!eos && ogg_stream_pageout(&os, &page) != 0) {
          WritePage(file.get(), page);
          if (ogg_page_eos(&page)) eos = true;
        }
      }
    }
  }

  // The block and DSP state refer to vi, so vi is cleared last.
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
}

}  // namespace audio
