// The flat table against std::map over a long random run of sets, erases and clears, so that
// probe runs, backward-shift deletion and regrowth all get exercised.
#include "engine/prefs/ValueTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

using engine::prefs::ValueTable;

namespace {
// Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on "k" + std::to_string(n).
std::string Key(unsigned n) {
    std::string k = "k";
    k += std::to_string(n);
    return k;
}
}  // namespace

TEST(ValueTable, MatchesAReferenceMapThroughRandomChanges) {
    std::mt19937 rng(7);
    ValueTable table;
    std::map<std::string, int> reference;
    auto key = [&] { return Key(rng() % 600); };
    for (int op = 0; op < 30000; ++op) {
        const unsigned r = rng() % 100;
        if (r < 55) {
            std::string k = key();
            int v = static_cast<int>(rng());
            table.Set(k, v);
            reference[k] = v;
        } else if (r < 99) {
            std::string k = key();
            EXPECT_EQ(table.Erase(k), reference.erase(k) == 1) << k;
        } else if (op % 7 == 0) {
            table.Clear();
            reference.clear();
        }
        if (op % 1000 == 0 || op == 29999) {
            ASSERT_EQ(table.Size(), reference.size());
            for (int i = 0; i < 600; ++i) {
                std::string k = Key(static_cast<unsigned>(i));
                auto it = reference.find(k);
                ASSERT_EQ(table.Has(k), it != reference.end()) << k << " at op " << op;
                if (it != reference.end()) {
                    ASSERT_EQ(table.GetInt(k, -1), it->second);
                }
            }
        }
    }
}
