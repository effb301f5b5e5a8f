// atlas_baker: the build's SVG-to-texture step.
//
//   atlas_baker atlas <src_dir> <out_dir> <AtlasName> <factor>
//   atlas_baker texture <file.svg> <out.png> <scale>
//
// Exits non-zero when a source is missing or broken. The atlas JSON is written last,
// so a failed run always leaves the step out of date and the build re-runs it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "atlas_bake.h"

namespace {

bool ParsePositive(const char* text, double& value) {
  char* end = nullptr;
  value = std::strtod(text, &end);
  return end != text && *end == '\0' && value > 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: atlas_baker atlas <src_dir> <out_dir> <AtlasName> <factor>\n"
               "       atlas_baker texture <file.svg> <out.png> <scale>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string mode = argv[1];
  double number = 0;
  if (mode == "atlas" && argc == 6 && ParsePositive(argv[5], number)) {
    return bake::BakeAtlas(argv[2], argv[3], argv[4], number) ? 0 : 1;
  }
  if (mode == "texture" && argc == 5 && ParsePositive(argv[4], number)) {
    return bake::BakeTexture(argv[2], argv[3], number) ? 0 : 1;
  }
  return Usage();
}
