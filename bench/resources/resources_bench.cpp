// Start-up cost of the resource loader: every resource the game loads at
// start, from a fresh cache each round (the files themselves come from the
// operating system's cache after the first round, as on a second launch).
// BRIMBLOW_BUNDLE_DIR picks another bundle folder.
#include <set>
#include <string>

#include <benchmark/benchmark.h>
#include <rapidxml/rapidxml.hpp>

#include "bundle_dir.h"
#include "catalogue_names.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace {

using namespace catalogue;

// Each load that returns non-null adds one to the count, so a missing resource lowers the total
// instead of stopping the run. The other loaders count the same way.
int LoadSprites(engine::Resources& r) {
  int n = 0;
  for (const auto& s : kBalloonLayers)
    n += r.LoadSprite("Atlas/AtlasBalloon", s) != nullptr;
  for (const auto& s : DecalNames())
    n += r.LoadSprite("Atlas/AtlasItems", s) != nullptr;
  for (const auto& s : UiTileNames())
    n += r.LoadSprite("Atlas/AtlasUI", s) != nullptr;
  n += r.LoadSprite("Atlas/AtlasUI", "ui_regular_game_title") != nullptr;
  for (const auto& s : kBackgrounds)
    n += r.LoadSprite("Atlas/AtlasUI", s) != nullptr;
  n += r.LoadTexture(kLogo) != nullptr;
  return n;
}

int LoadAudio(engine::Resources& r) {
  int n = 0;
  for (const auto& s : kMusic)
    n += r.LoadAudioClip("Audio/music/" + s) != nullptr;
  for (const auto& s : kSounds)
    n += r.LoadAudioClip("Audio/sound/" + s) != nullptr;
  return n;
}

// Text table, configurations, and every font and font material they name.
int LoadTextsAndFonts(engine::Resources& r) {
  // The comparison yields 1 or 0, so the text table counts as one resource when it loads.
  int n = r.LoadText(kTextTable) != nullptr;
  // Sets, because several languages or keys can name the same font or material: each distinct name
  // is loaded and counted once, after all configurations are read.
  std::set<std::string> fonts, materials;
  for (const auto& config : kFontConfigurations) {
    auto text = r.LoadText("Languages/" + config);
    if (!text) continue;
    ++n;
    // rapidxml parses in place and writes into its buffer, so it gets a copy and the loaded text
    // stays unchanged. Node names and values point into this copy, which must outlive their use;
    // the sets keep their own strings.
    std::string xml = text->text;
    rapidxml::xml_document<> doc;
    doc.parse<0>(xml.data());
    auto* root = doc.first_node();
    auto* list = root != nullptr ? root->first_node() : nullptr;
    for (auto* key = list != nullptr ? list->first_node() : nullptr; key != nullptr;
         key = key->next_sibling()) {
      const std::string kind = key->name();
      for (auto* lang = key->first_node(); lang != nullptr; lang = lang->next_sibling()) {
        if (kind == "FontKey") fonts.insert(lang->value());
        if (kind == "MaterialKey") materials.insert(lang->value());
      }
    }
  }
  for (const auto& f : fonts)
    n += r.LoadFont("Fonts/" + f) != nullptr;
  for (const auto& m : materials)
    n += r.LoadMaterial("Fonts/materials/" + m) != nullptr;
  return n;
}

int LoadSmall(engine::Resources& r) {
  int n = 0;
  for (const auto& s : kTextGradients)
    n += r.LoadGradient("Gradients/" + s) != nullptr;
  for (const auto& s : kParticleMaterials)
    n += r.LoadMaterial("Materials/" + s) != nullptr;
  return n;
}

// The loader is a template argument, so one body serves every group. The cache is built and
// destroyed inside the timed loop, so both costs are part of the result.
template <int (*Load)(engine::Resources&)>
void BM_Cold(benchmark::State& state) {
  engine::SetLogToStandardError(false);
  int loaded = 0;
  for (auto _ : state) {
    engine::Resources resources(TestBundleDir());
    // Assigned, not added: the counter reports the resources of one round, however many rounds
    // run.
    loaded = Load(resources);
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["resources"] = loaded;
  engine::SetLogToStandardError(true);
}

int LoadEverything(engine::Resources& r) {
  // C++ leaves the order of these four calls open, so no group may rely on another having run
  // first.
  return LoadSprites(r) + LoadAudio(r) + LoadTextsAndFonts(r) + LoadSmall(r);
}

BENCHMARK(BM_Cold<LoadEverything>)->Name("WholeBundleCold")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cold<LoadSprites>)->Name("AtlasesAndLogoCold")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cold<LoadAudio>)->Name("AudioCold")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cold<LoadTextsAndFonts>)->Name("TextsAndFontsCold")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cold<LoadSmall>)->Name("GradientsAndMaterialsCold")->Unit(benchmark::kMillisecond);

}  // namespace
