// The long-press schedule, its stop on release, and the click sound per firing.
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "game/ui/MyButton.h"
#include "tests/game/ui/UiFixture.h"

namespace ui_test {
namespace {

class MyButtonTest : public UiFixture {
  protected:
    MyButton& HoldButton() {
        Open("UITestPopA", PanelLevel::Popup);
        engine::SceneObject* hold = ui_->GetUI("UITestPopA")->FindWidget("btnHold");
        MyButton* b = hold->AddComponent<MyButton>();
        // The long-press binding is taken when the button is enabled.
        b->SetEnabled(false);
        b->IsLongPrassButton = true;
        b->SetEnabled(true);
        b->OnLongPrass.AddListener([this] { fired_.push_back(scene_.GetClock().Time()); });
        return *b;
    }
    std::vector<double> fired_;
};

TEST_F(MyButtonTest, ALongPressFiresAtZeroThenPointThreePointFiveAboutPointSixThenEveryTwentieth) {
    MyButton& b = HoldButton();
    // Frames of 1/256 s: exact in binary, so the clock adds no error of its own.
    const double frame = 1.0 / 256.0;
    ASSERT_TRUE(ui_->Kit().Press("UITestPopA", "btnHold").delivered);
    const double pressed = scene_.GetClock().Time();
    ASSERT_EQ(fired_.size(), 1u);
    Run(1.0, frame);
    const double offsets[] = {0.0, 0.3, 0.5, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95};
    ASSERT_GE(fired_.size(), 10u);
    // Each repeat comes on the first frame its interval has passed, so at most a frame late
    // per step.
    for (std::size_t i = 0; i < fired_.size() && i < std::size(offsets); ++i)
        EXPECT_NEAR(fired_[i] - pressed, offsets[i], frame * (i + 1)) << i;
    // 0.3 - 0.1 - 0.1 in single precision is just above 0.1: that interval ran once more
    // before the 0.05 s repeats.
    EXPECT_NEAR(fired_[3] - fired_[2], 0.1, frame);
    EXPECT_NEAR(fired_[4] - fired_[3], 0.05, frame);
    EXPECT_FLOAT_EQ(b.Interval(), 0.05f);
    EXPECT_EQ(Sounds("YX_button"), fired_.size());

    std::size_t held = fired_.size();
    ASSERT_TRUE(ui_->GetCanvas().Release());
    Run(0.5, frame);
    EXPECT_EQ(fired_.size(), held);
    EXPECT_FALSE(b.IsHeld());
}

TEST_F(MyButtonTest, ReEnabledItStillPlaysOneSoundPerFiring) {
    MyButton& b = HoldButton();
    b.SetEnabled(false);
    b.SetEnabled(true);
    ASSERT_TRUE(ui_->Kit().Press("UITestPopA", "btnHold").delivered);
    Run(0.35);
    ui_->GetCanvas().Release();
    Run(0.1);
    ASSERT_EQ(fired_.size(), 2u);  // the press and the repeat at 0.3 s
    EXPECT_EQ(Sounds("YX_button"), 2u);
}

TEST_F(MyButtonTest, AnOrdinaryButtonSoundsOnClickAndShrinksWhilePressed) {
    Open("UITestPopA", PanelLevel::Popup);
    engine::SceneObject* hold = ui_->GetUI("UITestPopA")->FindWidget("btnHold");
    MyButton* b = hold->AddComponent<MyButton>();
    b->animType = AnimType::Shrink;
    ASSERT_TRUE(ui_->Kit().Press("UITestPopA", "btnHold").delivered);
    Run(0.2);
    EXPECT_NEAR(hold->GetTransform().LocalScale().x, 0.9f, 1e-4);
    EXPECT_EQ(Sounds("YX_button"), 0u);  // a click is a press and a release on it
    ui_->GetCanvas().Release();
    Run(0.2);
    EXPECT_NEAR(hold->GetTransform().LocalScale().x, 1.0f, 1e-4);
    EXPECT_EQ(Sounds("YX_button"), 1u);
}

TEST_F(MyButtonTest, APressReturnsToTheSizeTheButtonHadWhenPressedNotWhenEnabled) {
    Open("UITestPopA", PanelLevel::Popup);
    engine::SceneObject* button = ui_->GetUI("UITestPopA")->FindWidget("btnHold");
    MyButton* b = button->AddComponent<MyButton>();
    for (AnimType anim : {AnimType::Shrink, AnimType::Enlarge}) {
        SCOPED_TRACE(static_cast<int>(anim));
        b->animType = anim;
        // Enabled at scale 0, then shown by scale, as the building panel's price buttons are.
        button->GetTransform().SetLocalScale({0, 0, 0});
        b->SetEnabled(false);
        b->SetEnabled(true);
        button->GetTransform().SetLocalScale({1, 1, 1});
        const engine::ui::Rect shown = engine::ui::Widget::Ensure(*button).ScreenRect();
        ASSERT_GT(shown.Size().x, 0.0f);
        for (int press = 0; press < 3; ++press) {
            ASSERT_TRUE(ui_->GetCanvas().Press(*button).delivered);
            Run(0.05);  // a quick tap: released halfway through the press animation
            ASSERT_TRUE(ui_->GetCanvas().Release());
            Run(0.2);
            const engine::ui::Rect after = engine::ui::Widget::Ensure(*button).ScreenRect();
            EXPECT_NEAR(after.Size().x, shown.Size().x, 1e-3) << "press " << press;
            EXPECT_NEAR(after.Size().y, shown.Size().y, 1e-3) << "press " << press;
        }
        // A press while the release still moves it keeps the resting size, not the size then.
        ASSERT_TRUE(ui_->GetCanvas().Press(*button).delivered);
        Run(0.2);
        ui_->GetCanvas().Release();
        Run(0.03);
        ASSERT_TRUE(ui_->GetCanvas().Press(*button).delivered);
        ui_->GetCanvas().Release();
        Run(0.2);
        EXPECT_NEAR(button->GetTransform().LocalScale().x, 1.0f, 1e-4);
        // Hidden by the panel (scale 0) while held, as an unaffordable price button is: it
        // stays hidden after the release.
        ASSERT_TRUE(ui_->GetCanvas().Press(*button).delivered);
        Run(0.2);
        button->GetTransform().SetLocalScale({0, 0, 0});
        ui_->GetCanvas().Release();
        Run(0.2);
        EXPECT_EQ(button->GetTransform().LocalScale().x, 0.0f);
    }
}

}  // namespace
}  // namespace ui_test
