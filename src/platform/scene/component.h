// Components live on scene objects. A Behaviour is a component with a life
// cycle the scene drives:
//   Awake        once, at creation (after the whole file it came from is built,
//                so it can find its siblings by name)
//   Start        once, before its first Update, the first time it is active
//   Update       once per frame while its object is active and it is enabled
//   FixedUpdate  once per fixed step (0.02 s) under the same conditions
//   OnDestroy    when its object is destroyed or the scene goes away
// Components read their settings from data through Load.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/transform.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  // On an object yet (components read their settings before they are added).
  bool attached() const { return object_ != nullptr; }
  Transform& transform() const;
  Scene& scene() const;
  Engine& engine() const;

  virtual void Awake() {}
  virtual void OnDestroy() {}
  // Reads the component's settings from its entry in a scene or template file.
  virtual void Load(const nlohmann::json& data);

 private:
  friend class SceneObject;
  SceneObject* object_ = nullptr;
};

class Behaviour : public Component {
 public:
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}

  bool enabled() const { return enabled_; }
  // Switching a behaviour on or off; a change (not a repeat) reaches
  // OnEnabledChanged, so players and animators can start or stop with it.
  void set_enabled(bool enabled);
  bool started() const { return started_; }
  // Active in the hierarchy and enabled: the scene steps it.
  bool IsActiveAndEnabled() const;

 protected:
  virtual void OnEnabledChanged(bool /*enabled*/) {}

 private:
  friend class Scene;
  bool enabled_ = true;
  bool started_ = false;
};

}  // namespace engine
