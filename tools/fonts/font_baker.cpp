// font_baker: bakes one font of assets/fonts/fonts.json into the bundle.
//
//   font_baker --fonts-json FILE --name NAME --texts TEXT_TABLE.xml
//              --config CONFIG.xml... [--extra FILE...] --out BUNDLE_DIR
//
// Writes BUNDLE_DIR/Fonts/NAME.png (SDF atlas), BUNDLE_DIR/Fonts/NAME.json
// (metrics) and BUNDLE_DIR/licenses/fonts/NAME.txt (the font's licence).
// Any label may show any language's text in any font (a language change keeps
// the fonts of the theme in force until they are looked up again), so every
// font must draw printable ASCII plus every character of the text table in
// every language. The atlas holds the ones its own font file has; the others
// are drawn at run time from the fonts of its "fallback" chain (the catalogue's
// lists, followed through), which the JSON names. A character that neither the
// font nor its chain has fails the bake. Characters of the --extra files (fixed
// labels of the layout) are treated the same, but only reported when missing.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "charset.h"
#include "sdf_atlas.h"

namespace fs = std::filesystem;
using namespace fontbake;

namespace {

struct Args {
  std::string fonts_json, name, texts, out;
  std::vector<std::string> configs, extras;
};

Args ParseArgs(int argc, char** argv) {
  Args a;
  std::vector<std::string>* list = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& dst) {
      if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
      dst = argv[++i];
      list = nullptr;
    };
    if (arg == "--fonts-json") {
      value(a.fonts_json);
    } else if (arg == "--name") {
      value(a.name);
    } else if (arg == "--texts") {
      value(a.texts);
    } else if (arg == "--out") {
      value(a.out);
    } else if (arg == "--config") {
      list = &a.configs;
    } else if (arg == "--extra") {
      list = &a.extras;
    } else if (list && arg.rfind("--", 0) != 0) {
      list->push_back(arg);
    } else {
      throw std::runtime_error("unknown argument " + arg);
    }
  }
  if (a.fonts_json.empty() || a.name.empty() || a.texts.empty() || a.out.empty()) {
    throw std::runtime_error(
        "usage: font_baker --fonts-json F --name N --texts T --config C... "
        "[--extra E...] --out DIR");
  }
  return a;
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

int Run(const Args& args) {
  const auto started = std::chrono::steady_clock::now();
  const auto catalogue = nlohmann::json::parse(ReadFile(args.fonts_json));
  const auto& entry = catalogue.at("fonts").at(args.name);
  BakeOptions options;
  const auto defaults = catalogue.value("defaults", nlohmann::json::object());
  options.size = entry.value("size", defaults.value("size", options.size));
  options.spread = entry.value("spread", defaults.value("spread", options.spread));

  // Which configurations name the font, for the report only.
  std::set<std::string> languages;
  for (const auto& config : args.configs) {
    for (const auto& lang : LanguagesUsingFont(config, args.name))
      languages.insert(lang);
  }
  if (languages.empty()) {
    std::cerr << "WARNING: font " << args.name << " is named by no font configuration\n";
  }
  // Required characters: the texts of every language.
  const LanguageChars table = ReadTextTableChars(args.texts);
  std::set<char32_t> required = PrintableAscii();
  for (const auto& [lang, chars] : table)
    required.insert(chars.begin(), chars.end());
  std::set<char32_t> optional;
  for (const auto& extra : args.extras) {
    for (char32_t cp : ReadExtraTextChars(extra)) {
      if (!required.count(cp)) optional.insert(cp);
    }
  }
  std::set<char32_t> wanted = required;
  wanted.insert(optional.begin(), optional.end());

  // The fallback chain: the font's "fallback" fonts, then theirs, each once.
  const auto& fonts = catalogue.at("fonts");
  std::vector<std::string> chain;
  std::vector<std::string> pending{args.name};
  for (size_t i = 0; i < pending.size(); ++i) {
    for (const auto& f : fonts.at(pending[i]).value("fallback", nlohmann::json::array())) {
      const std::string fallback = f.get<std::string>();
      if (fallback == args.name || std::find(chain.begin(), chain.end(), fallback) != chain.end())
        continue;
      chain.push_back(fallback);
      pending.push_back(fallback);
    }
  }
  auto read_font = [](const std::string& path) {
    const std::string bytes = ReadFile(path);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
  };
  const std::string font_path = entry.at("file").get<std::string>();
  const BakeResult result = BakeSdfAtlas({read_font(font_path)}, wanted, options);
  std::vector<std::vector<unsigned char>> chain_files;
  for (const auto& fallback : chain)
    chain_files.push_back(read_font(fonts.at(fallback).at("file").get<std::string>()));
  const std::vector<char32_t> uncovered = Uncovered(chain_files, result.missing);

  std::string missing_required, missing_optional;
  for (char32_t cp : uncovered) {
    (required.count(cp) ? missing_required : missing_optional) += " " + Hex(cp);
  }
  if (!missing_optional.empty()) {
    std::cerr << "WARNING: font " << args.name << " and its fallbacks have no glyph for layout "
              << "characters" << missing_optional << "\n";
  }
  if (!missing_required.empty()) {
    std::cerr << "ERROR: font " << args.name << " (" << font_path
              << ") and its fallbacks have no glyph for characters of the texts:"
              << missing_required << "\n";
    return 1;
  }

  const fs::path fonts_dir = fs::path(args.out) / "Fonts";
  const fs::path licenses_dir = fs::path(args.out) / "licenses" / "fonts";
  fs::create_directories(fonts_dir);
  fs::create_directories(licenses_dir);
  if (!WriteAtlasPng(result.atlas, (fonts_dir / (args.name + ".png")).string()) ||
      !WriteAtlasJson(result.atlas, options, args.name, chain,
                      (fonts_dir / (args.name + ".json")).string())) {
    std::cerr << "ERROR: cannot write " << (fonts_dir / args.name).string() << ".*\n";
    return 1;
  }
  // The licence: one file, or several joined (a copyright notice and the
  // licence text it refers to).
  std::vector<std::string> license_files;
  if (entry.at("license").is_array()) {
    for (const auto& f : entry.at("license"))
      license_files.push_back(f.get<std::string>());
  } else {
    license_files.push_back(entry.at("license").get<std::string>());
  }
  std::ofstream license(licenses_dir / (args.name + ".txt"), std::ios::binary);
  for (size_t i = 0; i < license_files.size(); ++i) {
    if (i > 0) license << "\n\n";
    license << ReadFile(license_files[i]);
  }
  if (!license) {
    std::cerr << "ERROR: cannot write the licence of " << args.name << "\n";
    return 1;
  }

  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  std::string langs;
  for (const auto& l : languages)
    langs += (langs.empty() ? "" : ",") + l;
  std::cout << "font " << args.name << " [" << langs << "]: " << result.atlas.glyphs.size()
            << " glyphs, " << result.atlas.width << "x" << result.atlas.height << ", "
            << result.atlas.kerning.size() << " kerning pairs, "
            << result.missing.size() - uncovered.size() << " from fallbacks, " << ms << " ms\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(ParseArgs(argc, argv));
  } catch (const std::exception& e) {
    std::cerr << "ERROR: font_baker: " << e.what() << "\n";
    return 1;
  }
}
