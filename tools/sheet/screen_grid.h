// A sheet of screenshots for review by eye: a title, then the pictures as
// thumbnails in rows, each with its name (and an optional note) beneath.
// Used by the screen-sheet window test, which plays the game and keeps one
// picture of every screen.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace sheet {

struct GridCell {
  std::filesystem::path picture;  // a PNG; a missing one is drawn as an empty frame
  std::string label;              // the screen's name
  std::string note = {};          // a smaller second line: how the screen was reached
};

struct GridDef {
  std::string title;
  int columns = 5;
  double thumb_width = 270;  // pixels; heights keep each picture's aspect
};

// Draws the sheet into the PNG at `out`. False, with the reason in `error`,
// when the sheet cannot be written.
bool ComposeScreenGrid(const GridDef& def, const std::vector<GridCell>& cells,
                       const std::filesystem::path& out, std::string& error);

}  // namespace sheet
