/*
 * Plays a chest's pages back one tap at a time. OnOpen copies the pages into ChestRewards, and
 * ShowReward takes them from the front, drawing each as money or as a staff card. Staff pages are
 * also gathered in FinishRewards, from which ShowSummary builds the rows and sets _ready2Close, so
 * that the next accepted tap closes. The button and the held pointer both go through ShowReward,
 * where _canClick paces them. The 3D chest and the rows are borrowed from pools, and OnClose gives
 * them back after stopping the count-up.
 */
#include "game/ui/UIOpenChest.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/StaffData.h"
#include "game/framework/AsLocalization.h"
#include "game/framework/AudioManager.h"
#include "game/framework/PoolManager.h"
#include "game/framework/Util.h"
#include "game/station/Animator.h"
#include "game/ui/AtlasManager.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

// The card's look, shared by the reveal and the summary rows.
void FillCardLook(const engine::SceneObject& root, const ChestReward& page,
                  std::string_view owner) {
    // StaffData must not be null here; both callers test it first.
    const StaffData& card = *page.StaffData;
    widgets::SetSprite(widgets::Find(root, "Icon", owner), AtlasType::IconAtlas_1, card.IconName);
    widgets::SetSprite(widgets::Find(root, "imgFrame", owner), AtlasType::UIAtlas,
                       widgets::Join({"Img_yg_card", std::to_string(card.Rarity), "x"}));
    // The badge stops at 4 while the frame follows the rarity: a card of rarity 5 asks for
    // "Img_yg_card5x" but "Img_ty_card4".
    widgets::SetSprite(widgets::Find(root, "imgLv", owner), AtlasType::UIAtlas,
                       widgets::Join({"Img_ty_card", std::to_string(std::min(card.Rarity, 4))}));
    widgets::SetText(widgets::Find(root, "txtName", owner),
                     UtilExtension::AsLocalization(card.Name));
}

// Reads the card's level at the time of drawing, so it already includes what the chest gave; the
// page itself carries only LevelBefore. A page without a card gives 0.
int LevelAfter(const ChestReward& page) {
    return page.StaffData ? page.StaffData->CurLevel() : 0;
}

}  // namespace

void ChestRewardUIItem::Init(const ChestReward& page) {
    if (!page.StaffData) return;
    FillCardLook(Object(), page, kClassName);
    widgets::SetText(widgets::Find(Object(), "txtCount", kClassName),
                     widgets::Join({"x", std::to_string(page.Patch)}));
    widgets::SetText(widgets::Find(Object(), "txtLv", kClassName),
                     widgets::Join({UtilExtension::AsLocalization("等级缩写"),
                                    std::to_string(LevelAfter(page))}));
}

void UIOpenChest::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnInit(data);
    Bind("btnTap", [this] { ShowReward(); });
}

void UIOpenChest::OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) {
    UIPanel::OnOpen(data);
    // A copy, because ShowReward erases pages from it as they are shown; the panel data keeps the
    // full list.
    ChestRewards = mData().Pages;
    FinishRewards.clear();
    _money = 0;
    _canClick = true;
    _ready2Close = false;
    Show("View", false);
    Show("Info", false);
    // Must come before ShowReward: it starts "idle", which would otherwise replace the "baoxian"
    // state of the first page.
    ShowChest();
    // Stands only for an empty chest, as "0". With 3 pages, ShowReward below rewrites it to 2 at
    // once.
    Write("txtTimes", std::to_string(ChestRewards.size()));
    // A panel opened without a rolled chest has nothing to show: it closes on the first tap.
    ShowReward();
}

void UIOpenChest::OnClose() {
    if (engine::SceneObject* chest = Chest())
        if (PoolManager* pool = GameEntry::Pool())
            if (auto* obj = chest->GetComponent<PoolObj>()) pool->Recycle("UIChest", obj);
    // With the id cleared, Chest() returns null and the next ShowChest asks the pool again.
    chest_ = {};
    // The count-up writes to this panel's widgets through a captured `this`, so it has to stop
    // before the panel goes.
    countUp_.Kill();
    GetScene().GetTweens().KillByTarget(Id());
    RecycleRows();
    // The player's close, not the game's shutdown.
    UIManager* ui = GameEntry::UI();
    if (ui && !ui->TearingDown()) UserData::FinishChest.Set(*GameEntry::GameData(), true);
    UIPanel::OnClose();
}

void UIOpenChest::Update(float) {
    GameDataManager* save = GameEntry::GameData();
    if (!save || UserData::EmployeeGuide.Get(*save) || !HeldOnPanel()) return;
    // Runs on each frame of the hold; the _canClick lock inside ShowReward is what turns that into
    // one page a second.
    ShowReward();
}

bool UIOpenChest::HeldOnPanel() const {
    const UIManager* ui = GameEntry::UI();
    if (!ui) return false;
    const engine::ui::Canvas& canvas = ui->GetCanvas();
    if (!canvas.Pointer().IsDown()) return false;
    // The receiver of the press decides, not where the pointer is now: a press begun on another
    // panel and still held turns no pages here.
    const engine::SceneObject* pressed = canvas.PressedReceiver();
    return pressed && (pressed == &Object() || pressed->IsChildOf(Object()));
}

engine::SceneObject* UIOpenChest::Chest() const {
    return chest_.Valid() ? GetScene().FindObject(chest_) : nullptr;
}

station::MeshMaterial UIOpenChest::ChestMaterial(int level) {
    // Wood, a blue, a purple and a gold lacquer: the colours of the chests' icons.
    static const char* const kColours[] = {"#8B5A2B", "#2F6FD0", "#8E44AD", "#E0A526"};
    // Levels outside 1 to 4 take the nearest colour: 0 gives index 0 and 7 gives index 3. The
    // material name keeps the level as passed.
    const int i = std::clamp(level, 1, 4) - 1;
    return {widgets::Join({"mat_tex_blackk", std::to_string(level)}), kColours[i]};
}

void UIOpenChest::ShowChest() {
    PoolManager* pool = GameEntry::Pool();
    engine::SceneObject* view = Need("ChestView");
    if (!pool || !view) return;
    if (!Chest())
        if (PoolObj* obj = pool->CreateObj<PoolObj>("UIChest", view)) {
            // Resets whatever transform the object came with, so the chest sits at the origin of
            // "ChestView" at its own size.
            engine::Transform& t = obj->Object().GetTransform();
            t.SetLocalPosition({0, 0, 0});
            t.SetLocalRotation(engine::Quat::Identity());
            t.SetLocalScale({1, 1, 1});
            chest_ = obj->Object().Id();
        }
    // Outside the creation branch, so a chest that is already there is also repainted for the
    // current ChestLv.
    DressChest(ChestMaterial(mData().ChestLv));
    PlayChest("idle");
}

void UIOpenChest::DressChest(const station::MeshMaterial& material) {
    engine::SceneObject* chest = Chest();
    if (!chest) return;
    if (engine::SceneObject* boxes = chest->FindChild("MeshBoxes"))
        for (auto* mesh : boxes->GetComponentsInChildren<station::PrimitiveMeshData>(true))
            mesh->material = material;
}

void UIOpenChest::PlayChest(const char* state) {
    engine::SceneObject* chest = Chest();
    if (!chest) return;
    for (auto* animator : chest->GetComponentsInChildren<Animator>(true))
        animator->CrossFade(state, 0.1f);
}

void UIOpenChest::RecycleRows() {
    if (UIManager* ui = GameEntry::UI())
        for (ChestRewardUIItem* row : _items) ui->Rows().Recycle(row);
    // Cleared even without a UI manager, so no pointer to a returned row is left behind.
    _items.clear();
}

void UIOpenChest::ShowReward() {
    // Cleared before the lock is tested, so a tap inside the locked second also leaves `shown`
    // empty.
    shown = ChestReward{};
    if (!_canClick) return;
    if (_ready2Close) {
        // This path does not set the lock below, so TakeHandle alone decides whether the closing
        // tap goes through.
        if (!TakeHandle()) return;
        CloseSelf();
        return;
    }
    _canClick = false;
    GetScene().GetTimers().Start(Id(), 1.0, [this] { _canClick = true; });
    // The count-up lasts 1.25 s with its delay, longer than the 1 s lock. A quick tap finds it
    // still running, and it must finish before the next page writes to the same widgets.
    countUp_.Complete();
    if (ChestRewards.empty()) {
        ShowSummary();
        return;
    }
    // Copied out first, since erasing the front would invalidate a reference to it.
    shown = ChestRewards.front();
    ChestRewards.erase(ChestRewards.begin());
    Write("txtTimes", std::to_string(ChestRewards.size()));
    Show("Info", true);
    PlayChest("baoxian");
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_Chest");
    // Type 2 is money and every other type is drawn as staff; money pages never enter
    // FinishRewards.
    if (shown.Type == 2)
        ShowMoney(shown);
    else
        ShowStaff(shown);
}

void UIOpenChest::ShowMoney(const ChestReward& page) {
    Show("Money", true);
    Show("Role", false);
    _money = page.Money;
    Write("txtMoneyTotal", UtilExtension::double2String(page.Money));
    // Fills the 0.25 s before the tween first writes.
    Write("txtMoney", "0");
    countUp_ =
        GetScene()
            .GetTweens()
            .Number(
                0.0f, static_cast<float>(page.Money), 1.0,
                [this](float v) { Write("txtMoney", UtilExtension::double2String(v)); }, Id())
            .SetDelay(0.25);
}

void UIOpenChest::ShowStaff(const ChestReward& page) {
    // Done before the early return below, so the summary still gets the page when the "Role"
    // widget is missing.
    FinishRewards.push_back(page);
    Show("Money", false);
    Show("Role", true);
    const station::MeshMaterial material = ChestMaterial(mData().ChestLv);
    if (m_ResLoader) m_ResLoader->Load(material.name);
    DressChest(material);
    engine::SceneObject* role = Need("Role");
    if (!role || !page.StaffData) return;
    FillCardLook(*role, page, Owner());
    Show("imgNew", page.IsNew);
    Write("txtLv", widgets::Join({UtilExtension::AsLocalization("等级缩写"),
                                  std::to_string(LevelAfter(page))}));
    Write("txtCount", widgets::Join({"x", std::to_string(page.Patch)}));
    // The count-up from the fragments before the chest towards the step they were held for.
    const StaffData& card = *page.StaffData;
    // Fragments needed for the step from LevelBefore. With Patches {2, 4, 10}, level 1 gives 4;
    // level 3 is past the end and gives 0, meaning no further step.
    const int need = page.LevelBefore < static_cast<int>(card.Patches.size())
                         ? card.Patches[page.LevelBefore]
                         : 0;
    const float from = static_cast<float>(page.PatchBefore);
    const float to = static_cast<float>(page.PatchBefore + page.Patch);
    // `need` is captured by value because the tween calls this after the function has returned.
    // With need 4, a count of 3 fills 0.75, and 6 fills a full bar with the text "6/4". With need
    // 0 the bar is full.
    auto show = [this, need](float v) {
        const int n = static_cast<int>(v);
        Fill("Progress", need > 0 ? std::min(1.0f, v / static_cast<float>(need)) : 1.0f);
        Write("txtProgress", widgets::Join({std::to_string(n), "/", std::to_string(need)}));
    };
    show(from);
    countUp_ = GetScene().GetTweens().Number(from, to, 1.0, show, Id()).SetDelay(0.25);
}

void UIOpenChest::ShowSummary() {
    // Set before the early return, so the panel can still be closed when the rows cannot be built.
    _ready2Close = true;
    Show("Info", false);
    Show("View", true);
    engine::SceneObject* rows = Need("Rewards");
    UIManager* ui = GameEntry::UI();
    if (!rows || !ui) return;
    int staff = 0;
    for (const ChestReward& page : FinishRewards) {
        if (page.Type != 1) continue;
        ++staff;
        if (ChestRewardUIItem* row =
                ui->Rows().Create<ChestRewardUIItem>("ChestRewardUIItem", *rows)) {
            row->Init(page);
            _items.push_back(row);
        }
    }
    // Exactly three cards stand side by side; any other number is drawn together by 100. The count
    // is of Type 1 pages, whether or not a row was created.
    if (auto* layout = rows->GetComponent<engine::ui::LayoutGroup>())
        layout->SetSpacing({staff == 3 ? 0.0f : -100.0f, 0.0f});
}

}  // namespace game
