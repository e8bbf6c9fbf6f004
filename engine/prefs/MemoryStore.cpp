/*
 * Passes every call straight to one ValueTable, so a value set here is seen by the next read and
 * is gone with the object; all kinds share that table, so a key has one entry whichever setter
 * wrote it.
 */
#include "engine/prefs/MemoryStore.h"

namespace engine::prefs {

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    table_.Set(key, value);
}
void MemoryStore::SetFloat(std::string_view key, float value) {
    table_.Set(key, value);
}
void MemoryStore::SetString(std::string_view key, std::string_view value) {
    // Builds an owned string, so the caller's view of the value has to stay valid only during this
    // call.
    table_.Set(key, std::string(value));
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t def) const {
    return table_.GetInt(key, def);
}
float MemoryStore::GetFloat(std::string_view key, float def) const {
    return table_.GetFloat(key, def);
}
std::string MemoryStore::GetString(std::string_view key, std::string_view def) const {
    return table_.GetString(key, def);
}

bool MemoryStore::HasKey(std::string_view key) const {
    return table_.Has(key);
}
bool MemoryStore::KindOf(std::string_view key, Kind& out) const {
    return table_.KindOf(key, out);
}
void MemoryStore::DeleteKey(std::string_view key) {
    table_.Erase(key);
}
void MemoryStore::DeleteAll() {
    table_.Clear();
}
std::vector<std::string> MemoryStore::Keys() const {
    return table_.Keys();
}

}  // namespace engine::prefs
