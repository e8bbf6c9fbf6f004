#pragma once
// The save's keys, one table: fixed keys (`UserData::Money` is "Money") and the families of keys
// built from a row or value name (`UserData::CurLevel` makes ID + "CurLevel"). Game code reads
// and writes the save through these typed handles only:
//   UserData::Money.Get(save)                 — the stored value, or the table's default
//   UserData::Money.Set(save, 800)
//   UserData::CurLevel.Get(save, row.ID)      — a built key: the family and the name
//   UserData::IsUnlock.GetOr(save, id, row.DefaultUnlock)
//                                             — a default that is not a value of the table
//                                               (from the row, the device language, now)
// so a misspelt key does not compile and no default is repeated at a call site. A key named at
// run time (a flag listed in a tree or a code table) goes through UserData::Flag(name), which
// fails loudly on a name the table does not hold: an error line, and in a build with assertions
// the process stops. The handle is a slot number into the table, cheap to copy and to keep.
// `FindSaveKey` tells what any key text holds and what it reads as while absent (the console's
// pref.* commands, which also reach keys of no table, for damaged saves).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/core/GameDataManager.h"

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

struct SaveKeyInfo {
    // The key for a fixed key; for a built key, its shape, e.g. "<equipment ID>IsEmployed".
    std::string_view pattern;
    SaveKind kind;
    // The default as it is stored: "500", "1" for a true bool, "" for the empty string. Empty
    // unless `rule` is Value.
    std::string_view defaultText;
    SaveDefault rule;
    bool built;  // false for a fixed key
    // `defaultText` as a number (0 when empty), worked out when the table is compiled so that
    // the hundreds of reads one income evaluation makes parse nothing.
    double defaultNumber = 0;
};

// The value of a default text: the table's number defaults are whole numbers.
constexpr double ParseDefaultText(std::string_view text) {
    double value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}
constexpr bool IsWholeNumberText(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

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

// The slot of every fixed key, in table order.
enum class FixedKeySlot : std::uint16_t {
#define SIREN_SAVE_KEY_SLOT(name, kind, def, rule) name,
    SIREN_FIXED_SAVE_KEYS(SIREN_SAVE_KEY_SLOT)
#undef SIREN_SAVE_KEY_SLOT
        Count
};

// One line per family of built keys: handle, prefix, suffix, the highest index (0: any name),
// the shape, kind, default text and default rule.
#define SIREN_BUILT_SAVE_KEYS(X)                                                                   \
    /* equipment and building IDs are distinct config keys, so one family serves both */           \
    X(CurLevel, "", "CurLevel", 0, "<equipment or building ID>CurLevel", Int, "1", Value)          \
    X(IsUnlock, "", "IsUnlock", 0, "<equipment or building ID>IsUnlock", Bool, "", FromRow)        \
    X(IsEmployed, "", "IsEmployed", 0, "<equipment ID>IsEmployed", Bool, "0", Value)               \
    X(EmployeeCount, "EmployeeCount", "", 0, "EmployeeCount<building ID>", Int, "0", Value)        \
    X(ResearchLv, "ResearchLv", "", 0, "ResearchLv<research item ID>", Int, "0", Value)            \
    X(BuildDate, "BuildDate", "", 0, "BuildDate<research item ID>", Date, "", Now)                 \
    X(InBuilding, "InBuilding", "", 0, "InBuilding<research item ID>", Bool, "0", Value)           \
    X(StaffLevel, "StaffLevel", "", 0, "StaffLevel<staff ID>", Int, "0", Value)                    \
    X(StaffPatch, "StaffPatch", "", 0, "StaffPatch<staff ID>", Int, "0", Value)                    \
    X(Cumulative, "Cumulative", "", 0, "Cumulative<staff ID>", Int, "0", Value)                    \
    X(WorkBuildingId, "WorkBuildingId", "", 0, "WorkBuildingId<staff ID>", String, "", Value)      \
    X(TaskID, "TaskID", "", 0, "TaskID<task ID>", Bool, "0", Value)                                \
    X(TaskRecord, "TaskRecord", "", 0, "TaskRecord<task ID>", Bool, "0", Value)                    \
    X(IsCatchCriminal, "", "IsCatchCriminal", 0, "<criminal ID>IsCatchCriminal", Bool, "0", Value) \
    X(IsReceiveAward, "", "IsReceiveAward", 0, "<criminal ID>IsReceiveAward", Bool, "0", Value)    \
    X(GuideID, "GuideID", "", 0, "GuideID<chapter config key>", Int, "0", Value)                   \
    X(Daily, "daily_", "", 7, "daily_<1-7>", Int, "0", Value)                                      \
    X(Online, "online_", "", 4, "online_<1-4>", Int, "0", Value)                                   \
    X(ChestAdsTimes, "", "ChestAdsTimes", 0, "<short date>ChestAdsTimes", Int, "5", Value)         \
    X(EventID, "eventID_", "", 0, "eventID_<event name><argument>", Int, "", None)

enum class BuiltKeySlot : std::uint16_t {
#define SIREN_SAVE_FAMILY_SLOT(name, prefix, suffix, maxIndex, pattern, kind, def, rule) name,
    SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY_SLOT)
#undef SIREN_SAVE_FAMILY_SLOT
        Count
};

// The C++ type a kind reads as. A date is seconds since 1970 on the local clock.
template <SaveKind K>
struct SaveValue;
template <>
struct SaveValue<SaveKind::Int> {
    using type = std::int32_t;
};
template <>
struct SaveValue<SaveKind::Float> {
    using type = float;
};
template <>
struct SaveValue<SaveKind::String> {
    using type = std::string;
};
template <>
struct SaveValue<SaveKind::Bool> {
    using type = bool;
};
template <>
struct SaveValue<SaveKind::Double> {
    using type = double;
};
template <>
struct SaveValue<SaveKind::Date> {
    using type = double;
};
template <SaveKind K>
using SaveValueT = typename SaveValue<K>::type;

namespace savekeys {
// The table's rows and the checked access the handles share (UserData.cpp).
const SaveKeyInfo& Fixed(FixedKeySlot slot);
const SaveKeyInfo& Family(BuiltKeySlot slot);
// The built key's text in a buffer of the calling thread, good until the next Compose; a name
// outside the family's index range fails loudly.
std::string_view Compose(BuiltKeySlot slot, std::string_view name);
inline std::string& ComposeBuffer() {
    thread_local std::string buffer;
    return buffer;
}
// The families' parts, for the composition inlined at the call (the income formulas read
// hundreds of built keys per evaluation).
#define SIREN_SAVE_FAMILY_PREFIX(name, prefix, suffix, maxIndex, pattern, kind, def, rule) prefix,
#define SIREN_SAVE_FAMILY_SUFFIX(name, prefix, suffix, maxIndex, pattern, kind, def, rule) suffix,
#define SIREN_SAVE_FAMILY_INDEX(name, prefix, suffix, maxIndex, pattern, kind, def, rule) maxIndex,
inline constexpr std::string_view kFamilyPrefix[] = {
    SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY_PREFIX)};
inline constexpr std::string_view kFamilySuffix[] = {
    SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY_SUFFIX)};
inline constexpr int kFamilyMaxIndex[] = {SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY_INDEX)};
#undef SIREN_SAVE_FAMILY_PREFIX
#undef SIREN_SAVE_FAMILY_SUFFIX
#undef SIREN_SAVE_FAMILY_INDEX
inline std::string_view ComposeFast(BuiltKeySlot slot, std::string_view name) {
    const auto i = static_cast<std::size_t>(slot);
    if (name.empty() || kFamilyMaxIndex[i] > 0) return Compose(slot, name);
    std::string& buffer = ComposeBuffer();
    buffer.assign(kFamilyPrefix[i]);
    buffer.append(name);
    buffer.append(kFamilySuffix[i]);
    return buffer;
}
// The fixed key named so; a name the table does not hold fails loudly and answers nothing.
const SaveKeyInfo* Checked(std::string_view name);
// A default rule other than Value asks its caller for the default: anything else fails loudly.
void RequireCallerDefault(const SaveKeyInfo& spec);

// One call per access: the key found or composed, its default, the store read or written.
template <SaveKind K>
SaveValueT<K> ReadFixed(const GameDataManager& save, FixedKeySlot slot,
                        const SaveValueT<K>* fallback);
template <SaveKind K>
SaveValueT<K> ReadKey(const GameDataManager& save, BuiltKeySlot slot, std::string_view key,
                      const SaveValueT<K>* fallback);
template <SaveKind K>
void Write(GameDataManager& save, std::string_view key, const SaveValueT<K>& value);
}  // namespace savekeys

// A fixed key of kind K.
template <SaveKind K>
class FixedKey {
  public:
    using Value = SaveValueT<K>;
    explicit constexpr FixedKey(FixedKeySlot slot) : slot_(slot) {}

    constexpr FixedKeySlot Slot() const { return slot_; }
    std::string_view Name() const { return Spec().pattern; }
    const SaveKeyInfo& Spec() const { return savekeys::Fixed(slot_); }

    // The stored value; while absent, the table's default.
    Value Get(const GameDataManager& save) const {
        return savekeys::ReadFixed<K>(save, slot_, nullptr);
    }
    // For a key whose default is not a value of the table (the device language, now).
    Value GetOr(const GameDataManager& save, const Value& fallback) const {
        return savekeys::ReadFixed<K>(save, slot_, &fallback);
    }
    void Set(GameDataManager& save, const Value& value) const {
        savekeys::Write<K>(save, Name(), value);
    }
    bool Has(const GameDataManager& save) const { return save.HasKey(Name()); }
    void Delete(GameDataManager& save) const { save.DeleteKey(Name()); }

  private:
    FixedKeySlot slot_;
};

// A fixed key holding a whole object (engine JSON object text).
class ObjectKey {
  public:
    explicit constexpr ObjectKey(FixedKeySlot slot) : slot_(slot) {}
    constexpr FixedKeySlot Slot() const { return slot_; }
    std::string_view Name() const { return savekeys::Fixed(slot_).pattern; }
    // The stored object; a fresh T while absent or unreadable (see GameDataManager::GetObject).
    template <engine::json::Record T>
    T Get(const GameDataManager& save) const {
        return save.GetObject<T>(Name(), T{});
    }
    template <engine::json::Record T>
    void Set(GameDataManager& save, const T& value) const {
        save.SetObject(Name(), value);
    }
    // The stored text as it is; empty while absent.
    std::string Text(const GameDataManager& save) const { return save.GetString(Name(), ""); }
    void SetText(GameDataManager& save, std::string_view text) const {
        save.SetString(Name(), text);
    }
    bool Has(const GameDataManager& save) const { return save.HasKey(Name()); }

  private:
    FixedKeySlot slot_;
};

// A family of built keys of kind K; each access names the row or value the key is built from.
template <SaveKind K>
class BuiltKey {
  public:
    using Value = SaveValueT<K>;
    explicit constexpr BuiltKey(BuiltKeySlot slot) : slot_(slot) {}

    constexpr BuiltKeySlot Slot() const { return slot_; }
    const SaveKeyInfo& Spec() const { return savekeys::Family(slot_); }
    // The key's text, e.g. "火警车库_1CurLevel".
    std::string Key(std::string_view name) const {
        return std::string(savekeys::Compose(slot_, name));
    }

    Value Get(const GameDataManager& save, std::string_view name) const {
        return savekeys::ReadKey<K>(save, slot_, savekeys::ComposeFast(slot_, name), nullptr);
    }
    // For a family whose default is not a value of the table (a row's field, now).
    Value GetOr(const GameDataManager& save, std::string_view name, const Value& fallback) const {
        return savekeys::ReadKey<K>(save, slot_, savekeys::ComposeFast(slot_, name), &fallback);
    }
    void Set(GameDataManager& save, std::string_view name, const Value& value) const {
        savekeys::Write<K>(save, savekeys::ComposeFast(slot_, name), value);
    }
    bool Has(const GameDataManager& save, std::string_view name) const {
        return save.HasKey(savekeys::ComposeFast(slot_, name));
    }

  private:
    BuiltKeySlot slot_;
};

namespace savekeys {
template <SaveKind K>
struct FixedHandle {
    using type = FixedKey<K>;
};
template <>
struct FixedHandle<SaveKind::Object> {
    using type = ObjectKey;
};
}  // namespace savekeys

struct UserData {
#define SIREN_SAVE_KEY_CONSTANT(name, kind, def, rule) \
    static constexpr savekeys::FixedHandle<SaveKind::kind>::type name{FixedKeySlot::name};
    SIREN_FIXED_SAVE_KEYS(SIREN_SAVE_KEY_CONSTANT)
#undef SIREN_SAVE_KEY_CONSTANT
#define SIREN_SAVE_FAMILY_CONSTANT(name, prefix, suffix, maxIndex, pattern, kind, def, rule) \
    static constexpr BuiltKey<SaveKind::kind> name{BuiltKeySlot::name};
    SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY_CONSTANT)
#undef SIREN_SAVE_FAMILY_CONSTANT

    // A bool key named at run time: a flag a tree or a code table lists. The name must be a
    // fixed bool key of the table; any other fails loudly and the handle reads false and
    // writes nothing.
    class FlagKey {
      public:
        bool Get(const GameDataManager& save) const;
        void Set(GameDataManager& save, bool value) const;
        bool Valid() const { return spec_ != nullptr; }

      private:
        friend struct UserData;
        explicit FlagKey(const SaveKeyInfo* spec) : spec_(spec) {}
        const SaveKeyInfo* spec_;
    };
    static FlagKey Flag(std::string_view name);
};

// What the key holds: a fixed key, else the first built-key family it fits (room or equipment
// ID + "CurLevel", "ResearchLv" + research item ID, "daily_1" … "daily_7", …); nullptr for a
// key the game does not define (such as a flag named only by a tutorial tree).
const SaveKeyInfo* FindSaveKey(std::string_view key);

// Every fixed key's description, in the order above.
std::span<const SaveKeyInfo> FixedSaveKeys();

}  // namespace game
