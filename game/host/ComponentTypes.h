#pragma once
namespace engine {
class ComponentFactory;
}
namespace game {
// Registers every game component that scene templates may name, by its class name.
void RegisterComponentTypes(engine::ComponentFactory& factory);
}  // namespace game
