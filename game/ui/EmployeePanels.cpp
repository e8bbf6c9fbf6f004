/*
 * Shows the staff cards as tiles grouped by rarity, and a page for one card with its level-up.
 * UIEmployeeMain creates a pooled tile per card; tapping an owned one opens UIEmployeeSubpage with
 * the same card pointer, so tile and page read the same StaffData. What is fixed for a card is
 * written once at the start, while level, fragments and combat values are written by the RefreshUI
 * methods, which run again on the refresh events. Tiles go back to the pool when the collection
 * closes.
 */
#include "game/ui/EmployeePanels.h"

#include "engine/ui/PanelKit.h"
#include "game/actions/StaffActions.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The fragments towards the next level as a bar and its text; full and "满级" at the top.
void WritePatchBar(engine::SceneObject* fill, engine::SceneObject* text, const StaffData& card) {
    // The top level is handled first, so the price of a next level is not asked for when there is
    // none.
    if (card.IsMaxLevel()) {
        widgets::SetFill(fill, 1.0f);
        widgets::SetText(text, UtilExtension::AsLocalization("满级"));
        return;
    }
    const int need = card.CurNeedPatch();
    const int held = card.CurPatch();
    // Holding 3 of 10 fills 0.3 and reads "3/10". A need of 0 counts as full, which also avoids
    // dividing by zero.
    widgets::SetFill(fill, need > 0 ? static_cast<float>(held) / static_cast<float>(need) : 1.0f);
    widgets::SetText(text, std::to_string(held) + "/" + std::to_string(need));
}

}  // namespace

// Returns a key, not a finished text: the caller passes it through AsLocalization. The strings are
// literals, so the pointer stays valid.
const char* QualityKey(int rarity) {
    switch (rarity) {
        case 1:
            return "普通";
        case 2:
            return "稀有";
        case 3:
            return "史诗";
        case 4:
            return "传说";
        default:
            return "";
    }
}

// The percent sign is part of what is searched for, so the replacement has to bring its own. With
// a bonus written as 12.5, "**%" turns into "<color=#70f178>12.5%</color>", and the sign is
// coloured along with the number.
std::string JobDescription(const StaffData& card) {
    return widgets::ReplaceStars(
        UtilExtension::AsLocalization(card.JobDes),
        std::string("<color=#70f178>") + widgets::ShortFloat(card.CurBuffValue()) + "%</color>",
        "**%");
}

// --- EmployeeItem ----------------------------------------------------------------------------

engine::SceneObject* EmployeeItem::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

// The tile's root object is the button, so the whole tile takes the tap.
void EmployeeItem::Awake() {
    PoolObj::Awake();
    widgets::OnClick(&Object(), [this] { OnClick(); });
}

// Holds the card by address, and OnClick hands that address on to the page, so the card must
// outlive both.
void EmployeeItem::Init(const StaffData& card) {
    card_ = &card;
    // Rarity 3 gives "Img_yg_card3x"; the page uses the name without the "x" for its own card
    // picture.
    widgets::SetSprite(&Object(), AtlasType::IconAtlas,
                       std::string("Img_yg_card") + std::to_string(card.Rarity) + "x");
    widgets::SetSprite(Find("imgIcon"), AtlasType::IconAtlas_1, card.IconName);
    widgets::SetSprite(Find("imgJob"), AtlasType::IconAtlas, card.JobIcon);
    widgets::SetText(Find("texName"), card.Name);
    RefreshUI();
}

void EmployeeItem::RefreshUI() {
    if (!card_) return;
    const StaffData& card = *card_;
    // Level 0 stands for a card not owned. OnClick makes the same test, so a tile showing the lock
    // does not open.
    widgets::SetActive(Find("imgLock"), card.CurLevel() <= 0);
    widgets::SetText(Find("texLevel"), std::to_string(card.CurLevel()));
    WritePatchBar(Find("imgPatch_F"), Find("texPatch"), card);
}

// The sound comes after the checks, so a tap on a locked tile is silent.
void EmployeeItem::OnClick() {
    if (!card_ || card_->CurLevel() <= 0) return;
    UIManager* ui = GameEntry::UI();
    if (!ui) return;
    UIBase::PlayButtonSound();
    auto page = std::make_shared<UIEmployeeSubpageData>();
    page->Data = card_;
    ui->OpenUI(std::string_view(UIEmployeeSubpage::Name), PanelLevel::Popup, page);
}

void EmployeeItem::OnRecycle() {
    PoolObj::OnRecycle();
    card_ = nullptr;
}

// A tile shows only level and fragments, so the staff event is enough. The page also listens to
// RefreshDataUI because its button colour depends on more than the card.
void EmployeeItem::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshStaffUI) RefreshUI();
}

// --- UIEmployeeMain --------------------------------------------------------------------------

const char* UIEmployeeMain::ContentOf(int rarity) {
    switch (rarity) {
        case 1:
            return "CommonContent";
        case 2:
            return "RareContent";
        case 3:
            return "EpicContent";
        case 4:
            return "LegendaryContent";
        default:
            return nullptr;
    }
}

void UIEmployeeMain::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    titlepanel::CoverHud(true, false, true);
    UIManager* ui = GameEntry::UI();
    // Without a UI manager the loop does not run, but the close button below is still bound. The
    // bounds match the rarities ContentOf knows, so Need is not given a null name.
    for (int rarity = 1; rarity <= 4 && ui; ++rarity) {
        engine::SceneObject* content = Need(ContentOf(rarity));
        if (!content) continue;
        for (const StaffData* card : StaffManager::GetStaffDatasByRarity(rarity))
            if (EmployeeItem* item = ui->Rows().Create<EmployeeItem>("EmployeeItem", *content)) {
                item->Init(*card);
                items.push_back(item);
            }
    }
    Bind("btnClose", [this] { OnCloseClick(); });
}

// Closes directly, without the hiding animation the card's page uses.
void UIEmployeeMain::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    CloseSelf();
}

void UIEmployeeMain::RecycleItems() {
    if (UIManager* ui = GameEntry::UI())
        for (EmployeeItem* item : items) ui->Rows().Recycle(item);
    items.clear();
}

// The tiles are recycled only while the UI manager is alive and not tearing down; in that case the
// HUD is uncovered as well.
void UIEmployeeMain::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    RecycleItems();
    titlepanel::CoverHud(true, false, false);
}

// --- UIEmployeeSubpage -----------------------------------------------------------------------

void UIEmployeeSubpage::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    // The closing buttons are bound before the card is looked at, so a page opened without a card
    // can still be closed. Tapping the mask does the same as the button.
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("Mask", [this] { OnCloseClick(); });
    Bind("btnUpgrade", [this] { OnUpgradeClick(); });
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    const StaffData* card = mData().Data;
    if (!card) return;
    widgets::SetSprite(Need("imgCard"), AtlasType::IconAtlas,
                       std::string("Img_yg_card") + std::to_string(card->Rarity));
    widgets::SetSprite(Need("imgIcon"), AtlasType::IconAtlas_1, card->IconName);
    widgets::SetSprite(Need("imgJob"), AtlasType::IconAtlas, card->JobIcon);
    widgets::SetSprite(Need("imgPatchIcon"), AtlasType::IconAtlas,
                       std::string("Img_ty_card") + std::to_string(card->Rarity));
    Write("texName", card->Name);
    Write("texQuality", UtilExtension::AsLocalization(QualityKey(card->Rarity)));
    RefreshUI();
}

// Queries the same action that OnUpgradeClick executes, so the button's colour and the result of a
// tap follow one set of conditions.
bool UIEmployeeSubpage::canUpgrade() const {
    const StaffData* card = mData().Data;
    return card && actions::LevelUpStaff(*card).Query().Ok();
}

void UIEmployeeSubpage::RefreshUI() {
    const StaffData* card = mData().Data;
    if (!card) return;
    Write("texDes", JobDescription(*card));
    Write("texLevel",
          UtilExtension::AsLocalization("等级") + " " + std::to_string(card->CurLevel()));
    WritePatchBar(Need("imgPatch_F"), Need("texPatch"), *card);
    Write("texStrength", widgets::OneDecimal(card->CurStrength()));
    Write("texDamage", widgets::OneDecimal(card->CurDamage()));
    Write("texAttackRate", widgets::ShortFloat(card->CurAttackRate()) + "/s");
    Write("texCritDamage", widgets::OneDecimal(card->CurCritDamage()) + "%");
    Write("texCritChance", widgets::OneDecimal(card->CurCritChance()) + "%");
    const bool top = card->IsMaxLevel();
    Show("btnUpgrade", !top);
    Show("texMax", top);
    // The need, the price and the button colour concern a next level, so they are skipped at the
    // top.
    if (top) return;
    widgets::SetSprite(Need("btnUpgrade"), AtlasType::UIAtlas,
                       canUpgrade() ? "Img_ty_btn_green" : "Img_ty_btn_grey");
    Write("texNeedPatch", std::to_string(card->CurNeedPatch()));
    Write("texPrice", std::to_string(card->CurPrice()));
}

// A grey button still takes the tap: canUpgrade is not tested here, and the action's own check is
// what ShowRefusal gets. m_HandleAble is read without TakeHandle, so the page stays usable for
// several upgrades in a row. The page is redrawn whatever the answer was.
void UIEmployeeSubpage::OnUpgradeClick() {
    const StaffData* card = mData().Data;
    if (!card || !m_HandleAble) return;
    PlayButtonSound();
    lastAnswer = actions::LevelUpStaff(*card).Execute();
    ShowRefusal(lastAnswer.check);
    RefreshUI();
}

void UIEmployeeSubpage::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

void UIEmployeeSubpage::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshDataUI || eventID == EventID::RefreshStaffUI) RefreshUI();
}

void RegisterEmployeePanels(engine::ui::PanelKit& kit) {
    kit.Register<UIEmployeeMain>();
    kit.Register<UIEmployeeSubpage>();
}

}  // namespace game
