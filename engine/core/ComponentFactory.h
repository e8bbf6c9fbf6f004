#pragma once
// The registry that templates create components through, keyed by type name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class ComponentFactory {
  public:
    using Creator = std::function<std::unique_ptr<Component>()>;

    // Registers (or replaces) the creator of a type name.
    void Register(std::string typeName, Creator creator);
    template <class T>
    void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    bool Has(std::string_view typeName) const;
    // A new component, or nullptr for an unknown name.
    std::unique_ptr<Component> Create(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

  private:
    std::map<std::string, Creator, std::less<>> creators_;
};

}  // namespace engine
