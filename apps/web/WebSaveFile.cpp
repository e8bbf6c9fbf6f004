/*
 * Lets the page take the whole save out as text and put one back. Script calls go through
 * `Module.sirenSaveFile` to the two exported C functions, which work on the store of the host
 * given to `InstallSaveFile`. Export returns the save's text itself, while import answers with a
 * small JSON object holding `ok` and either `error` or `keys`. Both leave their result in one
 * shared string, so each call overwrites the previous answer.
 */
#include "apps/web/WebSaveFile.h"

#include <emscripten/emscripten.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/WebStore.h"
#include "game/core/GameEntry.h"
#include "game/economy/SaveFile.h"
#include "game/host/GameHost.h"

// clang-format off
// Through the heap, never the stack: a save can be large.
EM_JS(void, siren_install_save_file, (), {
    Module.sirenSaveFile = {
        exportText: function() { return UTF8ToString(Module._siren_save_export()); },
        importText: function(text) {
            text = String(text);
            var bytes = lengthBytesUTF8(text);
            // The extra byte is for the terminating zero: "é" is one UTF-16 unit but two bytes, so
            // it needs three here.
            var ptr = Module._malloc(bytes + 1);
            try {
                stringToUTF8(text, ptr, bytes + 1);
                return JSON.parse(UTF8ToString(Module._siren_save_import(ptr)));
            } finally {
                Module._free(ptr);
            }
        }
    };
});
// clang-format on

namespace {

game::GameHost* gSaveHost = nullptr;
std::string gSaveAnswer;

// Error text may carry bytes that are not valid UTF-8, on which a plain `dump` would throw; the
// replace handler substitutes them instead.
std::string Refusal(const std::string& error) {
    return nlohmann::json{{"ok", false}, {"error", error}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Both answers stay valid until the next call; the page copies them into JS strings at once.
extern "C" EMSCRIPTEN_KEEPALIVE const char* siren_save_export() {
    if (!gSaveHost) return "";
    gSaveHost->Store().Flush();
    gSaveAnswer = game::WriteSaveFile(gSaveHost->Store());
    return gSaveAnswer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* siren_save_import(const char* text) {
    if (!gSaveHost || !gSaveHost->Booted()) {
        gSaveAnswer = Refusal("the game is still starting");
        return gSaveAnswer.c_str();
    }
    // Null when the host runs on another kind of store. That case is refused only after the text
    // has been read, so a bad file reports its own error first.
    auto* store = dynamic_cast<engine::prefs::WebStore*>(&gSaveHost->Store());
    // Another tab holds the save (or this page keeps none): nothing to import into.
    if (store && !store->Persistent()) {
        gSaveAnswer = Refusal(store->NoticeText().empty() ? "this page keeps no save to import into"
                                                          : store->NoticeText());
        return gSaveAnswer.c_str();
    }
    std::vector<game::SaveFileEntry> entries;
    std::string error;
    if (!game::ReadSaveFile(text ? text : "", game::GameEntry::Data(), entries, error)) {
        gSaveAnswer = Refusal(error);
        return gSaveAnswer.c_str();
    }
    if (!store) {
        gSaveAnswer = Refusal("this page keeps no save to import into");
        return gSaveAnswer.c_str();
    }
    // Filled completely before `ReplaceAll`, so a text refused above has not touched the store.
    std::vector<std::pair<std::string, engine::prefs::Value>> values;
    values.reserve(entries.size());
    for (const game::SaveFileEntry& e : entries) {
        switch (e.kind) {
            case engine::prefs::Kind::Int:
                values.emplace_back(e.key, e.intValue);
                break;
            case engine::prefs::Kind::Float:
                values.emplace_back(e.key, e.floatValue);
                break;
            case engine::prefs::Kind::String:
                values.emplace_back(e.key, e.text);
                break;
        }
    }
    if (!store->ReplaceAll(values, error)) {
        gSaveAnswer = Refusal(error);
        return gSaveAnswer.c_str();
    }
    gSaveAnswer = nlohmann::json{{"ok", true}, {"keys", entries.size()}}.dump();
    return gSaveAnswer.c_str();
}

namespace siren::web {

// Keeps only a pointer, so `host` must outlive every call the page makes.
void InstallSaveFile(game::GameHost& host) {
    gSaveHost = &host;
    siren_install_save_file();
}

}  // namespace siren::web
