#include "platform/ui/ui_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/text_label.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<TextLabel>("TextLabel");
}

}  // namespace engine
