// The bundle's JSON readers: the checked document reader with its field
// getters, and a template built into a live scene, where every engine
// component the entry names reads its settings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/resources/json_read.h"
#include "platform/scene/template.h"

namespace {

struct Quiet {
  Quiet() { engine::SetLogToStandardError(false); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Quiet quiet;
  static engine::Engine* engine = new engine::Engine;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  std::string error;
  if (const auto document = engine::ParseJsonText(text, error); document && document->is_object()) {
    engine::JsonFields fields;
    static_cast<void>(fields.Number(*document, "x", 0.0, false));
    static_cast<void>(fields.Integer(*document, "count", -100, 100, 0, false));
    static_cast<void>(fields.String(*document, "name", false));
    static_cast<void>(engine::JsonIntOr(*document, "order", 0, "fuzz"));
    if (const auto it = document->find("color"); it != document->end())
      static_cast<void>(fields.ColorValue(*it, "color"));
  }
  if (const auto prefab = engine::Template::FromText(text, "fuzz")) {
    engine->scene().Instantiate(*prefab, {});
    engine->Frame(0.02f, {});
    engine->scene().Unload();
  }
  return 0;
}
