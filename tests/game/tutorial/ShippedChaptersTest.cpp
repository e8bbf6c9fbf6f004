// The shipped chapter trees: each loads and passes the chapter check, and every text it shows
// exists in English and in Chinese.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/bt/Tree.h"
#include "game/core/ConfigEnums.h"
#include "game/tutorial/GuideTasks.h"
#include "game/tutorial/GuideTreeCheck.h"

namespace {

using game::GuideID;

// Maps a text key to its pair of English first and Chinese second. If a key occurs twice, the
// later row replaces the earlier one.
std::map<std::string, std::pair<std::string, std::string>> ShippedTexts() {
    std::ifstream in(std::filesystem::path(SIREN_DEFAULT_ASSETS) / "JsonData" /
                     "Localization.json");
    // A file that cannot be opened makes the parse throw, so the test fails here rather than going
    // on with an empty map.
    const nlohmann::json rows = nlohmann::json::parse(in);
    std::map<std::string, std::pair<std::string, std::string>> out;
    for (const auto& row : rows)
        out[row["Key"].get<std::string>()] = {row["English"].get<std::string>(),
                                              row["Chinese"].get<std::string>()};
    return out;
}

TEST(ShippedChaptersTest, EveryShippedChapterLoadsAndSpeaksBothLanguages) {
    const engine::assets::AssetStore store(SIREN_DEFAULT_ASSETS);
    const auto texts = ShippedTexts();
    int shipped = 0;
    for (int i = 0; i < game::kGuideCount; ++i) {
        const auto id = static_cast<GuideID>(i);
        const std::string name(game::EnumKey(id));
        // A chapter without a file is passed over, not failed; the count at the end makes sure
        // that at least one was really checked.
        if (!std::filesystem::exists(std::filesystem::path(SIREN_DEFAULT_ASSETS) / "Trees" /
                                     (name + ".json")))
            continue;
        ++shipped;
        SCOPED_TRACE(name);
        std::string error;
        auto tree = game::LoadGuideTree(store, name, id, nullptr, &error);
        // Stops the whole test, as the steps below need the tree; chapters after a broken one are
        // then not looked at.
        ASSERT_NE(tree, nullptr) << error;
        int dialogs = 0;
        for (engine::bt::Node* n : tree->Nodes())
            if (auto* d = dynamic_cast<game::ShowDialogTask*>(n))
                for (const std::string& key : d->Key) {
                    ++dialogs;
                    auto it = texts.find(key);
                    // Must stop the test before the iterator is used for a key that has no row.
                    ASSERT_NE(it, texts.end()) << key;
                    EXPECT_FALSE(it->second.first.empty()) << key;
                    EXPECT_FALSE(it->second.second.empty()) << key;
                }
        EXPECT_GT(dialogs, 0);
        // Every chapter opens with its start and ends with its done flag and completion.
        const auto& steps = tree->Nodes();
        // Four nodes are the root, GuideStart, SetTrue and CompleteGuide. The check also keeps
        // size() - 2 below from wrapping around.
        ASSERT_GE(steps.size(), 4u);
        // Node 0 is the root sequence, so its first step is at index 1.
        EXPECT_EQ(steps[1]->TypeName(), "GuideStart");
        EXPECT_EQ(steps[steps.size() - 2]->TypeName(), "SetTrue");
        EXPECT_EQ(steps.back()->TypeName(), "CompleteGuide");
    }
    EXPECT_GE(shipped, 1);
}

}  // namespace
