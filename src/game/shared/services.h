// Where the managers meet. Each accessor answers the live single instance of
// its manager at the moment of the call (nullptr while there is none), so it
// holds for every scene built after the binding, the game's and each test's,
// and never keeps a pointer to a manager of a scene that is gone.
//
// BindManagers (game/components) fills it once, as the one place that reads
// the managers' `instance`; every other file asks here. Unbound, each
// accessor answers nullptr, as a missing manager would. A test may bind its
// own. A file may still only call a manager whose header its folder may
// include (src/layers.txt); this record only names the classes.
#pragma once

class AudioManager;
class GameManager;
class HudManager;
class LevelManager;
class PoolManager;
class ThemeManager;
class Tutorial;

struct Services {
  template <class T>
  static T* None() {
    return nullptr;
  }

  GameManager* (*game)() = None<GameManager>;
  LevelManager* (*level)() = None<LevelManager>;
  PoolManager* (*pool)() = None<PoolManager>;
  ThemeManager* (*themes)() = None<ThemeManager>;
  AudioManager* (*audio)() = None<AudioManager>;
  HudManager* (*hud)() = None<HudManager>;
  Tutorial* (*tutorial)() = None<Tutorial>;
};

// The process's one record.
Services& services();
