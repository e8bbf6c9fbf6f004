// The typing dialog: the first tap completes the message, the second sets CanNext.
#include "game/ui/UIDialog.h"
#include "tests/game/ui/UiFixture.h"

namespace ui_test {
namespace {

class UIDialogTest : public UiFixture {
  protected:
    void Tap() {
        engine::ui::Canvas& c = ui_->GetCanvas();
        c.PointerDown({10.0f, 10.0f});
        c.PointerUp({10.0f, 10.0f});
        scene_.RunFrame(1.0 / 60.0);
    }
};

TEST_F(UIDialogTest, TheFirstTapCompletesTheMessageAndTheSecondSetsCanNext) {
    auto data = std::make_shared<UIDialogData>();
    data->Key = "Welcome, chief";  // no table: the key is its own text
    UIDialog* d = ui_->OpenUI<UIDialog>(PanelLevel::Top, data);
    ASSERT_NE(d, nullptr);
    Run(0.5);  // the 0.2 s fade, then typing over 2 s
    EXPECT_FALSE(d->IsComplete);
    EXPECT_FALSE(d->ShownText().empty());
    EXPECT_LT(d->ShownText().size(), data->Key.size());

    Tap();
    EXPECT_TRUE(d->IsComplete);
    EXPECT_FALSE(d->CanNext);
    EXPECT_EQ(d->ShownText(), data->Key);
    Tap();
    EXPECT_TRUE(d->CanNext);
}

TEST_F(UIDialogTest, TypingRunsOnRealTimeAndKeepsTagsWhole) {
    scene_.GetClock().SetTimeScale(0.0);  // the tutorial pauses the game
    auto data = std::make_shared<UIDialogData>();
    data->Key = "<b>警报</b>响了";
    UIDialog* d = ui_->OpenUI<UIDialog>(PanelLevel::Top, data);
    Run(0.2 + 1.0 + 0.05);  // half the characters
    EXPECT_EQ(d->ShownText(), "<b>警报</b>");
    Run(1.1);
    EXPECT_TRUE(d->IsComplete);
    EXPECT_FALSE(d->CanNext);
    EXPECT_EQ(d->ShownText(), data->Key);
}

}  // namespace
}  // namespace ui_test
