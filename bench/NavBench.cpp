// Navigation costs: one A* path across a 500-node indoor-like graph, and one fixed step of the
// arrival batch for 200 walking agents (movement only, and with arrivals that plan a new walk).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBatch.h"
#include "engine/nav/NavWorld.h"

namespace {

using namespace engine;
using namespace engine::nav;

// Twenty rooms of 5x5 waypoints (2 units apart) in a 5x4 block, each room joined to its
// neighbours by one door, plus a corridor row along every block row: about 500 nodes, the shape
// of the station's indoor graph (rooms reachable only through their doors).
NavWorld IndoorWorld() {
    NavWorld w;
    w.AddGraph("Outdoor");
    NavGraph& g = *w.AddGraph("Indoor");
    constexpr int kRoomsX = 5, kRoomsZ = 4, kSide = 5;
    constexpr float kGap = 2.0f, kRoom = kSide * kGap + 4.0f;
    auto id = [&](int rx, int rz, int x, int z) {
        return ((rz * kRoomsX + rx) * kSide + z) * kSide + x;
    };
    for (int rz = 0; rz < kRoomsZ; ++rz)
        for (int rx = 0; rx < kRoomsX; ++rx)
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x)
                    g.AddNode(fmt::format("r{}_{}", rz * kRoomsX + rx, z * kSide + x),
                              {rx * kRoom + x * kGap, 0, rz * kRoom + z * kGap});
    for (int rz = 0; rz < kRoomsZ; ++rz)
        for (int rx = 0; rx < kRoomsX; ++rx)
            for (int z = 0; z < kSide; ++z)
                for (int x = 0; x < kSide; ++x) {
                    if (x + 1 < kSide) g.AddEdge(id(rx, rz, x, z), id(rx, rz, x + 1, z));
                    if (z + 1 < kSide) g.AddEdge(id(rx, rz, x, z), id(rx, rz, x, z + 1));
                    if (x + 1 < kSide && z + 1 < kSide)
                        g.AddEdge(id(rx, rz, x, z), id(rx, rz, x + 1, z + 1));
                }
    // Doors between neighbouring rooms, in the middle of the shared wall.
    for (int rz = 0; rz < kRoomsZ; ++rz)
        for (int rx = 0; rx < kRoomsX; ++rx) {
            if (rx + 1 < kRoomsX) g.AddEdge(id(rx, rz, kSide - 1, 2), id(rx + 1, rz, 0, 2));
            if (rz + 1 < kRoomsZ) g.AddEdge(id(rx, rz, 2, kSide - 1), id(rx, rz + 1, 2, 0));
        }
    return w;
}

void BM_AStarIndoor500(benchmark::State& state) {
    NavWorld w = IndoorWorld();
    const auto count = static_cast<int>(w.Graph(1)->NodeCount());
    Random rng(1);
    std::vector<std::pair<Vec3, Vec3>> queries;
    for (int i = 0; i < 256; ++i)
        queries.emplace_back(w.Graph(1)->NodePosition(rng.Range(0, count)),
                             w.Graph(1)->NodePosition(rng.Range(0, count)));
    std::size_t q = 0, nodes = 0;
    for (auto _ : state) {
        const auto& [from, to] = queries[q++ % queries.size()];
        NavPath p = w.FindPath(from, to, MaskOf(1));
        nodes += p.nodes.size();
        benchmark::DoNotOptimize(p.cost);
    }
    state.counters["graph_nodes"] = count;
    state.counters["path_nodes"] =
        static_cast<double>(nodes) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AStarIndoor500);

void BM_FixedStepBatch200(benchmark::State& state) {
    const bool replan = state.range(0) != 0;
    NavWorld w = IndoorWorld();
    const auto count = static_cast<int>(w.Graph(1)->NodeCount());
    NavBatch batch(&w);
    Random rng(2);
    std::vector<std::unique_ptr<NavAgent>> agents;
    auto anywhere = [&] { return w.Graph(1)->NodePosition(rng.Range(0, count)); };
    long replans = 0;
    std::function<void(NavAgent&, MoveEvent)> again = [&](NavAgent& a, MoveEvent) {
        ++replans;
        a.SetDestination(anywhere(), again);
    };
    for (int i = 0; i < 200; ++i) {
        auto a = std::make_unique<NavAgent>(batch);
        a->SetMaxSpeed(replan ? 60.0f : 0.05f);  // fast walkers arrive every second or so
        a->SetGraphMask(MaskOf(1));
        a->SetPosition(anywhere());
        batch.Add(*a);
        a->SetDestination(anywhere(), replan ? again : NavAgent::MoveCallback{});
        agents.push_back(std::move(a));
    }
    // The game's arrival check looks at every agent once per step.
    int reached = 0;
    batch.SetHandler([&](std::span<NavAgent* const> all) {
        for (NavAgent* a : all)
            if (a && a->ReachedDestination()) ++reached;
    });
    batch.Step(0.02);  // plan everyone once outside the timing
    replans = 0;
    for (auto _ : state) batch.Step(0.02);
    state.counters["agents"] = 200;
    state.counters["replans_per_step"] =
        static_cast<double>(replans) / static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(reached);
}
BENCHMARK(BM_FixedStepBatch200)->Arg(0)->Arg(1)->ArgName("replan");

}  // namespace
