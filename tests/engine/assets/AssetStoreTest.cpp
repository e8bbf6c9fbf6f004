/*
 * Runs an asset store against a real folder tree on disk: reads by relative name, refusal of names
 * that lead out of the root, and loads delivered later by Update. The fixture builds a fresh tree
 * before each of its tests and deletes it afterwards, with symbolic links that point both inside
 * and outside the root. Direct reads report failure through their return value and an error text,
 * while asynchronous ones pass both to a callback. The default root is checked without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"

namespace {

namespace fs = std::filesystem;
using engine::assets::AssetStore;

// The parent folders come first because ofstream does not create them. The temporary stream closes
// at the end of its statement, so the file is complete on return.
void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A scratch folder holding an assets root and, beside it, a file the root must not reach.
class AssetStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and test name keep test processes running at the same time out of each
        // other's folders.
        base_ = fs::temp_directory_path() /
                ("siren-assets-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left; create_symlink
        // throws if the link already exists.
        fs::remove_all(base_);
        root_ = base_ / "root";
        WriteFile(root_ / "JsonData" / "Equipment.json", "[{\"ID\":\"火警车库_1\"}]");
        WriteFile(root_ / "Scenes" / "地图.json", "{}");
        WriteFile(base_ / "secret.txt", "outside");
        // The link leads to the root's own parent, so escape/secret.txt names a file that really
        // exists and can't be refused merely as missing.
        fs::create_directory_symlink(base_, root_ / "escape");
        fs::create_symlink(base_ / "secret.txt", root_ / "secret-link.txt");
        fs::create_symlink(root_ / "JsonData" / "Equipment.json", root_ / "inner-link.json");
    }
    // remove_all deletes symbolic links without following them, so the loop through escape does no
    // harm.
    void TearDown() override { fs::remove_all(base_); }

    fs::path base_;
    fs::path root_;
};

TEST_F(AssetStoreTest, ReadsWholeFilesByRelativeName) {
    AssetStore store(root_);
    std::string text;
    ASSERT_TRUE(store.ReadText("JsonData/Equipment.json", text));
    EXPECT_EQ(text, "[{\"ID\":\"火警车库_1\"}]");
    ASSERT_TRUE(store.ReadText("Scenes/地图.json", text));
    EXPECT_EQ(text, "{}");
    // A link that stays inside the folder is an ordinary name.
    ASSERT_TRUE(store.ReadText("inner-link.json", text));
    EXPECT_TRUE(store.Exists("./JsonData/Equipment.json"));
    EXPECT_EQ(engine::assets::AssetPath("Panels", "UIMain"), "Panels/UIMain.json");
    // The slash is added only when the folder lacks one.
    EXPECT_EQ(engine::assets::AssetPath("JsonData/", "Map"), "JsonData/Map.json");
}

TEST_F(AssetStoreTest, RefusesNamesThatLeaveTheFolder) {
    AssetStore store(root_);
    // The explicit length 28 keeps the bytes after the embedded null: 23 for the path, 1 for the
    // null and 4 for the tail. Without it the string would end at the null and name a valid file.
    const std::string cases[] = {
        "",
        (base_ / "secret.txt").string(),  // absolute
        "../secret.txt",
        "JsonData/../../secret.txt",
        "JsonData/..",
        "..",
        "JsonData\\..\\..\\secret.txt",
        std::string("JsonData/Equipment.json\0../x", 28),
        "escape/secret.txt",  // a directory link out of the folder
        "secret-link.txt",    // a file link out of the folder
    };
    for (const auto& name : cases) {
        // Starting with text in the buffer shows that a refused read clears it.
        std::string text = "stale";
        std::string error;
        EXPECT_FALSE(store.ReadText(name, text, &error)) << name;
        EXPECT_TRUE(text.empty()) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_FALSE(store.Exists(name)) << name;
    }
}

TEST_F(AssetStoreTest, MissingFilesDirectoriesAndAMissingRootFail) {
    AssetStore store(root_);
    std::string text;
    std::string error;
    EXPECT_FALSE(store.ReadText("JsonData/Task.json", text, &error));
    EXPECT_NE(error.find("JsonData/Task.json"), std::string::npos);
    EXPECT_FALSE(store.ReadText("JsonData", text));

    // Constructing a store on a missing folder is allowed; the failure appears on the first read,
    // and SetRoot lets the same store recover.
    AssetStore nowhere(base_ / "no-such-folder");
    EXPECT_FALSE(nowhere.ReadText("JsonData/Equipment.json", text, &error));
    EXPECT_NE(error.find("not found"), std::string::npos);
    nowhere.SetRoot(root_);
    EXPECT_TRUE(nowhere.ReadText("JsonData/Equipment.json", text));
}

TEST_F(AssetStoreTest, AsyncLoadsCompleteOnALaterUpdateInOrder) {
    AssetStore store(root_);
    std::vector<std::string> events;
    store.LoadAsync("Scenes/地图.json", [&](bool ok, const std::string& text) {
        events.push_back(std::string(ok ? "ok " : "fail ") + text);
        // Queued from a callback: completes on the next Update, not this one.
        store.LoadAsync("JsonData/Equipment.json", [&](bool ok2, const std::string&) {
            events.push_back(ok2 ? "second" : "x");
        });
    });
    store.LoadAsync("Missing.json", [&](bool ok, const std::string& text) {
        events.push_back(std::string(ok ? "ok " : "fail ") + (text.empty() ? "" : "reason"));
    });
    auto cancelled = store.LoadAsync("Scenes/地图.json", [&](bool, const std::string&) {
        events.push_back("cancelled request ran");
    });
    EXPECT_TRUE(events.empty());  // never inside LoadAsync
    EXPECT_EQ(store.Pending(), 3u);
    EXPECT_TRUE(store.Cancel(cancelled));
    // The first call already removed the request, so a second has nothing to cancel.
    EXPECT_FALSE(store.Cancel(cancelled));

    store.Update();
    EXPECT_EQ(events, (std::vector<std::string>{"ok {}", "fail reason"}));
    // The one left is the request queued inside the first callback.
    EXPECT_EQ(store.Pending(), 1u);
    store.Update();
    EXPECT_EQ(events.back(), "second");
    EXPECT_EQ(store.Pending(), 0u);
    store.Update();  // nothing left: no calls
    EXPECT_EQ(events.size(), 3u);
}

TEST(AssetStoreDefaults, DefaultRootIsTheBuildsAssetsFolder) {
    EXPECT_EQ(AssetStore::DefaultRoot(), fs::path(SIREN_DEFAULT_ASSETS));
    EXPECT_EQ(AssetStore().Root(), fs::path(SIREN_DEFAULT_ASSETS));
}

}  // namespace
