/*
 * Shows the start-up progress bar and hands over to the main screen. OnInit starts a slow tween
 * and the Closing routine side by side; when loading is done, Closing swaps in a tween whose end
 * closes the panel, and OnClose opens the main screen and creates the offline manager.
 */
#include "game/ui/UILoading.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/GameEntry.h"
#include "game/core/GameLaunch.h"
#include "game/core/SingleInstance.h"
#include "game/progression/OffLineManager.h"
#include "game/ui/UIGM.h"
#include "game/ui/UIManager.h"

namespace game {

void UILoading::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    SetSlider(0.0f);
    tweener = GetScene().GetTweens().Number(
        0.0f, 0.8f, 10.0, [this](float v) { SetSlider(v); }, Id());
    if (auto* spot = FindWidget<engine::ui::Button>("btnClick"))
        spot->onClick.AddListener([this] { Click(); });
    StartRoutine(Closing(), "Closing");
}

void UILoading::SetSlider(float value) {
    slider = value;
    if (auto* fill = FindWidget<engine::ui::Image>("imgProgress_F")) fill->SetFillAmount(value);
}

engine::Routine UILoading::Closing() {
    co_await engine::Until([] { return GameEntry::GM() && GameEntry::GM()->finishLoad; });
    // The slow tween has to stop first, or two tweens would write the bar. The new one starts at
    // the present value: from 0.3 it runs on to 1 without a jump.
    tweener.Kill();
    GetScene().GetClock().SetTimeScale(2.0);
    tweener = GetScene().GetTweens().Number(
        slider, 1.0f, 5.0, [this](float v) { SetSlider(v); }, Id());
    tweener.OnComplete([this] {
        // Fetched before CloseUI, because the panel should not be touched after it.
        engine::Scene& scene = GetScene();
        if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
        scene.GetClock().SetTimeScale(1.0);
    });
}

void UILoading::Click() {
    ++clickTimer;
    if (DeveloperEntryShown()) UIGM::RevealEntry();
}

void UILoading::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // While the UI is being torn down, no new screen or manager may be created.
    if (!ui || ui->TearingDown()) return;
    const bool hud = ui->OpenUI(std::string_view("UIMain"), PanelLevel::Common) != nullptr;
    Registry& r = GameEntry::Slots();
    if (!r.OffLine) {
        r.OffLine = CreateManager<OffLineManager>(GetScene());
        r.OffLine->Init();
    }
    // The main screen pays the half-minute income; should it fail to open, the game manager does.
    if (!hud && r.GM) r.GM->StartHalfMinuteCredit();
}

}  // namespace game
