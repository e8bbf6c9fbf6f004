// pref.get / pref.set / pref.has / pref.delete / pref.deleteAll: the save's keys, read and
// written through the save facade with the encodings the game itself uses.
#include <cmath>
#include <limits>

#include "apps/siren/console/Command.h"
#include "engine/time/LocalClock.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"

namespace siren::console {
namespace {

// The request picks the encoding; the key table is consulted only for the default value, not for
// the type.
enum class Type { Int, Float, String, Bool, Double, Date };

Type ParseType(const Json& request) {
    const std::string& t = RequireString(request, "type");
    if (t == "int") return Type::Int;
    if (t == "float") return Type::Float;
    if (t == "string") return Type::String;
    if (t == "bool") return Type::Bool;
    if (t == "double") return Type::Double;
    if (t == "date") return Type::Date;
    throw CommandError("\"type\" must be int, float, string, bool, double or date");
}

const std::string& RequireKey(const Json& request) {
    const std::string& key = RequireString(request, "key");
    if (key.empty()) throw CommandError("\"key\" must not be empty");
    return key;
}

// The value an absent key reads as: the key table's default, a row's field for the unlock
// flags built from a row, else the type's zero.
struct Default {
    // number serves the int, float, bool and double reads, text the string read, and isNow the
    // date read.
    double number = 0;
    std::string text;
    bool isNow = false;
};

// A key that the table does not know keeps the zero number, the empty text and isNow false.
Default DefaultOf(std::string_view key) {
    Default d;
    const game::SaveKeyInfo* spec = game::FindSaveKey(key);
    if (!spec) return d;
    switch (spec->rule) {
        case game::SaveDefault::Value:
            d.text = std::string(spec->defaultText);
            // A default text of "1.5" gives 1.5, which Get then reads as int 1, float 1.5 and bool
            // false, since bool needs exactly 1. Text that is not a number gives 0.
            d.number = d.text.empty() ? 0 : std::atof(d.text.c_str());
            break;
        case game::SaveDefault::Now:
            d.isNow = true;
            break;
        case game::SaveDefault::FromRow: {
            constexpr std::string_view kUnlock = "IsUnlock";
            // The key must be longer than the suffix, so the id left over is not empty:
            // "CarIsUnlock" has 11 characters, the suffix takes 8, and "Car" is looked up.
            if (key.size() > kUnlock.size() && key.substr(key.size() - kUnlock.size()) == kUnlock) {
                std::string_view id = key.substr(0, key.size() - kUnlock.size());
                game::DataManager& data = *game::GameEntry::Data();
                // Equipment is tried first. Once the id names an equipment, the building lookup is
                // skipped, even if that equipment has no row, and the default then stays 0.
                if (auto e = game::FindEnumByKey<game::EquipmentID>(id)) {
                    if (const auto* row = data.GetEquipmentData(*e))
                        d.number = row->DefaultUnlock ? 1 : 0;
                } else if (auto b = game::FindEnumByKey<game::BuildingID>(id)) {
                    if (const auto* row = data.GetBuildingData(*b)) d.number = row->Built ? 1 : 0;
                }
            }
            break;
        }
        default:
            break;
    }
    return d;
}

// The bounds handed over are the int32 limits, so that the narrowing cast afterwards does not
// change the value.
std::int32_t ToInt32(const Json& v, const char* what) {
    return static_cast<std::int32_t>(IntegerValue(v, what, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max()));
}

Json Get(const Json& request, Context&) {
    const std::string& key = RequireKey(request);
    Type type = ParseType(request);
    game::GameDataManager& save = *game::GameEntry::GameData();
    // The default is worked out before the type is looked at, so each read below takes the part of
    // it that fits.
    Default d = DefaultOf(key);
    switch (type) {
        case Type::Int:
            return {{"value", save.GetInt(key, static_cast<std::int32_t>(d.number))}};
        case Type::Float:
            return {{"value", save.GetFloat(key, static_cast<float>(d.number))}};
        case Type::String:
            return {{"value", save.GetString(key, d.text)}};
        case Type::Bool:
            return {{"value", save.GetBool(key, d.number == 1)}};
        case Type::Double:
            return {{"value", save.GetDouble(key, d.number)}};
        case Type::Date: {
            double now = engine::DeviceClock().Now();
            // An absent key reads as the current device time, whatever its rule. The 0.0 fallback
            // is passed only when the key exists and its rule is not Now.
            double t = save.GetDate(key, d.isNow || !save.HasKey(key) ? now : 0.0);
            return {{"value", engine::LocalClock::FormatIso(t)}};
        }
    }
    return {};
}

// Each case checks or converts the value before it calls the setter, so a rejected request leaves
// the stored key as it was.
Json Set(const Json& request, Context&) {
    const std::string& key = RequireKey(request);
    Type type = ParseType(request);
    const Json& v = Require(request, "value");
    game::GameDataManager& save = *game::GameEntry::GameData();
    switch (type) {
        case Type::Int:
            save.SetInt(key, ToInt32(v, "value"));
            break;
        case Type::Float:
            save.SetFloat(key, FloatValue(v, "value"));
            break;
        case Type::String:
            if (!v.is_string()) throw CommandError("\"value\" must be a string for type string");
            save.SetString(key, v.get_ref<const std::string&>());
            break;
        case Type::Bool:
            // The numbers 0 and 1 are rejected too; only JSON true and false count.
            if (!v.is_boolean())
                throw CommandError("\"value\" must be true or false for type bool");
            save.SetBool(key, v.get<bool>());
            break;
        case Type::Double:
            // Integers pass as well, so 3 is stored as 3.0. The finite test keeps NaN and infinity
            // out of the save.
            if (!v.is_number() || !std::isfinite(v.get<double>()))
                throw CommandError("\"value\" must be a finite number for type double");
            save.SetDouble(key, v.get<double>());
            break;
        case Type::Date: {
            double t = 0;
            // The string test must come first: get_ref on another JSON type throws the library's
            // own exception instead of a CommandError.
            if (!v.is_string() || !engine::LocalClock::ParseIso(v.get_ref<const std::string&>(), t))
                throw CommandError("\"value\" must be YYYY-MM-DDTHH:MM:SS for type date");
            save.SetDate(key, t);
            break;
        }
    }
    return Json::object();
}

Json Has(const Json& request, Context&) {
    return {{"value", game::GameEntry::GameData()->HasKey(RequireKey(request))}};
}

Json Delete(const Json& request, Context&) {
    game::GameEntry::GameData()->DeleteKey(RequireKey(request));
    return Json::object();
}

// The request is not looked at, so no key or confirmation is asked for before the whole save is
// cleared.
Json DeleteAll(const Json&, Context&) {
    game::GameEntry::GameData()->DeleteAll();
    return Json::object();
}

}  // namespace

void RegisterPrefCommands(CommandTable& table) {
    table["pref.get"] = Get;
    table["pref.set"] = Set;
    table["pref.has"] = Has;
    table["pref.delete"] = Delete;
    table["pref.deleteAll"] = DeleteAll;
}

}  // namespace siren::console
