/*
 * Holds several waypoint graphs joined by links, finds the cheapest path across those a mask
 * allows, and builds such a world from JSON. The position form of FindPath checks its input and
 * the mask, snaps both ends with Nearest and passes the nodes to Search; the node form skips the
 * snapping. Search runs A* over all graphs as one id range, with its working arrays in scratch_.
 * FromJson reads every graph before the links, and the first error ends the load.
 */
#include "engine/nav/NavWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine::nav {

namespace {

bool Finite(Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Returned by reference from Name when the graph does not exist, so it has to outlive the call.
const std::string kEmpty;

}  // namespace

// Per-search arrays over every node of every graph, reused between searches; a generation
// number marks what belongs to the current search so nothing is cleared.
struct NavWorld::Scratch {
    std::vector<float> g;
    // Global id of the node before this one on the best way found so far; -1 for the start.
    std::vector<std::int32_t> parent;
    std::vector<std::uint32_t> seen;    // generation in which g/parent were set
    std::vector<std::uint32_t> closed;  // generation in which the node was expanded
    // Estimated total cost and global id. A node can be in here more than once.
    std::vector<std::pair<float, std::int32_t>> heap;
    std::uint32_t generation = 0;

    // The arrays only grow. New stamps are 0 while the generation is at least 1 during a search,
    // so fresh slots read as not seen.
    void Prepare(std::size_t total) {
        if (g.size() < total) {
            g.resize(total);
            parent.resize(total);
            seen.resize(total, 0);
            closed.resize(total, 0);
        }
        // After a wrap, old stamps could equal the new generation and pass off stale costs as
        // current ones, hence the one full clear.
        if (++generation == 0) {  // wrapped: start clean
            std::fill(seen.begin(), seen.end(), 0);
            std::fill(closed.begin(), closed.end(), 0);
            generation = 1;
        }
        heap.clear();
    }
};

// Searches on one world share this scratch even though they are const, so two of them must not run
// at the same time.
NavWorld::NavWorld() : scratch_(std::make_unique<Scratch>()) {}
// Defaulted here and not inline because destroying the scratch needs the complete Scratch type,
// which is defined above.
NavWorld::~NavWorld() = default;
NavWorld::NavWorld(NavWorld&&) noexcept = default;
NavWorld& NavWorld::operator=(NavWorld&&) noexcept = default;

NavGraph* NavWorld::AddGraph(std::string name) {
    // A graph needs its own bit in a NavMask, so the bit count is the limit.
    if (graphs_.size() >= static_cast<std::size_t>(kMaxGraphs)) return nullptr;
    // Each graph is allocated on its own, so the returned pointer stays valid when later graphs
    // make the list grow.
    graphs_.push_back(std::make_unique<NavGraph>(std::move(name)));
    return graphs_.back().get();
}

NavGraph* NavWorld::Graph(int index) {
    return index >= 0 && index < GraphCount() ? graphs_[index].get() : nullptr;
}

const NavGraph* NavWorld::Graph(int index) const {
    return index >= 0 && index < GraphCount() ? graphs_[index].get() : nullptr;
}

// Names may repeat, since AddGraph does not check them; the lowest index wins.
int NavWorld::FindGraph(std::string_view name) const {
    for (int i = 0; i < GraphCount(); ++i)
        if (graphs_[i]->Name() == name) return i;
    return -1;
}

bool NavWorld::Link(NodeRef a, NodeRef b, float cost, bool oneWay) {
    const NavGraph* ga = Graph(a.graph);
    const NavGraph* gb = Graph(b.graph);
    // Edges within one graph belong to NavGraph::AddEdge, so both ends in the same graph are
    // refused.
    if (!ga || !gb || !ga->Contains(a.node) || !gb->Contains(b.node) || a.graph == b.graph ||
        !std::isfinite(cost))
        return false;
    const float length = Vec3::Distance(Position(a), Position(b));
    if (cost < 0.0f) cost = length;
    // Search scales its estimate by this as well; a link cheaper than its length would otherwise
    // make the estimate too high.
    if (length > 1e-6f) minLinkCostPerLength_ = std::min(minLinkCostPerLength_, cost / length);
    // As with graph edges, a repeated link replaces the cost and linkCount_ counts directions.
    auto put = [&](NodeRef from, NodeRef to) {
        auto& list = links_[Key(from)];
        for (LinkEdge& e : list)
            if (e.to == to) {
                e.cost = cost;
                return;
            }
        list.push_back({to, cost});
        ++linkCount_;
    };
    put(a, b);
    if (!oneWay) put(b, a);
    return true;
}

// When several graphs have a node of this name, the one in the lowest graph index is returned.
NodeRef NavWorld::FindNode(std::string_view name) const {
    for (int i = 0; i < GraphCount(); ++i) {
        NodeIndex n = graphs_[i]->FindNode(name);
        if (n != kNoNode) return {i, n};
    }
    return {};
}

NodeRef NavWorld::FindNode(int graph, std::string_view name) const {
    const NavGraph* g = Graph(graph);
    if (!g) return {};
    NodeIndex n = g->FindNode(name);
    return n == kNoNode ? NodeRef{} : NodeRef{graph, n};
}

Vec3 NavWorld::Position(NodeRef ref) const {
    const NavGraph* g = Graph(ref.graph);
    return g ? g->NodePosition(ref.node) : Vec3{};
}

const std::string& NavWorld::Name(NodeRef ref) const {
    const NavGraph* g = Graph(ref.graph);
    return g ? g->NodeName(ref.node) : kEmpty;
}

NavMask NavWorld::ExistingGraphs(NavMask mask) const {
    // With 3 graphs this is (1 << 3) - 1 = 7, bits 0 to 2. A full world takes the other branch
    // because shifting a 32-bit value by 32 is undefined.
    const NavMask existing =
        GraphCount() >= kMaxGraphs ? kAllGraphs : ((NavMask{1} << GraphCount()) - 1);
    return mask & existing;
}

// One selected graph with nodes is enough for Ok; other selected graphs may be missing or empty.
PathStatus NavWorld::CheckMask(NavMask mask) const {
    const NavMask m = ExistingGraphs(mask);
    if (m == 0) return PathStatus::NoGraph;
    for (int i = 0; i < GraphCount(); ++i)
        if ((m & MaskOf(i)) && !graphs_[i]->Empty()) return PathStatus::Ok;
    return PathStatus::EmptyGraph;
}

NodeRef NavWorld::Nearest(Vec3 p, NavMask mask) const {
    NodeRef best;
    float bestDist = std::numeric_limits<float>::infinity();
    for (int i = 0; i < GraphCount(); ++i) {
        if (!(mask & MaskOf(i))) continue;
        NodeIndex n = graphs_[i]->Nearest(p);
        if (n == kNoNode) continue;
        const float d = Vec3::Distance(graphs_[i]->NodePosition(n), p);
        // The strict comparison leaves a tie with the lower graph index.
        if (d < bestDist) {
            bestDist = d;
            best = {i, n};
        }
    }
    return best;
}

NavPath NavWorld::FindPath(Vec3 from, Vec3 to, NavMask mask) const {
    NavPath path;
    // Tested before the mask, so a bad position gives BadInput even when the mask selects nothing.
    if (!Finite(from) || !Finite(to)) {
        path.status = PathStatus::BadInput;
        return path;
    }
    // Snapping needs a selected graph with nodes, so the mask is settled before Nearest is asked.
    path.status = CheckMask(mask);
    if (!path.Ok()) return path;
    path = Search(Nearest(from, mask), Nearest(to, mask), mask);
    // An Ok path holds at least the goal node, so back() is valid. The exact destination is added
    // only when it differs from that node's position.
    if (path.Ok() && !(path.points.back() == to)) path.points.push_back(to);
    return path;
}

NavPath NavWorld::FindPath(NodeRef from, NodeRef to, NavMask mask) const {
    NavPath path;
    path.status = CheckMask(mask);
    if (!path.Ok()) return path;
    // Both ends must lie in graphs the mask selects. Search relies on this: it checks the mask
    // only when it crosses a link and indexes its arrays with these refs directly.
    auto allowed = [&](NodeRef r) {
        const NavGraph* g = Graph(r.graph);
        return g && (mask & MaskOf(r.graph)) && g->Contains(r.node);
    };
    if (!allowed(from) || !allowed(to)) {
        path.status = PathStatus::BadInput;
        return path;
    }
    return Search(from, to, mask);
}

// A* from one node to another. A node is final once it is taken off the heap, and the path is read
// back through the parents. When from equals to, the goal comes off first and the path is that one
// node at cost 0.
NavPath NavWorld::Search(NodeRef from, NodeRef to, NavMask mask) const {
    NavPath path;
    // Global ids: graph offset + node index.
    std::int32_t offsets[kMaxGraphs + 1] = {};
    for (int i = 0; i < GraphCount(); ++i)
        offsets[i + 1] = offsets[i] + static_cast<std::int32_t>(graphs_[i]->NodeCount());
    const int graphCount = GraphCount();
    auto graphOf = [&](std::int32_t id) {
        // The last offset not above the id names the graph. Graphs of 3, 0 and 4 nodes give
        // offsets 0, 3, 3, 7, so id 3 lands in graph 2, node 0, and the empty graph is passed
        // over.
        int g =
            static_cast<int>(std::upper_bound(offsets, offsets + graphCount + 1, id) - offsets) - 1;
        return g;
    };

    // The lowest cost per length among the selected graphs and the links, at most 1. If the
    // cheapest edge costs 5 over 10 units, the scale is 0.5 and a node 20 units from the goal is
    // estimated at 10. An estimate above the real cost could make the search settle on a dearer
    // path.
    float scale = 1.0f;
    for (int i = 0; i < graphCount; ++i)
        if (mask & MaskOf(i)) scale = std::min(scale, graphs_[i]->MinCostPerLength());
    // Links count whatever the mask says; an unused cheap link can lower the estimate, which costs
    // extra node visits but not the best path.
    if (!links_.empty()) scale = std::min(scale, minLinkCostPerLength_);
    scale = std::max(scale, 0.0f);

    Scratch& s = *scratch_;
    s.Prepare(static_cast<std::size_t>(offsets[graphCount]));
    const std::uint32_t gen = s.generation;
    const Vec3 goalPos = Position(to);
    const std::int32_t start = offsets[from.graph] + from.node;
    const std::int32_t goal = offsets[to.graph] + to.node;
    auto heuristic = [&](Vec3 p) { return scale * Vec3::Distance(p, goalPos); };
    // Min-heap on (estimate, id): the id breaks ties so results never depend on heap layout.
    auto later = [](const std::pair<float, std::int32_t>& a,
                    const std::pair<float, std::int32_t>& b) { return a > b; };
    auto push = [&](std::int32_t id, float g, std::int32_t parent, Vec3 p) {
        // The stamp is tested first because g may hold a value from an earlier search.
        if (s.seen[id] == gen && s.g[id] <= g) return;
        s.seen[id] = gen;
        s.g[id] = g;
        s.parent[id] = parent;
        // A cheaper way to a node adds a second entry instead of changing the first one. The
        // cheaper entry comes out first and the leftover is dropped by the closed test below.
        s.heap.emplace_back(g + heuristic(p), id);
        std::push_heap(s.heap.begin(), s.heap.end(), later);
    };
    push(start, 0.0f, -1, Position(from));
    bool found = false;
    while (!s.heap.empty()) {
        std::pop_heap(s.heap.begin(), s.heap.end(), later);
        const std::int32_t u = s.heap.back().second;
        s.heap.pop_back();
        if (s.closed[u] == gen) continue;
        s.closed[u] = gen;
        // Tested when the node is taken off, not when it is pushed, because a cheaper way to the
        // goal may turn up while it waits.
        if (u == goal) {
            found = true;
            break;
        }
        const int gi = graphOf(u);
        const NavGraph& graph = *graphs_[gi];
        const NodeIndex local = u - offsets[gi];
        const float gu = s.g[u];
        // Graph edges stay inside the graph of u, so they need no mask test.
        for (const NavGraph::Edge& e : graph.Edges(local)) {
            const std::int32_t v = offsets[gi] + e.to;
            if (s.closed[v] != gen) push(v, gu + e.cost, u, graph.NodePosition(e.to));
        }
        // Links are the only way into another graph, so this is where the mask keeps the search
        // out of graphs it does not select.
        if (!links_.empty()) {
            auto it = links_.find(Key({gi, local}));
            if (it == links_.end()) continue;
            for (const LinkEdge& l : it->second) {
                if (!(mask & MaskOf(l.to.graph))) continue;
                const std::int32_t v = offsets[l.to.graph] + l.to.node;
                if (s.closed[v] != gen) push(v, gu + l.cost, u, Position(l.to));
            }
        }
    }
    if (!found) {
        path.status = PathStatus::Unreachable;
        return path;
    }
    path.status = PathStatus::Ok;
    path.cost = s.g[goal];
    // Runs from the goal back to the start, whose parent is -1, which is why the list is reversed
    // afterwards.
    for (std::int32_t id = goal; id != -1; id = s.parent[id]) {
        const int gi = graphOf(id);
        path.nodes.push_back({gi, id - offsets[gi]});
    }
    std::reverse(path.nodes.begin(), path.nodes.end());
    // The extra place is for the exact destination that the position form of FindPath may add.
    path.points.reserve(path.nodes.size() + 1);
    for (NodeRef r : path.nodes) path.points.push_back(Position(r));
    return path;
}

// ---- JSON form (docs/nav-format.md) ------------------------------------------------------

namespace {

using Json = nlohmann::json;

// Thrown by the readers below and caught in FromJson, which turns it into the error text and an
// empty result.
struct LoadError {
    std::string text;
};

// The place is a path into the document, such as "graphs[0].nodes[2].position: expected 3
// numbers". Being noreturn lets callers go on after a failed check without a return of their own.
[[noreturn]] void Fail(const std::string& where, std::string_view what) {
    std::string t = where;
    t += ": ";
    t += what;
    throw LoadError{std::move(t)};
}

Vec3 ReadPosition(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 3) Fail(where, "expected 3 numbers");
    for (const auto& e : j)
        if (!e.is_number()) Fail(where, "expected 3 numbers");
    Vec3 p{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    // Checked after the conversion, since a number can be finite in the text and still too large
    // for a float, such as 1e39.
    if (!Finite(p)) Fail(where, "expected finite numbers");
    return p;
}

float ReadCost(const Json& obj, const std::string& where) {
    auto it = obj.find("cost");
    // AddEdge and Link read -1 as the straight distance. A negative cost in the text is refused
    // below, so omitting the cost is the one way to ask for it.
    if (it == obj.end()) return -1.0f;
    if (!it->is_number()) Fail(where + ".cost", "expected a number");
    const float c = it->get<float>();
    if (!std::isfinite(c) || c < 0.0f) Fail(where + ".cost", "expected a number of at least 0");
    return c;
}

bool ReadOneWay(const Json& obj, const std::string& where) {
    auto it = obj.find("oneWay");
    if (it == obj.end()) return false;
    if (!it->is_boolean()) Fail(where + ".oneWay", "expected true or false");
    return it->get<bool>();
}

// The reference points into the JSON value and is good only while that value lives.
const std::string& ReadString(const Json& j, const std::string& where) {
    if (!j.is_string()) Fail(where, "expected a string");
    return j.get_ref<const std::string&>();
}

NodeIndex NodeByName(const NavGraph& g, const Json& j, const std::string& where) {
    const std::string& name = ReadString(j, where);
    NodeIndex n = g.FindNode(name);
    if (n == kNoNode)
        Fail(where, fmt::format("unknown node \"{}\" in graph \"{}\"", name, g.Name()));
    return n;
}

// Nodes are read before edges, whatever their order in the text, because edges find their nodes by
// name. Either list may be left out.
void ReadGraph(NavGraph& g, const Json& j, const std::string& where) {
    if (auto it = j.find("nodes"); it != j.end()) {
        if (!it->is_array()) Fail(where + ".nodes", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& n = (*it)[i];
            const std::string at = fmt::format("{}.nodes[{}]", where, i);
            if (!n.is_object()) Fail(at, "expected an object");
            auto name = n.find("name");
            if (name == n.end()) Fail(at, "missing \"name\"");
            const std::string& nm = ReadString(*name, at + ".name");
            // AddNode would accept an empty name, but edges and links could not refer to such a
            // node.
            if (nm.empty()) Fail(at + ".name", "expected a non-empty name");
            auto pos = n.find("position");
            if (pos == n.end()) Fail(at, "missing \"position\"");
            const Vec3 p = ReadPosition(*pos, at + ".position");
            // The position is already known to be finite, so a refusal here can only mean a
            // repeated name.
            if (g.AddNode(nm, p) == kNoNode) Fail(at, fmt::format("duplicate node \"{}\"", nm));
        }
    }
    if (auto it = j.find("edges"); it != j.end()) {
        if (!it->is_array()) Fail(where + ".edges", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& e = (*it)[i];
            const std::string at = fmt::format("{}.edges[{}]", where, i);
            // Left unset because each branch below assigns both or ends in Fail.
            NodeIndex a, b;
            float cost = -1.0f;
            bool oneWay = false;
            // The short form [from, to] carries no options: it is two-way and costs its length.
            if (e.is_array()) {
                if (e.size() != 2) Fail(at, "expected [from, to]");
                a = NodeByName(g, e[0], at + "[0]");
                b = NodeByName(g, e[1], at + "[1]");
            } else if (e.is_object()) {
                auto from = e.find("from");
                auto to = e.find("to");
                if (from == e.end() || to == e.end()) Fail(at, "missing \"from\" or \"to\"");
                a = NodeByName(g, *from, at + ".from");
                b = NodeByName(g, *to, at + ".to");
                cost = ReadCost(e, at);
                oneWay = ReadOneWay(e, at);
            } else {
                Fail(at, "expected [from, to] or an object");
            }
            // Caught here because the result of AddEdge is not looked at. Both indices come from
            // the graph and the cost is finite, so this is the one refusal left.
            if (a == b) Fail(at, "an edge must join two different nodes");
            g.AddEdge(a, b, cost, oneWay);
        }
    }
}

NodeRef ReadLinkEnd(const NavWorld& w, const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected [graph, node]");
    const std::string& graphName = ReadString(j[0], where + "[0]");
    const int gi = w.FindGraph(graphName);
    if (gi < 0) Fail(where + "[0]", fmt::format("unknown graph \"{}\"", graphName));
    // The node name is looked up in the named graph alone, so the same name in another graph does
    // not matter.
    return {gi, NodeByName(*w.Graph(gi), j[1], where + "[1]")};
}

}  // namespace

std::optional<NavWorld> NavWorld::FromJson(std::string_view text, std::string* error) {
    // The last argument turns parse exceptions off; bad text gives a discarded value instead.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    try {
        if (!j.is_object()) Fail("(top)", "expected an object");
        auto graphs = j.find("graphs");
        if (graphs == j.end() || !graphs->is_array()) Fail("graphs", "expected a list");
        // Refused before anything is added, so AddGraph cannot return null in the loop below.
        if (graphs->size() > static_cast<std::size_t>(kMaxGraphs))
            Fail("graphs", fmt::format("at most {} graphs", kMaxGraphs));
        // Local until the end, so a failure halfway discards the partly built world.
        NavWorld world;
        for (std::size_t i = 0; i < graphs->size(); ++i) {
            const Json& g = (*graphs)[i];
            const std::string at = fmt::format("graphs[{}]", i);
            if (!g.is_object()) Fail(at, "expected an object");
            std::string name;
            if (auto n = g.find("name"); n != g.end()) name = ReadString(*n, at + ".name");
            // Links refer to graphs by name, so names must be unique; graphs without a name may
            // repeat.
            if (!name.empty() && world.FindGraph(name) >= 0)
                Fail(at + ".name", fmt::format("duplicate graph \"{}\"", name));
            ReadGraph(*world.AddGraph(name), g, at);
        }
        // Read last so that a link can name any graph, wherever it stands in the list.
        if (auto links = j.find("links"); links != j.end()) {
            if (!links->is_array()) Fail("links", "expected a list");
            for (std::size_t i = 0; i < links->size(); ++i) {
                const Json& l = (*links)[i];
                const std::string at = fmt::format("links[{}]", i);
                if (!l.is_object()) Fail(at, "expected an object");
                auto from = l.find("from");
                auto to = l.find("to");
                if (from == l.end() || to == l.end()) Fail(at, "missing \"from\" or \"to\"");
                const NodeRef a = ReadLinkEnd(world, *from, at + ".from");
                const NodeRef b = ReadLinkEnd(world, *to, at + ".to");
                if (a.graph == b.graph) Fail(at, "a link joins two different graphs");
                world.Link(a, b, ReadCost(l, at), ReadOneWay(l, at));
            }
        }
        return world;
    } catch (const LoadError& e) {
        if (error) *error = e.text;
        return std::nullopt;
    }
}

}  // namespace engine::nav
