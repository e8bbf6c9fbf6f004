#pragma once
// A whole game from a fresh save on a copy of the shipped assets whose chapter trees are the
// test's own: every shipped folder is linked, the Trees folder holds links to the agents' trees
// and whatever chapter trees the test writes before Boot(). Manual device clock, memory save.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelKit.h"
#include "game/core/ConfigEnums.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/tutorial/GuideManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"
#include "support/TempDir.h"

namespace guide_test {

class GuideGame : public testing::Test {
  protected:
    static constexpr double kStart = 1.8e9;

    void SetUp() override {
        namespace fs = std::filesystem;
        // Linked where the file system allows it (the asset store refuses symbolic links
        // that leave its folder), copied otherwise.
        const fs::path shipped = SIREN_DEFAULT_ASSETS;
        auto place = [](const fs::path& from, const fs::path& to) {
            std::error_code ec;
            fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links,
                     ec);
            if (ec) fs::copy(from, to, fs::copy_options::recursive);
        };
        for (const auto& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() == "Trees") continue;
            place(entry.path(), fs::path(dir_.Path()) / entry.path().filename());
        }
        fs::create_directory(Trees());
        for (const auto& entry : fs::directory_iterator(shipped / "Trees")) {
            const std::string stem = entry.path().stem().string();
            bool chapter = false;
            for (int i = 0; i < game::kGuideCount; ++i)
                chapter = chapter || stem == game::EnumKey(static_cast<game::GuideID>(i));
            if (!chapter) place(entry.path(), Trees() / entry.path().filename());
        }
        engine::DeviceClock().SetManual(kStart);
        save_ = std::make_unique<engine::prefs::MemoryStore>();
    }
    void TearDown() override {
        host_.reset();
        engine::DeviceClock().UseSystem();
    }
    std::filesystem::path Trees() const { return std::filesystem::path(dir_.Path()) / "Trees"; }
    // Writes a chapter's tree: `steps` is the JSON list of the root sequence's children.
    void WriteChapter(game::GuideID id, const std::string& steps,
                      const std::string& variables = R"({"target": {"type": "object"}})") {
        std::ofstream(Trees() / (std::string(game::EnumKey(id)) + ".json"))
            << R"({"variables": )" << variables << R"(, "root": {"type": "Sequence", "children": )"
            << steps << "}}";
    }
    void Boot() {
        game::HostOptions options;
        options.assetsDir = dir_.Path();
        options.seed = 3;
        options.skipTutorial = skipTutorial_;
        if (!save_) save_ = CopyOfSave();
        host_ = std::make_unique<game::GameHost>(std::move(save_), options);
        host_->Start();
        ASSERT_TRUE(host_->RunUntilBooted());
    }
    // The running game's save, to boot again from (the next launch).
    std::unique_ptr<engine::prefs::MemoryStore> CopyOfSave() {
        auto save = std::make_unique<engine::prefs::MemoryStore>();
        if (!host_) return save;
        const engine::prefs::Store& from = host_->Store();
        for (const std::string& key : from.Keys()) {
            engine::prefs::Kind kind{};
            from.KindOf(key, kind);
            if (kind == engine::prefs::Kind::Int) save->SetInt(key, from.GetInt(key));
            if (kind == engine::prefs::Kind::Float) save->SetFloat(key, from.GetFloat(key));
            if (kind == engine::prefs::Kind::String) save->SetString(key, from.GetString(key));
        }
        return save;
    }
    void Relaunch() {
        save_ = CopyOfSave();
        host_.reset();
        Boot();
    }
    void Run(double seconds) {
        for (long i = 0, n = std::lround(seconds * 60); i < n; ++i) host_->RunFrame(1.0 / 60.0);
    }
    game::UIManager& UI() { return *game::GameEntry::UI(); }
    game::GuideManager& Guide() { return *game::GuideManager::Instance(); }
    bool Open(const char* panel) { return UI().GetUI(panel) != nullptr; }
    engine::ui::TapResult Tap(const char* panel, const char* widget) {
        engine::ui::TapResult r = UI().Kit().Tap(panel, widget);
        Run(2.0 / 60.0);
        return r;
    }
    // Lets the dialog type its message out, then taps it on.
    void NextMessage() {
        Run(2.5);
        const engine::ui::TapResult r = Tap("UIDialog", "Mask");
        EXPECT_TRUE(r.delivered) << r.error;
    }
    int Int(const std::string& key) { return host_->Store().GetInt(key); }

    bool skipTutorial_ = false;
    testsupport::TempDir dir_{"siren-guide-"};
    std::unique_ptr<engine::prefs::MemoryStore> save_;
    std::unique_ptr<game::GameHost> host_;
    engine::log::Capture log_;
};

}  // namespace guide_test
