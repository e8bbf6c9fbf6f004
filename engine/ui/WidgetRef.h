#pragma once
// A reference from one widget to another (a toggle's check mark, a scroll list's content), given
// in a template as a path relative to the referring widget ("Viewport/Content", "../Tabs") and
// held by id once found, so a destroyed target reads as nullptr instead of dangling.
#include <string>
#include <string_view>

#include "engine/core/ObjectId.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class WidgetRef {
  public:
    WidgetRef() = default;
    explicit WidgetRef(std::string path) : path_(std::move(path)) {}

    // The target: by id once found, else by the path from `from` (then remembered).
    SceneObject* Resolve(const SceneObject& from) const;
    void Set(const SceneObject* target);
    void SetPath(std::string path);
    const std::string& Path() const { return path_; }
    // Neither a path nor a target.
    bool Empty() const { return path_.empty() && !id_.Valid(); }

  private:
    std::string path_;
    mutable ObjectId id_;
};

}  // namespace engine::ui
