/*
 * Turns the preference store into JSON text with a checksum, and such text back into checked
 * entries. WriteSaveFile lists the keys with type and value and hashes the compact form of the
 * document. ReadSaveFile parses, tests format, version and checksum, then hands the entries one by
 * one to Checker, stopping at the first failure with a message. Checker tests the JSON value, then
 * the save-key table and, when tables are given, the game rows. Only ReplaceSave changes the
 * store, so it belongs after a ReadSaveFile that returned true.
 */
#include "game/economy/SaveFile.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/json/JsonBridge.h"
#include "game/core/GameDataManager.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/SaveLimits.h"

namespace game {
namespace {

using engine::json::Json;
using engine::prefs::Kind;

// OLE Automation dates cover the years 100 to 9999 (as GameDataManager reads them).
constexpr double kSaveFileFirstDate = -657435.0;
constexpr double kSaveFileLastDate = 2958466.0;

// These words are written into the file and compared in Checker::Entry; changing one on one side
// only makes the reader refuse the type.
const char* TypeName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::String:
            return "string";
    }
    return "?";
}

// For messages only: in the file itself a bool key has the type int and a date key the type
// string.
const char* SaveKindName(SaveKind kind) {
    switch (kind) {
        case SaveKind::Int:
            return "int";
        case SaveKind::Float:
            return "float";
        case SaveKind::String:
            return "string";
        case SaveKind::Bool:
            return "bool";
        case SaveKind::Double:
            return "double";
        case SaveKind::Date:
            return "date";
        case SaveKind::Object:
            return "object";
    }
    return "?";
}

// How the store holds a key of the table's kind.
Kind StoredAs(SaveKind kind) {
    switch (kind) {
        case SaveKind::Int:
        case SaveKind::Bool:
            return Kind::Int;
        case SaveKind::Float:
            return Kind::Float;
        // String, Double, Date and Object are all kept as text. A kind added to SaveKind also ends
        // up here unless it gets its own case.
        default:
            return Kind::String;
    }
}

// The result is compared with the one stored in the file, so changing a constant, the order of the
// two steps or the prefix makes existing files fail the comparison. The unsigned char matters too:
// a signed one would extend its sign into the upper bits for bytes from 0x80.
std::string Checksum(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return fmt::format("fnv1a64:{:016x}", h);
}

// The one form the checksum is taken over, by writer and reader alike. Invalid UTF-8 is replaced
// instead of throwing; the written file carries the same replacement, so the hash still matches on
// reading.
std::string Compact(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The row a built key is built from, by the placeholder its pattern names; "" when the name
// is a known row (or the placeholder names no table), else what it should have been.
std::string UnknownRow(const SaveKeyInfo& spec, std::string_view key, DataManager& tables) {
    // Example: for a pattern "A<task ID>B" and the key "A17B", prefix is "A", suffix "B", what
    // "task ID" and name "17".
    const std::string_view pattern = spec.pattern;
    const std::size_t open = pattern.find('<'), close = pattern.rfind('>');
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    const std::string_view prefix = pattern.substr(0, open);
    const std::string_view suffix = pattern.substr(close + 1);
    const std::string_view what = pattern.substr(open + 1, close - open - 1);
    // Relies on the key having matched this pattern: with a key shorter than prefix and suffix
    // together the unsigned subtraction would wrap.
    const std::string_view name =
        key.substr(prefix.size(), key.size() - prefix.size() - suffix.size());
    auto has = [&](auto& table) { return table.FindQuiet(name) != nullptr; };
    if (what == "equipment or building ID")
        return has(tables.EquipmentTable()) || has(tables.BuildingTable())
                   ? ""
                   : "equipment or building";
    if (what == "equipment ID") return has(tables.EquipmentTable()) ? "" : "equipment";
    if (what == "building ID") return has(tables.BuildingTable()) ? "" : "building";
    if (what == "research item ID") return has(tables.ResearchItemTable()) ? "" : "research item";
    if (what == "staff ID") return has(tables.StaffTable()) ? "" : "staff card";
    if (what == "task ID") return has(tables.TaskTable()) ? "" : "task";
    if (what == "criminal ID") return has(tables.CriminalTable()) ? "" : "criminal";
    // A placeholder not listed above is accepted, so one for a new table needs its own line to be
    // checked.
    return {};
}

// Checks the entries of one file. seen_ collects keys across calls, so each read needs a fresh
// Checker, and the error string it refers to must outlive it.
class Checker {
  public:
    Checker(DataManager* tables, std::string& error) : tables_(tables), error_(error) {}

    // Returns false so that a check can set its message and give up in one return statement.
    bool Fail(std::string text) {
        error_ = std::move(text);
        return false;
    }

    bool Entry(const Json& item, std::size_t index, SaveFileEntry& out) {
        // The contains tests must come first: on a const Json, operator[] with a key that does not
        // exist is undefined.
        if (!item.is_object() || !item.contains("key") || !item["key"].is_string() ||
            !item.contains("type") || !item["type"].is_string() || !item.contains("value"))
            return Fail(fmt::format("entry {} of \"keys\" is not {{\"key\",\"type\",\"value\"}}",
                                    index + 1));
        out.key = item["key"].get<std::string>();
        const std::string& key = out.key;
        // Without this a repeated key would pass and ReplaceSave would let the later value
        // overwrite the earlier one.
        if (!seen_.insert(key).second) return Fail(fmt::format("\"{}\" appears twice", key));
        const std::string type = item["type"].get<std::string>();
        const Json& v = item["value"];
        if (type == "int") {
            out.kind = Kind::Int;
            // Unsigned and signed numbers are compared separately, since 18446744073709551615 read
            // as int64 would become -1 and seem in range. 2147483648 is refused, -2147483648
            // accepted, and 5.0 is refused because JSON holds it as a float.
            if (!v.is_number_integer() ||
                (v.is_number_unsigned() &&
                 v.get<std::uint64_t>() >
                     static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) ||
                (!v.is_number_unsigned() &&
                 (v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                  v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())))
                return Fail(
                    fmt::format("\"{}\" holds {}, which is not a 32-bit integer", key, Compact(v)));
            out.intValue = static_cast<std::int32_t>(v.get<std::int64_t>());
        } else if (type == "float") {
            out.kind = Kind::Float;
            // The range is tested on the double before the cast, as converting a value beyond
            // float's range is undefined; 1e39 is refused. Whole numbers such as 3 are accepted,
            // null is not.
            if (!v.is_number() || !std::isfinite(v.get<double>()) ||
                std::abs(v.get<double>()) > std::numeric_limits<float>::max())
                return Fail(
                    fmt::format("\"{}\" holds {}, which is not a finite float", key, Compact(v)));
            out.floatValue = static_cast<float>(v.get<double>());
        } else if (type == "string") {
            out.kind = Kind::String;
            if (!v.is_string())
                return Fail(fmt::format("\"{}\" holds {}, which is not a string", key, Compact(v)));
            out.text = v.get<std::string>();
        } else {
            return Fail(fmt::format("\"{}\" has the unknown type \"{}\" (int, float or string)",
                                    key, type));
        }
        return Known(out);
    }

  private:
    // The key against the save-key table and the tables.
    bool Known(const SaveFileEntry& e) {
        const SaveKeyInfo* spec = FindSaveKey(e.key);
        if (!spec) return Fail(fmt::format("unknown key \"{}\": not in the save-key table", e.key));
        // Entry has only shown that value and stated type agree; this compares the type with the
        // one the game uses to read the key.
        if (StoredAs(spec->kind) != e.kind)
            return Fail(fmt::format("\"{}\" is a {} key, stored as {}, not {}", e.key,
                                    SaveKindName(spec->kind), TypeName(StoredAs(spec->kind)),
                                    TypeName(e.kind)));
        double number = 0;
        switch (spec->kind) {
            case SaveKind::Bool:
                if (e.intValue != 0 && e.intValue != 1)
                    return Fail(
                        fmt::format("\"{}\" holds {}; a flag is 0 or 1", e.key, e.intValue));
                break;
            case SaveKind::Double:
                // isfinite is a test of its own, for text that parses but gives infinity or NaN.
                if (!GameDataManager::ParseDoubleText(e.text, number) || !std::isfinite(number))
                    return Fail(fmt::format("\"{}\" holds \"{}\", which is not a finite number",
                                            e.key, e.text));
                break;
            case SaveKind::Date:
                // Both bounds are exclusive: 2958465.5 passes, 2958466 does not. Written as a
                // negated range, the test also refuses NaN, for which both comparisons are false.
                if (!GameDataManager::ParseDoubleText(e.text, number) ||
                    !(number > kSaveFileFirstDate && number < kSaveFileLastDate))
                    return Fail(
                        fmt::format("\"{}\" holds \"{}\", which is not a date", e.key, e.text));
                break;
            case SaveKind::Object: {
                Json parsed;
                std::string why;
                // Empty text passes as an object never filled; anything else has to parse to an
                // object, so "[]" is refused.
                if (!e.text.empty() &&
                    (!engine::json::ParseDocument(e.text, parsed, &why) || !parsed.is_object()))
                    return Fail(fmt::format("\"{}\" does not hold an object's text", e.key));
                break;
            }
            default:
                break;
        }
        // Without tables the checks end here: row names, rooms and maximums need them.
        if (!tables_) return true;
        if (spec->built) {
            std::string row = UnknownRow(*spec, e.key, *tables_);
            if (!row.empty()) return Fail(fmt::format("\"{}\" names no {}", e.key, row));
        }
        // A card's room is a building ID (or none).
        if (spec->built && std::string_view(spec->pattern).starts_with("WorkBuildingId") &&
            !e.text.empty() && !tables_->BuildingTable().FindQuiet(e.text))
            return Fail(fmt::format("\"{}\" holds \"{}\", which names no building", e.key, e.text));
        // Flags come through here as well, being stored as int. A value equal to the maximum
        // passes, and a key without a ceiling skips the test.
        if (e.kind == Kind::Int) {
            if (auto ceiling = SaveCeilingOf(e.key, tables_); ceiling && e.intValue > ceiling->max)
                return Fail(fmt::format("\"{}\" holds {}, above its maximum {}", e.key, e.intValue,
                                        ceiling->max));
        }
        return true;
    }

    // May be null; Known then leaves out the table checks.
    DataManager* tables_;
    std::string& error_;
    std::set<std::string> seen_;
};

}  // namespace

std::string WriteSaveFile(const engine::prefs::Store& store) {
    Json doc = Json::object();
    doc["format"] = kSaveFileFormat;
    doc["formatVersion"] = kSaveFileVersion;
    doc["gameVersion"] = kGameVersion;
    Json keys = Json::array();
    for (const std::string& key : store.Keys()) {
        Kind kind{};
        // A key whose kind the store cannot tell is left out of the file.
        if (!store.KindOf(key, kind)) continue;
        Json item = Json::object();
        item["key"] = key;
        item["type"] = TypeName(kind);
        switch (kind) {
            case Kind::Int:
                item["value"] = store.GetInt(key);
                break;
            case Kind::Float: {
                // Widening to double is exact, so the cast back in Checker::Entry gives the same
                // float.
                const float f = store.GetFloat(key);
                // A float that is not finite has no JSON number; null reads back as refused.
                item["value"] = std::isfinite(f) ? Json(static_cast<double>(f)) : Json(nullptr);
                break;
            }
            case Kind::String:
                item["value"] = store.GetString(key);
                break;
        }
        keys.push_back(std::move(item));
    }
    doc["keys"] = std::move(keys);
    // Has to come after all other members are set and before "checksum" itself exists, because the
    // reader removes that member and hashes the rest.
    doc["checksum"] = Checksum(Compact(doc));
    // Tabs and line breaks are for the reader's eye only: the hash covers the compact form, so a
    // change of indentation does not break it.
    return doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

// On failure out is empty and error holds the first problem met; on success error is left as it
// was. The checks run from coarse to fine, so a foreign file is named as such before its checksum
// or keys are considered.
bool ReadSaveFile(std::string_view text, DataManager* tables, std::vector<SaveFileEntry>& out,
                  std::string& error) {
    out.clear();
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        error = "the file is empty";
        return false;
    }
    Json doc;
    std::string why;
    if (!engine::json::ParseDocument(text, doc, &why)) {
        // Where the parser stopped tells a file cut short (at its very end, also inside a
        // string or an escape) from one that is not JSON.
        std::size_t stoppedAt = 0;
        // Parsed a second time just for the position, which ParseDocument does not hand over. If
        // this parse succeeds or throws something else, stoppedAt stays 0 and the general message
        // is used.
        try {
            Json probe = Json::parse(text.begin(), text.end());
        } catch (const Json::parse_error& e) {
            stoppedAt = e.byte;
        } catch (const Json::exception&) {
        }
        // The parser counts bytes from 1 and reports an unexpected end as one past the last, so a
        // text of 5 bytes that breaks off gives 6.
        error = stoppedAt >= text.size()
                    ? "the file ends too early: it was cut short"
                    : "the file does not parse as JSON (" + why.substr(0, 200) + ")";
        return false;
    }
    // contains comes before each lookup because operator[] on this non-const document would insert
    // a null member, which would then be hashed with the rest.
    if (!doc.is_object() || !doc.contains("format") || doc["format"] != kSaveFileFormat) {
        error = "the file is not a Siren Station save";
        return false;
    }
    // The integer test is needed beside the comparison, since JSON numbers compare by value and a
    // float equal to the version would pass.
    if (!doc.contains("formatVersion") || !doc["formatVersion"].is_number_integer() ||
        doc["formatVersion"] != kSaveFileVersion) {
        error = fmt::format("unknown save file version {} (this game reads version {})",
                            doc.contains("formatVersion") ? Compact(doc["formatVersion"]) : "none",
                            kSaveFileVersion);
        return false;
    }
    if (!doc.contains("checksum") || !doc["checksum"].is_string()) {
        error = "the file has no checksum";
        return false;
    }
    const std::string stated = doc["checksum"].get<std::string>();
    // Works on a copy without the checksum member, the state the document had when WriteSaveFile
    // hashed it.
    Json body = doc;
    body.erase("checksum");
    if (Checksum(Compact(body)) != stated) {
        error = "the checksum does not match: the file was changed or damaged";
        return false;
    }
    if (!doc.contains("keys") || !doc["keys"].is_array()) {
        error = "the file has no \"keys\" list";
        return false;
    }
    Checker check(tables, error);
    // Filled apart from out, so a failure at a late entry does not leave the earlier ones with the
    // caller.
    std::vector<SaveFileEntry> entries;
    entries.reserve(doc["keys"].size());
    for (std::size_t i = 0; i < doc["keys"].size(); ++i) {
        SaveFileEntry e;
        if (!check.Entry(doc["keys"][i], i, e)) return false;
        entries.push_back(std::move(e));
    }
    out = std::move(entries);
    return true;
}

// Replaces rather than merges: a key the entries do not name is gone afterwards. An empty list,
// which is what a failed ReadSaveFile leaves, would therefore wipe the store.
void ReplaceSave(engine::prefs::Store& store, const std::vector<SaveFileEntry>& entries) {
    store.DeleteAll();
    for (const SaveFileEntry& e : entries) {
        // Each kind has its own field in the entry; Checker::Entry sets only the one that matches
        // kind.
        switch (e.kind) {
            case Kind::Int:
                store.SetInt(e.key, e.intValue);
                break;
            case Kind::Float:
                store.SetFloat(e.key, e.floatValue);
                break;
            case Kind::String:
                store.SetString(e.key, e.text);
                break;
        }
    }
}

}  // namespace game
