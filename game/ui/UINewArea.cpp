/*
 * Fills the new-area panel when it is created and announces its closing. OnInit takes the map's ID
 * from the panel data, loads its picture and writes the call rate; the close button leads through
 * CloseSelf, and OnClose then sends the event.
 */
#include "game/ui/UINewArea.h"

#include "engine/ui/Graphic.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/UIManager.h"

namespace game {

void UINewArea::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    const MapData* area =
        mData().m_ID == MapID::None ? nullptr : GameEntry::Data()->GetMapData(mData().m_ID);
    // With MapID::None or no map data the picture is left alone, while the sound and the rate text
    // still follow.
    if (area) {
        // A loose picture, loaded by name through the panel's own loader.
        m_ResLoader->Load(area->Name);
        if (auto* icon = Need<engine::ui::Image>("imgIcon")) icon->SetSprite("", area->Name);
    }
    Bind("btnClose", [this] { OnCloseClick(); });
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_NewArea");
    Write("texIncident",
          widgets::ReplaceStars(UtilExtension::AsLocalization("事件速率"),
                                std::to_string(GameEntry::Data()->CallEfficiency())));
}

void UINewArea::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    CloseSelf();
}

void UINewArea::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // Checked before the event bus is touched, so tearing down the game sends no refresh.
    if (!ui || ui->TearingDown()) return;
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshPrestige);
}

}  // namespace game
