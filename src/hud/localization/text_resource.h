// How the text table and the font configurations reach their XML: by resource
// name ("Languages/LocalizationText"). The game reads them from the shared
// resource cache; tests hand in their own texts.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quor {

// The resource's text, or nothing when it cannot be read (the loader has
// already logged why).
using TextLoader = std::function<std::optional<std::string>(std::string_view name)>;

// The game's own loader: the shared resource cache.
std::optional<std::string> LoadTextResource(std::string_view name);

}  // namespace quor
