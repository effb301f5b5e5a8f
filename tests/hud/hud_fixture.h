// The main scene with its layout in a headless engine, driven like a player
// would: taps at the screen position of a button and the back key, through
// the real frame loop. Records every sound effect the players start.
#pragma once

#include <string_view>
#include <vector>

#include "../flow/flow_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/device/headless_device.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/rect_transform.h"

using quor::SoundEffect;
using Panel = HudManager::MenuPanel;

class HudFixture : public FlowFixture {
 public:
  explicit HudFixture(engine::EngineDef def = {}) : FlowFixture(def) { sounds_.reserve(4096); }

  // Frames, noting the sounds started in each.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) {
      FlowFixture::Frames(1);
      PollSounds();
    }
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // The main menu, waiting, with sound on and its slide landed.
  void ToMainMenu() {
    ToMenu();
    AudioManager::instance->SetSoundEnabled(true);
    Seconds(0.6f);
    sounds_.clear();
  }

  // The main menu with records of 2000 points and combo 5 in Classic, the
  // tutorial switched off, then Classic chosen by its button.
  void StartClassic() {
    PlayerPrefsManager::saved_game_data().best_score_classic = 2000;
    PlayerPrefsManager::saved_game_data().best_combo_classic = 5;
    ToMainMenu();
    hud().SetTutorialEnabled(false);
    TapOn("ButtonMainMenu_Classic");
    Frames(3);
    ASSERT_EQ(game().state_game(), StateGame::kStarting);
  }
  // After StartClassic: points 2500 and a chain of seven, then the three lives lost.
  void PlayAndLose() {
    game().OnPointsTaken(2500);
    for (int order = 1; order <= 7; ++order)
      game().OnCombo(order, 2);
    game().OnCombo(0, 0);
    for (int life = 2; life >= 0; --life)
      game().OnLifeLost(life);
    Frames(1);
    ASSERT_EQ(game().state_game(), StateGame::kInGameOver);
  }

  // The centre of an element's layout box on the screen, from its world corners.
  engine::Vec2 ScreenPoint(std::string_view element) {
    const engine::SceneObject* o = engine_.scene().Find(element);
    EXPECT_NE(o, nullptr) << element;
    const auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {-1.0f, -1.0f};
    const auto c = rt->WorldCorners();
    return engine_.main_camera()->WorldToScreenPoint(
        {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f});
  }
  // A tap on a button, handled in the next frame.
  void TapOn(std::string_view element) {
    input().Tap(ScreenPoint(element));
    Frames(1);
  }
  void Back() {
    input().PressBack();
    Frames(1);
  }

  engine::Vec2 Anchored(std::string_view element) {
    return engine_.scene().Find(element)->GetComponent<engine::RectTransform>()->anchored_position;
  }
  engine::Color TextColor(std::string_view element) {
    return engine_.scene().Find(element)->GetComponent<engine::TextLabel>()->color();
  }
  engine::HeadlessDevice& device() {
    return static_cast<engine::HeadlessDevice&>(engine_.device());
  }

  int FireworksPlaying() {
    int n = 0;
    for (int i = PoolManager::kMinPSFireworksIndex; i < PoolManager::kMaxPSFireworksIndex; ++i) {
      const engine::SceneObject* o = PoolManager::instance->ParticleSystemSlot(i).object_;
      const auto* ps = o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
      n += ps && ps->IsPlaying() ? 1 : 0;
    }
    return n;
  }

  std::vector<SoundEffect> sounds_;
  int frames_since_start_ = 0;

 private:
  void PollSounds() {
    AudioManager& audio = *AudioManager::instance;
    // The ring hands players out in turn: read them from the oldest on.
    const int next = audio.CurrentSoundIndex();
    for (int k = 0; k < AudioManager::kMaxSoundEffectInPool; ++k) {
      const int i = (next + k) % AudioManager::kMaxSoundEffectInPool;
      const engine::AudioSource* player = audio.SoundPlayer(i);
      const int count = player->PlayCount();
      for (int c = play_counts_[i]; c < count; ++c)
        sounds_.push_back(SoundOf(player->clip()));
      play_counts_[i] = count;
    }
  }
  SoundEffect SoundOf(const engine::AudioClip* clip) {
    for (int s = 0; s < quor::kSoundEffectCount; ++s) {
      if (PoolManager::instance->SoundEffectRef(s) == clip) return static_cast<SoundEffect>(s);
    }
    return static_cast<SoundEffect>(-1);
  }
  int play_counts_[AudioManager::kMaxSoundEffectInPool] = {};
};
