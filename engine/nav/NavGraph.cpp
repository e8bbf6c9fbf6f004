/*
 * Stores a waypoint graph and answers nearest-node queries through a flat x/z grid. AddNode marks
 * the grid dirty, and the next Nearest calls BuildGrid before it searches outward ring by ring
 * from the cell of the point. AddEdge keeps a running lowest cost per length that a path search
 * can use to scale its estimate.
 */
#include "engine/nav/NavGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::nav {

namespace {

bool FinitePoint(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Gives NodeName something to return by reference for a bad index.
const std::string kNoName;

}  // namespace

NavGraph::NavGraph(std::string name) : name_(std::move(name)) {}

NodeIndex NavGraph::AddNode(std::string name, Vec3 position) {
    if (!FinitePoint(position)) return kNoNode;
    if (!name.empty() && byName_.contains(name)) return kNoNode;
    const auto index = static_cast<NodeIndex>(nodes_.size());
    // The name is copied into the index before the next line moves it into the node.
    if (!name.empty()) byName_.emplace(name, index);
    nodes_.push_back(Node{std::move(name), position, {}});
    gridDirty_ = true;
    return index;
}

// The value only goes down: an edge of length 4 and cost 2 gives 0.5. Replacing that cost with a
// higher one leaves 0.5 in place, which is still a valid lower bound. Near-zero lengths are
// skipped because the ratio would be meaningless.
void NavGraph::NoteCost(float cost, float length) {
    if (length > 1e-6f) minCostPerLength_ = std::min(minCostPerLength_, cost / length);
}

bool NavGraph::AddEdge(NodeIndex a, NodeIndex b, float cost, bool oneWay) {
    if (!Contains(a) || !Contains(b) || a == b || !std::isfinite(cost)) return false;
    const float length = Vec3::Distance(nodes_[a].position, nodes_[b].position);
    if (cost < 0.0f) cost = length;
    NoteCost(cost, length);
    // Counts directions, not pairs: a new two-way edge adds 2 to edgeCount_, while a repeated one
    // only changes its cost.
    auto put = [&](NodeIndex from, NodeIndex to) {
        auto& edges = nodes_[from].edges;
        for (Edge& e : edges)
            if (e.to == to) {
                e.cost = cost;
                return;
            }
        edges.push_back({to, cost});
        ++edgeCount_;
    };
    put(a, b);
    if (!oneWay) put(b, a);
    return true;
}

const std::string& NavGraph::NodeName(NodeIndex n) const {
    return Contains(n) ? nodes_[n].name : kNoName;
}

Vec3 NavGraph::NodePosition(NodeIndex n) const {
    return Contains(n) ? nodes_[n].position : Vec3{};
}

std::span<const NavGraph::Edge> NavGraph::Edges(NodeIndex n) const {
    if (!Contains(n)) return {};
    // The span views the node's own edge list, so adding an edge from this node can invalidate it.
    return nodes_[n].edges;
}

NodeIndex NavGraph::FindNode(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? kNoNode : it->second;
}

// Writes only mutable members, which is what lets the const Nearest rebuild on demand.
void NavGraph::BuildGrid() const {
    gridDirty_ = false;
    cellStart_.clear();
    cellNodes_.clear();
    gridW_ = gridH_ = 0;
    if (nodes_.empty()) return;
    float minX = nodes_[0].position.x, maxX = minX;
    float minZ = nodes_[0].position.z, maxZ = minZ;
    for (const Node& n : nodes_) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minZ = std::min(minZ, n.position.z);
        maxZ = std::max(maxZ, n.position.z);
    }
    const float w = maxX - minX, h = maxZ - minZ;
    const float count = static_cast<float>(nodes_.size());
    // About two nodes per cell for an even spread; a degenerate spread still gets a size.
    float cell =
        (w > 0.0f && h > 0.0f) ? std::sqrt(w * h * 2.0f / count) : std::max(w, h) * 2.0f / count;
    if (!(cell > 1e-3f)) cell = 1.0f;
    constexpr int kMaxAxis = 1024;
    // Widens the cells of a very long, thin spread so that neither axis needs more than kMaxAxis
    // of them.
    cell = std::max({cell, w / kMaxAxis, h / kMaxAxis});
    gridMinX_ = minX;
    gridMinZ_ = minZ;
    cellSize_ = cell;
    gridW_ = std::min(kMaxAxis, static_cast<int>(w / cell) + 1);
    gridH_ = std::min(kMaxAxis, static_cast<int>(h / cell) + 1);

    auto cellOf = [&](Vec3 p) {
        int cx = std::clamp(static_cast<int>((p.x - gridMinX_) / cellSize_), 0, gridW_ - 1);
        int cz = std::clamp(static_cast<int>((p.z - gridMinZ_) / cellSize_), 0, gridH_ - 1);
        return cz * gridW_ + cx;
    };
    // Counting sort into one flat array: nodes of a cell stay in index order.
    cellStart_.assign(static_cast<std::size_t>(gridW_) * gridH_ + 1, 0);
    // Counts go one slot to the right so that the running sum turns them into start offsets: cells
    // holding 2, 0 and 3 nodes give 0, 2, 2, 5.
    for (const Node& n : nodes_) ++cellStart_[cellOf(n.position) + 1];
    for (std::size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
    cellNodes_.resize(nodes_.size());
    // A separate write cursor per cell, so that cellStart_ itself stays unchanged.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (NodeIndex i = 0; i < static_cast<NodeIndex>(nodes_.size()); ++i)
        cellNodes_[fill[cellOf(nodes_[i].position)]++] = i;
}

NodeIndex NavGraph::Nearest(Vec3 p) const {
    if (nodes_.empty() || !FinitePoint(p)) return kNoNode;
    if (gridDirty_) BuildGrid();
    const int cx =
        std::clamp(static_cast<int>(std::floor((p.x - gridMinX_) / cellSize_)), 0, gridW_ - 1);
    const int cz =
        std::clamp(static_cast<int>(std::floor((p.z - gridMinZ_) / cellSize_)), 0, gridH_ - 1);
    NodeIndex best = kNoNode;
    float bestDist = std::numeric_limits<float>::infinity();
    auto visit = [&](int x, int z) {
        if (x < 0 || z < 0 || x >= gridW_ || z >= gridH_) return;
        const int c = z * gridW_ + x;
        for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const NodeIndex i = cellNodes_[k];
            const float d = Vec3::Distance(nodes_[i].position, p);
            // Rings do not visit nodes in index order, so the tie rule has to be applied here.
            if (d < bestDist || (d == bestDist && i < best)) {
                bestDist = d;
                best = i;
            }
        }
    };
    const int maxRing = std::max(gridW_, gridH_);
    for (int r = 0; r <= maxRing; ++r) {
        // Anything in ring r lies at least (r - 1) cells away across x/z.
        if (best != kNoNode && static_cast<float>(r - 1) * cellSize_ > bestDist) break;
        if (r == 0) {
            visit(cx, cz);
            continue;
        }
        for (int x = cx - r; x <= cx + r; ++x) {
            visit(x, cz - r);
            visit(x, cz + r);
        }
        // The rows above already covered the corners, so the columns leave them out.
        for (int z = cz - r + 1; z <= cz + r - 1; ++z) {
            visit(cx - r, z);
            visit(cx + r, z);
        }
    }
    return best;
}

}  // namespace engine::nav
