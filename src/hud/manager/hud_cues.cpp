/*
 * Each call asks services() for the manager it needs and keeps no pointer, so a manager may come
 * or go between calls.
 */
#include "hud/manager/hud_cues.h"

#include "audio/manager/audio_manager.h"
#include "game/shared/services.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/scene_object.h"
#include "themes/manager/theme_manager.h"

namespace hud_cues {

int32_t PlaySound(quor::SoundEffect sound, bool loop) {
  AudioManager* audio = services().audio();
  return audio ? audio->PlaySound(sound, loop) : -1;
}

// The effect is moved before it starts, so that it plays from the new place.
void PlayEffectAt(engine::SceneObject* effect, engine::Vec3 at) {
  if (!effect) return;
  effect->transform.position = at;
  if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void StopEffect(engine::SceneObject* effect) {
  if (!effect) return;
  if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Stop();
}

// Callers must be ready for nullptr.
const Theme* CurrentTheme() {
  return services().themes() ? services().themes()->CurrentTheme() : nullptr;
}

}  // namespace hud_cues
