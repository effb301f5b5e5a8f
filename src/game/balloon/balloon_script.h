// Placeholder until the balloon lands: inert, it only counts the taps the
// game flow's hit test delivers.
#pragma once

#include "platform/scene/component.h"

class BalloonScript : public engine::Behaviour {
 public:
  void OnBalloonTapped() { ++taps_; }

  int taps_ = 0;
};
