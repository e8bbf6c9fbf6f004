// `siren save export` and `siren save import` as processes, on a save a real console session
// wrote: a save goes out and comes back with every key equal; ten damaged files are refused,
// each with its message, and the save stays byte for byte what it was; an import is refused
// while a game holds the save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/prefs/SqliteStore.h"
#include "support/Process.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

using testsupport::ProcessRun;

// `input` is what the process reads as its standard input, empty unless given.
ProcessRun Siren(const std::vector<std::string>& args, const std::string& input = "") {
    return testsupport::RunSiren(args, input);
}

// A save a short game wrote: rank 2, money, a stall bought, a card.
std::string MakeSave(const TempDir& dir) {
    const std::string save = dir / "played.db";
    // The commands go in as one JSON object per line. The fixed seed and time keep the session
    // repeatable, and the amount 123456 is searched for later in the exported text, so the two
    // must change together.
    const ProcessRun r = Siren({"console", "--save", save, "--seed", "3", "--skip-tutorial",
                                "--now", "2026-12-23T10:00:00"},
                               R"({"cmd":"pref.set","key":"Money","type":"double","value":123456}
{"cmd":"pref.set","key":"PrestigeLevel","type":"int","value":2}
{"cmd":"advance","seconds":5}
{"cmd":"quit"}
)");
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return the path.
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return save;
}

// Only the keys are compared; whatever else the file holds, such as its version and checksum, is
// left out.
nlohmann::json Keys(const std::string& file) {
    return nlohmann::json::parse(ReadFile(file))["keys"];
}

// GoogleTest builds a new fixture for each test, so the tests share no directory and no save.
class SaveFileProcess : public testing::Test {
  protected:
    TempDir dir;
};

}  // namespace

// Each import is checked by exporting the save again and comparing the two sets of keys, so the
// test never depends on how the database stores them.
TEST_F(SaveFileProcess, ASaveGoesOutAndComesBackWithEveryKeyEqual) {
    const std::string save = MakeSave(dir);
    const std::string file = dir / "save.json";
    ProcessRun r = Siren({"save", "export", file, "--save", save});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("exported"), std::string::npos);
    const nlohmann::json keys = Keys(file);
    // Without a lower bound, an export that wrote nothing would still equal its own empty copy.
    EXPECT_GT(keys.size(), 20u);

    // Into a fresh save and out again: the same keys, kinds and values.
    const std::string copy = dir / "copy.db";
    r = Siren({"save", "import", file, "--save", copy});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string again = dir / "again.json";
    ASSERT_EQ(Siren({"save", "export", again, "--save", copy}).exitCode, 0);
    EXPECT_EQ(Keys(again), keys);
    // And over an existing save, replacing all of it.
    auto other = engine::prefs::SqliteStore::Open(dir / "other.db");
    // A key the file does not have: if the import merged instead of replacing, it would turn up in
    // the second export and the comparison would fail.
    other->SetInt("ExtraKey", 1);
    // Closes the store before the import starts in another process, which needs the save to
    // itself.
    other.reset();
    ASSERT_EQ(Siren({"save", "import", file, "--save", dir / "other.db"}).exitCode, 0);
    ASSERT_EQ(Siren({"save", "export", again, "--save", dir / "other.db"}).exitCode, 0);
    EXPECT_EQ(Keys(again), keys);
}

// Every case is imported over the same good save, so one that slipped through would also spoil the
// comparison for those after it.
TEST_F(SaveFileProcess, TenDamagedFilesAreRefusedAndTheSaveStaysAsItWas) {
    const std::string save = MakeSave(dir);
    const std::string file = dir / "save.json";
    ASSERT_EQ(Siren({"save", "export", file, "--save", save}).exitCode, 0);
    const std::string good = ReadFile(file);
    // A file exported from a save that was tampered with first: its checksum is right.
    auto exportedWith = [&](const std::function<void(engine::prefs::Store&)>& tamper) {
        const std::string scratch = dir / "scratch.db";
        // Each tampering starts from a fresh copy, so the changes do not add up and never reach
        // the save itself.
        fs::copy_file(save, scratch, fs::copy_options::overwrite_existing);
        {
            // The inner block closes the store before the export opens the same database from
            // another process.
            auto s = engine::prefs::SqliteStore::Open(scratch);
            tamper(*s);
        }
        const std::string out = dir / "tampered.json";
        EXPECT_EQ(Siren({"save", "export", out, "--save", scratch}).exitCode, 0);
        fs::remove(scratch);
        // The text is read at once, so the next call can reuse the same file names.
        return ReadFile(out);
    };
    std::string versionTwo = good, edited = good;
    // The replaced text is 18 characters long, quotes and space included. If the export were laid
    // out differently, find would give npos and replace would throw, so the case cannot pass
    // unnoticed on an unchanged file.
    versionTwo.replace(versionTwo.find("\"formatVersion\": 1"), 18, "\"formatVersion\": 2");
    // One digit changes and the length stays, so the file is still valid JSON with a believable
    // amount and only the checksum can tell.
    edited.replace(edited.find("123456"), 6, "923456");
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    // The damage goes from the outside in: the text, the JSON, the version, the checksum, and last
    // the keys themselves. Money is a double key kept as a string, so storing it as an int gives
    // the wrong kind, while "Infinity" has the right kind and fails on its value. Level 4 is one
    // above the maximum of 3.
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"truncated", good.substr(0, good.size() * 2 / 3), "the file ends too early"},
        {"not JSON", "PK\x03\x04 a zip, not a save", "does not parse as JSON"},
        {"not a save", R"({"keys":[]})", "not a Siren Station save"},
        {"an unknown version", versionTwo, "unknown save file version 2"},
        {"a bad checksum", edited, "the checksum does not match"},
        {"an unknown key", exportedWith([](auto& s) { s.SetInt("NoSuchKey", 1); }),
         "unknown key \"NoSuchKey\""},
        {"a value of the wrong kind", exportedWith([](auto& s) { s.SetInt("Money", 1); }),
         "\"Money\" is a double key, stored as string, not int"},
        {"a value outside its kind",
         exportedWith([](auto& s) { s.SetString("Money", "Infinity"); }),
         "which is not a finite number"},
        {"above the table's maximum level",
         exportedWith([](auto& s) { s.SetInt("火警车库CurLevel", 4); }), "above its maximum 3"},
    };
    const std::string before = ReadFile(save);
    // Two reads that both came back empty would compare equal and prove nothing.
    ASSERT_FALSE(before.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bad = dir / "bad.json";
        WriteFile(bad, c.text);
        const ProcessRun r = Siren({"save", "import", bad, "--save", save});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.err.find("cannot import \"" + bad + "\": "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the save was not changed"), std::string::npos) << r.err;
        // Compared inside EXPECT_TRUE so that a failure does not print two whole databases.
        EXPECT_TRUE(ReadFile(save) == before) << "the save changed";
        // SQLite keeps its write-ahead log in this file; one left behind would mean the refused
        // import had not closed the save fully.
        EXPECT_FALSE(fs::exists(save + "-wal"));
    }
}

TEST_F(SaveFileProcess, AnImportIsRefusedWhileAGameHoldsTheSave) {
    const std::string save = MakeSave(dir);
    const std::string file = dir / "save.json";
    ASSERT_EQ(Siren({"save", "export", file, "--save", save}).exitCode, 0);
    // A console on the save, waiting for input.
    int in[2], out[2];
    // `in` carries commands to the console and `out` brings its answers back; index 0 is the
    // reading end and 1 the writing end.
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        // The child leaves through _exit, so it neither runs the test program's exit handlers nor
        // flushes its copied buffers.
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        // If the child kept its copy of the writing end, its input would never end and the waitpid
        // below would hang.
        close(in[1]);
        close(out[0]);
        // exec keeps the process id, so the `pid` from fork is the one the refusal must name.
        execl(SIREN_APP_BINARY, SIREN_APP_BINARY, "console", "--save", save.c_str(), "--seed", "3",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent gives up the child's ends. With out[1] still open here, the read below would
    // block forever if the console died without answering.
    close(in[0]);
    close(out[1]);
    const std::string line = "{\"cmd\":\"state\"}\n";
    ASSERT_EQ(write(in[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    // Waits for the first line of output, which shows that the console is up before the import
    // tries the save. The end of output also ends the loop.
    for (char c; read(out[0], &c, 1) == 1 && c != '\n';) {
    }
    const ProcessRun r = Siren({"save", "import", file, "--save", save});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("is in use by another game (process " + std::to_string(pid) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("the save was not changed"), std::string::npos) << r.err;
    close(in[1]);  // end of input: the console quits
    int status = 0;
    // The console must be gone before the last import, which would otherwise compete with it for
    // the save. Its output pipe is closed only after this, so that it can still write while it
    // quits.
    waitpid(pid, &status, 0);
    close(out[0]);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Free again: the import goes through.
    EXPECT_EQ(Siren({"save", "import", file, "--save", save}).exitCode, 0);
}
