// The chest rolls: each level's rarity odds, seeded rolls that follow them, and the split of a
// chest's fragments into parts.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "engine/core/Random.h"
#include "game/progression/Chests.h"

namespace {

using game::chests::GetR;
using game::chests::Odds;
using game::chests::RarityOf;

// Each row lists the percentages for rarities 1 to 4 and adds up to 100; level 4 gives rarity 4
// every time.
TEST(ChestRoll, EachLevelsThresholdsGiveItsOdds) {
    EXPECT_EQ(Odds(1), (std::vector<int>{70, 25, 5, 0}));
    EXPECT_EQ(Odds(2), (std::vector<int>{40, 50, 8, 2}));
    EXPECT_EQ(Odds(3), (std::vector<int>{10, 40, 40, 10}));
    EXPECT_EQ(Odds(4), (std::vector<int>{0, 0, 0, 100}));
    // The edges: a roll equal to a threshold is still below it.
    EXPECT_EQ(RarityOf(1, 70), 1);
    // Level 1's odds of 70, 25 and 5 split the rolls into 1 to 70, 71 to 95 and 96 to 100, so 71
    // is the first roll of rarity 2.
    EXPECT_EQ(RarityOf(1, 71), 2);
    EXPECT_EQ(RarityOf(1, 100), 3);
    EXPECT_EQ(RarityOf(2, 99), 4);
    EXPECT_EQ(RarityOf(4, 1), 4);
}

TEST(ChestRoll, SeededRollsFollowTheOdds) {
    engine::Rng().Seed(20270103);
    constexpr int kRolls = 20000;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // Rarities start at 1, so five slots are used and slot 0 stays empty.
        std::array<int, 5> seen{};
        for (int i = 0; i < kRolls; ++i) ++seen[RarityOf(level, engine::Rng().Range(1, 101))];
        const std::vector<int> odds = Odds(level);
        // One percentage point is 200 of the 20000 rolls, and the fixed seed keeps the result the
        // same on every run.
        for (int r = 1; r <= 4; ++r)
            EXPECT_NEAR(100.0 * seen[r] / kRolls, odds[r - 1], 1.0) << "rarity " << r;
    }
}

TEST(ChestRoll, APartIsAtLeastOneAndThePartsAddUpToTheTotal) {
    engine::Rng().Seed(5);
    struct Case {
        int total, parts;
    };
    // Totals of 3 in 3 and 2 in 2 are the tightest cases: with one in each part, nothing is left
    // to spread.
    for (Case c : {Case{10, 1}, Case{10, 2}, Case{15, 3}, Case{30, 3}, Case{3, 3}, Case{2, 2}}) {
        SCOPED_TRACE(std::to_string(c.total) + " in " + std::to_string(c.parts));
        for (int i = 0; i < 200; ++i) {
            const std::vector<int> parts = GetR(c.total, c.parts);
            ASSERT_EQ(static_cast<int>(parts.size()), c.parts);
            EXPECT_EQ(std::accumulate(parts.begin(), parts.end(), 0), c.total);
            // Writing k + 1 on the left avoids subtracting from an unsigned size, which would wrap
            // around for an empty list.
            for (std::size_t k = 0; k + 1 < parts.size(); ++k) EXPECT_GE(parts[k], 1);
        }
    }
}

}  // namespace
