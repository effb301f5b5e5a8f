// The rules every device implementation shares, as plain functions so tests
// can run them on any input: language codes from locale names, the XDG data
// folder, which addresses may be opened, and which screenshot names are safe.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads an environment variable; nullopt when it is not set.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
// The process environment.
EnvLookup ProcessEnvironment();

// "fr_FR.UTF-8" -> "fr", "pt-BR" -> "pt", "ja" -> "ja"; "C", "POSIX" and
// anything that is not a language name give "en".
std::string LanguageFromLocale(std::string_view locale);
// The language of the first entry of LANGUAGE (a colon-separated list; empty
// entries are skipped), else of the first of LC_ALL, LC_MESSAGES and LANG that
// is set and not empty; "en" when none is.
std::string SystemLanguageFromEnvironment(const EnvLookup& env);

// $XDG_DATA_HOME when it is set to an absolute path, else $HOME/.local/share;
// then "brimblow". Empty when neither gives an absolute folder.
std::filesystem::path XdgDataFolder(const EnvLookup& env, std::string_view app_folder = "brimblow");

// Only http:// and https:// addresses with a host and no spaces or control
// characters may be handed to the system.
bool IsOpenableAddress(std::string_view address);

// A screenshot name is a plain file name ending in ".png": no folders, no
// "..", nothing hidden.
bool IsSafeScreenshotName(std::string_view file_name);

}  // namespace engine
