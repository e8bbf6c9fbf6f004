// The panels through the console: the tree, opening with data, taps by path or name, long
// presses, closing, and the pop-up list and camera touch in state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/console/ConsoleFixture.h"
#include "engine/audio/NullAudioService.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/PanelKit.h"
#include "game/boot/GameEntry.h"
#include "game/boot/GameHost.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

// Google Test builds a new fixture object for each test and runs SetUp on it, so a panel left open
// or a press left held does not carry over through the fixture. The tests send commands as JSON
// and judge the game by the answers, with Ok for those that must succeed and Fails for those that
// must be refused.
class UiCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        Boot(std::string(SIREN_TEST_FIXTURES) + "/boot", 7);
        // Tests open this panel by the name given here, so it has to be registered before their
        // first ui.open. The factory makes a new TitlePanel on each call.
        game::GameEntry::UI()->Kit().Register("UIFixturePop",
                                              [] { return std::make_unique<game::TitlePanel>(); });
    }
    // Only builds the command. The caller passes it to Ok or Fails, so one helper serves both
    // accepted and refused taps.
    json Click(const char* panel, const char* widget) {
        return {{"cmd", "ui.click"}, {"panel", panel}, {"widget", widget}};
    }

};

TEST_F(UiCommandsTest, AfterTheBootOnlyTheMainScreenIsOpenAndTheCameraIsFree) {
    json state = Ok({{"cmd", "state"}});
    EXPECT_TRUE(state["booted"].get<bool>());
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_TRUE(state["cameraTouch"].get<bool>());
    EXPECT_EQ(state["timeScale"], 1.0);
    json tree = Ok({{"cmd", "ui.tree"}});
    ASSERT_EQ(tree["panels"].size(), 1u);
    EXPECT_EQ(tree["panels"][0]["name"], "UIMain");
    EXPECT_EQ(tree["panels"][0]["level"], 0);
    // Stays null if no widget has the path, so the comparison below fails instead of reading a
    // missing entry.
    json money;
    for (const json& w : tree["panels"][0]["widgets"])
        if (w["path"] == "Massage/Money/texMoney") money = w;
    // The whole object is compared, so a key added to or dropped from a widget's entry fails here
    // too.
    EXPECT_EQ(money, json({{"path", "Massage/Money/texMoney"}, {"name", "texMoney"}, {"kind", "Text"},
                           {"visible", true}, {"interactable", false}, {"text", "2K"}, {"fill", nullptr}}));
}

TEST_F(UiCommandsTest, APopUpOpensOnceBlocksTheCameraAndClosesThroughItsButton) {
    EXPECT_EQ(Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}})["level"], 2);
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});  // a duplicate: logged, listed once
    json state = Ok({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array({"UIFixturePop"}));
    EXPECT_FALSE(state["cameraTouch"].get<bool>());

    json tree = Ok({{"cmd", "ui.tree"}});
    ASSERT_EQ(tree["panels"].size(), 2u);
    EXPECT_EQ(tree["panels"][1]["name"], "UIFixturePop");  // drawn above the main screen
    json paths = json::array();
    for (const json& w : tree["panels"][1]["widgets"]) paths.push_back(w["path"]);
    // The hidden and switched-off buttons are listed as well: being in the tree does not mean a
    // widget can be tapped.
    EXPECT_EQ(paths, json::array({"Bg", "Bg/texTitle", "Bg/btnClose", "Bg/btnHidden", "Bg/btnSound", "Bg/btnOff"}));

    // By path, then by its unique name: the second click meets the close guard.
    EXPECT_EQ(Ok(Click("UIFixturePop", "Bg/btnClose"))["receiver"], "Bg/btnClose");
    Ok(Click("UIFixturePop", "btnClose"));
    // The second click was still accepted, so the panel outlives the first one. Closing needs game
    // time, and half a second covers it.
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    state = Ok({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_TRUE(state["cameraTouch"].get<bool>());
    Fails(Click("UIFixturePop", "btnClose"));  // no longer open
}

TEST_F(UiCommandsTest, AMyButtonFromTheTemplatePlaysItsClipOnClick) {
    auto& audio = dynamic_cast<engine::audio::NullAudioService&>(host_->Audio());
    // Counts over all requests so far, so a total of 1 after the click also shows that neither the
    // boot nor the opening asked for this clip.
    auto clips = [&] {
        int n = 0;
        for (const auto& r : audio.Requests()) n += r.name == "YX_coin" ? 1 : 0;
        return n;
    };
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});
    EXPECT_EQ(Ok(Click("UIFixturePop", "btnSound"))["receiver"], "Bg/btnSound");
    EXPECT_EQ(clips(), 1);
}

TEST_F(UiCommandsTest, TapsTheKitWouldRefuseAnswerAnError) {
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});
    // Three of these are in the panel's tree but cannot be tapped; btnNone is not there at all.
    for (const char* widget : {"btnHidden", "btnOff", "btnNone", "texTitle"}) {
        SCOPED_TRACE(widget);
        Fails(Click("UIFixturePop", widget));
    }
    Fails(Click("UIShop", "btnClose"));
    Fails({{"cmd", "ui.open"}, {"panel", "UINoSuchPanel"}});
    // Opening an open panel again is accepted without data, so it is the data that gets this
    // refused.
    Fails({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}, {"data", {{"b_ID", "火警车库"}}}});
    Fails({{"cmd", "ui.close"}, {"panel", "UIShop"}});
    Fails({{"cmd", "ui.release"}});
}

TEST_F(UiCommandsTest, APressHoldsUntilTheRelease) {
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});
    Ok({{"cmd", "ui.press"}, {"panel", "UIFixturePop"}, {"widget", "btnClose"}});
    // The same wait is enough to close the panel after a full click, so finding it still open
    // shows that the press alone did nothing.
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    // Only the down half: no click yet.
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array({"UIFixturePop"}));
    Ok({{"cmd", "ui.release"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
    // The first release used up the press, so there is nothing left to let go.
    Fails({{"cmd", "ui.release"}});
}

TEST_F(UiCommandsTest, TheDialogOpensWithItsKeyOnTheTopLevelAndClosesByName) {
    EXPECT_EQ(Ok({{"cmd", "ui.open"}, {"panel", "UIDialog"}, {"data", {{"Key", "Hello"}}}})["level"], 100);
    Fails({{"cmd", "ui.open"}, {"panel", "UIDialog"}, {"data", {{"Kee", "Hello"}}}});
    Ok({{"cmd", "advance"}, {"seconds", 3}});
    json tree = Ok({{"cmd", "ui.tree"}});
    ASSERT_EQ(tree["panels"].size(), 2u);
    EXPECT_EQ(tree["panels"][1]["widgets"][1]["path"], "Dialog/txtMsg");
    EXPECT_EQ(tree["panels"][1]["widgets"][1]["text"], "Hello");
    // Unlike the pop-up on level 2, the open dialog leaves the camera free.
    EXPECT_TRUE(Ok({{"cmd", "state"}})["cameraTouch"].get<bool>());
    Ok({{"cmd", "ui.close"}, {"panel", "UIDialog"}});
    // No time is advanced first: a close by name shows in the tree at once.
    EXPECT_EQ(Ok({{"cmd", "ui.tree"}})["panels"].size(), 1u);
}

}  // namespace
