#pragma once
// The registry that tree assets create their tasks through, keyed by task name. The game
// registers its tasks once at start-up; the built-in node types (Sequence, Selector, Parallel,
// Inverter, Repeater, UntilSuccess, UntilFailure, ReturnSuccess, ReturnFailure) are always
// known and their names cannot be taken by a task.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/Node.h"
#include "engine/bt/Task.h"

namespace engine::bt {

class TaskFactory {
  public:
    using Creator = std::function<std::unique_ptr<Task>()>;

    // Registers (or replaces) a task type. A built-in name or an empty creator is refused
    // (false, error log).
    bool Register(std::string name, Creator creator);
    template <class T>
    bool Register(std::string name) {
        return Register(std::move(name), [] { return std::make_unique<T>(); });
    }
    bool Has(std::string_view name) const;
    // A new task with its type name set, or nullptr for an unknown name.
    std::unique_ptr<Task> Create(std::string_view name) const;
    // The creator for a name (empty for unknown), so an asset can keep it.
    Creator Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    static bool IsBuiltin(std::string_view name);
    // A built-in node by name (abort applies to Sequence and Selector), or nullptr.
    static std::unique_ptr<Node> CreateBuiltin(std::string_view name,
                                               AbortType abort = AbortType::None);

  private:
    std::map<std::string, Creator, std::less<>> creators_;
};

}  // namespace engine::bt
