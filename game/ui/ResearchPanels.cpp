/*
 * Shows research as a list of groups, a tree of items per group and a popup for a busy research
 * slot. UIResearchMain fills its list with pooled DoResearchItemUI rows; a row opens UIResearch,
 * which puts pooled ResearchItemUI nodes on numbered positions and details the selected one. Taps
 * run an action, keep its answer in lastAnswer and pass the check to ShowRefusal. Events redraw
 * the states and Update moves the countdowns. Groups and items are held as bare pointers, which
 * rows and nodes drop when recycled.
 */
#include "game/ui/ResearchPanels.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/ui/PanelKit.h"
#include "engine/ui/Toggle.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/ResearchActions.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/economy/DataManager.h"
#include "game/economy/ResearchManager.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/Util.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/Refusals.h"
#include "game/ui/TipsManager.h"
#include "game/ui/TitlePanel.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

using UtilExtension::AsLocalization;

double Money() {
    return GameEntry::Data()->Money();
}
double Diamonds() {
    return GameEntry::Data()->Diamond();
}
// Without a research manager nothing counts as running.
bool Researching(const ResearchItemData& item) {
    const ResearchManager* slot = GameEntry::Research();
    return slot && slot->IsResearching(item);
}
// A bar of the time gone: (Duration - remaining) / Duration.
float TimeGone(const ResearchItemData& item) {
    // An item without a duration counts as finished, which also avoids dividing by zero. With a
    // duration of 600 and 150 remaining the bar stands at 450 / 600 = 0.75.
    if (item.Duration <= 0) return 1.0f;
    const int left = std::clamp(item.RemainingTime(), 0, item.Duration);
    return static_cast<float>(item.Duration - left) / static_cast<float>(item.Duration);
}
// Prices as the rest of the game writes them ("1.57K").
std::string Whole(double value) {
    return Util::Num2String(value);
}

// The text below a button (its amount): "btnBuy" holds its own "texPrice".
void WriteIn(engine::SceneObject* button, const char* label, std::string text,
             std::string_view owner) {
    // The label is searched below the button because paired buttons, such as "btnBuy" and
    // "btnNoMoney", each hold a text of the same name.
    if (button) widgets::SetText(widgets::Find(*button, label, owner), std::move(text));
}

}  // namespace

// The last character of the id, used as the number on a node. Just one character is taken, so an
// id ending in "12" gives "2"; an empty id gives an empty text.
std::string ItemNumber(std::string_view id) {
    if (id.empty()) return {};
    // Continuation bytes in UTF-8 have the form 10xxxxxx, which the mask 0xC0 picks out as 0x80.
    // Stepping back over them keeps a three-byte character whole instead of returning its last
    // byte.
    std::size_t start = id.size() - 1;
    // Back to the first byte of the last UTF-8 character.
    while (start > 0 && (static_cast<unsigned char>(id[start]) & 0xC0) == 0x80) --start;
    return std::string(id.substr(start));
}

// --- DoResearchItemUI ------------------------------------------------------------------------

engine::SceneObject* DoResearchItemUI::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

// The handlers read group_ and room_ at the tap, so a pooled row given to another group needs no
// new wiring.
void DoResearchItemUI::Awake() {
    PoolObj::Awake();
    widgets::OnClick(Find("btnBuy"), [this] { OnBuyClick(); });
    widgets::OnClick(Find("btnNoMoney"), [this] { OnNoMoneyClick(); });
    widgets::OnClick(Find("btnResearch"), [this] { OnResearchClick(); });
}

// Keeps the address of `group`, which must therefore stay valid until the row is recycled. The
// room is looked up by the id in the group's condition and may be null.
void DoResearchItemUI::Init(const ResearchUIData& group) {
    group_ = &group;
    room_ = GameEntry::Data()->BuildingTable().FindQuiet(group.Conditions.ID);
    widgets::SetSprite(Find("imgIcon"), AtlasType::IconAtlas, group.IconName);
    const std::string name = AsLocalization(group.Name);
    widgets::SetText(Find("texName"), name);
    // The description carries "**" where the group's own name belongs.
    widgets::SetText(Find("texDes"), widgets::ReplaceStars(AsLocalization(group.Des), name));
    Refresh();
}

// Switches all state blocks off first and then on again what applies, so nothing remains from the
// previous state. Before Init and after recycling there is no group and the call does nothing.
void DoResearchItemUI::Refresh() {
    if (!group_) return;
    for (const char* part : {"rtUnbuilt", "rtBuilt", "objTips", "rtDoing"})
        widgets::SetActive(Find(part), false);
    // A group whose room was not found skips this branch and is drawn as built.
    if (room_ && !room_->IsUnlock()) {
        widgets::SetActive(Find("rtUnbuilt"), true);
        const std::string price = Whole(room_->UnlockPrice);
        WriteIn(Find("btnBuy"), "texPrice", price, kClassName);
        WriteIn(Find("btnNoMoney"), "texPrice", price, kClassName);
        widgets::SetText(Find("texCondition"),
                         widgets::ReplaceStars(AsLocalization("建造**来解锁相关研究"),
                                               AsLocalization(room_->Name)));
        // The grey button stands in for the buy while the money is short.
        const bool poor = Money() < room_->UnlockPrice;
        // Exactly the price is enough: at a price of 500, holding 500 shows "btnBuy" and 499 shows
        // "btnNoMoney".
        widgets::SetActive(Find("btnBuy"), !poor);
        widgets::SetActive(Find("btnNoMoney"), poor);
        return;
    }
    widgets::SetActive(Find("rtBuilt"), true);
    int researched = 0, total = 0;
    for (const ResearchItemData* item : ResearchManager::ItemsOf(*group_)) {
        ++total;
        if (item->IsUnlocked()) ++researched;
    }
    // 3 of 12 items unlocked fill a quarter of the bar and read "3/12". A group without items
    // shows an empty bar and "0/0".
    widgets::SetFill(Find("imgProgress_F"),
                     total > 0 ? static_cast<float>(researched) / static_cast<float>(total) : 0.0f);
    widgets::SetText(Find("texProgress"), std::to_string(researched) + "/" + std::to_string(total));
    widgets::SetActive(Find("objTips"), ResearchManager::GroupBadge(*group_));
}

// Finds the group's running item anew on each frame, so "rtDoing" appears and goes without an
// event. Refresh hides that block too, and the next Update brings it back while research runs.
void DoResearchItemUI::Update(float) {
    if (!group_) return;
    const ResearchItemData* doing = nullptr;
    for (const ResearchItemData* item : ResearchManager::ItemsOf(*group_))
        if (Researching(*item)) doing = item;
    widgets::SetActive(Find("rtDoing"), doing != nullptr);
    if (!doing) return;
    widgets::SetText(Find("texTime"), Util::Second2Times(std::max(0, doing->RemainingTime())));
    widgets::SetFill(Find("imgDoing_F"), TimeGone(*doing));
}

void DoResearchItemUI::OnBuyClick() {
    if (!room_) return;
    UIBase::PlayButtonSound();
    // The action decides at the tap whether the room can be built, whatever the row last drew. The
    // row is not redrawn here but on RefreshDataUI.
    lastAnswer = actions::BuildRoom(*room_).Execute();
    ShowRefusal(lastAnswer.check);
}

void DoResearchItemUI::OnNoMoneyClick() {
    UIBase::PlayButtonSound();
    if (UIManager* ui = GameEntry::UI())
        ui->OpenUI(std::string_view("UIDiamondBonus"), PanelLevel::Popup);
}

// Hands the group to UIResearch as its panel data; that panel builds its nodes from it.
void DoResearchItemUI::OnResearchClick() {
    if (!group_) return;
    UIBase::PlayButtonSound();
    auto page = std::make_shared<UIResearchData>();
    page->data = group_;
    if (UIManager* ui = GameEntry::UI())
        ui->OpenUI(std::string_view(UIResearch::Name), PanelLevel::Popup, page);
}

// With the group gone, Refresh and Update return at once while the row waits in the pool.
void DoResearchItemUI::OnRecycle() {
    PoolObj::OnRecycle();
    group_ = nullptr;
    room_ = nullptr;
}

void DoResearchItemUI::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshDataUI) Refresh();
}

// --- UIResearchMain --------------------------------------------------------------------------

void UIResearchMain::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    // OnClose repeats this call with the last argument false to undo it, so the two have to be
    // changed together.
    titlepanel::CoverHud(true, false, true);
    Bind("btnClose", [this] { OnCloseClick(); });
    // Stays false while the panel moves up, and OnCloseClick refuses until the animation's
    // callback sets it. Without a mask or background no animation runs, so it is set directly;
    // otherwise the panel could not be closed by its button.
    up_ = false;
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg)
        PanelAnimations::DoMoveUpWithMask(*mask, *bg, 0.4f, [this] { up_ = true; });
    else
        up_ = true;
    BuildRows();
}

// Recycles the old rows before creating new ones, so a repeated call leaves no duplicates. The
// rows appear in the order that ResearchManager gives.
void UIResearchMain::BuildRows() {
    RecycleRows();
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* content = Need("rtContent");
    if (!ui || !content) return;
    for (const ResearchUIData* group : ResearchManager::GroupsInListOrder())
        if (DoResearchItemUI* row =
                ui->Rows().Create<DoResearchItemUI>("DoResearchItemUI", *content)) {
            row->Init(*group);
            rows.push_back(row);
        }
}

void UIResearchMain::OnCloseClick() {
    // up_ is tested first, so a tap during the opening returns before TakeHandle is called and
    // does not use up the handle. UIResearch calls this as well when it closes both panels.
    if (!up_ || !TakeHandle()) return;
    PlayButtonSound();
    CloseSelf();
}

void UIResearchMain::RecycleRows() {
    if (UIManager* ui = GameEntry::UI())
        for (DoResearchItemUI* row : rows) ui->Rows().Recycle(row);
    rows.clear();
}

void UIResearchMain::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // While the UI is being torn down the pool and the HUD are left alone.
    if (!ui || ui->TearingDown()) return;
    RecycleRows();
    titlepanel::CoverHud(true, false, false);
}

void UIResearchMain::DoEvent(EventID eventID, const EventArgs&) {
    // Rebuilds the whole list instead of refreshing rows, so a changed group order shows too.
    if (eventID == EventID::RefreshDataUI || eventID == EventID::RefreshResearchItemUI) BuildRows();
}

// --- ResearchItemUI --------------------------------------------------------------------------

engine::SceneObject* ResearchItemUI::Find(const char* name) const {
    return widgets::Find(Object(), name, kClassName);
}

engine::ui::Toggle* ResearchItemUI::Toggle() const {
    return Object().GetComponent<engine::ui::Toggle>();
}

// Binds the node to one item of the tree. `group` serves just to decide the connecting line and is
// not kept, while `item` is kept by address. Each Init adds a toggle listener, so OnRecycle has to
// run before the next one.
void ResearchItemUI::Init(const ResearchItemData& item,
                          const std::vector<const ResearchItemData*>& group, Select onSelect) {
    item_ = &item;
    onSelect_ = std::move(onSelect);
    widgets::SetActive(Find("imgLineTop"), false);
    widgets::SetActive(Find("imgLineDown"), false);
    // Index 0 takes the top line and is not tested for a line below.
    if (item.Index == 0) {
        widgets::SetActive(Find("imgLineTop"), true);
    } else {
        // Positions run three to a row, so the place below is Index + 3: the node at 4 gets its
        // line when the group has an item at 7.
        const bool below = std::any_of(
            group.begin(), group.end(),
            [&](const ResearchItemData* other) { return other->Index == item.Index + 3; });
        widgets::SetActive(Find("imgLineDown"), below);
    }
    // The handle is stored for OnRecycle to remove; without that a reused node would report each
    // change once per earlier use.
    if (engine::ui::Toggle* toggle = Toggle())
        listener_ = toggle->onValueChanged.AddListener([this](bool on) {
            if (item_ && onSelect_) onSelect_(*item_, on, *this);
        });
    widgets::SetSprite(Find("imgIcon"), AtlasType::IconAtlas, item.IconName);
    Refresh();
}

// Shows one of three states: unlocked, locked by an unmet condition, or ready. A running item
// belongs to the ready block, where the progress replaces the price.
void ResearchItemUI::Refresh() {
    if (!item_) return;
    const ResearchItemData& item = *item_;
    widgets::SetText(Find("texNum"), ItemNumber(item.ID));
    for (const char* part : {"objUnlock", "objLock", "objReady2Unlock"})
        widgets::SetActive(Find(part), false);
    const std::string time = Util::Second2Times(item.Duration);
    const std::string price = Whole(ResearchManager::StartPrice(item));
    // The running test matters for an item that is unlocked and under research again: it passes on
    // to the later branches and can show its progress.
    if (item.IsUnlocked() && !Researching(item)) {
        widgets::SetActive(Find("objUnlock"), true);
    } else if (!item.IsConditionMet()) {
        widgets::SetActive(Find("objLock"), true);
        widgets::SetText(Find("texTime2"), time);
        widgets::SetText(Find("texPrice2"), price);
    } else {
        widgets::SetActive(Find("objReady2Unlock"), true);
        const bool running = Researching(item);
        widgets::SetActive(Find("rtProgress"), running);
        widgets::SetActive(Find("rtBuy"), !running);
        widgets::SetText(Find("texTime1"), time);
        widgets::SetText(Find("texPrice1"), price);
    }
}

void ResearchItemUI::Update(float) {
    if (!item_ || !Researching(*item_)) return;
    widgets::SetText(Find("texRemain"), Util::Second2Times(std::max(0, item_->RemainingTime())));
    widgets::SetFill(Find("imgProgress_F"), TimeGone(*item_));
}

// A short pulse: two yoyo loops of 0.1 s take the scale up to 1.1 and back. Earlier tweens on the
// node are killed first, so two pulses do not drive the same scale. UIResearch calls it when
// research has started, and Complete reuses it for a finish.
void ResearchItemUI::DoUnlock() {
    engine::Tweens& tweens = GameEntry::Scene()->GetTweens();
    tweens.KillByTarget(Object().Id(), true);
    engine::TransformTweens::LocalScale(Object(), 1.1f, 0.1)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void ResearchItemUI::Complete() {
    DoUnlock();
}

void ResearchItemUI::OnRecycle() {
    PoolObj::OnRecycle();
    if (engine::ui::Toggle* toggle = Toggle()) {
        // The listener goes before the toggle is switched off, so clearing the node cannot reach
        // the panel's OnSelect. Leaving the group keeps the pooled toggle out of the next tree's
        // selection.
        toggle->onValueChanged.RemoveListener(listener_);
        toggle->SetIsOn(false, false);
        toggle->SetGroup(nullptr);
    }
    item_ = nullptr;
    onSelect_ = {};
}

void ResearchItemUI::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshDataUI || eventID == EventID::RefreshResearchItemUI) Refresh();
}

// --- UIResearch ------------------------------------------------------------------------------

void UIResearch::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    // The sequence is kept so that FinishOpening can end it early.
    if (mask && bg) opening_ = PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnClose", [this] { OnCloseClick(); });
    Bind("btnBuy", [this] { OnBuyClick(); });
    // The grey buttons run the same handlers as the live ones. The action then refuses, and
    // ShowRefusal tells the player why or offers another way.
    Bind("btnNoMoney", [this] { OnBuyClick(); });
    Bind("btnDiamond", [this] { OnDiamondClick(); });
    Bind("btnNoDiamond", [this] { OnDiamondClick(); });
    Bind("btnUnlock", [this] { OnUnlockClick(); });
    Bind("btnMoveTo", [this] { OnMoveToClick(); });
    const ResearchUIData* group = mData().data;
    Write("texTitle", group ? AsLocalization(group->Name) : std::string());
    BuildNodes();
}

// Builds the tree from the group in the panel data and then selects the default item. The
// selection is reset first, because it belonged to the nodes just recycled; without a group the
// tree stays empty.
void UIResearch::BuildNodes() {
    RecycleNodes();
    curData = nullptr;
    curIsOn = false;
    Show("rtInfo", false);
    const ResearchUIData* group = mData().data;
    UIManager* ui = GameEntry::UI();
    if (!group || !ui) return;
    const std::vector<const ResearchItemData*> items = ResearchManager::ItemsOf(*group);
    auto* toggles = Need<engine::ui::ToggleGroup>("Tree");
    for (const ResearchItemData* item : items) {
        // Valid positions are 0 to kPositions - 1. An item outside them is logged and left out,
        // and the rest of the tree is still built.
        if (item->Index < 0 || item->Index >= kPositions) {
            engine::log::Warning("research " + item->ID + ": no position " +
                                 std::to_string(item->Index));
            continue;
        }
        engine::SceneObject* pos = Need("Pos" + std::to_string(item->Index));
        if (!pos) continue;
        // The position sits in a cell and the cell in a row, so the row is two parents up. It is
        // switched on as soon as one item needs it.
        if (engine::SceneObject* cell = pos->Parent())
            if (engine::SceneObject* row = cell->Parent()) row->SetActive(true);
        ResearchItemUI* node = ui->Rows().Create<ResearchItemUI>("ResearchItemUI", *pos);
        if (!node) continue;
        // The group is set before Init adds the listener, so joining it does not yet report a
        // selection.
        if (engine::ui::Toggle* toggle = node->Toggle()) toggle->SetGroup(toggles);
        node->Init(*item, items, [this](const ResearchItemData& d, bool on, ResearchItemUI&) {
            OnSelect(d, on);
        });
        nodes.push_back(node);
        // The first node placed becomes the current item without being switched on; curIsOn stays
        // false and the info block hidden.
        if (!curData) curData = item;
    }
    // Runs after the loop, when the default item's node exists. Switching its toggle on reaches
    // OnSelect through the listener added in Init. Without a default, or with one that is not in
    // this group, no node is switched on here.
    if (ResearchItemUI* node = NodeOf(mData().Default))
        if (engine::ui::Toggle* toggle = node->Toggle()) toggle->SetIsOn(true);
}

// Compares addresses, so the item must be the same object that BuildNodes got from ItemsOf, not a
// copy.
ResearchItemUI* UIResearch::NodeOf(const ResearchItemData* item) const {
    if (!item) return nullptr;
    for (ResearchItemUI* node : nodes)
        if (node->Item() == item) return node;
    return nullptr;
}

// Fills the info block for an item and remembers it for the buttons and Update. Handlers and
// events also call it with the stored curIsOn to redraw, so a hidden block stays hidden. The
// states are tested in the same order as in ResearchItemUI::Refresh, which keeps node and block in
// agreement.
void UIResearch::OnSelect(const ResearchItemData& item, bool isOn) {
    curData = &item;
    curIsOn = isOn;
    for (const char* block :
         {"rtInfo", "rtUnlocked", "rtLocked", "rtReady", "rtDoing", "rtLevelUp"})
        Show(block, false);
    Show("rtInfo", isOn);
    widgets::SetSprite(Need("imgInfoIcon"), AtlasType::IconAtlas, item.IconName);
    Write("texInfoName", AsLocalization(item.Name));
    Write("texInfoDes", AsLocalization(item.Des));
    if (item.IsUnlocked() && !Researching(item)) {
        Show("rtUnlocked", true);
        return;
    }
    if (!item.IsConditionMet()) {
        // A locked item shows what it needs in place of its description. If the condition or its
        // item is not found, the name in that text is empty.
        Write("texInfoDes", "");
        Show("rtLocked", true);
        const ConditionData* c = item.CurCondition();
        const ResearchItemData* before =
            c ? GameEntry::Data()->ResearchItemTable().FindQuiet(c->ID) : nullptr;
        Write("texCondition",
              widgets::ReplaceStars(AsLocalization("你需要"),
                                    " " + AsLocalization(before ? before->Name : std::string())));
        return;
    }
    Show("rtReady", true);
    if (Researching(item)) {
        Show("rtDoing", true);
        // Fills the time and the diamond price at once, instead of leaving old values until the
        // next frame.
        Update(0.0f);
        return;
    }
    Show("rtLevelUp", true);
    const std::string price = Whole(ResearchManager::StartPrice(item));
    WriteIn(Need("btnBuy"), "texMoney", price, Owner());
    WriteIn(Need("btnNoMoney"), "texMoney", price, Owner());
    const bool poor = Money() < ResearchManager::StartPrice(item);
    Show("btnBuy", !poor);
    Show("btnNoMoney", poor);
    Write("texDuration", Util::Second2Times(item.Duration));
}

// The finishing cost is asked for again on each frame, and the two diamond buttons swap as cost or
// balance changes. A cost of 5 with 5 diamonds shows "btnDiamond".
void UIResearch::Update(float) {
    if (!curData || !Researching(*curData)) return;
    const int cost = ResearchManager::FinishCost(*curData);
    WriteIn(Need("btnDiamond"), "texDiamond", std::to_string(cost), Owner());
    WriteIn(Need("btnNoDiamond"), "texDiamond", std::to_string(cost), Owner());
    Write("texInfo", Util::Second2Times(std::max(0, curData->RemainingTime())));
    Show("btnDiamond", Diamonds() >= cost);
    Show("btnNoDiamond", Diamonds() < cost);
}

// Tests the handle without taking it, since the panel stays open and usable. After a start the
// info block moves to the countdown and the node pulses; after a refusal neither happens.
void UIResearch::OnBuyClick() {
    if (!curData || !m_HandleAble) return;
    PlayButtonSound();
    lastAnswer = actions::StartResearch(*curData).Execute();
    ShowRefusal(lastAnswer.check);
    if (!lastAnswer.done) return;
    OnSelect(*curData, curIsOn);
    if (ResearchItemUI* node = NodeOf(curData)) node->DoUnlock();
}

void UIResearch::OnDiamondClick() {
    if (!curData || !m_HandleAble) return;
    PlayButtonSound();
    // Holds the tapped item across Execute, so the pulse and the redraw concern that item even if
    // curData changes meanwhile. The redraw follows a refusal too.
    const ResearchItemData& item = *curData;
    lastAnswer = actions::FinishResearch(item).Execute();
    ShowRefusal(lastAnswer.check);
    if (lastAnswer.done)
        if (ResearchItemUI* node = NodeOf(&item)) node->Complete();
    OnSelect(item, curIsOn);
}

// Jumps to the item that the current one waits for by switching its toggle on, which selects it
// through OnSelect. A required item without a node in this tree leaves the selection as it is.
void UIResearch::OnUnlockClick() {
    if (!curData) return;
    const ConditionData* c = curData->CurCondition();
    const ResearchItemData* before =
        c ? GameEntry::Data()->ResearchItemTable().FindQuiet(c->ID) : nullptr;
    if (ResearchItemUI* node = NodeOf(before))
        if (engine::ui::Toggle* toggle = node->Toggle()) toggle->SetIsOn(true);
}

// Closes the list and then this page. The handle is merely tested here, because OnCloseClick takes
// it itself and would refuse if it were already gone. A list still moving up ignores the call and
// stays open.
void UIResearch::OnMoveToClick() {
    if (!m_HandleAble) return;
    if (UIManager* ui = GameEntry::UI())
        if (auto* list = ui->GetUI<UIResearchMain>()) list->OnCloseClick();
    OnCloseClick();
}

void UIResearch::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    HideWithMaskThenClose();
}

// Called before a finger is pointed at a node, so that its position is read at the final scale.
void UIResearch::FinishOpening() const {
    opening_.Complete();
}

// The node for the guiding finger: the first, or the second once the first is unlocked. Later
// nodes are not considered, and a tree with a single node gives that node in either case.
engine::SceneObject* UIResearch::GetItemUI() const {
    if (nodes.empty()) return nullptr;
    const bool firstDone = nodes.front()->Item() && nodes.front()->Item()->IsUnlocked();
    if (firstDone && nodes.size() > 1) return &nodes[1]->Object();
    return &nodes.front()->Object();
}

void UIResearch::RecycleNodes() {
    if (UIManager* ui = GameEntry::UI())
        for (ResearchItemUI* node : nodes) ui->Rows().Recycle(node);
    nodes.clear();
}

void UIResearch::OnClose() {
    UIPanel::OnClose();
    UIManager* ui = GameEntry::UI();
    // Rows go back to the pool in a normal close, but not while the whole UI is being torn down.
    if (!ui || ui->TearingDown()) return;
    RecycleNodes();
}

void UIResearch::DoEvent(EventID eventID, const EventArgs&) {
    // Redraws the info block alone; the nodes listen for the same event themselves.
    if (eventID == EventID::RefreshDataUI && curData) OnSelect(*curData, curIsOn);
}

// --- UIResearchBusy --------------------------------------------------------------------------

void UIResearchBusy::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    // Cleared on each opening, or Update would not close the panel by itself the next time.
    closing_ = false;
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg) PanelAnimations::DoScaleWithMask(*mask, *bg, 0.8f);
    Bind("btnFinish", [this] { OnFinishClick(); });
    Bind("btnNoDiamond", [] {
        PlayButtonSound();
        if (UIManager* ui = GameEntry::UI())
            ui->OpenUI(std::string_view("UIDiamondBonus"), PanelLevel::Popup);
    });
    Bind("btnClose", [this] { OnCloseClick(); });
    if (const ResearchItemData* item = mData().r_data) Write("texName", AsLocalization(item->Name));
    RefreshUI();
}

// Redraws price, buttons and time from the item in the panel data, on opening and then on each
// frame while it runs.
void UIResearchBusy::RefreshUI() {
    const ResearchItemData* item = mData().r_data;
    if (!item) return;
    const int cost = ResearchManager::FinishCost(*item);
    WriteIn(Need("btnFinish"), "texPrice", std::to_string(cost), Owner());
    WriteIn(Need("btnNoDiamond"), "texPrice", std::to_string(cost), Owner());
    Show("btnFinish", Diamonds() >= cost);
    Show("btnNoDiamond", Diamonds() < cost);
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires. This
    // bar shows the time left, opposite to TimeGone: 150 of 600 remaining fill 0.25.
    const int left = std::clamp(item->RemainingTime(), 0, std::max(0, item->Duration));
    Write("texTime", Util::Second2Times_1(left));
    Fill("imgTime_F",
         item->Duration > 0 ? static_cast<float>(left) / static_cast<float>(item->Duration) : 0.0f);
}

void UIResearchBusy::Update(float) {
    const ResearchItemData* item = mData().r_data;
    // Its item finished by itself (or there is none): nothing left to offer.
    if (!item || !Researching(*item)) {
        // Update may run again before the panel is gone, so closing_ limits this to one CloseSelf.
        // Clearing the handle stops taps that arrive in between.
        if (!closing_) {
            closing_ = true;
            m_HandleAble = false;
            CloseSelf();
        }
        return;
    }
    RefreshUI();
}

// Takes the handle before the action runs, so a second tap cannot pay again.
void UIResearchBusy::OnFinishClick() {
    const ResearchItemData* item = mData().r_data;
    if (!item || !TakeHandle()) return;
    PlayButtonSound();
    lastAnswer = actions::FinishResearch(*item).Execute();
    ShowRefusal(lastAnswer.check);
    if (lastAnswer.done) {
        // The item no longer runs now, and without this flag Update would close the panel a second
        // time.
        closing_ = true;
        CloseSelf();
    } else {
        // After a refusal the panel stays, so the handle is given back and the player can try
        // again or close.
        m_HandleAble = true;
    }
}

void UIResearchBusy::OnCloseClick() {
    if (!TakeHandle()) return;
    PlayButtonSound();
    // Set before closing, so research that ends in the meantime does not make Update close the
    // panel again.
    closing_ = true;
    CloseSelf();
}

void RegisterResearchPanels(engine::ui::PanelKit& kit) {
    kit.Register<UIResearchMain>();
    kit.Register<UIResearch>();
    kit.Register<UIResearchBusy>();
}

}  // namespace game
