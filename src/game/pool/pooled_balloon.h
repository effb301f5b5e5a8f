// What the pool asks of the balloons it holds. The balloon (game/balloon,
// above the pool) implements it, so the pool can pause, clear and recolour
// its balloons and hand them out without including the balloon.
#pragma once

class BalloonScript;

class PooledBalloon {
 public:
  virtual void OnPause(bool pause) = 0;
  virtual void Clear() = 0;
  virtual void UpdateColor(int color_index) = 0;
  // The balloon itself, for the callers above the pool (PoolManager::BalloonRef).
  virtual BalloonScript* Script() = 0;

 protected:
  ~PooledBalloon() = default;
};
