#include "game/texts/vanishing_text.h"

#include <memory>

#include "game/pool/pool_manager.h"
#include "game/shared/services.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text_label.h"
#include "themes/fonts/font_manager.h"

using quor::VanishObjType;

namespace {

// Longer than any praise word in any language (UTF-8 bytes): growing the
// label's text and layout storage to this once keeps later words from
// allocating.
constexpr std::string_view kLongestText = "________________________________________________";

}  // namespace

void VanishingText::Awake() {
  FindLabel();
}

void VanishingText::UseBaseFont() {
  text_mesh_->SetFont(FontManager::ElementFont(quor::HudElement::kBase));
  text_mesh_->SetMaterial(FontManager::ElementMaterial(quor::HudElement::kBase));
}

void VanishingText::FindLabel() {
  if (text_mesh_) {
    text_mesh_->SetText("");
    return;
  }
  text_mesh_ = object().GetComponent<engine::TextLabel>();
  if (!text_mesh_) text_mesh_ = &object().AddComponent<engine::TextLabel>();
  // Laid out once (in the template's font) so the layout buffers grow too.
  text_mesh_->SetText(kLongestText);
  text_mesh_->Layout();
  text_mesh_->SetText("");
}

void VanishingText::OnFirstActive() {
  FindLabel();
  UseBaseFont();
}

void VanishingText::UseGradient(VanishObjType type) {
  const engine::ColorGradient* preset =
      services().pool() ? services().pool()->TextGradientRef(static_cast<int>(type)) : nullptr;
  // The pool keeps its presets for the whole run; the label only points at
  // one (an aliasing reference that owns nothing, so nothing is allocated).
  text_mesh_->SetGradientPreset(std::shared_ptr<const engine::ColorGradient>(
      std::shared_ptr<const engine::ColorGradient>(), preset));
  // The pooled label may have shown a cross or a combo last, which turn the
  // gradient off.
  text_mesh_->SetVertexGradient(true);
}

void VanishingText::SetText(int ft_index, std::string_view msg, VanishObjType type,
                            engine::Vec3 position, float wait_time) {
  Initialise();
  StopCurrentInstance();
  ft_index_ = ft_index;
  text_mesh_->SetColor(engine::Color{1, 1, 1, 1});
  text_mesh_->SetText(msg);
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
    case VanishObjType::kCombo:
      text_mesh_->SetVertexGradient(false);
      text_mesh_->SetColor(engine::Color{1, 1, 1, 1});
      break;
    default:
      text_mesh_->SetColor(engine::Color{0, 0, 0, 1});
      break;
  }
  ChangeToWait(position, wait_time);
}

void VanishingText::Decrease() {
  FadeStep();
}

void VanishingText::FadeStep() {
  float alpha = text_mesh_->opacity() - kDecreaseStep;
  if (alpha <= 0.0f) {
    state_ = State::kDisabled;
    engine().motion().invoker().Cancel(this, "Decrease");
    if (PoolManager* pool = services().pool()) pool->StoreVanishingText(ft_index_);
    alpha = 0.0f;
  }
  text_mesh_->SetOpacity(alpha);
}
