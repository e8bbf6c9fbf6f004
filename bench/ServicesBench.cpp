// Framework services: a text lookup on the shipped table, and a pooled object's round trip
// against making and destroying the same template.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/core/GameEntry.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/PoolManager.h"
#include "game/host/GameHost.h"

namespace {

// One template serves two routes: PoolRig writes it to disk as Row.json, and
// BM_InstantiateAndDestroy parses it directly. It yields five objects, Row, Icon, Label, Button
// and Text, so both benchmarks handle the same tree.
constexpr const char* kTemplate = R"({"name": "Row", "components": [{"type": "PoolObj"}],
  "children": [{"name": "Icon"}, {"name": "Label"}, {"name": "Button", "children": [{"name": "Text"}]}]})";

// A scene with a pool manager over a temporary folder holding one row template.
struct PoolRig {
    std::filesystem::path root;
    engine::assets::AssetStore assets;
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
    game::PoolManager* pools = nullptr;

    // The folder is made while root is initialised, and root is declared before assets, so the
    // store opens on a path that already exists. PoolObj is registered under the type name that
    // the template uses.
    PoolRig() : root(MakeRoot()), assets(root) {
        scene->GetFactory().Register<game::PoolObj>("PoolObj");
        game::GameEntry::Slots().Scene = scene.get();
        game::GameEntry::Slots().Assets = &assets;
        pools = scene->CreateObject("PoolManager")->AddComponent<game::PoolManager>();
    }
    // The scene goes while the global slots still point at it and at the store. Then the slots are
    // cleared, and the folder is deleted last.
    ~PoolRig() {
        scene.reset();
        game::GameEntry::Clear();
        std::filesystem::remove_all(root);
    }
    static std::filesystem::path MakeRoot() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siren-bench-XXXXXX").string();
        // mkdtemp overwrites the six X characters in place, so it needs a writable string and not
        // a literal.
        std::filesystem::path dir = mkdtemp(pattern.data());
        std::filesystem::create_directories(dir / "Prefabs");
        // The temporary stream closes at the end of this statement, so the template is on disk
        // before the store can look for it.
        std::ofstream(dir / "Prefabs/Row.json") << kTemplate;
        return dir;
    }
};

}  // namespace

static void BM_AsLocalization(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    game::HostOptions options;
    options.seed = 1;
    options.deviceLanguage = "zh";
    game::GameHost host(std::make_unique<engine::prefs::MemoryStore>(), options);
    host.Start();
    for (auto _ : state) benchmark::DoNotOptimize(game::UtilExtension::AsLocalization("等级"));
}
BENCHMARK(BM_AsLocalization);

static void BM_PoolRoundTrip(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    PoolRig rig;
    for (auto _ : state) {
        game::PoolObj* obj = rig.pools->CreateObj("Row");
        rig.pools->Recycle("Row", obj);
    }
}
BENCHMARK(BM_PoolRoundTrip);

static void BM_InstantiateAndDestroy(benchmark::State& state) {
    engine::log::SetStderrEnabled(false);
    PoolRig rig;
    // Parsed once outside the loop, so the timing covers instantiating and destroying but not
    // reading JSON.
    auto tmpl = engine::SceneTemplate::Parse(kTemplate);
    for (auto _ : state) {
        rig.scene->Destroy(rig.scene->Instantiate(*tmpl));
        rig.scene->RunFrame(0.0);  // frees what was destroyed
    }
}
BENCHMARK(BM_InstantiateAndDestroy);
