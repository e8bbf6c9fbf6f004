/*
 * Finds the referred object by its id, or by its path while the id leads to no live object.
 */
#include "engine/ui/WidgetRef.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/WidgetPath.h"

namespace engine::ui {

SceneObject* WidgetRef::Resolve(const SceneObject& from) const {
    if (id_.Valid()) {
        if (SceneObject* o = from.GetScene().FindObject(id_); o && !o->IsDestroyed()) return o;
        // A target given by Set has no path, so it stays gone once destroyed; one given by path is
        // searched for again.
        if (path_.empty()) return nullptr;
    }
    if (path_.empty()) return nullptr;
    SceneObject* found = WidgetPath::Find(from, path_);
    if (found) id_ = found->Id();
    return found;
}

void WidgetRef::Set(const SceneObject* target) {
    path_.clear();
    id_ = target ? target->Id() : ObjectId{};
}

void WidgetRef::SetPath(std::string path) {
    path_ = std::move(path);
    id_ = {};
}

}  // namespace engine::ui
