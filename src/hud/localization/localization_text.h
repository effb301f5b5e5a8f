// Placeholder until the text table lands: answers every key with the key
// itself, so callers can already ask for their texts by key.
#pragma once

#include <string_view>

class LocalizationText {
 public:
  static std::string_view getText(std::string_view key) { return key; }
};
