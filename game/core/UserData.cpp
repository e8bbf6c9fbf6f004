/*
 * Expands the key table into two constexpr arrays, fixed keys and built-key families, which the
 * typed handles read through. A slot number indexes its array directly, so arrays and slot enums
 * must keep the same order; both come from the same macros. A read settles the default, from the
 * table or the caller, then asks GameDataManager for the value under the key, while a write passes
 * straight through. Lookups by text scan the arrays instead.
 */
#include "game/core/UserData.h"

#include <cstdio>
#include <cstdlib>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"

namespace game {
namespace {

// The stored key is the table name itself, stringised, so renaming an entry leaves the value saved
// under the old name unread.
#define SIREN_SAVE_KEY_SPEC(name, kind, def, rule) \
    SaveKeyInfo{#name, SaveKind::kind, def, SaveDefault::rule, false, ParseDefaultText(def)},
constexpr SaveKeyInfo kFixed[] = {SIREN_FIXED_SAVE_KEYS(SIREN_SAVE_KEY_SPEC)};
#undef SIREN_SAVE_KEY_SPEC

// A key built as prefix + name + suffix. With `maxIndex`, the name must be a number from 1 to
// it (the daily and online reward IDs).
struct Family {
    std::string_view prefix;
    std::string_view suffix;
    int maxIndex;
    SaveKeyInfo spec;
};

#define SIREN_SAVE_FAMILY(name, prefix, suffix, maxIndex, pattern, kind, def, rule) \
    Family{prefix,                                                                  \
           suffix,                                                                  \
           maxIndex,                                                                \
           {pattern, SaveKind::kind, def, SaveDefault::rule, true, ParseDefaultText(def)}},
constexpr Family kFamilies[] = {SIREN_BUILT_SAVE_KEYS(SIREN_SAVE_FAMILY)};
#undef SIREN_SAVE_FAMILY

// Every number default is a whole number, which is all ParseDefaultText reads.
constexpr bool DefaultsAreWholeNumbers() {
    // An empty text passes and parses to 0, so a key whose default comes from elsewhere, such as
    // Language, needs no exception. A sign or a decimal point in a number default stops the build.
    for (const SaveKeyInfo& s : kFixed)
        if (s.kind != SaveKind::String && !IsWholeNumberText(s.defaultText)) return false;
    for (const Family& f : kFamilies)
        if (f.spec.kind != SaveKind::String && !IsWholeNumberText(f.spec.defaultText)) return false;
    return true;
}
static_assert(DefaultsAreWholeNumbers());

// Accepts one spelling per index: with maxIndex 7, "7" passes, "07" fails on its leading zero, and
// "12" parses to 12 and fails the range. The two-character cap keeps n below 100, so it cannot
// overflow.
bool IsIndex(std::string_view middle, int maxIndex) {
    if (middle.empty() || middle.size() > 2 || middle[0] == '0') return false;
    int n = 0;
    for (char c : middle) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= maxIndex;
}

bool Fits(const Family& f, std::string_view key) {
    // "CurLevel" alone has 8 characters against 0 + 8 and is rejected. The check also keeps the
    // substr length below from wrapping around.
    if (key.size() <= f.prefix.size() + f.suffix.size()) return false;  // the name is not empty
    if (!key.starts_with(f.prefix) || !key.ends_with(f.suffix)) return false;
    if (f.maxIndex == 0) return true;
    return IsIndex(key.substr(f.prefix.size(), key.size() - f.prefix.size() - f.suffix.size()),
                   f.maxIndex);
}

}  // namespace

std::span<const SaveKeyInfo> FixedSaveKeys() {
    return kFixed;
}

const SaveKeyInfo* FindSaveKey(std::string_view key) {
    for (const SaveKeyInfo& s : kFixed)
        if (s.pattern == key) return &s;
    // The first match wins, so table order decides for a key that fits two families:
    // "GuideIDCurLevel" is described as CurLevel.
    for (const Family& f : kFamilies)
        if (Fits(f, key)) return &f.spec;
    return nullptr;
}

namespace {

// A key the table does not hold, or a default asked for wrongly: a programming fault. The line
// always goes to the log; a build with assertions (the tests') stops at once.
void SaveKeyFault(const std::string& what) {
    engine::log::Error("save key: " + what);
#ifndef NDEBUG
    std::fprintf(stderr, "save key: %s\n", what.c_str());
    std::abort();
#endif
}

}  // namespace

namespace savekeys {

const SaveKeyInfo& Fixed(FixedKeySlot slot) {
    return kFixed[static_cast<std::size_t>(slot)];
}

const SaveKeyInfo& Family(BuiltKeySlot slot) {
    return kFamilies[static_cast<std::size_t>(slot)].spec;
}

// The result views the thread's shared buffer, so the name must not itself view that buffer:
// assign would overwrite it before the append. For Daily, "3" gives "daily_3"; "8" is a fault, yet
// its text is still returned where the process goes on.
std::string_view Compose(BuiltKeySlot slot, std::string_view name) {
    const auto& f = kFamilies[static_cast<std::size_t>(slot)];
    std::string& buffer = ComposeBuffer();
    buffer.assign(f.prefix);
    buffer.append(name);
    buffer.append(f.suffix);
    if (name.empty() || (f.maxIndex > 0 && !IsIndex(name, f.maxIndex)))
        SaveKeyFault("\"" + buffer + "\" is not a key of " + std::string(f.spec.pattern));
    return buffer;
}

const SaveKeyInfo* Checked(std::string_view name) {
    for (const SaveKeyInfo& s : kFixed)
        if (s.pattern == name) return &s;
    SaveKeyFault("\"" + std::string(name) + "\" is not a key of the save's table");
    return nullptr;
}

// Keeps one source for each default: GetOr on Money is a fault, since its 500 is in the table.
// Where the process goes on, Read uses the caller's fallback.
void RequireCallerDefault(const SaveKeyInfo& spec) {
    if (spec.rule == SaveDefault::Value)
        SaveKeyFault(std::string(spec.pattern) + " has its default in the table; read it with Get");
}

// The table's default for a key whose rule is Value (or Now, for a date).
template <SaveKind K>
SaveValueT<K> TableDefault(const SaveKeyInfo& spec) {
    using V = SaveValueT<K>;
    if constexpr (K == SaveKind::Date) {
        if (spec.rule == SaveDefault::Now) return engine::DeviceClock().Now();
    }
    if (spec.rule != SaveDefault::Value) {
        SaveKeyFault(std::string(spec.pattern) +
                     " has no default in the table; read it with GetOr");
        return V{};
    }
    if constexpr (K == SaveKind::String) {
        return std::string(spec.defaultText);
    } else if constexpr (K == SaveKind::Bool) {
        return spec.defaultNumber == 1;
    } else {
        return static_cast<V>(spec.defaultNumber);
    }
}

template <SaveKind K>
SaveValueT<K> Read(const GameDataManager& save, std::string_view key, const SaveKeyInfo& spec,
                   const SaveValueT<K>* fallback) {
    if (fallback) RequireCallerDefault(spec);
    // The default is worked out before the store is asked, so Get on a key without a table
    // default, such as Language, is a fault even when a value is stored.
    const SaveValueT<K> def = fallback ? *fallback : TableDefault<K>(spec);
    if constexpr (K == SaveKind::Int) return save.GetInt(key, def);
    if constexpr (K == SaveKind::Float) return save.GetFloat(key, def);
    if constexpr (K == SaveKind::String) return save.GetString(key, def);
    if constexpr (K == SaveKind::Bool) return save.GetBool(key, def);
    if constexpr (K == SaveKind::Double) return save.GetDouble(key, def);
    if constexpr (K == SaveKind::Date) return save.GetDate(key, def);
}

template <SaveKind K>
void Write(GameDataManager& save, std::string_view key, const SaveValueT<K>& value) {
    if constexpr (K == SaveKind::Int) save.SetInt(key, value);
    if constexpr (K == SaveKind::Float) save.SetFloat(key, value);
    if constexpr (K == SaveKind::String) save.SetString(key, value);
    if constexpr (K == SaveKind::Bool) save.SetBool(key, value);
    if constexpr (K == SaveKind::Double) save.SetDouble(key, value);
    if constexpr (K == SaveKind::Date) save.SetDate(key, value);
}

template <SaveKind K>
SaveValueT<K> ReadFixed(const GameDataManager& save, FixedKeySlot slot,
                        const SaveValueT<K>* fallback) {
    const SaveKeyInfo& spec = kFixed[static_cast<std::size_t>(slot)];
    return Read<K>(save, spec.pattern, spec, fallback);
}

template <SaveKind K>
SaveValueT<K> ReadKey(const GameDataManager& save, BuiltKeySlot slot, std::string_view key,
                      const SaveValueT<K>* fallback) {
    return Read<K>(save, key, kFamilies[static_cast<std::size_t>(slot)].spec, fallback);
}

// The template bodies are visible only in this source, so handles used elsewhere link against
// these instantiations. A new kind with a SaveValue needs its own line below; Object has none
// because ObjectKey calls GameDataManager directly.
#define SIREN_SAVE_ACCESS(K)                                                                      \
    template SaveValueT<SaveKind::K> ReadFixed<SaveKind::K>(const GameDataManager&, FixedKeySlot, \
                                                            const SaveValueT<SaveKind::K>*);      \
    template SaveValueT<SaveKind::K> ReadKey<SaveKind::K>(                                        \
        const GameDataManager&, BuiltKeySlot, std::string_view, const SaveValueT<SaveKind::K>*);  \
    template void Write<SaveKind::K>(GameDataManager&, std::string_view,                          \
                                     const SaveValueT<SaveKind::K>&);
SIREN_SAVE_ACCESS(Int)
SIREN_SAVE_ACCESS(Float)
SIREN_SAVE_ACCESS(String)
SIREN_SAVE_ACCESS(Bool)
SIREN_SAVE_ACCESS(Double)
SIREN_SAVE_ACCESS(Date)
#undef SIREN_SAVE_ACCESS

}  // namespace savekeys

UserData::FlagKey UserData::Flag(std::string_view name) {
    const SaveKeyInfo* spec = savekeys::Checked(name);
    if (spec && spec->kind != SaveKind::Bool) {
        SaveKeyFault(std::string(name) + " does not hold a bool");
        // Where the fault returns, clearing the spec makes the handle invalid, so Set cannot write
        // a bool over a key of another kind such as Money.
        spec = nullptr;
    }
    return FlagKey(spec);
}

// The spec points into the static kFixed array, so a handle may be kept for as long as the program
// runs.
bool UserData::FlagKey::Get(const GameDataManager& save) const {
    if (!spec_) return false;
    return savekeys::Read<SaveKind::Bool>(save, spec_->pattern, *spec_, nullptr);
}

void UserData::FlagKey::Set(GameDataManager& save, bool value) const {
    if (spec_) savekeys::Write<SaveKind::Bool>(save, spec_->pattern, value);
}

}  // namespace game
