/*
 * Implements the tree side of a scene object: searches, walks, sibling order and component
 * ownership. Changes that reach beyond the object, such as activation, reparenting and a new
 * component, are handed to the owning Scene. Siblings live in the parent's children_, or in the
 * scene's roots_ for a root. Searches step over destroyed objects, which can stay linked here for
 * a while.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), id_(ObjectId::Next()), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    scene_->OnActiveChanged(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    scene_->SetParentOf(*this, parent, worldPositionStays);
}

int SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    // Erasing first makes the index mean the final position. Moving A to 2 in A, B, C leaves B, C,
    // clamps 2 to the size 2 and gives B, C, A.
    siblings.erase(it);
    auto at = std::clamp<std::size_t>(index < 0 ? 0 : static_cast<std::size_t>(index), 0,
                                      siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Strict: an object is not a child of itself, and any depth below the ancestor counts.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    if (raw) Attach(std::move(component));
    return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The back pointer and the ownership must be in place before the scene is told, since that
    // call may wake the component at once.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->AttachComponent(*this, c, true);
}

bool SceneObject::NameMatches(std::string_view name, std::string_view wanted, bool contains) {
    return contains ? name.find(wanted) != std::string_view::npos : name == wanted;
}

// Takes one path part per pass: "Lv1/Door" looks for Lv1 here, then Door under it. The first match
// per level is final, with no backtracking to a second Lv1. An empty path gives nullptr.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : at->children_)
            if (!child->destroyed_ && child->name_ == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

SceneObject* SceneObject::FindChild(std::string_view name, bool containName) {
    if (destroyed_) return nullptr;
    if (containName) {
        if (NameMatches(name_, name, true)) return this;
    } else {
        // Direct children are all tested before any subtree, so a direct match beats a deeper one
        // under an earlier sibling.
        for (SceneObject* child : children_)
            if (!child->destroyed_ && child->name_ == name) return child;
    }
    for (SceneObject* child : children_)
        if (SceneObject* found = child->FindChild(name, containName)) return found;
    return nullptr;
}

SceneObject* SceneObject::FindParent(std::string_view name) const {
    for (SceneObject* p = parent_; p; p = p->parent_)
        if (!p->destroyed_ && p->name_ == name) return p;
    return nullptr;
}

void SceneObject::VisitPreOrder(const std::function<void(SceneObject&)>& visit) {
    if (destroyed_) return;
    visit(*this);
    // A copy: the visitor may reparent or create children while we walk.
    std::vector<SceneObject*> children = children_;
    // Skips a child that an earlier visit destroyed or moved out of this subtree.
    for (SceneObject* child : children)
        if (!child->destroyed_ && child->IsChildOf(*this)) child->VisitPreOrder(visit);
}

bool SceneObject::VisitUntil(bool includeInactive,
                             const std::function<bool(const SceneObject&)>& visit) const {
    // Returning here prunes the whole subtree, not just this object.
    if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return false;
    if (visit(*this)) return true;
    for (const SceneObject* child : children_)
        if (child->VisitUntil(includeInactive, visit)) return true;
    return false;
}

}  // namespace engine
