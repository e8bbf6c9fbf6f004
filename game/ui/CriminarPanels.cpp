/*
 * Shows the rows of the criminal table as pooled entries and passes a tap on one to the claim
 * action. UICriminar::RefreshUI does double duty: the first call after opening builds the entries,
 * and later ones, sent by the RefreshCriminar event, only redraw those held. Each entry keeps a
 * pointer to its table row and reads its state again at every redraw. Closing gives the entries
 * back to the pool, and the emptied list is what makes the next refresh build again.
 */
#include "game/ui/CriminarPanels.h"

#include "engine/ui/PanelKit.h"
#include "game/actions/CollectionActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/CriminalData.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/Util.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

namespace game {

// --- CriminarItem -----------------------------------------------------------------------------

engine::SceneObject* CriminarItem::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

// The click is bound here and not in Init, so filling a reused entry does not bind it again. The
// handler looks at data when tapped, so it claims for the row held at that moment.
void CriminarItem::Awake() {
    PoolObj::Awake();
    widgets::OnClick(Find("btnReceiveAward"), [this] { ReceiveAward(); });
}

// Keeps the address of the row, not a copy: the row has to stay where it is until OnRecycle.
void CriminarItem::Init(const CriminalData& row) {
    data = &row;
    widgets::SetSprite(Find("imgIcon"), AtlasType::IconAtlas_1, row.Icon);
    // The table keeps a text key there.
    widgets::SetText(Find("texName"), UtilExtension::AsLocalization(row.Name));
    widgets::SetText(Find("texTip"),
                     widgets::ReplaceStars(UtilExtension::AsLocalization("等级解锁"),
                                           std::to_string(row.UnlockLevel())));
    widgets::SetText(Find("texDiamond"), UtilExtension::int2String(row.Reward));
    RefreshUI();
}

void CriminarItem::RefreshUI() {
    if (!data) return;
    level = data->UnlockLevel();
    const bool unlocked = data->IsUnlock();
    const bool claimed = data->IsReceiveAward();
    widgets::SetActive(Find("texTip"), !unlocked);
    widgets::SetActive(Find("imgLock"), !unlocked);
    // The veil depends on the catch alone, so an unlocked kind that was not caught yet shows its
    // veil and its diamonds together.
    widgets::SetActive(Find("imgMask"), !data->IsCatchCriminal());
    widgets::SetActive(Find("imgReceiveAward"), claimed);
    widgets::SetActive(Find("rtDiamond"), unlocked && !claimed);
}

// Leaves the decision to the action and keeps its answer in lastAnswer. The entry does not redraw
// itself here; that waits for the next RefreshUI.
void CriminarItem::ReceiveAward() {
    if (!data) return;
    UIBase::PlayButtonSound();
    lastAnswer = actions::ClaimCriminalReward(data->ID).Execute();
}

// Without a row, RefreshUI and ReceiveAward return at once, so a pooled entry does nothing until
// Init fills it again.
void CriminarItem::OnRecycle() {
    PoolObj::OnRecycle();
    data = nullptr;
}

// --- UICriminar -------------------------------------------------------------------------------

void UICriminar::OnInit(const std::shared_ptr<engine::ui::PanelData>& d) {
    UIPanel::OnInit(d);
    titlepanel::CoverHud(true, false, true);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnClose", [this] { Close(); });
    RefreshUI();
}

void UICriminar::RefreshUI() {
    if (!items.empty()) {
        for (CriminarItem* item : items) item->RefreshUI();
        return;
    }
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* content = Need("rtContent");
    if (!ui || !content) return;
    for (const CriminalData& row : GameEntry::Data()->GetAllCriminalData())
        if (CriminarItem* item = ui->Rows().Create<CriminarItem>("CriminarItem", *content)) {
            // Init already draws the entry, so a newly built one needs no second refresh.
            item->Init(row);
            items.push_back(item);
        }
}

void UICriminar::ClrearItem() {
    if (UIManager* ui = GameEntry::UI())
        for (CriminarItem* item : items) ui->Rows().Recycle(item);
    items.clear();
}

void UICriminar::Close() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

// During teardown the entries and the HUD are left alone. Otherwise the last CoverHud argument
// goes back to false, undoing the true given in OnInit.
void UICriminar::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    ClrearItem();
    titlepanel::CoverHud(true, false, false);
}

void UICriminar::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshCriminar) RefreshUI();
}

void RegisterCriminarPanels(engine::ui::PanelKit& kit) {
    kit.Register<UICriminar>();
}

}  // namespace game
