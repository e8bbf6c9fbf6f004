/*
 * Checks how FindSaveKey describes a save key: the kind of its value, its default text, the rule
 * that supplies the default, and whether the key is built from parts. One test compares sample
 * keys with their descriptions, one lists texts that must yield null, and one walks FixedSaveKeys
 * and looks each entry up again. Together they require that a fixed key is found as itself even
 * when its spelling resembles a built family.
 */
#include "game/boot/UserData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using game::FindSaveKey;
using game::SaveDefault;
using game::SaveKind;

TEST(UserData, FindSaveKeyDescribesFixedAndBuiltKeys) {
    struct Case {
        const char* key;
        SaveKind kind;
        // The default is kept as text whatever the kind. Rules that work the value out, such as
        // Now or FromRow, go with an empty text.
        const char* def;
        SaveDefault rule;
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
        const game::SaveKeySpec* spec = FindSaveKey(c.key);
        ASSERT_NE(spec, nullptr);
        EXPECT_EQ(spec->kind, c.kind);
        EXPECT_EQ(spec->defaultText, c.def);
        EXPECT_EQ(spec->rule, c.rule);
        EXPECT_EQ(spec->built, c.built);
        // The pattern of a fixed key is the key itself; for built keys the pattern is not
        // compared.
        if (!c.built) {
            EXPECT_EQ(spec->pattern, c.key);
        }
    }
}

TEST(UserData, UnknownKeysHaveNoDescription) {
    // These are near misses. Matching is case sensitive ("money" against "Money"), and a bare
    // prefix or suffix is no key. The daily family takes its own numbers only, without leading
    // zeros: daily_7 is known, while daily_0, daily_8 and daily_07 are not.
    for (const char* key : {"", "money", "SomeTreeFlag", "daily_8", "daily_0", "daily_", "daily_07",
                            "online_5", "CurLevel", "GuideID", "ResearchLv", "IsUnlock"})
        EXPECT_EQ(FindSaveKey(key), nullptr) << key;
}

TEST(UserData, EveryFixedKeyIsFoundAsItselfOnce) {
    std::set<std::string> seen;
    for (const game::SaveKeySpec& spec : game::FixedSaveKeys()) {
        EXPECT_TRUE(seen.insert(std::string(spec.pattern)).second) << spec.pattern;
        // This compares addresses, so the lookup must return this very entry and not a built
        // family that happens to match. The loop therefore binds by reference; the address of a
        // copy would never be equal.
        EXPECT_EQ(FindSaveKey(spec.pattern), &spec) << spec.pattern;
        // A default comes either as text or from its rule, never both.
        if (spec.rule != SaveDefault::Value) {
            EXPECT_TRUE(spec.defaultText.empty()) << spec.pattern;
        } else if (spec.kind != SaveKind::String) {
            // String is exempt because an empty text is a proper default for it; any other kind
            // under the Value rule needs a text.
            EXPECT_FALSE(spec.defaultText.empty()) << spec.pattern;
        }
    }
    // Compares the characters, where EXPECT_EQ on two C strings would compare addresses.
    EXPECT_STREQ(game::UserData::KEY_AUDIO_MANAGER_MUSIC_VOLUME, "KEY_AUDIO_MANAGER_MUSIC_VOLUME");
}
