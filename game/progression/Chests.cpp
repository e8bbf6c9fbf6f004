/*
 * Rolls and pays treasure chests from one table, whose row for a level fixes the price, patches,
 * parts, money factor and rarity odds. Roll splits the patches with GetR, draws a card for each
 * part and returns pages, which Credit then pays out. Roll grants nothing itself and Credit keeps
 * no record of what it paid, so a rolled list must be credited exactly once. Neither of them
 * touches the stock, the price or the free daily count; those are the caller's to settle.
 */
#include "game/progression/Chests.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/StaffData.h"
#include "game/economy/StaffManager.h"
#include "game/framework/EventManager.h"

namespace game::chests {
namespace {

// The thresholds are cumulative and must not fall from left to right: RarityOf takes the first one
// that r does not exceed, and Odds subtracts neighbours.
struct ChestLevel {
    int price;
    int patches;
    int parts;  // level 1: once the first chest was drawn
    double moneyFactor;
    int thresholds[3];
};
constexpr ChestLevel kChestLevels[kLevels] = {
    {0, 10, 2, 2, {70, 95, 100}},
    {60, 15, 3, 15, {40, 90, 98}},
    {200, 30, 3, 30, {10, 50, 90}},
    {500, 20, 1, 120, {0, 0, 0}},
};

const ChestLevel* LevelRow(int level) {
    return level >= 1 && level <= kLevels ? &kChestLevels[level - 1] : nullptr;
}

// Today's date in one fixed form, whatever the device's language.
std::string ChestDayKey() {
    return engine::LocalClock::FormatIso(engine::DeviceClock().Now()).substr(0, 10);
}

ChestReward StaffPage(const StaffData& card, int patch) {
    ChestReward page;
    page.Type = 1;
    page.StaffData = &card;
    page.Patch = patch;
    page.LevelBefore = card.CurLevel();
    page.PatchBefore = card.CurPatch();
    page.IsNew = page.LevelBefore == 0 && page.PatchBefore == 0;
    return page;
}

}  // namespace

int Price(int level) {
    const ChestLevel* row = LevelRow(level);
    return row ? row->price : 0;
}

int Stock(int level) {
    const DataManager& data = *GameEntry::Data();
    switch (level) {
        case 1:
            return data.MediumChestCount();
        case 2:
            return data.HugeChestCount();
        case 3:
            return data.MegaChestCount();
        default:
            return 0;
    }
}

void SetStock(int level, int count) {
    const DataManager& data = *GameEntry::Data();
    // A negative count is stored as 0; level 4 and unknown levels match no line below and store
    // nothing.
    count = std::max(count, 0);
    if (level == 1) data.SetMediumChestCount(count);
    if (level == 2) data.SetHugeChestCount(count);
    if (level == 3) data.SetMegaChestCount(count);
}

int Patches(int level) {
    const ChestLevel* row = LevelRow(level);
    return row ? row->patches : 0;
}

int Parts(int level) {
    const ChestLevel* row = LevelRow(level);
    if (!row) return 0;
    // With one part, GetR(10, 1) gives {10}, so all the patches of such a chest go to a single
    // card.
    if (level == 1 && !UserData::EmployeeChestGuide.Get(*GameEntry::GameData())) return 1;
    return row->parts;
}

double MoneyFactor(int level) {
    const ChestLevel* row = LevelRow(level);
    return row ? row->moneyFactor : 0;
}

// For level 2, r = 90 still gives rarity 2, 91 gives 3 and 99 passes all three thresholds and
// gives 4. Level 4 has only zeros, so every r from 1 up gives 4.
int RarityOf(int level, int r) {
    const ChestLevel* row = LevelRow(level);
    if (!row) return 1;
    for (int i = 0; i < 3; ++i)
        if (r <= row->thresholds[i]) return i + 1;
    return 4;
}

std::vector<int> Odds(int level) {
    const ChestLevel* row = LevelRow(level);
    if (!row) return {};
    const int* t = row->thresholds;
    // The gaps between thresholds are the chances: 40/90/98 becomes 40, 50, 8 and 2, which add up
    // to 100.
    return {t[0], t[1] - t[0], t[2] - t[1], 100 - t[2]};
}

std::vector<int> GetR(int total, int parts) {
    std::vector<int> out;
    int sum = 0;
    for (int i = 0; i < parts - 1; ++i) {
        // Range excludes its upper bound, so the draw is 1 to top. Splitting 15 into 3, a first
        // draw of 13 leaves top at 0, the second part becomes 1 and the last gets the remaining 1.
        const int top = total - sum - 2;
        const int part = top >= 1 ? engine::Rng().Range(1, top + 1) : 1;
        out.push_back(part);
        sum += part;
    }
    if (parts >= 1) out.push_back(total - sum);
    return out;
}

int FreeLeftToday() {
    return UserData::ChestAdsTimes.Get(*GameEntry::GameData(), ChestDayKey());
}

void SetFreeLeftToday(int count) {
    UserData::ChestAdsTimes.Set(*GameEntry::GameData(), ChestDayKey(), std::max(count, 0));
}

std::vector<ChestReward> Roll(int level, const ActionPass&) {
    GameDataManager& save = *GameEntry::GameData();
    UserData::GuideOpenChest.Set(save, true);
    UserData::BeginEmployeeGuide.Set(save, true);
    std::vector<ChestReward> pages;
    if (level == 4) {
        if (const StaffData* card = StaffManager::GetRandomStaff(4))
            pages.push_back(StaffPage(*card, Patches(4)));
    } else {
        for (int patch : GetR(Patches(level), Parts(level))) {
            const int rarity = RarityOf(level, engine::Rng().Range(1, 101));
            const StaffData* card = StaffManager::GetRandomStaff(rarity);
            // No card of that rarity (or above) left to fill: the page is dropped.
            if (!card) continue;
            // A card drawn twice keeps one page with the summed patches; a second page would
            // repeat the same "before" values and ignore the first page's share.
            auto same = std::find_if(pages.begin(), pages.end(), [card](const ChestReward& p) {
                return p.StaffData->ID == card->ID;
            });
            if (same != pages.end())
                same->Patch += patch;
            else
                pages.push_back(StaffPage(*card, patch));
        }
    }
    ChestReward money;
    money.Type = 2;
    money.Money = GameEntry::Data()->MinuteGains() * MoneyFactor(level);
    pages.push_back(money);
    return pages;
}

void Credit(const std::vector<ChestReward>& pages, const ActionPass&) {
    for (const ChestReward& page : pages) {
        // The pages' "before" values were copied in Roll, so adding patches here does not disturb
        // what the reveal shows.
        if (page.Type == 1 && page.StaffData) page.StaffData->AddPatch(page.Patch);
        if (page.Type == 2 && page.Money > 0)
            if (EventManager* bus = GameEntry::Event())
                bus->Send(EventID::AddReward, {EventArg(1), EventArg(page.Money)});
    }
}

}  // namespace game::chests
