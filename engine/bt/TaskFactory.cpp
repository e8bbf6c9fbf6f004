/*
 * Creates nodes by name from two separate sources: a fixed set of built-in types and a map of
 * creators filled through Register. Registration refuses built-in names, so a name never belongs
 * to both. Both creation paths stamp the new node with the name it was asked for.
 */
#include "engine/bt/TaskFactory.h"

#include <fmt/format.h>

#include "engine/bt/Composites.h"
#include "engine/bt/Decorators.h"
#include "engine/log/Log.h"

namespace engine::bt {

namespace {
// Keep in step with the chain in CreateBuiltin: a name present only there could also be registered
// as a task.
constexpr std::string_view kBuiltins[] = {"Sequence",     "Selector",      "Parallel",
                                          "Inverter",     "Repeater",      "UntilSuccess",
                                          "UntilFailure", "ReturnSuccess", "ReturnFailure"};
}

bool TaskFactory::IsBuiltin(std::string_view name) {
    for (std::string_view b : kBuiltins)
        if (b == name) return true;
    return false;
}

std::unique_ptr<Node> TaskFactory::CreateBuiltin(std::string_view name, AbortType abort) {
    std::unique_ptr<Node> n;
    if (name == "Sequence")
        n = std::make_unique<Sequence>(abort);
    else if (name == "Selector")
        n = std::make_unique<Selector>(abort);
    else if (name == "Parallel")
        n = std::make_unique<Parallel>();
    else if (name == "Inverter")
        n = std::make_unique<Inverter>();
    else if (name == "Repeater")
        n = std::make_unique<Repeater>();
    else if (name == "UntilSuccess")
        n = std::make_unique<UntilSuccess>();
    else if (name == "UntilFailure")
        n = std::make_unique<UntilFailure>();
    else if (name == "ReturnSuccess")
        n = std::make_unique<ReturnSuccess>();
    else if (name == "ReturnFailure")
        n = std::make_unique<ReturnFailure>();
    // An unknown name matched no branch and leaves n null.
    if (n) n->SetTypeName(std::string(name));
    return n;
}

bool TaskFactory::Register(std::string name, Creator creator) {
    if (IsBuiltin(name) || name.empty() || !creator) {
        log::Error(fmt::format("Behaviour tree tasks: cannot register \"{}\"", name));
        return false;
    }
    // Assignment through the index replaces an earlier creator of the same name.
    creators_[std::move(name)] = std::move(creator);
    return true;
}

bool TaskFactory::Has(std::string_view name) const {
    return creators_.find(name) != creators_.end();
}

std::unique_ptr<Task> TaskFactory::Create(std::string_view name) const {
    // The map's transparent comparison finds a string_view without building a string.
    auto it = creators_.find(name);
    if (it == creators_.end()) return nullptr;
    std::unique_ptr<Task> t = it->second();
    if (t) t->SetTypeName(std::string(name));
    return t;
}

// Returns a copy, so registering the name again later does not change it. Calling it directly
// skips the SetTypeName done in Create.
TaskFactory::Creator TaskFactory::Find(std::string_view name) const {
    auto it = creators_.find(name);
    return it == creators_.end() ? Creator{} : it->second;
}

std::vector<std::string> TaskFactory::Names() const {
    std::vector<std::string> out;
    // Map order makes the list sorted by name.
    for (const auto& [k, v] : creators_) out.push_back(k);
    return out;
}

}  // namespace engine::bt
