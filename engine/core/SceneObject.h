#pragma once
// A node of the scene tree: a name, an active flag, a layer and a tag, a transform, ordered
// children and components. Objects are made and owned by their Scene (Scene::CreateObject) and
// freed at the end of the frame they are destroyed in; hold an ObjectId, not a pointer, across
// frames when the object may go away (Scene::FindObject).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class SceneObject {
  public:
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    ObjectId Id() const { return id_; }
    Scene& GetScene() const { return *scene_; }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    // Own flag; an object is active in the hierarchy when it and every ancestor are active.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Wakes, enables or disables the components below as the hierarchy state changes;
    // deactivating stops their routines.
    void SetActive(bool active);
    // Destroy has been called on it or an ancestor; it gets no more calls.
    bool IsDestroyed() const { return destroyed_; }

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // nullptr makes it a root. With worldPositionStays the world position, rotation and scale
    // are kept; otherwise the local values are. Refused (error log) under its own subtree or
    // under a destroyed object.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    // Moves it among its siblings (clamped); the order is the order of searches and drawing.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const SceneObject& ancestor) const;

    // Makes a component and attaches it; it wakes at once if the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Attaches a component made elsewhere (the template factory).
    Component* AddComponent(std::unique_ptr<Component> component);

    // The first component of type T (destroyed ones skipped), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectOwn(out);
        return out;
    }
    // Self first, then the subtree in pre-order; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitUntil(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found != nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitUntil(includeInactive, [&](const SceneObject& o) {
            o.CollectOwn(out);
            return false;
        });
        return out;
    }
    // Self, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent_) {
            if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

    // Tree searches; all include inactive objects and skip destroyed ones.
    // A direct child by exact name, or a '/'-separated path of them ("Lv1/Door").
    SceneObject* Find(std::string_view path) const;
    // Exact: a direct child with that name; with containName: this object itself when its name
    // contains `name`. Failing that, each child's subtree in order by the same rule, depth
    // first. Never returns this object in exact mode.
    SceneObject* FindChild(std::string_view name, bool containName = false);
    // This object and its subtree in pre-order, every object whose name equals `name` (or
    // contains it), each contributing its T components.
    template <class T>
    std::vector<T*> FindChildComponents(std::string_view name, bool containName = false) {
        std::vector<T*> out;
        VisitPreOrder([&](SceneObject& o) {
            if (NameMatches(o.name_, name, containName)) o.CollectOwn(out);
        });
        return out;
    }
    // The nearest ancestor with exactly that name; this object is not tested.
    SceneObject* FindParent(std::string_view name) const;
    // This object and then its subtree, an object before its children, children in order.
    void VisitPreOrder(const std::function<void(SceneObject&)>& visit);

  private:
    friend class Scene;
    SceneObject(Scene& scene, std::string name);

    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectOwn(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    // Pre-order over self and subtree; stops when visit returns true.
    bool VisitUntil(bool includeInactive,
                    const std::function<bool(const SceneObject&)>& visit) const;
    static bool NameMatches(std::string_view name, std::string_view wanted, bool contains);

    Scene* scene_;
    ObjectId id_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
