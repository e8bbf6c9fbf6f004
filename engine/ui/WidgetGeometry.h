#pragma once
// Internal to engine/ui, no promise of stability: how a widget's rectangle and transform follow
// from its parent's, shared by the single-widget queries and the canvas's tree walks.
#include <utility>
#include <vector>

#include "engine/ui/Geometry.h"

namespace engine::ui {

class Widget;

namespace geometry {

struct Node {
    Affine2 toCanvas;  // own space to canvas space
    Rect local;        // own rectangle, pivot at the origin
};

// Slots of a parent's layout group, computed once for all of its children.
using Slots = std::vector<std::pair<const Widget*, Rect>>;

// The slots of `parent`'s enabled layout group for its rectangle, empty without one.
Slots SlotsOf(const Widget& parent, const Rect& parentLocal);
// A widget at the top of a tree: a canvas covers its screen; any other sits at its anchored
// position on an empty parent rectangle at the origin.
Node RootNode(const Widget& w);
// A child from its parent's node (and the parent's slots).
Node ChildNode(const Node& parent, const Slots& slots, const Widget& child);
// The node of any widget, through its ancestors.
Node NodeOf(const Widget& w);
// Its size for a layout group: the size member, with the axes it fits to its own children
// replaced by what they need.
Vec2 LayoutSize(const Widget& w);

}  // namespace geometry
}  // namespace engine::ui
