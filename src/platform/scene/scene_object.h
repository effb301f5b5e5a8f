// A scene object: a name, a parent, an active flag, a layer, a transform and
// components. Objects are made by the scene (from data or in code) and are
// owned by it; destroying one takes effect at the end of the frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/layers.h"
#include "platform/scene/transform.h"

namespace engine {

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  Transform transform;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Scene& scene() const { return *scene_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  // Re-parents keeping the local transform; nullptr makes it a root.
  void SetParent(SceneObject* parent);
  // The first direct child with this exact name, or nullptr.
  SceneObject* FindChild(std::string_view name) const;
  // The first object with this exact name below this one, searching depth
  // first in child order, or nullptr.
  SceneObject* FindDescendant(std::string_view name) const;

  bool activeSelf() const { return active_; }
  // Active here and in every parent. Cached per object and recomputed only
  // after the scene's activity generation moved on (any SetActive that
  // changed something, a re-parenting, a destruction, a behaviour switched
  // on or off), so the per-frame steps do not walk the parent chain.
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  // World position and scale, composed through the parents.
  Vec3 WorldPosition() const;
  Vec3 WorldScale() const;
  // Degrees about the view axis, summed through the parents.
  float WorldRotation() const;

  // Adds a component; its Awake runs now, or at the end of the file being
  // loaded when the scene is building from data.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* found = dynamic_cast<T*>(c.get())) return found;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks this object and its children for removal at the end of the frame.
  void Destroy();
  bool destroyed() const { return destroyed_; }

  // Keeps the object when the scene unloads its other objects.
  void DontDestroyOnLoad() { persistent_ = true; }
  bool persistent() const { return persistent_; }

 private:
  friend class Scene;
  Scene* scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  int layer_ = kLayerDefault;
  bool active_ = true;
  mutable bool active_in_hierarchy_ = true;
  mutable std::uint64_t active_generation_ = 0;  // the scene's, when cached; 0 never
  bool destroyed_ = false;
  bool persistent_ = false;
};

}  // namespace engine
