#pragma once
// The whole save as one JSON document, to keep or move between machines and the page:
//
//   {"format":"Siren Station save","formatVersion":1,"gameVersion":"…",
//    "keys":[{"key":"Money","type":"string","value":"1234.5"},
//            {"key":"PrestigeLevel","type":"int","value":2}, …],
//    "checksum":"fnv1a64:…"}
//
// Every key of the store with its stored type ("int", "float" or "string") and value, sorted by
// key. The checksum covers the document's compact text without the checksum member, so a file
// that was edited or damaged is refused rather than half taken.
//
// Reading validates everything before anything is written: the first problem found is the
// error, and the caller's save is left as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/Store.h"

namespace game {

class DataManager;

inline constexpr std::string_view kSaveFileFormat = "Siren Station save";
inline constexpr int kSaveFileVersion = 1;
// The game's version, written into every exported save.
inline constexpr std::string_view kGameVersion = "0.1.0";

struct SaveFileEntry {
    std::string key;
    engine::prefs::Kind kind = engine::prefs::Kind::Int;
    std::int32_t intValue = 0;
    float floatValue = 0.0f;
    std::string text;
};

// The document for every key of `store`.
std::string WriteSaveFile(const engine::prefs::Store& store);

// Parses and checks a document: that it parses and is whole (not empty, not cut short), its
// format, version and checksum, and each key: in the save-key table (fixed or built, the row it
// is built from a row of `tables`), stored as its kind stores it, its value inside that kind
// (int32, finite float and double, a date, an object's text, a flag 0 or 1, a row key where the
// key holds one) and not above the tables' maximum (SaveLimits.h). With `tables` null the row
// and maximum checks are skipped. False with the first problem in `error`.
bool ReadSaveFile(std::string_view text, DataManager* tables, std::vector<SaveFileEntry>& out,
                  std::string& error);

// Makes the store hold exactly `entries` (the caller flushes: one transaction natively).
void ReplaceSave(engine::prefs::Store& store, const std::vector<SaveFileEntry>& entries);

}  // namespace game
