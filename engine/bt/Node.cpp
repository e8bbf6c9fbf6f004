/*
 * Gives statuses and abort types their names, builds child lists, and hands a node's requests to
 * run or abort a child to its tree. Children are attached before a Tree takes the root, and
 * running them needs that tree.
 */
#include "engine/bt/Node.h"

#include "engine/bt/Tree.h"

namespace engine::bt {

std::string_view StatusName(Status status) {
    switch (status) {
        case Status::Success:
            return "Success";
        case Status::Failure:
            return "Failure";
        case Status::Running:
            return "Running";
    }
    return "?";
}

namespace {
constexpr std::string_view kAbortNames[] = {"None", "Self", "LowerPriority", "Both"};
}

std::string_view AbortTypeName(AbortType type) {
    return kAbortNames[static_cast<int>(type)];
}

bool ParseAbortType(std::string_view name, AbortType& out) {
    for (int i = 0; i < 4; ++i)
        if (kAbortNames[i] == name) {
            out = static_cast<AbortType>(i);
            return true;
        }
    return false;
}

Node::Node() = default;
Node::~Node() = default;

void Node::Settings(SettingVisitor&) {}

bool Node::AddChild(std::unique_ptr<Node> child) {
    // A refused child is destroyed, since the caller has already given up ownership.
    if (!child || tree_) return false;
    const int max = MaxChildren();
    // A negative limit means any number; with a limit of 1, a second child is refused.
    if (max >= 0 && static_cast<int>(children_.size()) >= max) return false;
    child->parent_ = this;
    // Read before the push, so the first child gets 0.
    child->indexInParent_ = static_cast<int>(children_.size());
    children_.push_back(std::move(child));
    return true;
}

Status Node::Reevaluate() {
    return Status::Failure;
}

Status Node::RunChild(Node& child) {
    return tree_->Run(child);
}

void Node::AbortChild(Node& child) {
    tree_->Abort(child);
}

}  // namespace engine::bt
