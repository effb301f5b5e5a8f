#include "game/flow/playable_check.h"

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "hud/localization/localization_text.h"

std::string MissingPlayableResource() {
  const PoolManager* pool = services().pool();
  if (pool == nullptr) return "the main scene has no pool manager";
  if (!pool->BalloonTemplateUsable()) {
    return "the balloon template \"" + pool->balloon_template_name() + "\" cannot be used";
  }
  // The table is read for the language in force; an empty one cannot name
  // a single button.
  if (LocalizationText::Content().empty()) {
    return "the text table \"" + std::string(LocalizationText::kResourceName) + "\" cannot be used";
  }
  return {};
}
