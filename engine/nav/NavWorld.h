#pragma once
// Every waypoint graph of a scene, by index (for the station: Outdoor 0, Indoor 1, Vehicle 2,
// Staff 3), with A* over the graphs a mask allows. A path never moves from one graph to another
// except over an explicit link between two of their nodes. Loaded from the JSON described in
// docs/nav-format.md. Not thread-safe: searches reuse scratch buffers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/nav/NavGraph.h"
#include "engine/nav/NavPath.h"

namespace engine::nav {

class NavWorld {
  public:
    NavWorld();
    ~NavWorld();
    NavWorld(NavWorld&&) noexcept;
    NavWorld& operator=(NavWorld&&) noexcept;

    // Parses the whole world. On any fault (syntax, a missing member, a duplicate node name, an
    // edge or link naming an unknown node, a bad cost) nothing is returned and *error names the
    // place, e.g. `graphs[1].edges[4]: unknown node "门口"`.
    static std::optional<NavWorld> FromJson(std::string_view text, std::string* error = nullptr);

    // Appends a graph at the next index (at most kMaxGraphs; beyond that nullptr).
    NavGraph* AddGraph(std::string name);
    int GraphCount() const { return static_cast<int>(graphs_.size()); }
    // nullptr for an unknown index.
    NavGraph* Graph(int index);
    const NavGraph* Graph(int index) const;
    // Index of the first graph with that name, or -1.
    int FindGraph(std::string_view name) const;

    // Joins nodes of two different graphs (both ways unless oneWay; a negative cost means the
    // straight distance). Refused (false) for invalid refs or two nodes of the same graph (use
    // the graph's own edges). A path uses a link only when the mask allows both graphs.
    bool Link(NodeRef a, NodeRef b, float cost = -1.0f, bool oneWay = false);
    // Directed links (a two-way link counts twice).
    std::size_t LinkCount() const { return linkCount_; }

    // A node by exact name: the first graph in index order that has it.
    NodeRef FindNode(std::string_view name) const;
    NodeRef FindNode(int graph, std::string_view name) const;
    // Position of a valid ref; the origin otherwise.
    Vec3 Position(NodeRef ref) const;
    const std::string& Name(NodeRef ref) const;

    // The node nearest to p over the graphs of the mask; invalid when they hold no node.
    NodeRef Nearest(Vec3 p, NavMask mask) const;

    // Snaps both ends to their nearest node over the graphs of the mask, runs A* between those
    // nodes, and ends the path with the exact destination. The status says why a path failed.
    NavPath FindPath(Vec3 from, Vec3 to, NavMask mask) const;
    // Between two given nodes, no snapping; the path ends at the node.
    NavPath FindPath(NodeRef from, NodeRef to, NavMask mask) const;

    // Graphs of the mask that exist, as a mask.
    NavMask ExistingGraphs(NavMask mask) const;

  private:
    struct Scratch;
    struct LinkEdge {
        NodeRef to;
        float cost;
    };
    static std::uint64_t Key(NodeRef r) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.graph)) << 32) |
               static_cast<std::uint32_t>(r.node);
    }
    PathStatus CheckMask(NavMask mask) const;
    NavPath Search(NodeRef from, NodeRef to, NavMask mask) const;

    std::vector<std::unique_ptr<NavGraph>> graphs_;
    std::unordered_map<std::uint64_t, std::vector<LinkEdge>> links_;
    std::size_t linkCount_ = 0;
    float minLinkCostPerLength_ = 1.0f;
    std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine::nav
