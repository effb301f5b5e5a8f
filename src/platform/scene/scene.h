// The scene: owns every object, steps the behaviours, and builds objects from
// data (the main scene file and templates).
//
// Per-frame work touches only lists reserved up front: stepping an idle scene
// allocates nothing. Objects are found by exact name; Find walks the objects
// in creation order, so it is meant for set-up, not for every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/physics/physics2d.h"
#include "platform/scene/scene_object.h"

namespace engine {

class Camera;
class ComponentRegistry;
class Template;

struct SceneDef {
  std::size_t object_capacity = 4096;
  std::size_t behaviour_capacity = 4096;
  std::size_t collider_capacity = 1024;
};

class Scene {
 public:
  Scene(Engine& engine, const ComponentRegistry& registry, SceneDef def = {});
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  Physics2D& physics() { return physics_; }
  const Physics2D& physics() const { return physics_; }

  // A new empty object, active, on the Default layer.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  // Builds the objects listed in a scene file's "objects" array. Problems are
  // logged and the entry skipped; returns false if the document had no list.
  bool Load(const nlohmann::json& scene);
  // A scene file may list "includes": other scene files, relative to it,
  // loaded after its own objects (the interface layout lives in one). False
  // when the file or any include could not be read.
  bool LoadFile(const std::string& path);

  // Builds a copy of a template at a position (local to the parent).
  SceneObject* Instantiate(const Template& prefab, Vec3 position, SceneObject* parent = nullptr);

  // Destroys every object not kept with DontDestroyOnLoad.
  void Unload();

  // The first live object with this exact name (active or not), or nullptr.
  SceneObject* Find(std::string_view name) const;

  // The first camera on an active object, or nullptr.
  Camera* main_camera() const;

  // Frame steps, called by the engine's frame loop.
  void StartPending();
  void FixedUpdate();
  void Update();
  // Removes the objects destroyed during the frame.
  void FlushDestroyed();

  std::size_t object_count() const { return objects_.size(); }
  // Moves on whenever what is active may have changed, and whenever the
  // tree changed (an object made, re-parented or destroyed, a component
  // added): caches of either kind compare it.
  std::uint64_t activity_generation() const { return active_generation_; }
  std::uint64_t structure_generation() const { return structure_generation_; }
  // Every object in creation order, destroyed ones included until the end of
  // the frame; for the renderer's walk over the scene.
  const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

 private:
  friend class SceneObject;
  friend class Camera;
  friend class Behaviour;
  void OnComponentAdded(Component& component);
  // Something changed what is active: cached activity is stale, and a
  // behaviour may now wait for its Start.
  void ActivityChanged() { ++active_generation_; }
  void StructureChanged() {
    ++structure_generation_;
    ++active_generation_;
  }
  SceneObject* Build(const nlohmann::json& data, SceneObject* parent);
  void BeginBuild() { ++building_; }
  void EndBuild();
  void RunStart(Behaviour& behaviour);
  // Runs `step` on every active and enabled behaviour in list order, each
  // judged when its turn comes, as a walk over the whole list would.
  template <class Step>
  void StepLive(Step step);

  Engine* engine_;
  const ComponentRegistry* registry_;
  Physics2D physics_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Camera*> cameras_;
  std::vector<Component*> pending_awake_;
  int building_ = 0;
  bool has_destroyed_ = false;
  std::uint64_t active_generation_ = 1;
  std::uint64_t structure_generation_ = 1;
  // The generation and behaviour count of the last start pass that left no
  // active behaviour unstarted: while both hold, nothing waits for Start.
  std::uint64_t started_generation_ = 0;
  std::size_t started_count_ = 0;
  // Indices in behaviours_ of those active and enabled at live_generation_.
  std::vector<std::uint32_t> live_;
  std::uint64_t live_generation_ = 0;
};

}  // namespace engine
