#include "game/host/FullStation.h"

#include <string>
#include <string_view>

#include "engine/core/Scene.h"
#include "game/actions/BuildingActions.h"
#include "game/actions/EquipmentActions.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/economy/EquipmentData.h"
#include "game/economy/ResearchItemData.h"
#include "game/host/GameHost.h"

namespace game {
namespace {

constexpr double kFrame = 0.05;
constexpr double kPlenty = 1e15;
// Long enough for the last hired crew to walk in from the gate.
constexpr double kSettleSeconds = 60.0;

// A room ranks up once its rank research is done; the research itself is not what is built
// here, so only the two rank items are set.
void ResearchRanks(DataManager& data, const BuildingData& room) {
    for (const char* suffix : {"Rank2", "Rank3"})
        if (const ResearchItemData* item = data.ResearchItemTable().FindQuiet(room.ID + suffix))
            if (item->Level() < 1) item->SetLevel(1);
}

}  // namespace

FullStationFigures BuildFullStation(GameHost& host) {
    FullStationFigures figures;
    DataManager& data = *GameEntry::Data();
    const double money = data.Money(), diamond = data.Diamond();
    auto fill = [&] {
        data.SetMoney(kPlenty);
        data.SetDiamond(kPlenty);
    };

    for (const BuildingData& room : data.GetAllBuildingData())
        if (!room.IsUnlock()) {
            fill();
            actions::BuildRoom(room).Execute();
        }

    // Equipment of a higher rank opens once its room has ranked up, and a room ranks up once
    // all of its equipment is bought: go round until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (const EquipmentData& e : data.GetAllEquipmentData()) {
            if (!e.IsUnlock()) {
                fill();
                if (!actions::UnlockEquipment(e).Execute().done) continue;
                ++figures.unlocked;
                changed = true;
            }
            for (;;) {
                fill();
                if (!actions::UpgradeEquipment(e).Execute().done) break;
                ++figures.upgrades;
                changed = true;
            }
        }
        for (const BuildingData& room : data.GetAllBuildingData()) {
            if (!room.IsUnlock()) continue;
            const actions::Check check = actions::RankUpRoom(room).Query();
            if (check.Refused() && std::string_view(check.reason) == "research")
                ResearchRanks(data, room);
            if (!actions::RankUpRoom(room).Execute().done) continue;
            ++figures.rankUps;
            changed = true;
        }
        host.RunFrame(kFrame);  // vehicles and models follow their events
    }

    const double start = host.Scene().GetClock().Time();
    for (const BuildingData& room : data.GetAllBuildingData()) {
        if (!room.NeedEmployee) continue;
        for (;;) {
            fill();
            while (room.isHireCD) host.RunFrame(kFrame);
            if (!actions::HireWorker(room).Execute().done) break;
            ++figures.hires;
        }
    }
    const double settleUntil = host.Scene().GetClock().Time() + kSettleSeconds;
    while (host.Scene().GetClock().Time() < settleUntil) host.RunFrame(kFrame);
    figures.gameSeconds = host.Scene().GetClock().Time() - start;

    data.SetMoney(money);
    data.SetDiamond(diamond);
    return figures;
}

}  // namespace game
