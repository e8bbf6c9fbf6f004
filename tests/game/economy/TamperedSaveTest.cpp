// Values a damaged or edited save may hold: each reads as something the game can live with, and
// says so in the log, instead of being taken silently.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/economy/InComeManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using engine::log::Level;

// Tests write bad values straight into store_, as an edited file would hold them, and read them
// back through save_, where the checks are made.
class TamperedSaveTest : public EconomyFixture {};

TEST_F(TamperedSaveTest, EachTamperedValueReadsAsItsFallbackWithAWarning) {
    struct Case {
        const char* name;
        std::function<void(engine::prefs::MemoryStore&)> tamper;
        // Each reader returns a double, with a flag as 1 or 0 and a string as its length, so one
        // comparison serves all kinds.
        std::function<double(const GameDataManager&)> read;
        double expected;
        const char* warning;
    };
    // A wrong kind or a number that is not finite gives the default passed by the reader, while a
    // count that is too high gives its maximum: 5000 alarms read as 99. For the flag, the stored
    // value and the default would both read as true, so only the warning shows that it was
    // refused.
    const Case cases[] = {
        {"Money as NaN", [](auto& s) { s.SetString("Money", "NaN"); },
         [](const auto& d) { return d.GetDouble("Money", 500); }, 500, "not a finite number"},
        {"Money as Infinity", [](auto& s) { s.SetString("Money", "Infinity"); },
         [](const auto& d) { return d.GetDouble("Money", 500); }, 500, "not a finite number"},
        {"Diamond as -Infinity", [](auto& s) { s.SetString("Diamond", "-Infinity"); },
         [](const auto& d) { return d.GetDouble("Diamond", 0); }, 0, "not a finite number"},
        {"Money as an integer", [](auto& s) { s.SetInt("Money", 7); },
         [](const auto& d) { return d.GetDouble("Money", 500); }, 500, "not a string"},
        {"a level as text", [](auto& s) { s.SetString("PrestigeLevel", "3"); },
         [](const auto& d) { return d.GetInt("PrestigeLevel", 1); }, 1, "not an integer"},
        {"a flag as a float", [](auto& s) { s.SetFloat("Vibrate", 1.0f); },
         [](const auto& d) { return d.GetBool("Vibrate", true) ? 1.0 : 0.0; }, 1, "not an integer"},
        {"a volume as text", [](auto& s) { s.SetString("KEY_AUDIO_MANAGER_MUSIC_VOLUME", "0"); },
         [](const auto& d) { return d.GetFloat("KEY_AUDIO_MANAGER_MUSIC_VOLUME", 1); }, 1,
         "not a float"},
        {"a card's room as an integer", [](auto& s) { s.SetInt("WorkBuildingIdstaff_1", 3); },
         [](const auto& d) { return d.GetString("WorkBuildingIdstaff_1").size(); }, 0,
         "not a string"},
        {"a date as an integer", [](auto& s) { s.SetInt("DateNow", 3); },
         [](const auto& d) { return d.GetDate("DateNow", 1.8e9); }, 1.8e9, "not a string"},
        {"more workers than places", [](auto& s) { s.SetInt("EmployeeCount接线区域", 2147483647); },
         [](const auto& d) { return d.GetInt("EmployeeCount接线区域"); }, 2, "above its maximum 2"},
        {"more pending alarms than the cap", [](auto& s) { s.SetInt("AlarmCount", 5000); },
         [](const auto& d) { return d.GetInt("AlarmCount"); }, 99, "above its maximum 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The store is shared by the cases, so it is emptied to keep one case's key from warning
        // in the next.
        store_.DeleteAll();
        c.tamper(store_);
        engine::log::Capture cap;
        EXPECT_EQ(c.read(save_), c.expected);
        EXPECT_TRUE(cap.Contains(Level::Warning, c.warning)) << "no warning";
        // Once per key and stored text, not on every frame's read.
        c.read(save_);
        // Still one after two reads. Money is tampered with in several cases, and each stored
        // value must warn afresh.
        EXPECT_EQ(cap.Count(Level::Warning), 1u);
    }
}

TEST_F(TamperedSaveTest, ValuesOfTheRightKindAndInRangeReadQuietly) {
    // Very large but finite, so it is accepted as it stands.
    store_.SetString("Money", "1E+300");
    // This count and the alarm count below sit exactly on their maxima, which are still allowed.
    store_.SetInt("EmployeeCount接线区域", 2);
    store_.SetInt("AlarmCount", 99);
    store_.SetInt("PrestigeLevel", 1);  // equal to the default: the kind is checked, and right
    engine::log::Capture cap;
    EXPECT_EQ(save_.GetDouble("Money", 500), 1e300);
    EXPECT_EQ(save_.GetInt("EmployeeCount接线区域"), 2);
    EXPECT_EQ(save_.GetInt("AlarmCount"), 99);
    EXPECT_EQ(save_.GetInt("PrestigeLevel", 1), 1);
    // A count for a room that does not exist and was never stored simply reads as 0, without a
    // warning.
    EXPECT_EQ(save_.GetInt("EmployeeCount没有这个房间"), 0);
    EXPECT_EQ(cap.Count(Level::Warning), 0u);
}

TEST_F(TamperedSaveTest, AHugeWorkerCountCostsNoMoreThanAFullRoom) {
    E("接线区域接线桌_2").SetIsUnlock(true);
    save_.SetInt("EmployeeCount接线区域", 2);
    // The salary for two workers, the room's maximum, is the yardstick for the oversized count.
    const float fullRoom = InComeManager::GetSalary(B("接线区域"));
    store_.SetInt("EmployeeCount接线区域", 2147483647);
    engine::log::Capture cap;
    // The count is cut to 2 when it is read, so the two salaries must match exactly and not just
    // closely.
    EXPECT_EQ(InComeManager::GetSalary(B("接线区域")), fullRoom);
    EXPECT_TRUE(std::isfinite(InComeManager::GetAllSalary()));
}

}  // namespace
}  // namespace economy_test
