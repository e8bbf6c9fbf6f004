// The Store contract, run against every back end. Each check runs twice: on the live store and
// after `Reopen`, which for the SQLite store flushes and opens the file again, so the contract
// also holds for what was persisted.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/SqliteStore.h"
#include "support/TempDir.h"

using engine::prefs::Kind;
using engine::prefs::Store;

namespace {

// Has the same Get and Reopen as SqliteBackend, which is what StoreContract relies on. Nothing is
// persisted here, so Reopen leaves the store alone and the second pass repeats the checks on the
// same object.
struct MemoryBackend {
    std::unique_ptr<engine::prefs::MemoryStore> store =
        std::make_unique<engine::prefs::MemoryStore>();
    Store& Get() { return *store; }
    void Reopen() {}
};

// Members are destroyed in reverse order, so the store closes before `dir` goes away; keep `dir`
// first.
struct SqliteBackend {
    testsupport::TempDir dir;
    std::string path = dir / "prefs.sqlite3";
    std::unique_ptr<engine::prefs::SqliteStore> store = engine::prefs::SqliteStore::Open(path);
    Store& Get() { return *store; }
    void Reopen() {
        store->Flush();
        // The old store must be gone before the path is opened again. Assigning directly would
        // open the second one while the first still held the file.
        store.reset();
        store = engine::prefs::SqliteStore::Open(path);
        // This returns from Reopen alone; the calling test carries on.
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->MovedAsideTo().empty());
    }
};

template <typename Backend>
class StoreContract : public testing::Test {
  protected:
    Backend backend;
    // Call this again after a Reopen instead of keeping the reference, since the SQLite back end
    // replaces the object it points to.
    Store& store() { return backend.Get(); }
    // Runs the checks on the live store, then again after a reopen.
    void CheckLiveAndReopened(const std::function<void()>& check) {
        {
            // The inner block ends the "live" trace before the reopen, so a failure names the
            // right pass. `check` runs twice and must therefore leave the store's contents
            // unchanged.
            SCOPED_TRACE("live");
            check();
        }
        backend.Reopen();
        SCOPED_TRACE("reopened");
        check();
    }
};

using Backends = testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreContract, Backends);

using Stored = std::variant<std::int32_t, float, std::string>;

// The value's variant index doubles as the expected Kind: 0 for int, 1 for float, 2 for string.
// Reordering the alternatives of Stored would break that comparison.
struct KindCase {
    std::string key;
    Stored value;
};

std::vector<KindCase> KindCases() {
    using L = std::numeric_limits<float>;
    // Values at the edges of their types, plus text and keys that careless SQL or C string
    // handling would damage. The strings with a NUL inside pass their length (3 and 7), as they
    // would otherwise end at the NUL. The empty string is a valid key.
    return {
        {"Int0", 0},
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"FloatHalf", 1.5f},
        {"FloatNegZero", -0.0f},
        {"FloatTiny", L::denorm_min()},
        {"FloatMax", L::max()},
        {"FloatInf", -L::infinity()},
        {"FloatNaN", L::quiet_NaN()},
        {"StrEmpty", std::string()},
        {"StrChinese", std::string("火警车库_3")},
        {"StrNul", std::string("a\0b", 3)},
        {"StrQuote", std::string("'); DROP TABLE prefs; --")},
        {"StrLong", std::string(100000, 'x')},
        {"火警车库_3CurLevel", 7},
        {"", std::string("empty key")},
        {std::string("key\0nul", 7), 3},
    };
}

}  // namespace

TYPED_TEST(StoreContract, EveryKindReadsBackExactly) {
    const auto cases = KindCases();
    // Everything is set before anything is read, so a key cut at its NUL or mixed up with another
    // would show.
    for (const KindCase& c : cases) {
        if (auto* i = std::get_if<std::int32_t>(&c.value))
            this->store().SetInt(c.key, *i);
        else if (auto* f = std::get_if<float>(&c.value))
            this->store().SetFloat(c.key, *f);
        else
            this->store().SetString(c.key, std::get<std::string>(c.value));
    }
    this->CheckLiveAndReopened([&] {
        for (const KindCase& c : cases) {
            SCOPED_TRACE(c.key);
            Kind kind{};
            ASSERT_TRUE(this->store().KindOf(c.key, kind));
            EXPECT_EQ(static_cast<std::size_t>(kind), c.value.index());
            EXPECT_TRUE(this->store().HasKey(c.key));
            if (auto* i = std::get_if<std::int32_t>(&c.value)) {
                // The default of 99 is not among the stored numbers, so a lost key cannot pass as
                // a correct read.
                EXPECT_EQ(this->store().GetInt(c.key, 99), *i);
            } else if (auto* f = std::get_if<float>(&c.value)) {
                float got = this->store().GetFloat(c.key, 99.0f);
                // NaN is not equal to itself, so it needs its own test.
                if (std::isnan(*f)) {
                    EXPECT_TRUE(std::isnan(got));
                } else {
                    EXPECT_EQ(got, *f);
                    // -0.0f == 0.0f is true, so the sign has to be compared separately.
                    EXPECT_EQ(std::signbit(got), std::signbit(*f));
                }
            } else {
                EXPECT_EQ(this->store().GetString(c.key, "def"), std::get<std::string>(c.value));
            }
        }
    });
}

TYPED_TEST(StoreContract, AbsentKeysAndOtherKindsReadTheDefault) {
    this->store().SetInt("int", 5);
    this->store().SetFloat("float", 2.5f);
    this->store().SetString("string", "text");
    this->CheckLiveAndReopened([&] {
        // Fetched inside the check, so the second pass gets the reopened store.
        Store& s = this->store();
        EXPECT_EQ(s.GetInt("absent", 42), 42);
        EXPECT_EQ(s.GetFloat("absent", 4.5f), 4.5f);
        EXPECT_EQ(s.GetString("absent", "def"), "def");
        EXPECT_EQ(s.GetString("absent"), "");
        EXPECT_FALSE(s.HasKey("absent"));
        Kind kind{};
        EXPECT_FALSE(s.KindOf("absent", kind));

        // Kinds are not converted: the stored int 5 read as a float gives the default 1.0, not
        // 5.0.
        EXPECT_EQ(s.GetFloat("int", 1.0f), 1.0f);
        EXPECT_EQ(s.GetString("int", "d"), "d");
        EXPECT_EQ(s.GetInt("float", 7), 7);
        EXPECT_EQ(s.GetString("float", "d"), "d");
        EXPECT_EQ(s.GetInt("string", 7), 7);
        EXPECT_EQ(s.GetFloat("string", 1.0f), 1.0f);
        // A mismatched read does not disturb the value.
        EXPECT_EQ(s.GetInt("int", 0), 5);
    });
}

TYPED_TEST(StoreContract, ASetReplacesTheValueAndItsKind) {
    // Both writes to `k` happen before a flush, so the SQLite store must persist the last value
    // and not the first.
    this->store().SetInt("k", 1);
    this->store().SetInt("k", 2);
    this->store().SetInt("changes", 1);
    this->store().SetString("changes", "now text");
    this->CheckLiveAndReopened([&] {
        Kind kind{};
        EXPECT_EQ(this->store().GetInt("k"), 2);
        ASSERT_TRUE(this->store().KindOf("changes", kind));
        EXPECT_EQ(kind, Kind::String);
        // The int stored earlier under this key must be gone, not merely hidden behind the text.
        EXPECT_EQ(this->store().GetInt("changes", -1), -1);
        EXPECT_EQ(this->store().GetString("changes"), "now text");
    });
}

TYPED_TEST(StoreContract, DeleteKeyRemovesOnlyThatKey) {
    this->store().SetInt("a", 1);
    this->store().SetString("b", "2");
    this->backend.Reopen();  // so that the SQLite store deletes a row that is on disk
    this->store().DeleteKey("a");
    // Deleting an absent key is allowed and must leave no entry behind, which the exact Keys list
    // below confirms.
    this->store().DeleteKey("never there");
    this->store().SetInt("c", 3);
    this->store().DeleteKey("c");  // set and deleted between two flushes
    this->CheckLiveAndReopened([&] {
        EXPECT_FALSE(this->store().HasKey("a"));
        EXPECT_EQ(this->store().GetInt("a", 9), 9);
        EXPECT_FALSE(this->store().HasKey("c"));
        EXPECT_EQ(this->store().GetString("b"), "2");
        EXPECT_EQ(this->store().Keys(), std::vector<std::string>{"b"});
    });
}

TYPED_TEST(StoreContract, DeleteAllKeepsOnlyLaterSets) {
    this->store().SetInt("old1", 1);
    this->store().SetString("old2", "x");
    // Puts old1 and old2 on disk, while `unflushed` below exists only in memory. DeleteAll has to
    // clear both sorts.
    this->backend.Reopen();
    this->store().SetInt("unflushed", 5);
    this->store().DeleteAll();
    this->store().SetInt("zeta", 2);
    this->store().SetFloat("alpha", 1.0f);
    // Set again after DeleteAll, so a flush that applied the clearing after the new values would
    // lose it.
    this->store().SetInt("old1", 7);
    this->CheckLiveAndReopened([&] {
        // The keys were set in the order zeta, alpha, old1, so this also requires Keys to return
        // them sorted.
        EXPECT_EQ(this->store().Keys(), (std::vector<std::string>{"alpha", "old1", "zeta"}));
        EXPECT_EQ(this->store().GetInt("old1"), 7);
        EXPECT_FALSE(this->store().HasKey("old2"));
        EXPECT_FALSE(this->store().HasKey("unflushed"));
    });
    // This time nothing is set afterwards, so the clearing alone must count as a change that gets
    // written.
    this->store().DeleteAll();
    this->CheckLiveAndReopened([&] { EXPECT_TRUE(this->store().Keys().empty()); });
}
