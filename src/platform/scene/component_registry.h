// Maps the component type names used in data files ("GameManager",
// "SpriteRenderer") to factories. The engine registers its own components;
// the game registers its types at start-up, so the engine never needs a game
// header.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/component.h"

namespace engine {

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();

  // A registry that already knows the engine's components.
  ComponentRegistry();

  template <class T>
  void Register(std::string_view type_name) {
    Add(type_name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  void Add(std::string_view type_name, Factory factory);

  bool Contains(std::string_view type_name) const;
  // A new component of the named type, or nullptr for an unknown name.
  std::unique_ptr<Component> Create(std::string_view type_name) const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
