/*
 * Each showing cancels the one before it, writes the word in white, recolours it by style and
 * hands over to the wait through ChangeToWait.
 */
#include "game/texts/vanishing_text_ui.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"

using quor::VanishObjType;

void VanishingTextUI::OnFirstActive() {
  FindLabel();
}

void VanishingTextUI::SetText(int ft_index, std::string_view msg, VanishObjType type,
                              engine::Vec3 position, float wait_time) {
  Initialise();
  StopCurrentInstance();
  ft_index_ = ft_index;
  text_mesh_->SetText(msg);
  // The points styles keep this white under their gradient; the cross and the default case
  // overwrite it.
  text_mesh_->SetColor(engine::Color{1, 1, 1, 1});
  switch (type) {
    case VanishObjType::kPointsPositive:
    case VanishObjType::kPointsNegative:
    case VanishObjType::kMegaPoints:
      UseGradient(type);
      break;
    case VanishObjType::kCross:
      text_mesh_->SetVertexGradient(false);
      text_mesh_->SetColor(engine::Color{1, 0, 0, 1});
      break;
    default:
      text_mesh_->SetColor(engine::Color{0, 0, 0, 1});
      break;
  }
  ChangeToWait(position, wait_time);
}
