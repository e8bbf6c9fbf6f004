#include "game/simulation/PoliceCar.h"

#include <string>

#include "game/boot/GameDataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/PointManager.h"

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

}  // namespace game
