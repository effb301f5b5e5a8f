// A behaviour of which the game keeps one: the first one to wake becomes
// `T::instance` and survives scene unloads; any later one destroys itself.
// The instance is cleared when it is destroyed, so a test can build a fresh
// scene after the last one went away.
#pragma once

#include "platform/core/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"

namespace engine {

template <class T>
class SingleInstance : public Behaviour {
 public:
  inline static T* instance = nullptr;

  void Awake() final {
    if (instance && instance != this) {
      LogParts("WARNING: a second \"", object().name(), "\" was destroyed; one is kept");
      object().Destroy();
      return;
    }
    instance = static_cast<T*>(this);
    object().DontDestroyOnLoad();
    OnAwake();
  }

  void OnDestroy() final {
    if (instance == this) {
      instance = nullptr;
      OnRelease();
    }
  }

 protected:
  // Awake of the kept instance.
  virtual void OnAwake() {}
  // OnDestroy of the kept instance.
  virtual void OnRelease() {}
};

}  // namespace engine
