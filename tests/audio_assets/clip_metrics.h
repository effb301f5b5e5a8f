// Level and loop-seam measurements of decoded clips, shared by the audio
// asset tests.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct DecodedClip {
  int channels = 0;
  int sample_rate = 0;
  std::vector<float> samples;  // interleaved
  size_t Frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
  double Seconds() const { return sample_rate ? static_cast<double>(Frames()) / sample_rate : 0; }
};

// Decodes an Ogg Vorbis file; false when it is missing or not Vorbis.
bool DecodeOggVorbis(const std::string& path, DecodedClip& out);

double PeakOf(const DecodedClip& clip);   // largest |sample|
double RmsDbOf(const DecodedClip& clip);  // over every sample, in dBFS

// How the end of a clip joins its start when it is looped.
struct SeamReport {
  double seam_step = 0.0;         // |first - last| sample step, largest over the channels
  double nearby_step = 0.0;       // largest sample step within one window either side of the seam
  double seam_jump_db = 0.0;      // level change from the last short window to the first
  double interior_jump_db = 0.0;  // largest level change between neighbouring windows inside
};
SeamReport MeasureSeam(const DecodedClip& clip, double window_seconds);
