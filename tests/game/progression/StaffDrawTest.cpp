// Staff cards: the chest draw, the card page's level-up and a save naming a card not owned as
// working in a room.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/core/SingleInstance.h"
#include "game/economy/StaffManager.h"
#include "game/ui/TipsManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

StaffData RarityCard(std::string id, int rarity) {
    StaffData s = Card(std::move(id), 1, {10, 20, 30}, {"火警车库"});
    s.Rarity = rarity;
    return s;
}

class StaffDrawTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        // Two common cards, two rare ones, one epic; staff_9 is the first draw's card.
        data_.StaffTable().Assign(
            {RarityCard("staff_1", 1), RarityCard("staff_2", 1), RarityCard("staff_3", 2),
             RarityCard("staff_4", 2), RarityCard("staff_9", 3)},
            &EnumTableOf(StaffID{}));
    }
    // Every fragment the card can ever get: it is no longer drawn.
    void Fill(const char* id) { S(id).SetCumulativePatch(S(id).TotalPatch()); }
    // The cards 60 draws of rarity r gave (nullptr as "").
    std::set<std::string> Draws(int r) {
        std::set<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            const StaffData* card = StaffManager::GetRandomStaff(r);
            seen.insert(card ? card->ID : "");
        }
        return seen;
    }
};

TEST_F(StaffDrawTest, TheFirstDrawEverGivesStaff9WhateverIsAskedThenTheFlagHolds) {
    Fill("staff_9");  // even a full card
    EXPECT_FALSE(save_.GetBool("EmployeeChestGuide"));
    EXPECT_EQ(StaffManager::GetRandomStaff(1), &S("staff_9"));
    EXPECT_TRUE(save_.GetBool("EmployeeChestGuide"));
    EXPECT_NE(StaffManager::GetRandomStaff(1), &S("staff_9"));
}

TEST_F(StaffDrawTest, DrawsGiveOnlyOpenCardsOfTheRarityClimbingWhenItIsFull) {
    struct Case {
        const char* what;
        int rarity;
        std::vector<const char*> full;
        std::set<std::string> drawn;
    };
    const Case cases[] = {
        {"both commons open", 1, {}, {"staff_1", "staff_2"}},
        {"one common full", 1, {"staff_1"}, {"staff_2"}},
        {"commons full: the rares", 1, {"staff_1", "staff_2"}, {"staff_3", "staff_4"}},
        {"commons and rares full: the epic",
         1,
         {"staff_1", "staff_2", "staff_3", "staff_4"},
         {"staff_9"}},
        {"no legendary card: nothing", 4, {}, {""}},
        {"everything full: nothing",
         1,
         {"staff_1", "staff_2", "staff_3", "staff_4", "staff_9"},
         {""}},
        {"rarity 3 full, none at 4: nothing", 3, {"staff_9"}, {""}},
    };
    for (const Case& c : cases) {
        save_.DeleteAll();
        save_.SetBool("EmployeeChestGuide", true);
        engine::Rng().Seed(7);
        for (const char* id : c.full) Fill(id);
        EXPECT_EQ(Draws(c.rarity), c.drawn) << c.what;
    }
}

TEST_F(StaffDrawTest, TheSameSeedDrawsTheSameCards) {
    save_.SetBool("EmployeeChestGuide", true);
    auto run = [this] {
        engine::Rng().Seed(11);
        std::vector<const StaffData*> out;
        for (int i = 0; i < 20; ++i) out.push_back(StaffManager::GetRandomStaff(2));
        return out;
    };
    EXPECT_EQ(run(), run());
}

// The card page's button. Diamonds are tested before fragments; a card not owned or at its
// maximum has no button at all.
TEST_F(StaffDrawTest, LevelUpSpendsDiamondsAndFragmentsOrSaysWhatIsShort) {
    struct Case {
        const char* what;
        int level, patch;
        double diamonds;
        actions::Check::Verdict verdict;
        const char* reason;
    };
    using V = actions::Check::Verdict;
    // Card(): Patches 10, 20, 30; Prices 5, 8.
    const Case cases[] = {
        {"enough of both", 1, 20, 5, V::Allowed, nullptr},
        {"diamonds short", 1, 20, 4, V::Refused, "diamond"},
        {"fragments short", 1, 19, 5, V::Refused, "patch"},
        {"both short: diamonds first", 1, 0, 0, V::Refused, "diamond"},
        {"not owned", 0, 50, 50, V::Invalid, nullptr},
        {"at the maximum", 3, 50, 50, V::Invalid, nullptr},
    };
    for (const Case& c : cases) {
        const StaffData& card = S("staff_1");
        card.SetCurLevel(c.level);
        card.SetCurPatch(c.patch);
        save_.SetDouble("Diamond", c.diamonds);
        GameEntry::UI()->lastOpened = nullptr;
        const actions::Result r = Press(actions::LevelUpStaff(card).Execute());
        EXPECT_EQ(r.check.verdict, c.verdict) << c.what;
        if (c.reason) {
            EXPECT_STREQ(r.check.reason, c.reason) << c.what;
        }
        EXPECT_EQ(r.done, c.verdict == V::Allowed) << c.what;
        if (r.done) {
            EXPECT_EQ(card.CurLevel(), c.level + 1) << c.what;
            EXPECT_EQ(card.CurPatch(), c.patch - 20) << c.what;
            EXPECT_EQ(data_.Diamond(), c.diamonds - 5) << c.what;
        } else {
            EXPECT_EQ(card.CurLevel(), c.level) << c.what;
            EXPECT_EQ(data_.Diamond(), c.diamonds) << c.what;
        }
        const bool toBonus = c.reason && std::string(c.reason) == "diamond";
        EXPECT_STREQ(GameEntry::UI()->lastOpened, toBonus ? "UIDiamondBonus" : nullptr) << c.what;
    }
}

// A save that has a card not owned working in a room: the card reads as working nowhere, so
// no bonus, walker or staff tab shows it; the save keeps its text and the boot warns once.
TEST_F(StaffDrawTest, ACardNotOwnedWorksNowhereWhateverTheSaveSays) {
    save_.SetString("WorkBuildingIdstaff_1", "火警车库");
    engine::log::Capture log;
    CreateManager<StaffManager>(scene_);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "staff_1"));
    EXPECT_EQ(S("staff_1").WorkBuildingId(), "");
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("火警车库"), nullptr);
    EXPECT_EQ(S("staff_1").StoredWorkBuildingId(), "火警车库");
    // Once owned, the card is put to work through the tab as any other.
    S("staff_1").SetCurLevel(1);
    Assign(S("staff_1"), "火警车库");
    EXPECT_EQ(StaffManager::GetStaffDataByBuildingId("火警车库"), &S("staff_1"));
}

}  // namespace
}  // namespace economy_test
