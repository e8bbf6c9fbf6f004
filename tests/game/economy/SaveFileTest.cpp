// The save as one JSON document: every key comes back with its kind and value, and a damaged or
// tampered file is refused with its first problem before anything is written.
#include "game/economy/SaveFile.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "game/economy/DataManager.h"

namespace {

using engine::prefs::Kind;
using engine::prefs::MemoryStore;

// Every key as "key kind value" text, for whole-save comparisons.
std::vector<std::string> Dump(const engine::prefs::Store& s) {
    std::vector<std::string> out;
    for (const std::string& key : s.Keys()) {
        // The stored kind decides which getter is used, and its name goes into the line. A key
        // that came back with the right value under another kind therefore still makes the two
        // dumps differ.
        Kind kind{};
        s.KindOf(key, kind);
        switch (kind) {
            case Kind::Int:
                out.push_back(key + " int " + std::to_string(s.GetInt(key)));
                break;
            case Kind::Float:
                // The hexadecimal form writes the float exactly, so two dumps agree only when the
                // stored floats are the same, with no decimal rounding to hide a small change.
                out.push_back(key + " float " + fmt::format("{:a}", s.GetFloat(key)));
                break;
            case Kind::String:
                out.push_back(key + " string " + s.GetString(key));
                break;
        }
    }
    return out;
}

// Holds the loaded tables that ReadSaveFile is given in each test, builds one well-formed save,
// and exports altered copies of it for the refusal cases.
class SaveFileTest : public testing::Test {
  protected:
    void SetUp() override {
        engine::log::Capture quiet;
        tables_.OnInstanceInit();
    }

    // A save with every kind and built keys of several families.
    static void Fill(MemoryStore& s) {
        // Doubles and dates are kept as strings in the store, so a save that held Money as an int
        // would have the wrong kind even if its number were right.
        s.SetString("Money", "1234.5");
        s.SetString("Diamond", "12");
        s.SetString("OfflineDate", "46379.4166666667");
        s.SetInt("PrestigeLevel", 2);
        s.SetInt("BeginnerGuidance", 1);
        // 0.3 has no exact binary form, which makes it a useful value for showing that the trip
        // through JSON text returns the very same float.
        s.SetFloat("KEY_AUDIO_MANAGER_MUSIC_VOLUME", 0.3f);
        s.SetString("RecordNpc", R"({"records":[]})");
        // An empty string is a value of its own here: the key must come back present and empty,
        // not be dropped.
        s.SetString("RecordCar", "");
        // 15 is the highest level allowed for this desk, so the good save sits on the limit and
        // the refusal case below goes one above it with 16.
        s.SetInt("接线区域接线桌_1CurLevel", 15);
        s.SetInt("EmployeeCount接线区域", 1);
        s.SetInt("StaffLevelstaff_1", 1);
        s.SetString("WorkBuildingIdstaff_1", "接线区域");
        s.SetInt("daily_3", 1);
    }

    // The text of a save with `tamper` applied to a good one, written as an export writes it.
    std::string Exported(const std::function<void(MemoryStore&)>& tamper) {
        MemoryStore s;
        Fill(s);
        // The change is made before the document is written, so the export is whole and the reader
        // has to object to the value itself. Editing the finished text instead is how the checksum
        // case is made.
        tamper(s);
        return game::WriteSaveFile(s);
    }

    // Must stay declared before tables_, which is constructed from it; members are built in order
    // of declaration and destroyed in reverse.
    engine::assets::AssetStore assets_{std::string(SIREN_TEST_FIXTURES) + "/../../assets"};
    game::DataManager tables_{assets_};
};

}  // namespace

TEST_F(SaveFileTest, EveryKeyComesBackWithItsKindAndValue) {
    MemoryStore from;
    Fill(from);
    const std::string text = game::WriteSaveFile(from);
    std::vector<game::SaveFileEntry> entries;
    std::string error;
    ASSERT_TRUE(game::ReadSaveFile(text, &tables_, entries, error)) << error;
    // Keys are unique in the store, so equal counts mean that no entry was dropped or added on the
    // way.
    EXPECT_EQ(entries.size(), from.Keys().size());

    MemoryStore to;
    to.SetInt("left over", 1);  // the import replaces the whole save
    game::ReplaceSave(to, entries);
    EXPECT_EQ(Dump(to), Dump(from));
    // The same save writes the same document.
    EXPECT_EQ(game::WriteSaveFile(to), text);
}

TEST_F(SaveFileTest, DamagedOrTamperedFilesAreRefusedWithTheirFirstProblem) {
    const std::string good = Exported([](MemoryStore&) {});
    std::string versionTwo = good;
    // The pattern is 18 characters long and relies on the writer putting one space after the
    // colon. If that layout changes, find returns npos and replace throws.
    versionTwo.replace(versionTwo.find("\"formatVersion\": 1"), 18, "\"formatVersion\": 2");
    std::string edited = good;
    // The new number is as long as the old one and still a valid amount, so the checksum is the
    // only thing that gives the edit away.
    edited.replace(edited.find("1234.5"), 6, "9234.5");
    // The error field need only be a part of the message, which lets long messages be matched by
    // their telling words.
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "the file is empty"},
        {"blank", "  \n", "the file is empty"},
        {"truncated", good.substr(0, good.size() / 2), "the file ends too early"},
        {"not JSON", "Siren Station save, honest", "does not parse as JSON"},
        {"another document", R"({"format":"photos","formatVersion":1})",
         "not a Siren Station save"},
        {"an unknown version", versionTwo,
         "unknown save file version 2 (this game reads version 1)"},
        {"a bad checksum", edited, "the checksum does not match"},
        {"an unknown key", Exported([](MemoryStore& s) { s.SetInt("NoSuchKey", 1); }),
         "unknown key \"NoSuchKey\": not in the save-key table"},
        {"a key of the wrong kind", Exported([](MemoryStore& s) { s.SetInt("Money", 5); }),
         "\"Money\" is a double key, stored as string, not int"},
        {"a double that is not finite",
         Exported([](MemoryStore& s) { s.SetString("Money", "NaN"); }),
         "\"Money\" holds \"NaN\", which is not a finite number"},
        {"a flag that is neither 0 nor 1",
         Exported([](MemoryStore& s) { s.SetInt("BeginnerGuidance", 2); }), "a flag is 0 or 1"},
        {"a date that is not one",
         Exported([](MemoryStore& s) { s.SetString("OfflineDate", "soon"); }),
         "\"OfflineDate\" holds \"soon\", which is not a date"},
        {"an object that is not one",
         Exported([](MemoryStore& s) { s.SetString("RecordNpc", "[1]"); }),
         "\"RecordNpc\" does not hold an object's text"},
        {"a built key of no row",
         Exported([](MemoryStore& s) { s.SetInt("没有这台设备CurLevel", 1); }),
         "\"没有这台设备CurLevel\" names no equipment or building"},
        {"a row key that names no row",
         Exported([](MemoryStore& s) { s.SetString("WorkBuildingIdstaff_1", "月球基地"); }),
         "which names no building"},
        {"a level above the table's maximum",
         Exported([](MemoryStore& s) { s.SetInt("接线区域接线桌_1CurLevel", 16); }),
         "\"接线区域接线桌_1CurLevel\" holds 16, above its maximum 15"},
        {"more workers than places",
         Exported([](MemoryStore& s) { s.SetInt("EmployeeCount接线区域", 2147483647); }),
         "above its maximum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<game::SaveFileEntry> entries;
        std::string error;
        EXPECT_FALSE(game::ReadSaveFile(c.text, &tables_, entries, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refused file must leave no entries behind, or a caller could import half a save.
        EXPECT_TRUE(entries.empty());
    }
}

TEST_F(SaveFileTest, AFloatWithNoJsonNumberIsWrittenAsNullAndRefused) {
    // A tampered volume of infinity: the export cannot write it as a number, and an import of
    // that file says which key and why.
    MemoryStore s;
    s.SetFloat("KEY_AUDIO_MANAGER_SOUND_VOLUME", std::numeric_limits<float>::infinity());
    std::vector<game::SaveFileEntry> entries;
    std::string error;
    // The volume is the only key in this store, so no other entry can be reported as the first
    // problem.
    EXPECT_FALSE(game::ReadSaveFile(game::WriteSaveFile(s), &tables_, entries, error));
    EXPECT_NE(
        error.find("\"KEY_AUDIO_MANAGER_SOUND_VOLUME\" holds null, which is not a finite float"),
        std::string::npos)
        << error;
}
