/*
 * Maps type names to creator functions and runs the stored one when a component is asked for by
 * name.
 */
#include "engine/core/ComponentFactory.h"

#include "engine/core/Component.h"

namespace engine {

void ComponentFactory::Register(std::string typeName, Creator creator) {
    creators_[std::move(typeName)] = std::move(creator);
}

bool ComponentFactory::Has(std::string_view typeName) const {
    return creators_.find(typeName) != creators_.end();
}

std::unique_ptr<Component> ComponentFactory::Create(std::string_view typeName) const {
    auto it = creators_.find(typeName);
    // Calling an empty std::function throws, so a name registered with one gives nullptr, just
    // like an unknown name.
    if (it == creators_.end() || !it->second) return nullptr;
    return it->second();
}

std::vector<std::string> ComponentFactory::TypeNames() const {
    std::vector<std::string> names;
    names.reserve(creators_.size());
    for (const auto& [name, creator] : creators_) names.push_back(name);
    return names;
}

}  // namespace engine
