/*
 * Gives the garage-car flow what is particular to a patrol wagon: its scene node and flag names,
 * its body tiers, its homecoming and its way to the repair bay. Names() feeds the node names to
 * the base class, which shares the mission and parking logic. GetOff() decides whether this return
 * brings a criminal and tells the AI manager, and DriveRepair() branches on IsNeedFix.
 */
#include "game/simulation/PoliceCar.h"

#include <string>

#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/Legs.h"

namespace game {

// Answers 0 to 4, in step with BrokenOffset() 5 and BodyModelCount() 10. Upper bounds are
// inclusive: level 5 gives 0, level 6 gives 1, level 16 gives 4.
int PoliceCar::BodyTier(int level) const {
    if (level <= 5) return 0;
    if (level <= 8) return 1;
    if (level <= 10) return 2;
    if (level <= 15) return 3;
    return 4;
}

const GarageCar::Roads& PoliceCar::Names() const {
    static const Roads roads{
        .kind = "PatrolWagon",
        .park = "警察车位",
        .parkHeading = 0.0f,
        .turnOut = "警察出发中间点",
        .exit = "警察出发点",
        .cameraStop = "警察镜头停止点",
        .cameraStopFlag = "CarStopPolice",
        .vanish = "警察消失点",
        .appear = "警察出现点",
        .homeFirst = "警察镜头跟踪点",
        .homeFirstFlag = "CarFollowPolice",
        .entrance = "警察回来点",
        .parkFlag = "CarParkPolice",
        .parkedFlag = nullptr,
        .snapWhenParked = true,
        // The patrol wagon opens its report entry before it is handed to its mission.
        .reportBeforeMission = true,
    };
    return roads;
}

void PoliceCar::GetOff() {
    CarBase::GetOff();
    AIManager* ai = GameEntry::AI();
    if (!ai) return;
    GameDataManager* save = GameEntry::GameData();
    // Until PoliceGuide is set, or when there is no save, the return brings a criminal whatever
    // IsCriminal() says.
    bool tutorial = !save || !UserData::PoliceGuide.Get(*save);
    criminal = ai->IsCriminal() || tutorial;
    if (criminal) ai->AddCriminal(false, StallIndex());
    ai->GetOFF(StallIndex(), CarType::PatrolWagon, criminal);
    PriceReport();
}

void PoliceCar::PoliceFinish() {
    CarBase::PoliceFinish();
    RefreshModle();
}

// Broken: through the police entrance to the bay's middle node and into the bay; repaired:
// home from the middle node.
void PoliceCar::DriveRepair() {
    if (!IsNeedFix) {
        DriveRepairedHome();
        return;
    }
    const PathRange road = PathRange::Vehicle;
    DriveBroken();
    const int k = GetEquipmentIndex();
    midlePoint = "火警修车点中间点" + std::to_string(k);
    RunLegs(*this, {{"警察回来点", road}, {midlePoint, road}, {"修车点" + std::to_string(k), road}},
            [this] { On2Destination = false; });
}

}  // namespace game
