// Scene frame and scheduler costs: a frame over 2000 components, 1000 timers and tweens
// advancing, and the destruction of a large subtree with work bound to it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/TransformTweens.h"

namespace {

// Overrides both per-frame hooks with a single float addition, so a frame's measured time is
// mostly the scene's own walk over objects and components.
class Spinner : public engine::Component {
  public:
    float angle = 0.0f;

  protected:
    void Update(float dt) override { angle += dt * 90.0f; }
    // DoNotOptimize makes the sum observable, so the compiler can't drop the arithmetic as unused.
    void LateUpdate(float dt) override { benchmark::DoNotOptimize(angle += dt); }
};

// Twenty rooms of 100 props with one Spinner each give the 2000 components, two levels below the
// scene.
void BM_FrameWith2000Components(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 20; ++i) {
        engine::SceneObject* room = scene.CreateObject("Room" + std::to_string(i));
        for (int k = 0; k < 100; ++k) scene.CreateObject("Prop", room)->AddComponent<Spinner>();
    }
    // One frame runs untimed, so that whatever the new components need on their first frame stays
    // out of the result.
    scene.RunFrame(1.0 / 60.0);
    for (auto _ : state) scene.RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWith2000Components);

void BM_Advance1000Timers(benchmark::State& state) {
    engine::Scene scene;
    int fired = 0;
    // Delays run from 1.0 s to 1.999 s, so at 1/60 s a frame the first expiries are spread over
    // about 60 frames instead of landing together.
    for (int i = 0; i < 1000; ++i)
        scene.GetTimers().Start(
            engine::ObjectId::Next(), 1.0 + i * 0.001, [&] { ++fired; }, [](double) {}, true,
            i % 2 == 0);
    for (auto _ : state) scene.RunFrame(1.0 / 60.0);
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Timers);

void BM_Advance1000Tweens(benchmark::State& state) {
    engine::Scene scene;
    engine::SceneObject* root = scene.CreateObject("Root");
    // A loop count of -1 with Yoyo keeps the 2 s moves going back and forth, so the load doesn't
    // thin out during a long run.
    for (int i = 0; i < 1000; ++i) {
        engine::SceneObject* o = scene.CreateObject("Piece", root);
        engine::TransformTweens::LocalMove(*o, {1, 2, 3}, 2.0)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::InOutQuad);
    }
    for (auto _ : state) scene.RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Advance1000Tweens);

// The tree has 1 map, 50 rooms and 50 x 99 props, 5001 objects in all. In each room k = 0, 10, ...
// 90 get a tween and k = 5, 15, ... 95 a timer, so 500 of each are bound to objects that die. A
// fresh tree is built with the clock paused because each pass consumes it.
void BM_DestroyTreeOf5000WithBoundWork(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        engine::Scene scene;
        engine::SceneObject* map = scene.CreateObject("Map");
        for (int i = 0; i < 50; ++i) {
            engine::SceneObject* room = scene.CreateObject("Room", map);
            for (int k = 0; k < 99; ++k) {
                engine::SceneObject* o = scene.CreateObject("Prop", room);
                o->AddComponent<Spinner>();
                if (k % 10 == 0) engine::TransformTweens::LocalScale(*o, 2.0f, 5.0);
                if (k % 10 == 5) scene.GetTimers().Start(o->Id(), 5.0, [] {});
            }
        }
        state.ResumeTiming();
        scene.Destroy(map);
        // A frame of zero length follows, so teardown work that the scene leaves to its next frame
        // is timed too, while no timer or tween moves forward.
        scene.RunFrame(0.0);
    }
}
BENCHMARK(BM_DestroyTreeOf5000WithBoundWork)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The shipped station, the largest template the game loads: parsing it, and building its scene.
std::string MapText() {
    std::string text, error;
    engine::assets::AssetStore assets;
    if (!assets.ReadText(engine::assets::AssetPath("Scenes", "Map"), text, &error)) text.clear();
    return text;
}

void BM_ParseMapTemplate(benchmark::State& state) {
    const std::string text = MapText();
    // An error raised before the loop makes the loop run zero times, so no return is needed here.
    if (text.empty()) state.SkipWithError("assets/Scenes/Map.json not found");
    for (auto _ : state) {
        auto tmpl = engine::SceneTemplate::Parse(text);
        if (!tmpl) state.SkipWithError("the map did not parse");
        benchmark::DoNotOptimize(tmpl);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseMapTemplate)->Unit(benchmark::kMillisecond);

void BM_InstantiateMapTemplate(benchmark::State& state) {
    const std::string text = MapText();
    auto tmpl = engine::SceneTemplate::Parse(text);
    if (!tmpl) {
        state.SkipWithError("the map did not parse");
        // The return is needed: the node count after the loop reads the template even when the
        // loop is skipped.
        return;
    }
    // The template is parsed once and reused, so only the building of objects is timed.
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>();
        scene->Instantiate(*tmpl);
        state.PauseTiming();  // tearing the scene down is not part of the load
        scene.reset();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(tmpl->NodeCount());
}
BENCHMARK(BM_InstantiateMapTemplate)->Unit(benchmark::kMillisecond);

}  // namespace
