/*
 * Checks the process-wide table of managers: a slot is empty until a pointer is put in it, and
 * asking for an empty slot's manager ends the process.
 */
#include <gtest/gtest.h>

#include "engine/prefs/MemoryStore.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"

using game::GameEntry;
using game::Registry;

namespace {

class RegistrySlotsTest : public testing::Test {
  protected:
    // The slots outlive each test but save does not, so a slot left filled would point to a
    // destroyed manager.
    void TearDown() override { GameEntry::Clear(); }
    engine::prefs::MemoryStore store;
    game::GameDataManager save{&store};
};

}  // namespace

TEST_F(RegistrySlotsTest, HasAnswersForTheSlotAndRefGivesItsManager) {
    EXPECT_FALSE(GameEntry::Has(&Registry::GameData));
    GameEntry::Slots().GameData = &save;
    EXPECT_TRUE(GameEntry::Has(&Registry::GameData));
    EXPECT_FALSE(GameEntry::Has(&Registry::Panels));
    EXPECT_EQ(&GameEntry::Ref(&Registry::GameData), &save);
}

TEST_F(RegistrySlotsTest, RefOfAnEmptySlotStopsWithAnError) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(GameEntry::Ref(&Registry::GameData), "a manager that must exist is missing");
}
