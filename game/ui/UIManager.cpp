/*
 * Wraps the canvas's panel kit so that opens and closes also keep the manager's own records. Every
 * open ends in the string_view OpenUI, which notes the name, lets the kit make the panel, counts
 * it, and lists it when its level is Popup. Both CloseUI overloads undo the listing before the kit
 * closes the panel. The list holds raw pointers that can outlive their panels, so an entry is used
 * only after the kit confirms it is live. OnInstanceInit must have run first, since the other
 * methods dereference the kit unchecked.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/core/ConfigManager.h"
#include "game/core/GameEntry.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/PanelTypes.h"
#include "game/ui/TipsManager.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIGM.h"
#include "game/ui/UINewArea.h"

namespace game {

void UIManager::OnInstanceInit() {
    // The folders below the panels reach them through the registry's Panels.
    GameEntry::Slots().Panels = this;
    // A repeated call refreshes the registry slot but keeps the existing canvas, kit and rows.
    if (kit_) return;
    engine::ui::CanvasSettings settings;
    // The reference layout always fits: by width on tall phones, by height on wide screens.
    settings.scaleMode = engine::ui::CanvasScale::FitReference;
    settings.levels = {{static_cast<int>(PanelLevel::Common), "Common"},
                       {static_cast<int>(PanelLevel::Popup), "Popup"},
                       {static_cast<int>(PanelLevel::Top), "Top"}};
    engine::ui::Canvas* canvas = engine::ui::Canvas::Create(GetScene(), settings);
    kit_ = std::make_unique<engine::ui::PanelKit>(
        *canvas, GameEntry::Assets() ? *GameEntry::Assets() : noAssets_);
    rows_ = std::make_unique<UIRowPool>(*kit_);
    RegisterPanelTypes(*kit_);
    // The developer panel lives with the UI when the debug switches show its entry.
    const ConfigManager* config = GameEntry::Config();
    const TestConfig* test = config ? config->GetConfig<TestConfig>() : nullptr;
    // Comes last because OpenUI needs the kit. Without a config manager or a TestConfig the
    // developer panel stays shut.
    if (test && test->ShowTestButton) OpenUI<UIGM>(PanelLevel::Top);
}

void UIManager::ShowTips(std::string_view key) {
    TipsManager::Instance()->ShowTips(key);
}

void UIManager::OpenNewArea(MapID area) {
    auto data = std::make_shared<UINewAreaData>();
    data->m_ID = area;
    OpenUI(std::string_view(UINewArea::Name), PanelLevel::Popup, data);
}

UIBase* UIManager::OpenRoomPanel(BuildingID room) {
    auto data = std::make_shared<UIBuildingData>();
    data->b_ID = room;
    return OpenUI("UIBuilding", PanelLevel::Popup, data);
}

void UIManager::OpenCombatLoading(bool policeTask) {
    auto data = std::make_shared<UICombatLoadingData>();
    data->policeTask = policeTask;
    OpenUI("UICombatLoading", PanelLevel::Popup, data);
}

void UIManager::OnDestroy() {
    // Set before the kit goes, so a panel whose OnClose asks TearingDown() returns without sending
    // events or calling other managers.
    tearingDown_ = true;
    allPopUI_.clear();
    kit_.reset();
    rows_.reset();
    // Each slot is cleared only while it still points here, so another manager registered in the
    // meantime keeps its place.
    if (GameEntry::UI() == this) GameEntry::Slots().UI = nullptr;
    if (GameEntry::Panels() == this) GameEntry::Slots().Panels = nullptr;
}

UIBase* UIManager::OpenUI(std::string_view name, PanelLevel level,
                          std::shared_ptr<engine::ui::PanelData> data) {
    // lastOpened points into this member's own copy, so it stays valid after the caller's string
    // is gone. It is set again after each assignment because the buffer may move.
    lastName_ = std::string(name);
    lastOpened = lastName_.c_str();
    auto* ui = dynamic_cast<UIBase*>(kit_->Open(name, static_cast<int>(level), std::move(data)));
    // A failed open, or a panel that is not a UIBase, leaves only lastOpened changed: it is
    // neither counted nor listed.
    if (!ui) return nullptr;
    ++openCount_;
    opened_.emplace_back(name);
    if (opened_.size() > kOpenedKept) opened_.pop_front();
    if (level == PanelLevel::Popup) {
        // The comparison is by pointer, so two separate panels of one type would both be listed.
        if (std::find(allPopUI_.begin(), allPopUI_.end(), ui) != allPopUI_.end()) {
            std::string line = "重复打开了UI:";
            line += ui->PanelName();
            engine::log::Error(line);
        } else {
            allPopUI_.push_back(ui);
        }
    }
    return ui;
}

void UIManager::OpenUI(const char* panelName) {
    if (!panelName) return;
    lastName_ = panelName;
    lastOpened = lastName_.c_str();
    if (!kit_->IsRegistered(panelName)) return;
    OpenUI(std::string_view(panelName), DefaultLevelOf(panelName));
}

std::vector<std::string> UIManager::OpenedSince(std::uint64_t count) const {
    // With 100 opens and a count of 30, 70 names are wanted but only the latest 64 are returned. A
    // count at or above the total gives an empty list, which also keeps the unsigned subtraction
    // from wrapping.
    std::uint64_t wanted = openCount_ > count ? openCount_ - count : 0;
    if (wanted > opened_.size()) wanted = opened_.size();
    return {opened_.end() - static_cast<std::ptrdiff_t>(wanted), opened_.end()};
}

UIBase* UIManager::GetUI(std::string_view name) const {
    return dynamic_cast<UIBase*>(kit_->Get(name));
}

bool UIManager::CloseUI(std::string_view name) {
    auto it = std::find_if(allPopUI_.begin(), allPopUI_.end(),
                           [&](UIBase* ui) { return kit_->IsLive(ui) && ui->PanelName() == name; });
    if (it != allPopUI_.end()) allPopUI_.erase(it);
    return kit_->Close(name);
}

bool UIManager::CloseUI(UIBase* ui) {
    if (!ui) return false;
    auto it = std::find(allPopUI_.begin(), allPopUI_.end(), ui);
    if (it != allPopUI_.end()) allPopUI_.erase(it);
    // A dead pointer is only compared, never used.
    if (!kit_->IsLive(ui)) return false;
    return kit_->Close(*ui);
}

void UIManager::CloseAllPopUI() {
    // The length is fixed up front, so a pop-up opened by a closing one cannot keep the loop
    // running: with three listed and a fourth added meanwhile, there are still three passes. Each
    // pass shortens the list even when the entry is dead.
    const std::size_t n = allPopUI_.size();
    for (std::size_t i = 0; i < n && !allPopUI_.empty(); ++i) CloseUI(allPopUI_.front());
}

int UIManager::GetAllPopUICount() const {
    return static_cast<int>(std::count_if(allPopUI_.begin(), allPopUI_.end(),
                                          [this](UIBase* ui) { return kit_->IsLive(ui); }));
}

engine::SceneObject* UIManager::GetUIRoot() const {
    return &kit_->GetCanvas().Root();
}

}  // namespace game
