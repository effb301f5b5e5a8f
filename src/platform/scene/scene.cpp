/*
 * Builds object trees from JSON, steps their behaviours and frees them in batches. Load and
 * Instantiate bracket Build with BeginBuild and EndBuild, which holds back Awake until the
 * outermost build is complete. active_generation_ ties the frame steps together: StartPending and
 * StepLive remember the value they last scanned at and walk behaviours_ again once it has moved.
 * Destroying an object during a frame just marks it, and FlushDestroyed later calls OnDestroy,
 * drops the raw pointers and releases the memory.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/core/json_checks.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template.h"

namespace engine {
namespace {

float ReadFloat(const nlohmann::json& data, const char* key, float fallback) {
  auto it = data.find(key);
  return it != data.end() && it->is_number() ? it->get<float>() : fallback;
}

// Accepts two or three numbers; with two, z comes from the fallback. For example [1, 2] over a
// fallback of (0, 0, 5) gives (1, 2, 5), while a wrong length or a non-number returns the whole
// fallback.
Vec3 ReadVec3(const nlohmann::json& data, const char* key, Vec3 fallback) {
  auto it = data.find(key);
  if (it == data.end() || !it->is_array() || it->size() < 2 || it->size() > 3) return fallback;
  for (const auto& v : *it) {
    if (!v.is_number()) return fallback;
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(),
          it->size() == 3 ? (*it)[2].get<float>() : fallback.z};
}

}  // namespace

Scene::Scene(Engine& engine, const ComponentRegistry& registry, SceneDef def)
    : engine_(&engine), registry_(&registry), physics_(def.collider_capacity) {
  objects_.reserve(def.object_capacity);
  behaviours_.reserve(def.behaviour_capacity);
  live_.reserve(def.behaviour_capacity);
  cameras_.reserve(8);
  pending_awake_.reserve(256);
}

// The first loop frees nothing, so an OnDestroy can still reach components of other objects.
// behaviours_ holds raw pointers into the components and is emptied before their owners go.
Scene::~Scene() {
  for (auto& object : objects_) {
    for (auto& component : object->components_)
      component->OnDestroy();
  }
  behaviours_.clear();
  objects_.clear();
}

SceneObject& Scene::Create(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  // The reference is to the heap object, not to the vector slot, so it stays valid when objects_
  // grows.
  SceneObject& object = *objects_.back();
  StructureChanged();
  if (parent) object.SetParent(parent);
  return object;
}

void Scene::OnComponentAdded(Component& component) {
  StructureChanged();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(behaviour);
  // Inside a build the component is queued for EndBuild; outside one it wakes before AddComponent
  // returns.
  if (building_ > 0) {
    pending_awake_.push_back(&component);
  } else {
    component.Awake();
  }
}

// Builds nest, and only the call that brings building_ back to 0 wakes the queue.
void Scene::EndBuild() {
  if (--building_ > 0) return;
  // Awake may instantiate more objects; their components join this list and
  // wake in the same pass.
  for (std::size_t i = 0; i < pending_awake_.size(); ++i) {
    // Raising the counter makes a nested Instantiate go from 1 to 2 and back to 1, so its EndBuild
    // returns early and leaves its components to this loop. Without it the nested call would walk
    // the same list from the start and wake components twice.
    ++building_;
    Component* component = pending_awake_[i];
    component->Awake();
    --building_;
  }
  pending_awake_.clear();
}

// Relies on the caller having called BeginBuild, so that components added here wait for their
// Awake. A bad entry costs only itself: a component that can't be made is skipped and the object
// is still built.
SceneObject* Scene::Build(const nlohmann::json& data, SceneObject* parent) {
  if (!data.is_object()) {
    Log("WARNING: scene entry is not an object; skipped");
    return nullptr;
  }
  auto name_it = data.find("name");
  std::string name = name_it != data.end() && name_it->is_string() ? name_it->get<std::string>()
                                                                   : std::string("GameObject");
  SceneObject& object = Create(std::move(name), parent);

  if (auto it = data.find("active"); it != data.end() && it->is_boolean()) {
    object.SetActive(it->get<bool>());
  }
  if (auto it = data.find("layer"); it != data.end()) {
    // A refused number becomes -1, the value NameToLayer also gives for an unknown name, so one
    // range test covers both. The object then keeps the layer it had.
    const int layer = it->is_string()
                          ? NameToLayer(it->get<std::string>())
                          : static_cast<int>(JsonInteger(*it, 0, kLayerCount - 1).value_or(-1));
    if (layer < 0 || layer >= kLayerCount) {
      LogParts("WARNING: unknown layer ", it->dump(), " on \"", object.name(), "\"");
    } else {
      object.set_layer(layer);
    }
  }
  object.transform.position = ReadVec3(data, "position", object.transform.position);
  object.transform.rotation = ReadFloat(data, "rotation", object.transform.rotation);
  object.transform.scale = ReadVec3(data, "scale", object.transform.scale);

  if (auto it = data.find("components"); it != data.end() && it->is_array()) {
    for (const auto& entry : *it) {
      auto type_it = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || type_it == entry.end() || !type_it->is_string()) {
        LogParts("WARNING: component without a type on \"", object.name(), "\"");
        continue;
      }
      const std::string& type = type_it->get_ref<const std::string&>();
      std::unique_ptr<Component> component = registry_->Create(type);
      if (!component) {
        LogParts("WARNING: unknown component type \"", type, "\" on \"", object.name(), "\"");
        continue;
      }
      try {
        // Load runs before the component is attached, so it must not use object(). If a JSON error
        // stops it halfway, the settings read so far stay and the component is added anyway.
        component->Load(entry);
      } catch (const nlohmann::json::exception& e) {
        LogParts("WARNING: bad settings for \"", type, "\" on \"", object.name(), "\": ", e.what());
      }
      object.AddComponent(std::move(component));
    }
  }
  if (auto it = data.find("children"); it != data.end() && it->is_array()) {
    for (const auto& child : *it)
      Build(child, &object);
  }
  return &object;
}

bool Scene::Load(const nlohmann::json& scene) {
  auto it = scene.is_object() ? scene.find("objects") : scene.end();
  if (!scene.is_object() || it == scene.end() || !it->is_array()) {
    Log("ERROR: scene has no \"objects\" list");
    return false;
  }
  BeginBuild();
  for (const auto& entry : *it)
    Build(entry, nullptr);
  EndBuild();
  return true;
}

// Each file is a build of its own: the main file's components are awake before an included file's
// objects exist. Load reads just "objects", so "includes" inside an included file are not
// followed. A failed include makes the result false, but the remaining ones are still loaded.
bool Scene::LoadFile(const std::string& path) {
  auto data = ReadJsonFile(path);
  if (!data || !Load(*data)) return false;
  // "includes": files (relative to this one) whose objects join the scene
  // after its own, such as the interface layout.
  auto it = data->find("includes");
  if (it == data->end() || !it->is_array()) return true;
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  bool ok = true;
  for (const auto& entry : *it) {
    if (!entry.is_string()) {
      LogParts("WARNING: scene \"", path, "\" has an include that is not a file name");
      continue;
    }
    const std::string included = (folder / entry.get<std::string>()).lexically_normal().string();
    auto part = ReadJsonFile(included);
    if (!part || !Load(*part)) ok = false;
  }
  return ok;
}

SceneObject* Scene::Instantiate(const Template& prefab, Vec3 position, SceneObject* parent) {
  BeginBuild();
  SceneObject* object = Build(prefab.data(), parent);
  // Replaces the template's own position, and does so before EndBuild so that Awake already sees
  // the final place.
  if (object) object->transform.position = position;
  EndBuild();
  return object;
}

void Scene::Unload() {
  for (auto& object : objects_) {
    // Persistence is judged at the root. Destroy marks the whole tree below it, so a persistent
    // child of an ordinary root goes too, and an ordinary child of a persistent root stays.
    if (!object->parent_ && !object->persistent_) object->Destroy();
  }
  FlushDestroyed();
}

SceneObject* Scene::Find(std::string_view name) const {
  for (const auto& object : objects_) {
    if (!object->destroyed_ && object->name_ == name) return object.get();
  }
  return nullptr;
}

Camera* Scene::main_camera() const {
  for (Camera* camera : cameras_) {
    if (!camera->object().destroyed() && camera->object().ActiveInHierarchy()) return camera;
  }
  return nullptr;
}

void Scene::RunStart(Behaviour& behaviour) {
  // Set before the call, so that started() is already true inside Start.
  behaviour.started_ = true;
  behaviour.Start();
}

void Scene::StartPending() {
  const std::uint64_t generation = active_generation_;
  const std::size_t count = behaviours_.size();
  // Skips the scan on frames where nothing moved. If Start at index 5 activates an unstarted
  // behaviour at index 2, the generation goes from, say, 7 to 8, the pass is not recorded, and the
  // next call scans again.
  if (started_generation_ == generation && started_count_ == count) return;
  // Indexed: Start may create objects, which join the end of the list.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    if (!b.started_ && b.IsActiveAndEnabled()) RunStart(b);
  }
  // A Start that changed what is active may have woken one this pass had
  // already passed: then the next frame looks again.
  if (active_generation_ == generation && behaviours_.size() == count) {
    started_generation_ = generation;
    started_count_ = count;
  }
}

template <class Step>
void Scene::StepLive(Step step) {
  // live_ stores positions in behaviours_, so it is valid only for the generation it was built at;
  // Update and FixedUpdate share it.
  if (live_generation_ != active_generation_) {
    live_.clear();
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
      if (behaviours_[i]->IsActiveAndEnabled()) live_.push_back(static_cast<std::uint32_t>(i));
    }
    live_generation_ = active_generation_;
  }
  const std::uint64_t generation = active_generation_;
  for (const std::uint32_t index : live_) {
    Behaviour& b = *behaviours_[index];
    if (!b.started_) RunStart(b);
    step(b);
    if (active_generation_ == generation) continue;
    // Something was shown, hidden or made: the rest of the list is judged
    // one by one (Start may add behaviours, which join its end).
    for (std::size_t i = index + 1; i < behaviours_.size(); ++i) {
      Behaviour& c = *behaviours_[i];
      if (!c.IsActiveAndEnabled()) continue;
      if (!c.started_) RunStart(c);
      step(c);
    }
    return;
  }
}

void Scene::FixedUpdate() {
  StepLive([](Behaviour& b) { b.FixedUpdate(); });
}

void Scene::Update() {
  StepLive([](Behaviour& b) { b.Update(); });
}

void Scene::FlushDestroyed() {
  while (has_destroyed_) {
    // Cleared before the pass, so a Destroy called from an OnDestroy sets it again and causes
    // another round.
    has_destroyed_ = false;
    // OnDestroy may destroy more objects; the loop picks those up.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      SceneObject& object = *objects_[i];
      if (!object.destroyed_ || object.components_.empty()) continue;
      for (auto& component : object.components_)
        component->OnDestroy();
      // Must come before the components are cleared, because the test reads each behaviour's
      // object().
      std::erase_if(behaviours_, [&](Behaviour* b) { return &b->object() == &object; });
      object.components_.clear();
    }
    // A live parent would otherwise keep a dangling pointer in its children_ once the child is
    // freed.
    for (auto& object : objects_) {
      if (object->destroyed_ && object->parent_ && !object->parent_->destroyed_) {
        object->SetParent(nullptr);
      }
    }
    // An object destroyed during this pass at an index already visited still has its components;
    // it is kept until the next round has run their OnDestroy.
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) {
      return o->destroyed_ && o->components_.empty();
    });
    // Erasing shifted the positions that live_ refers to, so the generation has to move before the
    // next step.
    StructureChanged();
  }
}

}  // namespace engine
