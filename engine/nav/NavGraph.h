#pragma once
// One waypoint graph: named nodes at 3D positions joined by weighted edges. Node names are
// unique within a graph and are how content and code refer to nodes; indices are dense and
// stable for the graph's life (nodes are never removed).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Vec3.h"

namespace engine::nav {

using NodeIndex = std::int32_t;
inline constexpr NodeIndex kNoNode = -1;

class NavGraph {
  public:
    struct Edge {
        NodeIndex to = kNoNode;
        float cost = 0.0f;
    };

    explicit NavGraph(std::string name = {});

    const std::string& Name() const { return name_; }

    // Adds a node and returns its index. Refused (kNoNode) for a name already in the graph or a
    // position that is not finite. An empty name is allowed; such a node cannot be looked up.
    NodeIndex AddNode(std::string name, Vec3 position);
    // Joins a and b; both ways unless oneWay. A negative cost means "the straight distance".
    // Refused (false) for bad indices, a == b, or a cost that is NaN or infinite. A repeated
    // edge replaces the earlier cost.
    bool AddEdge(NodeIndex a, NodeIndex b, float cost = -1.0f, bool oneWay = false);

    std::size_t NodeCount() const { return nodes_.size(); }
    bool Empty() const { return nodes_.empty(); }
    bool Contains(NodeIndex n) const {
        return n >= 0 && static_cast<std::size_t>(n) < nodes_.size();
    }
    // For a valid index; anything else gives an empty name / the origin.
    const std::string& NodeName(NodeIndex n) const;
    Vec3 NodePosition(NodeIndex n) const;
    // Outgoing edges of a node (empty for a bad index).
    std::span<const Edge> Edges(NodeIndex n) const;
    std::size_t EdgeCount() const { return edgeCount_; }

    // Exact name look-up through a hash index (the name cache); kNoNode when absent.
    NodeIndex FindNode(std::string_view name) const;
    // The node nearest to p by straight 3D distance (ties: the lower index); kNoNode when the
    // graph is empty. A coarse grid over x/z keeps this fast for thousands of nodes; the grid
    // is rebuilt on the first query after nodes were added.
    NodeIndex Nearest(Vec3 p) const;

    // The smallest cost per unit of length over the edges (1 when every edge uses its
    // distance). A* scales its distance estimate by it so that paths stay optimal even when
    // content gives edges costs below their length.
    float MinCostPerLength() const { return minCostPerLength_; }

  private:
    struct Node {
        std::string name;
        Vec3 position;
        std::vector<Edge> edges;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept {
            return std::hash<std::string_view>{}(s);
        }
    };

    void BuildGrid() const;
    void NoteCost(float cost, float length);

    std::string name_;
    std::vector<Node> nodes_;
    std::unordered_map<std::string, NodeIndex, StringHash, std::equal_to<>> byName_;
    std::size_t edgeCount_ = 0;
    float minCostPerLength_ = 1.0f;

    // Spatial grid over x/z: cell -> nodes, rebuilt lazily.
    mutable bool gridDirty_ = true;
    mutable float gridMinX_ = 0.0f, gridMinZ_ = 0.0f, cellSize_ = 1.0f;
    mutable int gridW_ = 0, gridH_ = 0;
    mutable std::vector<std::uint32_t> cellStart_;  // gridW*gridH+1 offsets into cellNodes_
    mutable std::vector<NodeIndex> cellNodes_;
};

}  // namespace engine::nav
