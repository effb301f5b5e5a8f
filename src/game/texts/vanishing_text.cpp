#include "game/texts/vanishing_text.h"

#include "game/pool/pool_manager.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

using quor::VanishObjType;

namespace {

// The text role every floating text uses.
constexpr std::string_view kBaseFont = "kBase";

const std::string* GradientPreset(VanishObjType type) {
  if (!PoolManager::instance) return nullptr;
  return &PoolManager::instance->TextGradientRef(static_cast<int>(type));
}

}  // namespace

void VanishingText::OnFirstActive() {
  text_mesh_ = object().GetComponent<FloatingLabel>();
  if (!text_mesh_) text_mesh_ = &object().AddComponent<FloatingLabel>();
  text_mesh_->text.clear();
  text_mesh_->font = kBaseFont;
  text_mesh_->font_material = kBaseFont;
}

void VanishingText::SetText(int ft_index, std::string_view msg, VanishObjType type,
                            engine::Vec3 position, float wait_time) {
  Initialise();
  StopCurrentInstance();
  ft_index_ = ft_index;
  text_mesh_->color = engine::Color{1, 1, 1, 1};
  text_mesh_->SetText(msg);
  switch (type) {
    case VanishObjType::kPointsPositive:
    case VanishObjType::kPointsNegative:
    case VanishObjType::kMegaPoints:
      text_mesh_->gradient_preset = GradientPreset(type);
      break;
    case VanishObjType::kCross:
      text_mesh_->vertex_gradient = false;
      text_mesh_->color = engine::Color{1, 0, 0, 1};
      break;
    case VanishObjType::kCombo:
      text_mesh_->vertex_gradient = false;
      text_mesh_->color = engine::Color{1, 1, 1, 1};
      break;
    default:
      text_mesh_->color = engine::Color{0, 0, 0, 1};
      break;
  }
  ChangeToWait(position, wait_time);
}

void VanishingText::Decrease() {
  FadeStep();
}

void VanishingText::FadeStep() {
  float alpha = text_mesh_->color.a - kDecreaseStep;
  if (alpha <= 0.0f) {
    state_ = State::kDisabled;
    engine().motion().invoker().Cancel(this, "Decrease");
    if (PoolManager::instance) PoolManager::instance->StoreVanishingText(ft_index_);
    alpha = 0.0f;
  }
  text_mesh_->color = text_mesh_->color.WithAlpha(alpha);
}
