/*
 * Checks the table that describes the save's keys and the typed handles built on it. A key is
 * either fixed, and equals its row's pattern, or built from a family's prefix or suffix and a
 * variable part. The first tests look rows up by text and compare them with the handles through
 * the table's own macros. The fixture then reads and writes through the handles and inspects what
 * reaches the store. What happens on a misspelt key depends on the build: with assertions the
 * process stops, without them the error is logged and play goes on.
 */
#include "game/core/UserData.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"

#include <set>
#include <string>

using game::FindSaveKey;
using game::SaveDefault;
using game::SaveKind;

TEST(UserData, FindSaveKeyDescribesFixedAndBuiltKeys) {
    struct Case {
        const char* key;
        SaveKind kind;
        // The default as text. It stays empty when the rule supplies the default, and also for a
        // String key whose default is the empty text.
        const char* def;
        SaveDefault rule;
        // True when the key was matched by a family, false when it is a fixed row.
        bool built;
    } cases[] = {
        // fixed
        {"Money", SaveKind::Double, "500", SaveDefault::Value, false},
        {"MoneyLimit", SaveKind::Double, "5000", SaveDefault::Value, false},
        {"PrestigeLevel", SaveKind::Int, "1", SaveDefault::Value, false},
        {"FireTaskCount", SaveKind::Int, "1", SaveDefault::Value, false},
        {"GetOfflineTime", SaveKind::Double, "0", SaveDefault::Value, false},
        {"CombatDataNow", SaveKind::Date, "", SaveDefault::Now, false},
        {"OrderGroup", SaveKind::Object, "", SaveDefault::NewObject, false},
        {"BeginnerGuidance", SaveKind::Bool, "0", SaveDefault::Value, false},
        {"FireCarCount", SaveKind::Int, "0", SaveDefault::Value, false},
        {"IsFirstCopperMan", SaveKind::Bool, "1", SaveDefault::Value, false},
        {"WatckAdCount", SaveKind::Int, "2", SaveDefault::Value, false},
        {"Language", SaveKind::Int, "", SaveDefault::SystemLanguage, false},
        {"KEY_AUDIO_MANAGER_SOUND_VOLUME", SaveKind::Float, "1", SaveDefault::Value, false},
        // fixed keys that look like a built family
        {"TaskStateID", SaveKind::Int, "1", SaveDefault::Value, false},
        {"GuideOpenChest", SaveKind::Bool, "0", SaveDefault::Value, false},
        {"EmployeeChestGuide", SaveKind::Bool, "0", SaveDefault::Value, false},
        // suffixed
        {"火警车库_3CurLevel", SaveKind::Int, "1", SaveDefault::Value, true},
        {"火警车库IsUnlock", SaveKind::Bool, "", SaveDefault::FromRow, true},
        {"火警车库_1IsEmployed", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"小偷IsCatchCriminal", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"小偷IsReceiveAward", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"2026/12/23ChestAdsTimes", SaveKind::Int, "5", SaveDefault::Value, true},
        // prefixed
        {"EmployeeCount火警车库", SaveKind::Int, "0", SaveDefault::Value, true},
        {"ResearchLv火警车库_速度", SaveKind::Int, "0", SaveDefault::Value, true},
        {"BuildDate火警车库_速度", SaveKind::Date, "", SaveDefault::Now, true},
        {"InBuilding火警车库_速度", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"StaffLevelstaff_3", SaveKind::Int, "0", SaveDefault::Value, true},
        {"StaffPatchstaff_3", SaveKind::Int, "0", SaveDefault::Value, true},
        {"Cumulativestaff_3", SaveKind::Int, "0", SaveDefault::Value, true},
        {"WorkBuildingIdstaff_3", SaveKind::String, "", SaveDefault::Value, true},
        {"TaskID12", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"TaskRecord12", SaveKind::Bool, "0", SaveDefault::Value, true},
        {"GuideID修车引导", SaveKind::Int, "0", SaveDefault::Value, true},
        {"daily_7", SaveKind::Int, "0", SaveDefault::Value, true},
        {"online_1", SaveKind::Int, "0", SaveDefault::Value, true},
        {"eventID_Guide3", SaveKind::Int, "", SaveDefault::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const game::SaveKeyInfo* spec = FindSaveKey(c.key);
        // Stops the test here, since the lines below dereference the row.
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->kind, c.kind);
        EXPECT_EQ(spec->defaultText, c.def);
        EXPECT_EQ(spec->rule, c.rule);
        EXPECT_EQ(spec->built, c.built);
        // A built key cannot equal its pattern, because the pattern stands for a whole family:
        // "daily_7" belongs to daily_<1-7>.
        if (!c.built) {
            EXPECT_EQ(spec->pattern, c.key);
        }
    }
}

TEST(UserData, UnknownKeysHaveNoDescription) {
    // Matching respects case and needs a variable part, so a bare "GuideID" or "CurLevel" is no
    // key. Numbered families take their range only, without leading zeros: daily_ runs from 1 to
    // 7, which rules out 0, 8 and 07.
    for (const char* key : {"", "money", "SomeTreeFlag", "daily_8", "daily_0", "daily_", "daily_07",
                            "online_5", "CurLevel", "GuideID", "ResearchLv", "IsUnlock"})
        EXPECT_EQ(FindSaveKey(key), nullptr) << key;
}

TEST(UserData, EveryFixedKeyIsFoundAsItselfOnce) {
    std::set<std::string> seen;
    for (const game::SaveKeyInfo& spec : game::FixedSaveKeys()) {
        // insert reports false in second when the pattern was already there, which catches a key
        // listed twice.
        EXPECT_TRUE(seen.insert(std::string(spec.pattern)).second) << spec.pattern;
        // Compares addresses: the lookup has to return this very row, so a family that also
        // matches the text must not win over it.
        EXPECT_EQ(FindSaveKey(spec.pattern), &spec) << spec.pattern;
        // A default comes either as text or from its rule, never both.
        if (spec.rule != SaveDefault::Value) {
            EXPECT_TRUE(spec.defaultText.empty()) << spec.pattern;
        } else if (spec.kind != SaveKind::String) {
            // String keys are left out because an empty text is a legitimate default for them.
            EXPECT_FALSE(spec.defaultText.empty()) << spec.pattern;
        }
    }
    EXPECT_EQ(game::UserData::KEY_AUDIO_MANAGER_MUSIC_VOLUME.Name(),
              "KEY_AUDIO_MANAGER_MUSIC_VOLUME");
}

// Every handle is its own row of the table: a fixed handle names its key, a family handle its
// family, and the slots follow the table's order.
TEST(UserData, EveryHandleIsItsRowOfTheTable) {
    std::size_t slot = 0;
// #name turns the handle's identifier into text, so a handle has to be spelt exactly like its key.
// The increment belongs in the last check, because the check before it still needs the current
// row's index.
#define SIREN_CHECK_FIXED(name, kind, def, rule)                                       \
    EXPECT_EQ(game::UserData::name.Name(), #name);                                     \
    EXPECT_EQ(FindSaveKey(game::UserData::name.Name()), &game::FixedSaveKeys()[slot]); \
    EXPECT_EQ(static_cast<std::size_t>(game::UserData::name.Slot()), slot++);
    SIREN_FIXED_SAVE_KEYS(SIREN_CHECK_FIXED)
#undef SIREN_CHECK_FIXED
    EXPECT_EQ(slot, game::FixedSaveKeys().size());
// Builds one sample key for each family. A numbered family, with a nonzero maxIndex, gets "1",
// which is in range; the others take any text, here "x". The found row has to be the handle's own
// Spec.
#define SIREN_CHECK_FAMILY(name, prefix, suffix, maxIndex, pattern, kind, def, rule) \
    EXPECT_EQ(FindSaveKey(game::UserData::name.Key(maxIndex ? "1" : "x")),           \
              &game::UserData::name.Spec())                                          \
        << #name;
    SIREN_BUILT_SAVE_KEYS(SIREN_CHECK_FAMILY)
#undef SIREN_CHECK_FAMILY
}

class SaveKeyHandles : public testing::Test {
  protected:
    engine::prefs::MemoryStore store_;
    game::GameDataManager save_{&store_};
};

// Unlike the manager, whose callers pass a default at each read, a handle takes its default from
// the table, so Get needs none.
TEST_F(SaveKeyHandles, AbsentKeysReadTheTablesDefaultAndWrittenOnesTheirValue) {
    using game::UserData;
    EXPECT_EQ(UserData::Money.Get(save_), 500.0);
    EXPECT_EQ(UserData::PrestigeLevel.Get(save_), 1);
    EXPECT_TRUE(UserData::IsFirstCopperMan.Get(save_));
    EXPECT_EQ(UserData::KEY_AUDIO_MANAGER_SOUND_VOLUME.Get(save_), 1.0f);
    EXPECT_EQ(UserData::WatckAdCount.Get(save_), 2);
    // A family handle gets the variable part and builds the key itself: the suffix family turns
    // "火警车库_1" into "火警车库_1CurLevel", while EmployeeCount puts its name in front.
    EXPECT_EQ(UserData::CurLevel.Get(save_, "火警车库_1"), 1);
    EXPECT_EQ(UserData::ChestAdsTimes.Get(save_, "2027/1/3"), 5);
    EXPECT_EQ(UserData::WorkBuildingId.Get(save_, "staff_1"), "");
    EXPECT_FALSE(save_.HasKey("Money"));  // reading does not write

    UserData::Money.Set(save_, 0.1 + 0.2);
    UserData::IsFirstCopperMan.Set(save_, false);
    UserData::CurLevel.Set(save_, "火警车库_1", 7);
    UserData::EmployeeCount.Set(save_, "火警车库", 3);
    UserData::WorkBuildingId.Set(save_, "staff_1", "接线区域");
    EXPECT_EQ(save_.GetString("Money"), "0.3");  // the stored encodings are the facade's
    // Reads below the manager with -1 as fallback, a value none of these writes produce, so a key
    // under another name would show.
    EXPECT_EQ(store_.GetInt("IsFirstCopperMan", -1), 0);
    EXPECT_EQ(store_.GetInt("火警车库_1CurLevel", -1), 7);
    EXPECT_EQ(store_.GetInt("EmployeeCount火警车库", -1), 3);
    EXPECT_EQ(UserData::WorkBuildingId.Get(save_, "staff_1"), "接线区域");
    EXPECT_EQ(UserData::CurLevel.Key("火警车库_1"), "火警车库_1CurLevel");
    EXPECT_EQ(UserData::Daily.Key("7"), "daily_7");

    // Defaults that are no value of the table come from the caller.
    EXPECT_TRUE(UserData::IsUnlock.GetOr(save_, "火警车库_1", true));
    // Language has a rule and no default text in the table, so the caller has to supply one
    // through GetOr.
    EXPECT_EQ(UserData::Language.GetOr(save_, 9), 9);
    // A flag named at run time reads and writes as its typed handle does.
    UserData::Flag("BeginPoliceGuide").Set(save_, true);
    EXPECT_TRUE(UserData::BeginPoliceGuide.Get(save_));
    EXPECT_TRUE(UserData::Flag("BeginPoliceGuide").Get(save_));
}

#ifndef NDEBUG
// A misspelt key, a key of the wrong kind or a default asked for wrongly stops a test build.
TEST_F(SaveKeyHandles, AMisspeltKeyOrAWrongDefaultFailsLoudly) {
    using game::UserData;
    // In this style the child process starts the test binary anew and runs up to the fatal
    // statement, so threads already running in the parent do not disturb it.
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH(UserData::Flag("BeginPoliceGiude"), "\"BeginPoliceGiude\" is not a key");
    EXPECT_DEATH(UserData::Flag("Money"), "does not hold a bool");
    EXPECT_DEATH(UserData::Daily.Get(save_, "8"), "\"daily_8\" is not a key of daily_<1-7>");
    EXPECT_DEATH(UserData::CurLevel.Get(save_, ""), "is not a key");
    EXPECT_DEATH(UserData::Language.Get(save_), "Language has no default in the table");
    // GetOr is refused where the table already has a default; otherwise two callers could read the
    // same absent key differently.
    EXPECT_DEATH(UserData::Money.GetOr(save_, 3.0), "Money has its default in the table");
    EXPECT_DEATH(UserData::EventID.Get(save_, "Guide3"), "has no default in the table");
}
#else
// Without assertions the game goes on: the error is logged and nothing is read or written.
TEST_F(SaveKeyHandles, AMisspeltKeyIsLoggedAndChangesNothing) {
    using game::UserData;
    // Installed before the lookup so that an error raised by Flag itself is captured too.
    engine::log::Capture log;
    const UserData::FlagKey typo = UserData::Flag("BeginPoliceGiude");
    EXPECT_FALSE(typo.Valid());
    // The invalid handle can still be called: the write is dropped and the read gives false, so
    // callers need no check of their own.
    typo.Set(save_, true);
    EXPECT_FALSE(typo.Get(save_));
    EXPECT_FALSE(save_.HasKey("BeginPoliceGiude"));
    EXPECT_TRUE(log.Has(engine::log::Level::Error,
                        "save key: \"BeginPoliceGiude\" is not a key of the save's table"));
}
#endif
