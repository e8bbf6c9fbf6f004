// Save store costs the game pays every frame: gets (many per frame) and the end-of-frame flush.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "game/core/GameDataManager.h"

namespace {

constexpr int kKeys = 4000;

// Keys shaped like the game's: a room or equipment key plus a suffix.
std::vector<std::string> MakeKeys() {
    // The index makes each key unique, so the stores really hold kKeys separate entries.
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("火警车库_" + std::to_string(i) + "CurLevel");
    return keys;
}

// Each key is stored twice, as an int under its own name and as text under "s" plus the name, so
// neither overwrites the other: 4000 keys make 8000 entries. The flush leaves nothing pending when
// timing begins.
void Fill(engine::prefs::Store& store, const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        store.SetInt(keys[i], static_cast<int>(i));
        store.SetString("s" + keys[i], "1234567.89");
    }
    store.Flush();
}

// Owns a temporary directory for one benchmark. Declare it before the store that uses its path:
// locals are destroyed in reverse order, so the store is gone before the directory is removed.
class TempSave {
  public:
    TempSave() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "siren-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, hence the mutable string,
        // and returns null on failure.
        if (char* made = mkdtemp(pattern.data())) dir_ = made;
    }
    ~TempSave() {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path() const { return dir_ + "/prefs.sqlite3"; }

  private:
    std::string dir_;
};

// One body serves both stores; make receives the TempSave and returns an owning pointer to a
// filled-to-be store.
template <typename Make>
void GetInt(benchmark::State& state, Make make) {
    TempSave save;
    auto store = make(save);
    const auto keys = MakeKeys();
    Fill(*store, keys);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
        // 7 shares no factor with 4000, so the walk visits all the keys before repeating, without
        // reading neighbours in sequence: 0, 7, ... 3997, then 4.
        i = (i + 7) % keys.size();
    }
}

template <typename Make>
void GetString(benchmark::State& state, Make make) {
    TempSave save;
    auto store = make(save);
    auto keys = MakeKeys();
    Fill(*store, keys);
    // Switches to the names of the text entries. This has to follow Fill, which adds the prefix
    // itself.
    for (std::string& k : keys) k = "s" + k;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetString(keys[i]));
        i = (i + 7) % keys.size();
    }
}

// Both factories take the TempSave so that they are interchangeable; the memory one ignores it.
auto Memory = [](const TempSave&) { return std::make_unique<engine::prefs::MemoryStore>(); };
auto Sqlite = [](const TempSave& save) { return engine::prefs::SqliteStore::Open(save.Path()); };

void BM_MemoryStoreGetInt(benchmark::State& state) {
    GetInt(state, Memory);
}
void BM_MemoryStoreGetString(benchmark::State& state) {
    GetString(state, Memory);
}
void BM_SqliteStoreGetInt(benchmark::State& state) {
    GetInt(state, Sqlite);
}
void BM_SqliteStoreGetString(benchmark::State& state) {
    GetString(state, Sqlite);
}

// One frame's worth of changes: 100 dirty keys (ints and double texts) in one transaction.
void BM_SqliteStoreFlush100(benchmark::State& state) {
    TempSave save;
    auto store = engine::prefs::SqliteStore::Open(save.Path());
    const auto keys = MakeKeys();
    Fill(*store, keys);
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int k = 0; k < 100; ++k) {
            // Each round takes the next 100 keys and wraps: round 1 writes 100 to 199, round 39
            // writes 3900 to 3999, round 40 starts again at 0.
            const std::string& key = keys[static_cast<std::size_t>((round * 100 + k) % kKeys)];
            // Odd k writes an int and even k a text, 50 of each. As round * 100 is even, a key
            // gets the same kind on each visit, and the round number makes its value new.
            if (k % 2)
                store->SetInt(key, round);
            else
                store->SetString("s" + key, std::to_string(round) + ".25");
        }
        // The writes above happen with the clock paused, so only the flush is measured.
        state.ResumeTiming();
        store->Flush();
    }
}

// The HUD reads the balance this way several times a frame.
void BM_GameDataGetDouble(benchmark::State& state) {
    // The balance is read from among the 8000 filled entries, not from a nearly empty store.
    engine::prefs::MemoryStore store;
    Fill(store, MakeKeys());
    game::GameDataManager data(&store);
    data.SetDouble("Money", 1234567.891);
    for (auto _ : state) benchmark::DoNotOptimize(data.GetDouble("Money", 500));
}

// With nothing stored, each read misses and falls back to the default of 500.
void BM_GameDataGetDoubleAbsent(benchmark::State& state) {
    engine::prefs::MemoryStore store;
    game::GameDataManager data(&store);
    for (auto _ : state) benchmark::DoNotOptimize(data.GetDouble("Money", 500));
}

BENCHMARK(BM_MemoryStoreGetInt);
BENCHMARK(BM_MemoryStoreGetString);
BENCHMARK(BM_SqliteStoreGetInt);
BENCHMARK(BM_SqliteStoreGetString);
BENCHMARK(BM_SqliteStoreFlush100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameDataGetDouble);
BENCHMARK(BM_GameDataGetDoubleAbsent);

}  // namespace
