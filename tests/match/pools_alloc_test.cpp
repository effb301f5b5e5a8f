// Handing out pooled objects, playing effects and sounds allocate nothing
// once the pools exist.
#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "game/balloon/balloon_script.h"
#include "match_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/particles/particle_system.h"
#include "platform/scene/animator.h"

namespace {

using alloc_counter::CountAllocations;

class PoolsAllocTest : public ::testing::Test, public MatchScene {};

TEST_F(PoolsAllocTest, PlayingFromThePoolsAllocatesNothing) {
  audio().SetSoundEnabled(true);
  Seconds(5.0f);  // the game flow settles in its menu, where it allocates nothing more
  // Everything below runs once before counting, so lazily made voices exist.
  auto round = [&] {
    int32_t slot = -1;
    for (int i = 0; i < PoolManager::kMaxBalloonsInPool; ++i) {
      engine::SceneObject* b = pool().ExtractBalloon(slot);
      b->SetActive(true);
      b->GetComponent<engine::Animator>()->set_enabled(true);
      b->FindChild("PS_Explosion")->GetComponent<engine::ParticleSystem>()->Play();
      b->GetComponent<engine::AudioSource>()->Play();
    }
    for (int i = 0; i < 20; ++i) {
      pool().ExtractPS_BrokenHeart()->GetComponent<engine::ParticleSystem>()->Play();
      pool().ExtractPS_BrokenClock()->GetComponent<engine::ParticleSystem>()->Play();
      pool().ExtractPS_Fireworks()->GetComponent<engine::ParticleSystem>()->Play();
      audio().PlaySound(quor::SoundEffect::kButton, i % 3 == 0);
    }
    int32_t text = -1;
    pool().ExtractVanishingText_Points(text);
    pool().ExtractVanishingText(text);
    pool().StoreVanishingText(text);
    Seconds(2.0f);  // explosions, shards and fireworks play out
    pool().PauseBalloons(true);
    pool().PauseBalloons(false);
    pool().UpdateBalloonsColor(2);
    pool().ClearBalloons();
    audio().StopAllSounds();
    Frames(1);
  };
  round();
  EXPECT_EQ(CountAllocations(round), 0);
}

}  // namespace
