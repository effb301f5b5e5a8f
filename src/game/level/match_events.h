// The events of a match as the match rules report them. The game flow, above
// the rules, implements this (GameManager relays each event to the HUD) and
// is bound to the match once at start-up (LevelManager::Links).
#pragma once

class MatchEvents {
 public:
  virtual void OnUpdateMatchTime(int seconds, int bonus) = 0;
  virtual void OnLifeLost(int life) = 0;
  virtual void OnLifeWon(int life) = 0;
  virtual void OnPointsTaken(int value) = 0;
  virtual void OnCombo(int order, int color_index) = 0;

 protected:
  ~MatchEvents() = default;
};
