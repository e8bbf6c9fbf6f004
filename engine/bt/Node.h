#pragma once
// The node of a behaviour tree: tasks (leaves), composites and decorators all derive from it.
// A node is started when it becomes active, updated on every tick while active, and ended when
// it reports Success or Failure or is aborted. Trees are made by hand (tests, tools) or from an
// asset (TreeAsset); either way a Tree owns its nodes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::bt {

enum class Status : std::uint8_t { Success, Failure, Running };

// "Success", "Failure", "Running".
std::string_view StatusName(Status status);

// What a composite's conditional children watch while something else runs:
//   Self          — while a later child of this composite runs, an earlier conditional that
//                   changes its answer aborts that child and the composite resumes at it;
//   LowerPriority — after this composite has ended, while a node to its right runs (under the
//                   nearest running ancestor), a conditional of it that changes its answer
//                   aborts that node and execution resumes at the conditional;
//   Both          — the two together.
enum class AbortType : std::uint8_t { None, Self, LowerPriority, Both };

// "None", "Self", "LowerPriority", "Both"; ParseAbortType reads the same names.
std::string_view AbortTypeName(AbortType type);
bool ParseAbortType(std::string_view name, AbortType& out);

class SettingVisitor;
class Tree;

class Composite;

class Node {
  public:
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The type name it was made under ("Sequence", "Go2Queue"), for messages.
    const std::string& TypeName() const { return typeName_; }
    void SetTypeName(std::string name) { typeName_ = std::move(name); }

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    // Started and not yet ended.
    bool IsActive() const { return active_; }
    // The last answer of its update (Running while active).
    Status LastStatus() const { return status_; }
    // The node as a composite (null for tasks and decorators), and whether it is a composite
    // that runs its children one after another (a sequence or a selector).
    Composite* AsComposite() const { return asComposite_; }
    bool IsSerialComposite() const { return serialComposite_; }
    // The tree it belongs to; nullptr until a Tree takes it.
    Tree* OwnerTree() const { return tree_; }

    // The settings an asset may give this node, in declaration order (see Settings.h).
    // The default has none.
    virtual void Settings(SettingVisitor& visitor);

    // How many children it takes: 0 (task), 1 (decorator) or any (composite: -1).
    virtual int MaxChildren() const = 0;
    // Appends a child. Refused (false) past MaxChildren or once it belongs to a tree.
    bool AddChild(std::unique_ptr<Node> child);
    // A guard is what conditional aborts can re-evaluate: a conditional, or an Inverter,
    // ReturnSuccess or ReturnFailure over a guard.
    virtual bool IsGuard() const { return false; }

  protected:
    Node();

    // Once, before the first tick of the tree it belongs to.
    virtual void OnAwake() {}
    // Each time it becomes active.
    virtual void OnStart() {}
    // Each tick while active; Running keeps it active.
    virtual Status OnUpdate() = 0;
    // A running node was aborted (before OnEnd).
    virtual void OnAbort() {}
    // After it reported Success or Failure, or was aborted.
    virtual void OnEnd() {}
    // Answers again from scratch, for conditional aborts. Only guards (conditionals and the
    // stateless decorators over them) implement it; the default answers Failure.
    virtual Status Reevaluate();
    // Reevaluate of another node (for decorators over guards).
    static Status ReevaluateNode(Node& node) { return node.Reevaluate(); }

    // Runs a child for one tick (starting it first when inactive); for composites and decorators.
    Status RunChild(Node& child);
    // Aborts an active child and everything active below it.
    void AbortChild(Node& child);

    // Set by the composites, so that the tree tells them apart on every start and end without
    // a cast: the node as a composite, and whether it runs its children one after another.
    Composite* asComposite_ = nullptr;
    bool serialComposite_ = false;

  private:
    friend class Tree;

    std::string typeName_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    Tree* tree_ = nullptr;
    bool active_ = false;
    Status status_ = Status::Failure;
    int order_ = 0;       // pre-order index in the tree
    int subtreeEnd_ = 0;  // last pre-order index of its subtree
    int indexInParent_ = 0;
};

}  // namespace engine::bt
