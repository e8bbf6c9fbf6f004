#pragma once
// What a path request answers, and the graph masks that choose which graphs it may use.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/nav/NavGraph.h"

namespace engine::nav {

// One bit per graph, bit i for the graph at index i.
using NavMask = std::uint32_t;
inline constexpr NavMask kAllGraphs = ~NavMask{0};
inline constexpr int kMaxGraphs = 32;

// Only graph `index`; 0 (no graph) when it is outside 0..31.
constexpr NavMask MaskOf(int index) {
    return index >= 0 && index < kMaxGraphs ? NavMask{1} << index : NavMask{0};
}
// A range the way agents name it: -1 for every graph, otherwise one graph index.
constexpr NavMask MaskForRange(int range) {
    return range == -1 ? kAllGraphs : MaskOf(range);
}

// A node of one graph of a NavWorld.
struct NodeRef {
    int graph = -1;
    NodeIndex node = kNoNode;
    constexpr bool Valid() const { return graph >= 0 && node >= 0; }
    friend constexpr bool operator==(NodeRef, NodeRef) = default;
};

enum class PathStatus : std::uint8_t {
    Ok,
    // The mask selects no graph that exists (an unknown graph index, or no world at all).
    NoGraph,
    // The graphs the mask selects exist but hold no nodes.
    EmptyGraph,
    // No chain of edges leads from the start's nearest node to the destination's.
    Unreachable,
    // A start or destination that is not a finite position.
    BadInput,
};

// "ok", "no graph", "empty graph", "unreachable", "bad input".
std::string_view PathStatusName(PathStatus status);

struct NavPath {
    PathStatus status = PathStatus::NoGraph;
    // Ok: the snapped start node … the snapped end node, then the exact destination (a point
    // equal to the one before it is left out). Otherwise empty.
    std::vector<Vec3> points;
    // The graph nodes along the path, start node first.
    std::vector<NodeRef> nodes;
    // Sum of the edge costs between the snapped nodes.
    float cost = 0.0f;

    bool Ok() const { return status == PathStatus::Ok; }
    // Straight-line length through the points (not counting the way to the first point).
    float Length() const;
};

}  // namespace engine::nav
