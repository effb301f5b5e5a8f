// Resources without which no match can be played: the balloon template the
// pools are filled from and the text table. The application checks them
// once the main scene has loaded, and stops with one clear message (and a
// non-zero exit) rather than running a game whose matches never end. Every
// other resource degrades with a line of its own.
#pragma once

#include <string>

// Empty when the game can be played; otherwise what is missing, as one
// sentence ("the balloon template \"Prefabs/Balloon\" cannot be used").
std::string MissingPlayableResource();
