// The panels through the console: the tree, opening with data, taps by path or name, long
// presses, closing, and the pop-up list and camera touch in state.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/console/ConsoleFixture.h"
#include "engine/audio/NullAudioService.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "engine/ui/PanelKit.h"
#include "game/core/GameEntry.h"
#include "game/host/GameHost.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {

// Drives the panels with JSON command lines on a freshly booted game and reads the outcome back
// from ui.tree and state. A tap or a close takes effect over game time, so the tests send an
// advance between the action and the check. The pop-up they work on is a TitlePanel registered
// under a name of its own, next to the shipped UIMain and UIDialog.
class UiCommandsTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        Boot(SIREN_TEST_FIXTURES "/boot", 7);
        // Comes after Boot because it goes to the booted game's own UI manager. The factory builds
        // a new panel on each call, so no widget state carries over from one opening to the next.
        game::GameEntry::UI()->Kit().Register("UIFixturePop",
                                              [] { return std::make_unique<game::TitlePanel>(); });
    }
    // Builds the request without sending it, so the same tap can be handed to Ok or to Fails.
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
    // Stays null if no widget has the path; the is_array check below then stops the test before
    // the rect is indexed.
    json money;
    for (const json& w : tree["panels"][0]["widgets"])
        if (w["path"] == "Massage/Money/texMoney") money = w;
    // Where it is drawn: a box of its own on the screen (its place is checked by tapping, below).
    ASSERT_TRUE(money["rect"].is_array()) << money.dump();
    ASSERT_EQ(money["rect"].size(), 4u);
    EXPECT_GT(money["rect"][2].get<float>(), 0.0f);
    EXPECT_GT(money["rect"][3].get<float>(), 0.0f);
    // The rect was checked separately above, as its numbers depend on the layout. Without it the
    // whole object can be compared, so a missing or an extra field also fails.
    money.erase("rect");
    EXPECT_EQ(money, json({{"path", "Massage/Money/texMoney"},
                           {"name", "texMoney"},
                           {"kind", "Text"},
                           {"visible", true},
                           {"interactable", false},
                           {"text", "2K"},
                           {"fill", nullptr}}));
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
    // Array equality includes the order. btnHidden and btnOff are listed too, although a tap on
    // either is refused.
    EXPECT_EQ(paths, json::array({"Bg", "Bg/texTitle", "Bg/btnClose", "Bg/btnHidden", "Bg/btnSound",
                                  "Bg/btnOff"}));

    // By path, then by its unique name: the second click meets the close guard.
    EXPECT_EQ(Ok(Click("UIFixturePop", "Bg/btnClose"))["receiver"], "Bg/btnClose");
    Ok(Click("UIFixturePop", "btnClose"));
    // Until this half second has passed the panel is still open, which is why the second click is
    // answered; the same click afterwards is an error.
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    state = Ok({{"cmd", "state"}});
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_TRUE(state["cameraTouch"].get<bool>());
    Fails(Click("UIFixturePop", "btnClose"));  // no longer open
}

TEST_F(UiCommandsTest, EveryWidgetsRectIsWhereAPointerPressReachesIt) {
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    // The press goes straight to the canvas instead of through ui.click, so the reported rect is
    // tested against the real hit test and not against a lookup by name.
    engine::ui::Canvas& canvas = game::GameEntry::UI()->GetCanvas();
    const json tree = Ok({{"cmd", "ui.tree"}});
    ASSERT_EQ(tree["panels"].size(), 2u);
    auto rectOf = [&](const std::string& path) {
        for (const json& w : tree["panels"][1]["widgets"])
            if (w["path"] == path) return w["rect"];
        // A null answer for an unknown path is caught by the assertion below, before the
        // conversions to float, which would throw on it.
        return json();
    };
    const json close = rectOf("Bg/btnClose"), bg = rectOf("Bg");
    ASSERT_TRUE(close.is_array() && bg.is_array()) << tree.dump();
    // Lower-left corner and size, in the screen pixels the pointer uses: the 80-unit button sits
    // centred on the top-right corner of its 600×400 background.
    const float x = close[0], y = close[1], w = close[2], h = close[3];
    const float bx = bg[0], by = bg[1], bw = bg[2], bh = bg[3];
    // For example, a background drawn 900×600 pixels makes the button 900 * 80 / 600 = 120 wide
    // and 600 * 80 / 400 = 120 high. With the background's left edge at 90, its right edge and the
    // button's centre are both at 990.
    EXPECT_NEAR(w, bw * 80 / 600, 0.01f);
    EXPECT_NEAR(h, bh * 80 / 400, 0.01f);
    EXPECT_NEAR(x + w / 2, bx + bw, 0.01f);
    EXPECT_NEAR(y + h / 2, by + bh, 0.01f);
    EXPECT_NEAR(bx + bw / 2, canvas.ScreenSize().x / 2, 0.5f);
    // A finger at the centre lands on it; one just outside each edge does not.
    const engine::input::ScreenPoint centre{x + w / 2, y + h / 2};
    const std::vector<engine::input::ScreenPoint> outside = {
        {x - 2, centre.y}, {x + w + 2, centre.y}, {centre.x, y - 2}, {centre.x, y + h + 2}};
    for (const auto& p : outside)
        EXPECT_NE(canvas.Raycast(p), canvas.Raycast(centre)) << p.x << "," << p.y;
    ASSERT_TRUE(canvas.PointerDown(centre));
    canvas.PointerUp(centre);
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
}

TEST_F(UiCommandsTest, AMyButtonFromTheTemplatePlaysItsClipOnClick) {
    auto& audio = dynamic_cast<engine::audio::NullAudioService&>(host_->Audio());
    auto clips = [&] {
        // Counts over the whole request log, so a result of 1 also shows that opening the panel
        // did not ask for this clip.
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
    // btnNone is not in the panel's tree, so its lookup fails; the other three exist there and are
    // refused as targets.
    for (const char* widget : {"btnHidden", "btnOff", "btnNone", "texTitle"}) {
        SCOPED_TRACE(widget);
        Fails(Click("UIFixturePop", widget));
    }
    Fails(Click("UIShop", "btnClose"));
    Fails({{"cmd", "ui.open"}, {"panel", "UINoSuchPanel"}});
    // The same panel opens without data, so here it is the data that is refused.
    Fails({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}, {"data", {{"b_ID", "火警车库"}}}});
    Fails({{"cmd", "ui.close"}, {"panel", "UIShop"}});
    Fails({{"cmd", "ui.release"}});
}

TEST_F(UiCommandsTest, APressHoldsUntilTheRelease) {
    Ok({{"cmd", "ui.open"}, {"panel", "UIFixturePop"}});
    Ok({{"cmd", "ui.press"}, {"panel", "UIFixturePop"}, {"widget", "btnClose"}});
    // As long as the close takes in the other tests, so a click sent on the press would already
    // have emptied the pop-up list.
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    // Only the down half: no click yet.
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array({"UIFixturePop"}));
    Ok({{"cmd", "ui.release"}});
    Ok({{"cmd", "advance"}, {"seconds", 0.5}});
    EXPECT_EQ(Ok({{"cmd", "state"}})["popups"], json::array());
    // The first release ended the press, so there is nothing left to let go.
    Fails({{"cmd", "ui.release"}});
}

TEST_F(UiCommandsTest, TheDialogOpensWithItsKeyOnTheTopLevelAndClosesByName) {
    EXPECT_EQ(
        Ok({{"cmd", "ui.open"}, {"panel", "UIDialog"}, {"data", {{"Key", "Hello"}}}})["level"],
        100);
    // A misspelt key is refused even while the dialog is open; the panel count and the text below
    // show that the first opening was left as it was.
    Fails({{"cmd", "ui.open"}, {"panel", "UIDialog"}, {"data", {{"Kee", "Hello"}}}});
    Ok({{"cmd", "advance"}, {"seconds", 3}});
    json tree = Ok({{"cmd", "ui.tree"}});
    ASSERT_EQ(tree["panels"].size(), 2u);
    EXPECT_EQ(tree["panels"][1]["widgets"][1]["path"], "Dialog/txtMsg");
    EXPECT_EQ(tree["panels"][1]["widgets"][1]["text"], "Hello");
    // Unlike the level 2 pop-up, the open dialog leaves the camera touch on.
    EXPECT_TRUE(Ok({{"cmd", "state"}})["cameraTouch"].get<bool>());
    Ok({{"cmd", "ui.close"}, {"panel", "UIDialog"}});
    EXPECT_EQ(Ok({{"cmd", "ui.tree"}})["panels"].size(), 1u);
}

}  // namespace
