#pragma once
// Names for widgets inside a panel. A path is '/'-separated child names from a root, each name
// optionally followed by [i] to pick the i-th child of that name (0-based, counting inactive
// children, in sibling order) — "rtUpgradeContent/BuildingItem[2]/imgIcon". Paths written by
// PathOf carry an index exactly where a name repeats among siblings, so they are unambiguous;
// a name without an index means its first occurrence. ".." steps to the parent (references in
// templates). Destroyed objects are never found or listed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

struct WidgetPath {
    // The object at `path` below `root` (the root itself for an empty path), or nullptr.
    static SceneObject* Find(const SceneObject& root, std::string_view path);
    // A path when it resolves; otherwise, for a bare name (no '/', no index), the one object
    // of that name in the subtree. nullptr with the reason in *error when there is none, the
    // name is shared by several, or the path is malformed.
    static SceneObject* Resolve(const SceneObject& root, std::string_view pathOrName,
                                std::string* error = nullptr);
    // The path of `object` from `root` (empty for the root); nullopt when it is not below it.
    static std::optional<std::string> PathOf(const SceneObject& root, const SceneObject& object);
};

// One row of a tree dump.
struct WidgetInfo {
    std::string path;
    std::string name;
    std::string kind;
    // Active in the hierarchy with a non-zero scale all the way up.
    bool visible = false;
    // It takes taps itself: a pointer handler on its own object accepts presses now.
    bool interactable = false;
    // The text of a Text on it, and the fill of an Image on it.
    std::optional<std::string> text;
    std::optional<float> fill;
    // Where a widget is drawn: its bounding box in screen pixels, (x, y) its lower-left corner,
    // as Canvas::Tap and the pointer count them. None for an object that is not a widget.
    std::optional<Rect> rect;
};

// The root's descendants in pre-order (the root itself excluded), inactive ones included.
std::vector<WidgetInfo> DumpWidgets(const SceneObject& root);

}  // namespace engine::ui
