#pragma once
// A behaviour tree as data (assets/Trees/<Name>.json, format in docs/tree-format.md): parsed
// and checked once, instantiated for every agent that runs it. The check is strict, because a
// tree that silently lost a task or a setting would drive agents wrongly: an unknown node type,
// an unknown setting, a value of the wrong kind, an enumeration name not in its table, or a
// reference to an undeclared (or differently typed) variable rejects the whole asset, and the
// error names the place and the task.
#include <memory>
#include <string>
#include <string_view>

#include "engine/bt/Tree.h"

namespace engine {
class SceneObject;
}

namespace engine::bt {

class TaskFactory;

class TreeAsset {
  public:
    ~TreeAsset();
    TreeAsset(const TreeAsset&) = delete;
    TreeAsset& operator=(const TreeAsset&) = delete;

    // Parses `text` for the asset `name` against the factory's tasks. Rejected: nullptr, and
    // *error says where and why, e.g. `root.children[1] (task "Go2Destination"): unknown
    // setting "destIndex"`. The asset keeps the creators it needs, not the factory.
    static std::shared_ptr<const TreeAsset> Parse(std::string_view text, std::string name,
                                                  const TaskFactory& factory,
                                                  std::string* error = nullptr);

    const std::string& Name() const { return name_; }
    std::size_t NodeCount() const;
    bool RestartWhenComplete() const;

    // A new tree for `owner`: the declared variables with their initial values, every node with
    // its settings, shared settings bound to the tree's variables. Not started.
    std::unique_ptr<Tree> Instantiate(SceneObject* owner = nullptr) const;

    struct Spec;  // the checked description; defined where it is parsed

  private:
    TreeAsset();
    std::string name_;
    std::unique_ptr<Spec> spec_;
};

}  // namespace engine::bt
