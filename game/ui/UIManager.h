#pragma once
// The panel manager (registry member UI): every panel is opened, found, hidden, shown and
// closed through it. It owns the canvas's panel kit and keeps AllPopUI, the pop-ups in the
// order they were opened, and the camera-touch flag the pop-ups lower and raise.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Component.h"
#include "engine/ui/PanelKit.h"
#include "game/core/PanelHost.h"
#include "game/core/PanelLevel.h"
#include "game/core/StationLink.h"
#include "game/ui/UIRowPool.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class UIBase;

class UIManager : public engine::Component, public PanelHost {
  public:
    static constexpr const char* kClassName = "UIManager";
    // Makes the canvas (reference 1080×1920, the three levels) and the kit, and registers the
    // game's panel types.
    void OnInstanceInit();

    // Opens panel T on `level` with `data`. A pop-up is appended to AllPopUI; one already
    // listed is logged as "重复打开了UI:" + name and stays listed once. nullptr on failure.
    template <class T>
    T* OpenUI(PanelLevel level, std::shared_ptr<engine::ui::PanelData> data = {}) {
        if (!kit_->IsRegistered(T::Name)) kit_->Register<T>();
        return dynamic_cast<T*>(OpenUI(std::string_view(T::Name), level, std::move(data)));
    }
    UIBase* OpenUI(std::string_view name, PanelLevel level,
                   std::shared_ptr<engine::ui::PanelData> data = {}) override;
    // By name on the panel's usual level. A panel type that is not registered is only noted in
    // lastOpened.
    void OpenUI(const char* panelName) override;
    // The name of the latest open request, whether it opened or not (nullptr before the first).
    const char* lastOpened = nullptr;
    // How many panels have opened so far; OpenedSince(n) names those that opened after the
    // first n, in order (the latest kOpenedKept are kept). The console lists what an action
    // opened through it.
    std::uint64_t OpenCount() const { return openCount_; }
    std::vector<std::string> OpenedSince(std::uint64_t count) const;
    static constexpr std::size_t kOpenedKept = 64;

    template <class T>
    T* GetUI() const {
        return dynamic_cast<T*>(GetUI(std::string_view(T::Name)));
    }
    UIBase* GetUI(std::string_view name) const override;

    // Removes the first listed entry of that panel (at most one), then closes it.
    template <class T>
    bool CloseUI() {
        return CloseUI(std::string_view(T::Name));
    }
    bool CloseUI(std::string_view name) override;
    // Removes the first entry equal to `ui`, then closes it (also when it was never listed).
    bool CloseUI(UIBase* ui);
    // Closes the first listed pop-up as many times as the list was long at the call.
    void CloseAllPopUI();

    // Hidden panels stay open (and listed) but get no events and no taps.
    template <class T>
    bool HideUI() {
        return HideUI(std::string_view(T::Name));
    }
    template <class T>
    bool ShowUI() {
        return ShowUI(std::string_view(T::Name));
    }
    bool HideUI(std::string_view name) { return kit_->Hide(name); }
    bool ShowUI(std::string_view name) { return kit_->Show(name); }

    // AllPopUI entries that still refer to a live panel.
    int GetAllPopUICount() const;
    const std::vector<UIBase*>& AllPopUI() const { return allPopUI_; }

    engine::SceneObject* GetUIRoot() const;
    engine::ui::Canvas& GetCanvas() const override { return kit_->GetCanvas(); }
    engine::ui::PanelKit& Kit() const override { return *kit_; }
    // TipsManager's tip.
    void ShowTips(std::string_view key) override;
    void OpenNewArea(MapID area) override;
    UIBase* OpenRoomPanel(BuildingID room) override;
    void OpenCombatLoading(bool policeTask) override;
    // The pooled list rows of the panels.
    UIRowPool& Rows() const { return *rows_; }
    // True while the game is being torn down: closing panels then touch nothing else.
    bool TearingDown() const { return tearingDown_; }

  protected:
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::ui::PanelKit> kit_;
    std::unique_ptr<UIRowPool> rows_;
    std::vector<UIBase*> allPopUI_;
    engine::assets::AssetStore noAssets_;  // when the registry has no asset folder (tests)
    std::string lastName_;
    std::uint64_t openCount_ = 0;
    std::deque<std::string> opened_;  // the names of the latest opens, oldest first
    bool tearingDown_ = false;
};

}  // namespace game
