/*
 * Copies a whole save out to one file or replaces a save with the contents of such a file. RunSave
 * checks the arguments and picks the save path, then hands over to Export or Import, whose return
 * value is the exit status. Both do their checks before they write: an export goes through a
 * temporary file, and an import is read and validated in full before the save is opened.
 */
#include "apps/siren/SaveCommand.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "apps/siren/Options.h"
#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/SqliteStore.h"
#include "game/economy/DataManager.h"
#include "game/economy/SaveFile.h"

namespace siren {
namespace {

namespace fs = std::filesystem;

// Returns the exit status 1, so that callers can report and leave in one statement.
int Fail(const std::string& text) {
    std::fprintf(stderr, "siren: %s\n", text.c_str());
    return 1;
}

// The store's own line names the file and the cause; without its "prefs: " tag.
std::string StoreError(const std::string& error) {
    return error.rfind("prefs: ", 0) == 0 ? error.substr(7) : error;
}

// Written beside the target first, then renamed over it: a failed write leaves no half file.
bool WriteWhole(const std::string& path, const std::string& text, std::string& why) {
    // Same folder as the target, so the rename does not have to cross file systems, which it could
    // not do.
    const std::string temp = path + ".partial";
    {
        // The inner block closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes out buffered text now, so that a full disk shows in the stream's state at the
        // test below.
        out.flush();
        if (!out) {
            why = "cannot write it";
            std::error_code ec;
            fs::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        // The message is taken before the clean-up, because remove overwrites ec.
        why = ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

int Export(const std::string& savePath, const std::string& file) {
    std::error_code ec;
    // With an error code exists does not throw; a path that cannot be examined is reported as a
    // missing save too.
    if (!fs::exists(savePath, ec)) return Fail("there is no save at \"" + savePath + "\"");
    std::string error;
    auto store = engine::prefs::SqliteStore::Open(savePath, &error);
    if (!store) return Fail(StoreError(error));
    const std::string text = game::WriteSaveFile(*store);
    std::string why;
    if (!WriteWhole(file, text, why)) return Fail("cannot write \"" + file + "\": " + why);
    std::printf("exported %zu keys of \"%s\" to \"%s\"\n", store->Keys().size(), savePath.c_str(),
                file.c_str());
    return 0;
}

int Import(const std::string& savePath, const std::string& file, const Options& options) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot read \"" + file + "\"");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // Built keys are checked against the rows of the tables the game plays with.
    engine::assets::AssetStore assets(options.assets ? fs::path(*options.assets)
                                                     : engine::assets::AssetStore::DefaultRoot());
    game::DataManager tables(assets);
    tables.OnInstanceInit();

    std::vector<game::SaveFileEntry> entries;
    std::string error;
    // A document that is refused ends the import here, with the store not yet opened.
    if (!game::ReadSaveFile(text, &tables, entries, error))
        return Fail("cannot import \"" + file + "\": " + error + "; the save was not changed");

    // Refused while a game holds the save; then all of it in one transaction.
    auto store = engine::prefs::SqliteStore::Open(savePath, &error);
    if (!store) return Fail(StoreError(error) + "; the save was not changed");
    game::ReplaceSave(*store, entries);
    store->Flush();
    // Changes still pending after the flush are the sign that the write failed.
    if (store->HasPendingChanges())
        return Fail("cannot write the save \"" + savePath + "\"; it was not changed");
    std::printf("imported %zu keys from \"%s\" into \"%s\"\n", entries.size(), file.c_str(),
                savePath.c_str());
    return 0;
}

}  // namespace

int RunSave(const Options& options) {
    const std::vector<std::string>& args = options.rest;
    // The count must be exact: an unknown option left in rest, as in "save export a.json --foo",
    // makes three words and brings up the usage text.
    if (args.size() != 2 || (args[0] != "export" && args[0] != "import")) {
        std::fprintf(stderr,
                     "siren: usage: siren save export FILE | siren save import FILE "
                     "[--save TARGET]\n");
        return 2;
    }
    if (options.memory) {
        std::fprintf(stderr, "siren: save works on a save file; --memory has none\n");
        return 2;
    }
    const std::string savePath = options.save ? *options.save : engine::prefs::DefaultSavePath();
    return args[0] == "export" ? Export(savePath, args[1]) : Import(savePath, args[1], options);
}

}  // namespace siren
