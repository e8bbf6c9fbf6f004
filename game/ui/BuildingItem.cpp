/*
 * Fills and restyles the pooled rows of the building panel from table data. Init points a row at
 * its data and writes its widgets, RefreshUI derives an equipment row's look from the equipment's
 * current state, and a tap goes back to the open UIBuilding or to the callback given at Init. Rows
 * keep plain pointers to their data, so that data has to outlive their use, and OnRecycle drops
 * the pointers before a row is reused.
 */
#include "game/ui/BuildingItem.h"

#include "engine/core/SceneTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

engine::ui::Color ColorSetting(const engine::TemplateSettings& s, const char* key,
                               engine::ui::Color def) {
    if (!s.Has(key)) return def;
    // A missing key and a value that does not parse both give the default.
    return engine::ui::Color::FromHex(s.GetString(key)).value_or(def);
}

// A tile is narrow: the short form, "Lv.12".
std::string LevelText(int level) {
    return UtilExtension::AsLocalization("等级缩写") + std::to_string(level);
}

}  // namespace

void BuildingItem::Configure(const engine::TemplateSettings& settings) {
    PoolObj::Configure(settings);
    // The current value serves as the default, so a template without the key keeps the colour set
    // in the header.
    heightColor = ColorSetting(settings, "heightColor", heightColor);
    normalColor = ColorSetting(settings, "normalColor", normalColor);
    lockColor = ColorSetting(settings, "lockColor", lockColor);
}

void BuildingItem::Init(const EquipmentData& e) {
    e_Data = &e;
    widgets::SetSprite(widgets::Find(Object(), "imgIcon", kClassName), AtlasType::IconAtlas,
                       e.Icon);
    RefreshUI();
}

void BuildingItem::RefreshUI() {
    auto find = [this](const char* name) { return widgets::Find(Object(), name, kClassName); };
    // Everything is switched off first, because the row may still show an earlier state or another
    // equipment; the branches below then turn on only what applies.
    for (const char* name : {"goUpgrade", "goMaxLevel", "goUnUpgrade", "imgLevelUp", "imgLock",
                             "imgSelect", "imgBuild"})
        widgets::SetActive(find(name), false);
    auto* icon = widgets::Find<engine::ui::Image>(Object(), "imgIcon", kClassName);
    if (icon) icon->SetColor(normalColor);
    if (!e_Data) return;
    const EquipmentData& e = *e_Data;
    // The order matters: the unlocked cases come first, so the second branch means unlocked at
    // maximum level, and IsUnlockRank is asked only for equipment not yet unlocked.
    if (e.IsUnlock() && !e.IsMaxLevel()) {
        if (e.CanUpgrade()) {
            widgets::SetActive(find("goUpgrade"), true);
            widgets::SetActive(find("imgLevelUp"), true);
            widgets::SetText(find("texLevel"), LevelText(e.CurLevel()));
        } else {
            widgets::SetActive(find("goUnUpgrade"), true);
            widgets::SetText(find("texUnlevel"), LevelText(e.CurLevel()));
        }
    } else if (e.IsUnlock()) {
        widgets::SetActive(find("goMaxLevel"), true);
    } else if (e.IsUnlockRank()) {
        widgets::SetActive(find("imgBuild"), true);
    } else {
        if (icon) icon->SetColor(lockColor);
        widgets::SetActive(find("imgLock"), true);
    }
}

// Locked equipment gets the selection frame but keeps its tint. There is no opposite method:
// RefreshUI hides the frame and restores the tint.
void BuildingItem::Selected() {
    widgets::SetActive(widgets::Find(Object(), "imgSelect", kClassName), true);
    if (e_Data && e_Data->IsUnlock())
        if (auto* icon = widgets::Find<engine::ui::Image>(Object(), "imgIcon", kClassName))
            icon->SetColor(heightColor);
}

void BuildingItem::SelectItem() {
    UIManager* ui = GameEntry::UI();
    if (UIBuilding* panel = ui ? ui->GetUI<UIBuilding>() : nullptr) panel->SelectItem(this);
}

void BuildingItem::OnPointerClick(const engine::ui::PointerEvent&) {
    SelectItem();
}

void BuildingItem::OnRecycle() {
    PoolObj::OnRecycle();
    e_Data = nullptr;
}

void CaptainItem::Awake() {
    PoolObj::Awake();
    // Bound once for the row's life; the card and action change with every Init.
    widgets::OnClick(widgets::Find(Object(), "btnAssign", kClassName), [this] {
        // Both are empty after a recycle, so a tap on an unused row does nothing.
        if (card_ && onClick_) onClick_(*card_);
    });
}

void CaptainItem::Init(const StaffData& card, Click onClick) {
    card_ = &card;
    onClick_ = std::move(onClick);
    auto find = [this](const char* name) { return widgets::Find(Object(), name, kClassName); };
    widgets::SetSprite(find("imgIcon"), AtlasType::IconAtlas_1, card.IconName);
    widgets::SetSprite(find("imgBg"), AtlasType::IconAtlas,
                       std::string("Img_jzsj_card") + std::to_string(card.Rarity));
    // The marker includes the percent sign, so the replacement brings its own inside the colour
    // tag.
    widgets::SetText(find("txtDes"), widgets::ReplaceStars(
                                         UtilExtension::AsLocalization(card.JobDes),
                                         std::string("<color=#70f178>") +
                                             widgets::ShortFloat(card.CurBuffValue()) + "%</color>",
                                         "**%"));
    engine::SceneObject* work = find("imgWork");
    // An empty room id means the card is unassigned.
    const std::string room = card.WorkBuildingId();
    if (room.empty()) {
        widgets::SetSprite(work, AtlasType::UIAtlas, "Img_jzsj_shuijiao");
        widgets::SetText(find("txtWork"), UtilExtension::AsLocalization("未分配地点"));
    } else {
        widgets::SetSprite(work, AtlasType::IconAtlas, card.JobIcon);
        if (work) engine::ui::Widget::Ensure(*work).SetSizeDelta({90.0f, 90.0f});
        // A room id that is not in the table is shown through its own text instead of a name.
        const BuildingData* b = GameEntry::Data()->BuildingTable().FindQuiet(room);
        widgets::SetText(find("txtWork"), UtilExtension::AsLocalization(b ? b->Name : room));
    }
}

void CaptainItem::OnRecycle() {
    PoolObj::OnRecycle();
    card_ = nullptr;
    // Also frees whatever the callback captured, which would otherwise live on in the pool.
    onClick_ = {};
}

}  // namespace game
