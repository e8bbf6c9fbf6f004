#pragma once
// What a restart finds: every key of a save store copied into a fresh memory store.
#include <memory>
#include <string>

#include "engine/prefs/MemoryStore.h"
#include "engine/prefs/Store.h"

namespace testsupport {

inline std::unique_ptr<engine::prefs::MemoryStore> CopyOf(const engine::prefs::Store& from) {
    auto to = std::make_unique<engine::prefs::MemoryStore>();
    for (const std::string& key : from.Keys()) {
        engine::prefs::Kind kind{};
        from.KindOf(key, kind);
        switch (kind) {
            case engine::prefs::Kind::Int:
                to->SetInt(key, from.GetInt(key));
                break;
            case engine::prefs::Kind::Float:
                to->SetFloat(key, from.GetFloat(key));
                break;
            case engine::prefs::Kind::String:
                to->SetString(key, from.GetString(key));
                break;
        }
    }
    return to;
}

}  // namespace testsupport
