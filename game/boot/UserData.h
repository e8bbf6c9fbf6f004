#pragma once
// The save's key names. `UserData::Money` is "Money": every constant is named by its own text,
// so code may use the constant or the literal. `FindSaveKey` tells what a key holds and what it
// reads as while absent, for fixed keys and for the keys built from a row or value name.
#include <span>
#include <string_view>

namespace game {

// How a value is encoded in the store (see GameDataManager).
enum class SaveKind { Int, Float, String, Bool, Double, Date, Object };

// Where an absent key's value comes from.
enum class SaveDefault {
    Value,           // `defaultText`
    Now,             // the current local date and time (written as such when first read)
    FromRow,         // a field of the config row the key is built from
    SystemLanguage,  // the device's language
    NewObject,       // a freshly made object of the key's type
    None,            // nothing: the key only matters once written
};

struct SaveKeySpec {
    // The key for a fixed key; for a built key, its shape, e.g. "<equipment ID>IsEmployed".
    std::string_view pattern;
    SaveKind kind;
    // The default as it is stored: "500", "1" for a true bool, "" for the empty string. Empty
    // unless `rule` is Value.
    std::string_view defaultText;
    SaveDefault rule;
    bool built;  // false for a fixed key
};

// One line per fixed key: name, kind, default text, default rule.
#define SIREN_FIXED_SAVE_KEYS(X)                         \
    /* wallet, prestige and counters */                  \
    X(Money, Double, "500", Value)                       \
    X(Diamond, Double, "0", Value)                       \
    X(MoneyLimit, Double, "5000", Value)                 \
    X(PrestigeLevel, Int, "1", Value)                    \
    X(OrderCount, Int, "0", Value)                       \
    X(EventCount, Int, "0", Value)                       \
    X(MediumChestCount, Int, "0", Value)                 \
    X(HugeChestCount, Int, "0", Value)                   \
    X(MegaChestCount, Int, "0", Value)                   \
    X(MedalCount, Int, "0", Value)                       \
    X(CombatLevel, Int, "0", Value)                      \
    X(CombatDataNow, Date, "", Now)                      \
    /* income boosts and offline time */                 \
    X(GetIncomeRemainTime, Int, "0", Value)              \
    X(GetIncomeAds, Int, "0", Value)                     \
    X(SpeedUpRemainTime, Int, "0", Value)                \
    X(GetOfflineTime, Double, "0", Value)                \
    X(OfflineDate, Date, "", Now)                        \
    /* simulation state */                               \
    X(AlarmCount, Int, "0", Value)                       \
    X(PoliceTaskCount, Int, "0", Value)                  \
    X(FireTaskCount, Int, "1", Value)                    \
    X(RecordNpc, Object, "", NewObject)                  \
    X(RecordCar, Object, "", NewObject)                  \
    X(RecordCriminal, Object, "", NewObject)             \
    X(RecordReport, Object, "", NewObject)               \
    X(ReportFire, Int, "1", Value)                       \
    X(ReportPolice, Int, "1", Value)                     \
    X(OrderGroup, Object, "", NewObject)                 \
    /* tutorial flags */                                 \
    X(BeginnerGuidance, Bool, "0", Value)                \
    X(PoliceGuide, Bool, "0", Value)                     \
    X(BeginPoliceGuide, Bool, "0", Value)                \
    X(FixGuide, Bool, "0", Value)                        \
    X(BeginFixGuide, Bool, "0", Value)                   \
    X(CallFixGuide, Bool, "0", Value)                    \
    X(CanFix, Bool, "0", Value)                          \
    X(EmployeeGuide, Bool, "0", Value)                   \
    X(BeginEmployeeGuide, Bool, "0", Value)              \
    X(EmployeeChestGuide, Bool, "0", Value)              \
    X(GuideOpenChest, Bool, "0", Value)                  \
    X(FinishChest, Bool, "0", Value)                     \
    X(CriminalGuide, Bool, "0", Value)                   \
    X(BeginCriminalGuide, Bool, "0", Value)              \
    X(OrderGuide, Bool, "0", Value)                      \
    X(BeginOrderGuide, Bool, "0", Value)                 \
    X(CopperManGuide, Bool, "0", Value)                  \
    X(BeginCopperManGuide, Bool, "0", Value)             \
    X(EquipQueue, Bool, "0", Value)                      \
    X(CanteenQueue, Bool, "0", Value)                    \
    X(EquipInteraction, Bool, "0", Value)                \
    X(EnterCar, Bool, "0", Value)                        \
    X(ExitLeft, Bool, "0", Value)                        \
    X(CarPark, Bool, "0", Value)                         \
    X(CarStop, Bool, "0", Value)                         \
    X(CarFollow, Bool, "0", Value)                       \
    X(CarParkPolice, Bool, "0", Value)                   \
    X(CarStopPolice, Bool, "0", Value)                   \
    X(CarFollowPolice, Bool, "0", Value)                 \
    X(OperatorSit, Bool, "0", Value)                     \
    X(EnterCarPolice, Bool, "0", Value)                  \
    X(CriminalSit, Bool, "0", Value)                     \
    X(InterrogateFinish, Bool, "0", Value)               \
    X(EnterCarCriminal, Bool, "0", Value)                \
    X(FireCarCount, Int, "0", Value)                     \
    /* tasks, rewards, adverts and settings */           \
    X(TaskStateID, Int, "1", Value)                      \
    X(DealTaskCount, Int, "0", Value)                    \
    X(FirstComplete, Bool, "0", Value)                   \
    X(HasEvaluate, Bool, "0", Value)                     \
    X(CurDay, Int, "1", Value)                           \
    X(DayLoop, Int, "0", Value)                          \
    X(DateNowHasGet, Bool, "0", Value)                   \
    X(DateNow, Date, "", Now)                            \
    X(CurOnline, Int, "1", Value)                        \
    X(OnlineLoop, Int, "0", Value)                       \
    X(OnlineTimes, Int, "0", Value)                      \
    X(HasGetAllOnlineReward, Bool, "0", Value)           \
    X(IsFirstCopperMan, Bool, "1", Value)                \
    X(WatckAdCount, Int, "2", Value)                     \
    X(WatckRemianCount, Int, "0", Value)                 \
    X(Vibrate, Bool, "1", Value)                         \
    X(Language, Int, "", SystemLanguage)                 \
    X(KEY_AUDIO_MANAGER_MUSIC_VOLUME, Float, "1", Value) \
    X(KEY_AUDIO_MANAGER_SOUND_VOLUME, Float, "1", Value)

struct UserData {
#define SIREN_SAVE_KEY_CONSTANT(name, kind, def, rule) static constexpr const char* name = #name;
    SIREN_FIXED_SAVE_KEYS(SIREN_SAVE_KEY_CONSTANT)
#undef SIREN_SAVE_KEY_CONSTANT
};

// What the key holds: a fixed key, else the first built-key family it fits (room or equipment
// ID + "CurLevel", "ResearchLv" + research item ID, "daily_1" … "daily_7", …); nullptr for a
// key the game does not define (such as a flag named only by a tutorial tree).
const SaveKeySpec* FindSaveKey(std::string_view key);

// Every fixed key's description, in the order above.
std::span<const SaveKeySpec> FixedSaveKeys();

}  // namespace game
