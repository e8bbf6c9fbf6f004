// The pop-up list, camera touch, the close guard and events of hidden panels.
#include "engine/log/Log.h"
#include "tests/game/ui/UiFixture.h"

namespace ui_test {
namespace {

using engine::log::Level;

// The second Open returns the existing instance and logs one error; the list keeps one entry. The
// Top panel opened later changes neither the pop-up count nor the error count.
TEST_F(UiFixture, ADuplicatePopUpOpenIsLoggedAndListedOnce) {
    engine::log::Capture log;
    // Open casts to CountingPanel, so null means either that the open failed or that the panel is
    // of another class.
    CountingPanel* a = Open("UITestPopA", PanelLevel::Popup);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Open("UITestPopA", PanelLevel::Popup), a);  // the same instance, reused
    EXPECT_TRUE(log.Has(Level::Error, "重复打开了UI:UITestPopA"));
    EXPECT_EQ(ui_->AllPopUI().size(), 1u);
    EXPECT_EQ(ui_->GetAllPopUICount(), 1);
    // Other levels are not listed.
    Open("UITestTop", PanelLevel::Top);
    EXPECT_EQ(ui_->GetAllPopUICount(), 1);
    EXPECT_EQ(log.Count(Level::Error), 1u);
}

TEST_F(UiFixture, CameraTouchComesBackOnlyWhenTheLastPopUpCloses) {
    EXPECT_TRUE(ui_->cameraTouch);
    CountingPanel* a = Open("UITestPopA", PanelLevel::Popup);
    Open("UITestPopB", PanelLevel::Popup);
    EXPECT_FALSE(ui_->cameraTouch);
    EXPECT_TRUE(ui_->CloseUI(a));
    EXPECT_FALSE(ui_->cameraTouch);
    EXPECT_EQ(ui_->GetAllPopUICount(), 1);
    // The first pop-up was closed by pointer, this one by name, so both forms of CloseUI are seen
    // to keep the list and cameraTouch in step.
    EXPECT_TRUE(ui_->CloseUI(std::string_view("UITestPopB")));
    EXPECT_TRUE(ui_->cameraTouch);
    EXPECT_EQ(ui_->GetUI("UITestPopB"), nullptr);
}

TEST_F(UiFixture, ClosingAnyPanelGivesCameraTouchBackWhileNoPopUpIsListed) {
    // A top-level panel does not lower camera touch, but its close raises it.
    ui_->cameraTouch = false;
    Open("UITestTop", PanelLevel::Top);
    // The flag was lowered by hand above, so a false here shows that opening a Top panel leaves it
    // as it was.
    EXPECT_FALSE(ui_->cameraTouch);
    ui_->CloseUI(std::string_view("UITestTop"));
    EXPECT_TRUE(ui_->cameraTouch);
    // With a pop-up still listed it does not.
    Open("UITestPopA", PanelLevel::Popup);
    Open("UITestTop", PanelLevel::Top);
    ui_->CloseUI(std::string_view("UITestTop"));
    // UITestPopA is still listed, so closing the Top panel must not raise the flag as it did
    // before.
    EXPECT_FALSE(ui_->cameraTouch);
}

TEST_F(UiFixture, APopUpDestroyedBehindTheManagersBackIsNotCounted) {
    CountingPanel* a = Open("UITestPopA", PanelLevel::Popup);
    Open("UITestPopB", PanelLevel::Popup);
    // Going through the scene bypasses CloseUI, so the manager's list keeps its entry. The list
    // size stays 2 while GetAllPopUICount, which leaves out the destroyed panel, gives 1.
    scene_.Destroy(&a->Object());
    scene_.RunFrame(1.0 / 60.0);
    EXPECT_EQ(ui_->AllPopUI().size(), 2u);  // not removed, only skipped
    EXPECT_EQ(ui_->GetAllPopUICount(), 1);
}

TEST_F(UiFixture, CloseAllPopUIClosesEveryListedPopUpOldestFirst) {
    ui_->CloseAllPopUI();  // empty: nothing happens
    EXPECT_TRUE(ui_->cameraTouch);
    Open("UITestPopA", PanelLevel::Popup);
    Open("UITestPopB", PanelLevel::Popup);
    Open("UITestTop", PanelLevel::Top);
    ui_->CloseAllPopUI();
    // No frame is run after the close, so the count, the lookups by name and cameraTouch must be
    // right as soon as CloseAllPopUI returns.
    EXPECT_EQ(ui_->GetAllPopUICount(), 0);
    EXPECT_EQ(ui_->GetUI("UITestPopA"), nullptr);
    EXPECT_EQ(ui_->GetUI("UITestPopB"), nullptr);
    EXPECT_NE(ui_->GetUI("UITestTop"), nullptr);
    EXPECT_TRUE(ui_->cameraTouch);
}

TEST_F(UiFixture, TheCloseGuardIgnoresASecondClick) {
    CountingPanel* a = Open("UITestPopA", PanelLevel::Popup);
    engine::ui::PanelKit& kit = ui_->Kit();
    ASSERT_TRUE(kit.Tap("UITestPopA", "btnClose").delivered);
    EXPECT_FALSE(a->m_HandleAble);
    // Still on screen while the hide animation runs: the second click is ignored.
    ASSERT_TRUE(kit.Tap("UITestPopA", "btnClose").delivered);
    // Both taps were delivered but only one click sound was requested, which shows that the second
    // stopped at the lowered m_HandleAble.
    EXPECT_EQ(Sounds("YX_button"), 1u);
    EXPECT_NE(ui_->GetUI("UITestPopA"), nullptr);
    // Run steps 1/60 s frames, so 0.3 s is 18 frames, and the 0.25 s animation ends after about
    // 15.
    Run(0.3);  // DoHide: 0.25 s of real time
    EXPECT_EQ(ui_->GetUI("UITestPopA"), nullptr);
    EXPECT_TRUE(ui_->cameraTouch);
}

TEST_F(UiFixture, AHiddenPanelReceivesNoEvents) {
    CountingPanel* a = Open("UITestPopA", PanelLevel::Popup);
    bus_.Send(EventID::RefreshDataUI);
    EXPECT_EQ(a->events, 1);
    EXPECT_TRUE(ui_->HideUI("UITestPopA"));
    EXPECT_FALSE(a->m_HandleAble);
    bus_.Send(EventID::RefreshDataUI);
    EXPECT_EQ(a->events, 1);
    EXPECT_TRUE(ui_->ShowUI("UITestPopA"));
    EXPECT_TRUE(a->m_HandleAble);
    bus_.Send(EventID::RefreshDataUI);
    EXPECT_EQ(a->events, 2);
    // Closed, it is off the bus.
    ui_->CloseUI(a);
    scene_.RunFrame(1.0 / 60.0);
    bus_.Send(EventID::RefreshDataUI);
    // The panel's counter can't be read once it is closed, so the check is that the send gets
    // through and the name finds nothing.
    EXPECT_EQ(ui_->GetUI("UITestPopA"), nullptr);
}

TEST_F(UiFixture, DataOfTheWrongClassIsReplacedByAnEmptyOne) {
    auto given = std::make_shared<TitlePanelData>();
    CountingPanel* a = dynamic_cast<CountingPanel*>(
        ui_->OpenUI(std::string_view("UITestPopA"), PanelLevel::Popup, given));
    EXPECT_EQ(&a->mData(), given.get());
    EXPECT_EQ(a->Data(), given);
    ui_->OpenUI(std::string_view("UITestPopA"), PanelLevel::Popup,
                std::make_shared<engine::ui::PanelData>());
    // The test still holds given, so its address can't have been reused and a different address
    // proves a different object.
    EXPECT_NE(&a->mData(), given.get());
    EXPECT_NE(dynamic_cast<TitlePanelData*>(a->Data().get()), nullptr);
}

}  // namespace
}  // namespace ui_test
