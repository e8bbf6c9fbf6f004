// Graphs and A*: optimal paths, masks and links between graphs, snapping to the nearest node,
// the failure statuses, and the JSON form.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavWorld.h"

namespace engine::nav {
namespace {

// Turns the path's node references into names, in path order, so a failed comparison prints a
// readable chain. The world has to be the one that made the path, since the references are only
// indices into it.
std::vector<std::string> Names(const NavWorld& w, const NavPath& p) {
    std::vector<std::string> out;
    for (NodeRef r : p.nodes) out.push_back(w.Name(r));
    return out;
}

// Both ends are given by name and have to be in the node list passed along with the edges.
struct EdgeDesc {
    const char* a;
    const char* b;
    float cost;  // < 0: the distance
    bool oneWay;
};
struct NodeDesc {
    const char* name;
    Vec3 pos;
};

// Builds a world whose only graph has index 0. Nodes go in before edges because the edges look
// them up by name. The check inside is an EXPECT because gtest's ASSERT macros need a function
// that returns void.
NavWorld OneGraph(const std::vector<NodeDesc>& nodes, const std::vector<EdgeDesc>& edges) {
    NavWorld w;
    NavGraph* g = w.AddGraph("Indoor");
    for (const NodeDesc& n : nodes) g->AddNode(n.name, n.pos);
    for (const EdgeDesc& e : edges)
        EXPECT_TRUE(g->AddEdge(g->FindNode(e.a), g->FindNode(e.b), e.cost, e.oneWay))
            << e.a << "-" << e.b;
    return w;
}

TEST(NavWorld, AStarFindsTheCheapestChainOfEdges) {
    // A 3x2 lattice:  D(0,0,4) E(4,0,4) F(8,0,4)
    //                 A(0,0,0) B(4,0,0) C(8,0,0)
    const std::vector<NodeDesc> lattice = {{"A", {0, 0, 0}}, {"B", {4, 0, 0}}, {"C", {8, 0, 0}},
                                           {"D", {0, 0, 4}}, {"E", {4, 0, 4}}, {"F", {8, 0, 4}}};
    // The expected chain includes both ends, and the cost is the sum over its edges.
    struct Case {
        const char* what;
        std::vector<EdgeDesc> edges;
        const char* from;
        const char* to;
        std::vector<std::string> nodes;
        float cost;
    };
    // Neighbours are 4 apart. With B-C at 20 the row costs 24, so the detour of four edges at 4
    // each wins with 16. In the cheap case the way over D costs 4 against 8 for A-C. D is about
    // 8.9 from C, so an estimate by plain distance would rate that way at 1 + 8.9 and settle for
    // the direct edge.
    const std::vector<Case> cases = {
        {"straight row",
         {{"A", "B", -1, false}, {"B", "C", -1, false}},
         "A",
         "C",
         {"A", "B", "C"},
         8},
        {"detour when the row is dear",
         {{"A", "B", -1, false},
          {"B", "C", 20, false},
          {"B", "E", -1, false},
          {"E", "F", -1, false},
          {"F", "C", -1, false}},
         "A",
         "C",
         {"A", "B", "E", "F", "C"},
         16},
        // Costs below the distance must not mislead the estimate into a dearer path.
        {"cheap long way beats short dear way",
         {{"A", "C", 8, false},
          {"A", "D", 1, false},
          {"D", "E", 1, false},
          {"E", "F", 1, false},
          {"F", "C", 1, false}},
         "A",
         "C",
         {"A", "D", "E", "F", "C"},
         4},
        {"one-way edge is not walked backwards",
         {{"C", "B", -1, true},
          {"B", "A", -1, true},
          {"A", "D", -1, false},
          {"D", "E", -1, false},
          {"E", "F", -1, false},
          {"F", "C", -1, false}},
         "A",
         "C",
         {"A", "D", "E", "F", "C"},
         16},
        {"one-way edge walked forwards",
         {{"C", "B", -1, true}, {"B", "A", -1, true}},
         "C",
         "A",
         {"C", "B", "A"},
         8},
        {"start is the goal", {{"A", "B", -1, false}}, "B", "B", {"B"}, 0},
    };
    for (const Case& c : cases) {
        NavWorld w = OneGraph(lattice, c.edges);
        NavPath p = w.FindPath(w.FindNode(c.from), w.FindNode(c.to), kAllGraphs);
        // Stops at the first path that fails, printing its status, since the comparisons below
        // mean nothing without a path.
        ASSERT_TRUE(p.Ok()) << c.what << ": " << PathStatusName(p.status);
        EXPECT_EQ(Names(w, p), c.nodes) << c.what;
        EXPECT_FLOAT_EQ(p.cost, c.cost) << c.what;
    }
}

TEST(NavWorld, AStarMatchesExhaustiveShortestPathsOnRandomGraphs) {
    // A fixed seed, so a failing round can be run again.
    Random rng(42);
    for (int round = 0; round < 20; ++round) {
        const int n = 25;
        NavWorld w;
        NavGraph* g = w.AddGraph("g");
        for (int i = 0; i < n; ++i)
            g->AddNode(std::to_string(i), {rng.Range(0.0f, 50.0f), 0, rng.Range(0.0f, 50.0f)});
        // Infinity stands for no path. Adding a cost to it leaves it infinite, so unreachable
        // pairs can be told by an exact comparison later.
        const float inf = std::numeric_limits<float>::infinity();
        std::vector<std::vector<float>> d(n, std::vector<float>(n, inf));
        for (int i = 0; i < n; ++i) d[i][i] = 0;
        for (int e = 0; e < 60; ++e) {
            // Both numbers are used directly as node indices, which relies on the upper bound
            // being left out.
            int a = rng.Range(0, n), b = rng.Range(0, n);
            // A self edge would overwrite the zero on the reference's diagonal with a positive
            // cost.
            if (a == b) continue;
            // Some edges cheaper than their length, some dearer, some one-way.
            const float len = Vec3::Distance(g->NodePosition(a), g->NodePosition(b));
            // An edge of length 10 may cost as little as 3, so straight distance can be more than
            // three times the true cost. The search has to stay optimal even then.
            const float cost = len * rng.Range(0.3f, 2.0f);
            const bool oneWay = rng.Value() < 0.3f;
            // Repeated pairs replace the cost; keep the reference in step.
            g->AddEdge(a, b, cost, oneWay);
            // Assigned, not kept as a minimum, because a repeated pair replaces its cost. If a
            // two-way edge at 5 is followed by a one-way a to b at 8, then a to b costs 8 and b to
            // a stays at 5.
            d[a][b] = cost;
            if (!oneWay) d[b][a] = cost;
        }
        // Floyd-Warshall: after round k the table holds the cheapest costs through intermediate
        // nodes 0 to k. This holds only with k as the outermost loop.
        for (int k = 0; k < n; ++k)
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) d[i][j] = std::min(d[i][j], d[i][k] + d[k][j]);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Every ordered pair is asked, as one-way edges can make the two directions
                // differ. It includes each node to itself, which has to cost 0.
                NavPath p = w.FindPath(NodeRef{0, i}, NodeRef{0, j}, kAllGraphs);
                if (d[i][j] == inf) {
                    EXPECT_EQ(p.status, PathStatus::Unreachable) << i << "->" << j;
                    continue;
                }
                ASSERT_TRUE(p.Ok()) << i << "->" << j;
                // The tolerance grows with the cost, from 0.001 at zero to 0.1 at 99, because the
                // two sides add their floats in different orders.
                EXPECT_NEAR(p.cost, d[i][j], 1e-3f * (1 + d[i][j]))
                    << "round " << round << " " << i << "->" << j;
                // The reported cost is the cost of the reported chain.
                float sum = 0;
                // Adds up the edge between each two neighbours in the chain. This needs at most
                // one edge per direction between a pair, since a second one would be added as
                // well. A chain of one node sums to 0.
                for (std::size_t k = 1; k < p.nodes.size(); ++k)
                    for (const auto& e : g->Edges(p.nodes[k - 1].node))
                        if (e.to == p.nodes[k].node) sum += e.cost;
                EXPECT_NEAR(sum, p.cost, 1e-3f * (1 + sum));
            }
    }
}

TEST(NavWorld, PathsSnapToTheNearestNodesAndEndAtTheExactDestination) {
    NavWorld w = OneGraph({{"A", {0, 0, 0}}, {"B", {10, 0, 0}}, {"C", {10, 0, 10}}},
                          {{"A", "B", -1, false}, {"B", "C", -1, false}});
    NavPath p = w.FindPath(Vec3{1, 0, 1}, Vec3{11, 0, 9}, kAllGraphs);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(Names(w, p), (std::vector<std::string>{"A", "B", "C"}));
    // The route begins at the snapped node A, not at the start position, and the exact destination
    // follows the last node. Three nodes therefore give four points.
    EXPECT_EQ(p.points, (std::vector<Vec3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {11, 0, 9}}));
    // A destination on a node adds no extra point.
    p = w.FindPath(Vec3{1, 0, 1}, Vec3{10, 0, 10}, kAllGraphs);
    EXPECT_EQ(p.points.size(), 3u);
    // Both ends nearest the same node: the node, then the destination.
    p = w.FindPath(Vec3{9, 0, 1}, Vec3{9, 0, -1}, kAllGraphs);
    // Both positions are about 1.4 from B, so B is the whole chain, and the destination is added
    // because it is not on the node.
    EXPECT_EQ(p.points, (std::vector<Vec3>{{10, 0, 0}, {9, 0, -1}}));
}

TEST(NavWorld, NearestAgreesWithABruteForceScanOnThousandsOfNodes) {
    Random rng(7);
    // A graph works on its own, without a world around it.
    NavGraph g("big");
    // Clustered rooms plus a few outliers, two floors apart in height.
    for (int i = 0; i < 3000; ++i) {
        // Centres lie 30 apart along x with nodes up to 5 to each side, which leaves empty gaps of
        // 20 between the clusters.
        const float cx = static_cast<float>(rng.Range(0, 6)) * 30.0f;
        g.AddNode("", {cx + rng.Range(-5.0f, 5.0f), rng.Value() < 0.3f ? 6.7f : 0.0f,
                       rng.Range(-80.0f, 80.0f)});
    }
    // Stretches the bounds far beyond the clusters, so that many queries fall in wide empty space.
    g.AddNode("far", {400, 0, -300});
    for (int q = 0; q < 500; ++q) {
        // The range reaches past the nodes on several sides, so queries from outside the graph are
        // covered too.
        const Vec3 p{rng.Range(-150.0f, 450.0f), rng.Range(0.0f, 7.0f), rng.Range(-350.0f, 150.0f)};
        NodeIndex best = kNoNode;
        float bestD = std::numeric_limits<float>::infinity();
        for (NodeIndex i = 0; i < static_cast<NodeIndex>(g.NodeCount()); ++i) {
            const float d = Vec3::Distance(g.NodePosition(i), p);
            // The strict comparison keeps the lowest index on a tie, and Nearest has to choose the
            // same way because indices are compared, not distances.
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        ASSERT_EQ(g.Nearest(p), best) << p.x << "," << p.y << "," << p.z;
    }
    // Adding a node is seen by the next query.
    NodeIndex added = g.AddNode("new", {1000, 0, 1000});
    // This comes after 500 queries, so anything Nearest keeps between calls has to take in the new
    // node.
    EXPECT_EQ(g.Nearest({990, 0, 990}), added);
    // With no nodes there is no nearest one, and the answer is kNoNode.
    EXPECT_EQ(NavGraph().Nearest({0, 0, 0}), kNoNode);
}

// Outdoor (0) and Indoor (1), side by side; a door link joins them when asked for.
class TwoGraphs : public ::testing::Test {
  protected:
    // Runs before each test on a new fixture, so links and nodes added by one test do not reach
    // the next. The first graph's pointer is still used after the second AddGraph, so adding a
    // graph must not move the earlier ones. Edges take node indices in the order of adding. Their
    // lengths are 10 outdoors and 9 indoors, and the porch and the door are 1 apart.
    void SetUp() override {
        NavGraph* out = w.AddGraph("Outdoor");
        NavGraph* in = w.AddGraph("Indoor");
        out->AddNode("gate", {0, 0, 0});
        out->AddNode("porch", {10, 0, 0});
        out->AddEdge(0, 1);
        in->AddNode("door", {10, 0, 1});
        in->AddNode("desk", {10, 0, 10});
        in->AddEdge(0, 1);
    }
    NavWorld w;
};

TEST_F(TwoGraphs, TheMaskDecidesWhichGraphsSnapAndSearch) {
    // Near the indoor desk, but only the outdoor graph is allowed: snaps to the porch.
    NavPath p = w.FindPath(Vec3{0, 0, 0}, Vec3{10, 0, 9}, MaskOf(0));
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(Names(w, p), (std::vector<std::string>{"gate", "porch"}));
    // The path still ends at the exact destination, although the last allowed node is 9 units from
    // it.
    EXPECT_EQ(p.points.back(), (Vec3{10, 0, 9}));
    p = w.FindPath(Vec3{0, 0, 0}, Vec3{10, 0, 9}, MaskOf(1));
    // The start is snapped within the mask as well: the door is the nearest indoor node, though
    // the gate lies right on the start.
    EXPECT_EQ(Names(w, p), (std::vector<std::string>{"door", "desk"}));
    // Both allowed, no link: the graphs stay apart.
    EXPECT_EQ(w.FindPath(Vec3{0, 0, 0}, Vec3{10, 0, 9}, kAllGraphs).status,
              PathStatus::Unreachable);
}

TEST_F(TwoGraphs, ALinkCrossesGraphsOnlyWhenBothAreAllowed) {
    ASSERT_TRUE(w.Link(w.FindNode(0, "porch"), w.FindNode(1, "door")));
    NavPath p = w.FindPath(Vec3{0, 0, 0}, Vec3{10, 0, 10}, kAllGraphs);
    ASSERT_TRUE(p.Ok());
    EXPECT_EQ(Names(w, p), (std::vector<std::string>{"gate", "porch", "door", "desk"}));
    // The link is given no cost and counts as its length, 1.
    EXPECT_FLOAT_EQ(p.cost, 10 + 1 + 9);
    // A named end is not snapped to an allowed node. Outside the mask it is bad input, which is
    // told apart from a goal that merely cannot be reached.
    EXPECT_EQ(w.FindPath(w.FindNode("gate"), w.FindNode("desk"), MaskOf(0)).status,
              PathStatus::BadInput);                                // the desk is outside the mask
    EXPECT_FALSE(w.Link(w.FindNode("gate"), w.FindNode("porch")));  // same graph: use an edge
}

TEST_F(TwoGraphs, FailuresSayWhy) {
    // Has a graph but no nodes, which has its own status, apart from having no graph at all.
    NavWorld empty;
    empty.AddGraph("Outdoor");
    struct Case {
        const NavWorld* world;
        NavMask mask;
        Vec3 to;
        PathStatus status;
    };
    // Each comparison with NaN is false, so a nearest-node scan would find nothing. The status has
    // to name the input, not the graph.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {&w, MaskOf(5), {1, 0, 0}, PathStatus::NoGraph},  // no graph 5
        {&w, 0, {1, 0, 0}, PathStatus::NoGraph},          // nothing allowed
        {&empty, kAllGraphs, {1, 0, 0}, PathStatus::EmptyGraph},
        {&w, kAllGraphs, {nan, 0, 0}, PathStatus::BadInput},
        {&w, MaskOf(0) | MaskOf(9), {10, 0, 0}, PathStatus::Ok},  // unknown bits are ignored
    };
    for (const Case& c : cases) {
        NavPath p = c.world->FindPath(Vec3{0, 0, 0}, c.to, c.mask);
        EXPECT_EQ(p.status, c.status) << PathStatusName(p.status);
        // A failed path carries no points, so there is no partial route to follow by mistake.
        if (!p.Ok()) {
            EXPECT_TRUE(p.points.empty());
        }
    }
}

TEST_F(TwoGraphs, NodesAreFoundByExactNameInGraphOrder) {
    w.Graph(1)->AddNode("gate", {50, 0, 50});  // the same name indoors
    // Both graphs now have a gate, and the lookup without a graph takes the one with the lower
    // graph index.
    EXPECT_EQ(w.FindNode("gate"), (NodeRef{0, 0}));
    // Index 2, because the door and the desk were added before it.
    EXPECT_EQ(w.FindNode(1, "gate"), (NodeRef{1, 2}));
    EXPECT_FALSE(w.FindNode("Gate").Valid());
    // A graph index that does not exist gives an invalid reference, the same answer as an unknown
    // name.
    EXPECT_FALSE(w.FindNode(7, "gate").Valid());
    EXPECT_EQ(w.Graph(0)->AddNode("gate", {}), kNoNode);  // names are unique per graph
}

// A file that cannot be opened yields an empty string, so a missing fixture shows up as a parse
// error in the test that uses it. The folder comes from a macro set by the build.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SIREN_TEST_FIXTURES) + "/nav/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(NavWorldJson, LoadsGraphsInOrderWithEdgesAndLinks) {
    std::string error;
    auto w = NavWorld::FromJson(ReadFixture("small_station.json"), &error);
    // Fatal, because the result is dereferenced from here on. The message tells why loading
    // failed.
    ASSERT_TRUE(w) << error;
    ASSERT_EQ(w->GraphCount(), 4);
    EXPECT_EQ(w->Graph(0)->Name(), "Outdoor");
    EXPECT_EQ(w->Graph(3)->Name(), "Staff");
    // A graph without nodes loads and keeps its index; it is not dropped or refused.
    EXPECT_TRUE(w->Graph(3)->Empty());
    EXPECT_EQ(w->LinkCount(), 2u);
    // Through the door link into the hall queue.
    NavPath p =
        w->FindPath(w->FindNode("大门"), w->FindNode("前台交互点1排队点1"), MaskOf(0) | MaskOf(1));
    ASSERT_TRUE(p.Ok());
    // The chain crosses from graph 0 to graph 1, which needs both in the mask and one of the
    // loaded links.
    EXPECT_EQ(Names(*w, p),
              (std::vector<std::string>{"大门", "路口", "门口", "门内", "前台交互点1排队点1"}));
    // The one-way edge of the vehicle graph.
    EXPECT_TRUE(w->FindPath(w->FindNode("车库出口"), w->FindNode("出车点"), MaskOf(2)).Ok());
    // The reverse of the trip just found, so only the edge's direction can make it fail.
    EXPECT_EQ(w->FindPath(w->FindNode("出车点"), w->FindNode("车库出口"), MaskOf(2)).status,
              PathStatus::Unreachable);
}

TEST(NavWorldJson, RejectsFaultsNamingThePlace) {
    // The error is compared as a whole, so a change to a message's wording has to be made here
    // too.
    struct Case {
        const char* text;
        const char* error;
    };
    // Each text holds one fault, and the message leads to it with zero-based indices: edges[0][1]
    // is the second name of the first edge, and to[0] is the graph half of a link's end. Text that
    // is not JSON has no such place to name.
    const Case cases[] = {
        {"[1,", "not valid JSON"},
        {"{}", "graphs: expected a list"},
        {R"({"graphs":[{"nodes":[{"name":"a"}]}]})", "graphs[0].nodes[0]: missing \"position\""},
        {R"({"graphs":[{"nodes":[{"name":"a","position":[1,2]}]}]})",
         "graphs[0].nodes[0].position: expected 3 numbers"},
        {R"({"graphs":[{"nodes":[{"name":"a","position":[0,0,0]},{"name":"a","position":[1,0,0]}]}]})",
         "graphs[0].nodes[1]: duplicate node \"a\""},
        {R"({"graphs":[{"nodes":[{"name":"a","position":[0,0,0]}],"edges":[["a","b"]]}]})",
         "graphs[0].edges[0][1]: unknown node \"b\" in graph \"\""},
        {R"({"graphs":[{"nodes":[{"name":"a","position":[0,0,0]},{"name":"b","position":[1,0,0]}],
             "edges":[{"from":"a","to":"b","cost":-2}]}]})",
         "graphs[0].edges[0].cost: expected a number of at least 0"},
        {R"({"graphs":[{"name":"Outdoor","nodes":[{"name":"a","position":[0,0,0]}]}],
             "links":[{"from":["Outdoor","a"],"to":["Roof","a"]}]})",
         "links[0].to[0]: unknown graph \"Roof\""},
    };
    for (const Case& c : cases) {
        // New for each case, so a message left from the case before cannot pass for this one.
        std::string error;
        EXPECT_FALSE(NavWorld::FromJson(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace engine::nav
