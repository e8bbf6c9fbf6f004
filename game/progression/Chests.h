#pragma once
// Treasure chests: four levels of staff-card fragments ("patches") and money. Level 1 (common)
// comes from box orders or free by advert (five a day), levels 2 and 3 (rare, epic) are bought
// for 60 and 200 diamonds and kept in stock, level 4 (legendary) costs 500 and opens at once.
//
// Opening rolls every part first — so that the checks of which cards are full see the cards as
// they were before the chest — then credits every card's patches and the money at once, before
// anything is shown: a game stopped in the middle of the reveal has lost nothing. The pages keep
// the values from before the chest for the panel's "new" mark and its count-up.
#include <string>
#include <vector>

#include "game/core/ConfigEnums.h"

namespace game {

class ActionPass;
struct StaffData;

// One page of an opened chest.
struct ChestReward {
    int Type = 0;  // 1 staff card, 2 money
    const ::game::StaffData* StaffData = nullptr;
    int Patch = 0;
    double Money = 0;
    // The card had neither fragments nor a level before the chest.
    bool IsNew = false;
    // The card before the chest: its level and the fragments towards its next step.
    int LevelBefore = 0;
    int PatchBefore = 0;
};

namespace chests {

inline constexpr int kLevels = 4;
inline constexpr int kFreeChestsPerDay = 5;

// Diamonds a chest of that level costs in the shop: 0 (common), 60, 200, 500.
int Price(int level);
// The stock of unopened chests of levels 1 … 3 ("MediumChestCount", "HugeChestCount",
// "MegaChestCount"); 0 for level 4, which is never kept.
int Stock(int level);
void SetStock(int level, int count);
// The level's patches and the parts they are split into (level 1: one part until the first
// chest has been drawn, "EmployeeChestGuide", then two).
int Patches(int level);
int Parts(int level);
// The money page: that many minutes of income.
double MoneyFactor(int level);
// The card rarity of a roll r in 1 … 100 for that level (thresholds 70/95/100, 40/90/98,
// 10/50/90, 0/0/0).
int RarityOf(int level, int r);
// The odds in percent of rarities 1 … 4 for that level, as the chest info panel shows them.
std::vector<int> Odds(int level);
// `total` split into `parts`: each but the last a whole number drawn in [1, left − 2] (1 when
// that range is empty), the last what is left.
std::vector<int> GetR(int total, int parts);

// Free common chests left today (the key is today's date as "YYYY-MM-DD" + "ChestAdsTimes").
int FreeLeftToday();
void SetFreeLeftToday(int count);

// For the chest actions only (game/actions/ChestActions.h).
// Rolls a chest of that level: sets "GuideOpenChest" and "BeginEmployeeGuide", draws the staff
// pages (pages of one card merged), the money page last, cardless pages dropped.
std::vector<ChestReward> Roll(int level, const ActionPass&);
// Credits every staff page's patches (AddPatch) and sends the money (AddReward, credited on
// arrival).
void Credit(const std::vector<ChestReward>& pages, const ActionPass&);

}  // namespace chests
}  // namespace game
