// The skeleton lint: every shipped skeleton file reads, the clips the game plays exist, and
// every SkeletonGraphic of a panel template names a shipped skeleton and one of its clips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/Pose.h"
#include "engine/anim/Skeleton.h"

namespace {

// Reads the skeleton and panel files straight from the assets folder, without starting a game, and
// checks them against each other. Both tests first parse the skeletons into a map keyed by file
// name without extension. One then samples the clips listed in its table, and the other walks the
// panel templates and looks up each skeleton and clip they name. The folder is found relative to
// the test fixtures path set at build time.
const std::filesystem::path kAssets =
    std::filesystem::path(SIREN_TEST_FIXTURES) / ".." / ".." / "assets";

// A file that cannot be opened gives an empty string and no error here, so the trouble shows up
// only in the caller's parsing.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file that fails to parse is recorded as a test failure and left out of the map, so the
// remaining files are still read and reported.
std::map<std::string, engine::anim::Skeleton> ShippedSkeletons() {
    std::map<std::string, engine::anim::Skeleton> out;
    for (const auto& file : std::filesystem::directory_iterator(kAssets / "Skeletons")) {
        std::string error;
        auto sk = engine::anim::ParseSkeleton(ReadAll(file.path()), &error);
        EXPECT_TRUE(sk.has_value()) << file.path().filename() << ": " << error;
        if (sk) out.emplace(file.path().stem().string(), std::move(*sk));
    }
    return out;
}

// Calls fn for a node's own components before descending into its children. The contains checks
// are needed because indexing a const json object with an absent key is not allowed.
void VisitComponents(const nlohmann::json& node,
                     const std::function<void(const nlohmann::json&)>& fn) {
    if (node.contains("components"))
        for (const auto& c : node["components"]) fn(c);
    if (node.contains("children"))
        for (const auto& c : node["children"]) VisitComponents(c, fn);
}

TEST(SkeletonAssets, EveryFileReadsAndTheGamesClipsExist) {
    const auto skeletons = ShippedSkeletons();
    struct Need {
        const char* skeleton;
        const char* clip;
        bool loops;  // whether it loops seamlessly: its first and last poses match
    };
    for (const Need& n : {Need{"CopperMan", "stand", true}, Need{"CopperMan", "dianji", false},
                          Need{"Hand", "tap", true}}) {
        SCOPED_TRACE(std::string(n.skeleton) + "/" + n.clip);
        auto it = skeletons.find(n.skeleton);
        ASSERT_NE(it, skeletons.end());
        const engine::anim::Clip* clip = it->second.FindClip(n.clip);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->duration, 0.0f);
        EXPECT_FALSE(it->second.slots.empty());
        const auto first = engine::anim::PoseAt(it->second, clip, 0.0f);
        const auto last = engine::anim::PoseAt(it->second, clip, clip->duration);
        // Only bone positions are compared, at time 0 and at the clip's full duration. A clip
        // marked as not looping, such as dianji, may end in another pose.
        if (n.loops) {
            for (std::size_t b = 0; b < first.bones.size(); ++b) {
                EXPECT_NEAR(first.bones[b].world.tx, last.bones[b].world.tx, 1e-3) << b;
                EXPECT_NEAR(first.bones[b].world.ty, last.bones[b].world.ty, 1e-3) << b;
            }
        }
    }
}

TEST(SkeletonAssets, EveryPanelSkeletonIsShippedWithItsClip) {
    const auto skeletons = ShippedSkeletons();
    int found = 0;
    for (const auto& file : std::filesystem::directory_iterator(kAssets / "Panels")) {
        const auto doc = nlohmann::json::parse(ReadAll(file.path()));
        VisitComponents(doc, [&](const nlohmann::json& c) {
            if (c.value("type", "") != "SkeletonGraphic") return;
            ++found;
            const auto settings = c.value("settings", nlohmann::json::object());
            const std::string name = settings.value("skeleton", "");
            auto it = skeletons.find(name);
            // Inside the lambda a failed ASSERT leaves only this call, so the walk carries on with
            // the next component.
            ASSERT_NE(it, skeletons.end()) << file.path().filename() << ": " << name;
            const std::string clip = settings.value("clip", "");
            // A template may leave the clip empty; only a named clip has to exist in the skeleton.
            if (!clip.empty()) {
                EXPECT_NE(it->second.FindClip(clip), nullptr) << name << "/" << clip;
            }
        });
    }
    // Without this the test would pass even if the walk met no SkeletonGraphic at all.
    EXPECT_GE(found, 1);
}

}  // namespace
