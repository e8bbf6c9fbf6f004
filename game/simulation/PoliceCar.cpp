#include "game/simulation/PoliceCar.h"

#include <string>

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PointManager.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

namespace game {

int PoliceCar::BodyTier(int level) const {
    if (level <= 5) return 0;
    if (level <= 8) return 1;
    if (level <= 10) return 2;
    if (level <= 15) return 3;
    return 4;
}

void PoliceCar::SetInitPos(bool) {
    switch (curArea) {
        case CarArea::StartPoint:
            StandOn("警察车位" + std::to_string(StallIndex()));
            SetHeading(0.0f);
            break;
        case CarArea::EndPoint:
            StandOn("警察出现点");
            SetHeading(90.0f);
            break;
        case CarArea::RepairPoint:
            StandOn("修车点" + std::to_string(BuildIndex + 1));
            SetHeading(90.0f);
            break;
        default:
            break;
    }
}

void PoliceCar::GetOff() {
    CarBase::GetOff();
    AIManager* ai = GameEntry::AI();
    if (!ai) return;
    GameDataManager* save = GameEntry::GameData();
    bool tutorial = !save || !save->GetBool("PoliceGuide");
    criminal = ai->IsCriminal() || tutorial;
    if (criminal) ai->AddCriminal(false, StallIndex());
    ai->GetOFF(StallIndex(), CarType::PatrolWagon, criminal);
}

// --- Routes and stops

void PoliceCar::Go2Destination() {
    On2Destination = true;
    auto arrived = [this] { On2Destination = false; };
    const PathRange road = PathRange::Vehicle;
    const std::string n = std::to_string(StallIndex());
    auto flag = [](const char* key) {
        return [key] {
            if (GameDataManager* save = GameEntry::GameData()) save->SetBool(key, true);
        };
    };
    PlayVFX("carparticles");
    PlayVFX("TX_Pr_Gas");
    switch (curArea) {
        case CarArea::StartPoint:
            Step("3");
            RunLegs(*this,
                    {{"警察出发中间点" + n, road},
                     {"警察出发点", road},
                     {"警察镜头停止点", road, flag("CarStopPolice")},
                     {"警察消失点", road}},
                    arrived);
            return;
        case CarArea::RepairPoint:
            Step("5b");
            if (IsNeedFix) {
                PlayVFX("TX_Pr_xiaofangcheBroken");
                const int k = GetEquipmentIndex();
                midlePoint = "火警修车点中间点" + std::to_string(k);
                RunLegs(*this,
                        {{"警察回来点", road}, {midlePoint, road}, {"修车点" + std::to_string(k), road}},
                        arrived);
            } else {
                RunLegs(*this,
                        {{midlePoint, road}, {"警察出发中间点" + n, road}, {"警察车位" + n, road}},
                        arrived);
            }
            return;
        case CarArea::EndPoint:
            Step("5a");
            RunLegs(*this,
                    {{"警察镜头跟踪点", road, flag("CarFollowPolice")},
                     {"警察回来点", road},
                     {"警察出发中间点" + n, road},
                     {"警察车位" + n, road, flag("CarParkPolice")}},
                    arrived);
            return;
        default:
            On2Destination = false;
            return;
    }
}

void PoliceCar::Interaction() {
    OnInteraction = true;
    const std::string stall = "警察车位" + std::to_string(StallIndex());
    switch (curArea) {
        case CarArea::StartPoint: {
            Step("3");
            StopVFX();
            SetCurrentArea(CarArea::EndPoint);
            CrewSteps::Note("PatrolWagon", "departed");
            OnInteraction = false;
            if (AIManager* ai = GameEntry::AI())
                ai->DealTask(this, CarType::PatrolWagon, CarArea::EndPoint, e_ID);
            return;
        }
        case CarArea::EndPoint:
            Step("5a");
            StopVFX();
            SetCurrentArea(CarArea::StartPoint);
            GetOff();
            StandOn(stall);
            SetHeading(0.0f);
            OnInteraction = false;
            return;
        case CarArea::RepairPoint:
            Step("5b");
            if (IsNeedFix) {
                StopVFX();
                PlayVFX("TX_Pr_xiaofangcheBroken");
                const EquipmentID bay = curEquipmentID;
                if (MapManager* map = GameEntry::Map())
                    if (auto* repair = map->GetBuildBase<RepairBuild>(bay)) repair->DoFix();
                StartAgentTimer(InteractionManager::GetInteractionTime(BuildingID::RepairBay),
                                [this, bay] {
                                    if (MapManager* map = GameEntry::Map())
                                        if (auto* repair = map->GetBuildBase<RepairBuild>(bay))
                                            repair->FinishFix();
                                    StopVFX();
                                    ExitRoom();
                                    IsNeedFix = false;
                                    RefreshModle();
                                    OnInteraction = false;
                                });
                return;
            }
            GetOff();
            StandOn(stall);
            SetHeading(0.0f);
            SetCurrentArea(CarArea::StartPoint);
            OnInteraction = false;
            return;
        default:
            OnInteraction = false;
            return;
    }
}

}  // namespace game
