#include "game/texts/vanishing_text_ui.h"

#include "game/pool/pool_manager.h"
#include "platform/scene/scene_object.h"

using quor::VanishObjType;

void VanishingTextUI::OnFirstActive() {
  text_mesh_ = object().GetComponent<FloatingLabel>();
  if (!text_mesh_) text_mesh_ = &object().AddComponent<FloatingLabel>();
  text_mesh_->text.clear();
}

void VanishingTextUI::SetText(int ft_index, std::string_view msg, VanishObjType type,
                              engine::Vec3 position, float wait_time) {
  Initialise();
  StopCurrentInstance();
  ft_index_ = ft_index;
  text_mesh_->SetText(msg);
  text_mesh_->color = engine::Color{1, 1, 1, 1};
  switch (type) {
    case VanishObjType::kPointsPositive:
    case VanishObjType::kPointsNegative:
    case VanishObjType::kMegaPoints:
      if (PoolManager::instance) {
        text_mesh_->gradient_preset =
            &PoolManager::instance->TextGradientRef(static_cast<int>(type));
      }
      break;
    case VanishObjType::kCross:
      text_mesh_->vertex_gradient = false;
      text_mesh_->color = engine::Color{1, 0, 0, 1};
      break;
    default:
      text_mesh_->color = engine::Color{0, 0, 0, 1};
      break;
  }
  ChangeToWait(position, wait_time);
}
