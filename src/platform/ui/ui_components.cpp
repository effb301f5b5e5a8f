/*
 * Binds each interface component class to the string that a component entry's "type" must carry,
 * so renaming a string here breaks every layout that uses it. Toggle and VerticalLayout come in
 * through the other components' headers.
 */
#include "platform/ui/ui_components.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_label.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas");
  registry.Register<RectTransform>("RectTransform");
  registry.Register<Image>("Image");
  registry.Register<TextLabel>("TextLabel");
  registry.Register<Button>("Button");
  registry.Register<Toggle>("Toggle");
  registry.Register<VerticalLayout>("VerticalLayout");
  registry.Register<ScrollView>("ScrollView");
}

}  // namespace engine
