/*
 * Runs a garage vehicle through its three stops: StartPoint, EndPoint and RepairPoint.
 * Go2Destination drives the route of curArea and clears On2Destination at its end; Interaction
 * then does the work of that stop and moves curArea on. Waypoints, flags and small differences in
 * order come from the subclass through Names(), so the routes here are shared. The look follows
 * from the stall's level and IsNeedFix, and RefreshModle has to run after either changes.
 */
#include "game/simulation/GarageCar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

namespace game {

// Missing data, a missing row and a level below 1 all give 1, so the model indices derived from it
// do not go negative through ShownPartModel.
int GarageCar::StallLevel() const {
    DataManager* data = GameEntry::Data();
    const EquipmentData* e = data ? data->GetEquipmentData(e_ID) : nullptr;
    return e ? std::max(1, e->CurLevel()) : 1;
}

// Broken bodies sit a fixed offset behind the intact ones. With the fire truck's offset of 4, tier
// 2 shows child 2 when intact and child 6 when broken.
int GarageCar::ShownBodyModel() const {
    return BodyTier(StallLevel()) + (IsNeedFix ? BrokenOffset() : 0);
}

// Levels count from 1 and children from 0: level 3 shows part 2. If there is no such child,
// RefreshModle leaves all parts hidden.
int GarageCar::ShownPartModel() const {
    return StallLevel() - 1;
}

void GarageCar::FindModels() {
    // Marked as found before the search, so a pooled object is searched once and its children are
    // not added to the lists again.
    if (modelsFound_) return;
    modelsFound_ = true;
    if (engine::SceneObject* body = Object().FindChild("车"))
        for (std::size_t i = 0; i < body->ChildCount() && static_cast<int>(i) < BodyModelCount();
             ++i)
            modles.push_back(body->Child(i));
    if (engine::SceneObject* p = Object().FindChild("部件"))
        for (std::size_t i = 0; i < p->ChildCount() && i < 20; ++i) parts.push_back(p->Child(i));
}

void GarageCar::RefreshModle() {
    FindModels();
    int body = ShownBodyModel();
    int part = ShownPartModel();
    for (std::size_t i = 0; i < modles.size(); ++i)
        modles[i]->SetActive(static_cast<int>(i) == body);
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetActive(static_cast<int>(i) == part);
}

void GarageCar::DoUpgrade() {
    RefreshModle();
    // A tween still running from an earlier upgrade would overwrite the new scale, so it is
    // stopped first. The body is then squashed to 0.8 in height and grows back to 1 in half a
    // second.
    engine::TransformTweens::KillTweens(Object());
    GetTransform().SetLocalScale(engine::Vec3{1.0f, 0.8f, 1.0f});
    engine::TransformTweens::LocalScaleAxis(Object(), 1, 1.0f, 0.5);
}

bool GarageCar::Judgment2Destination() {
    if (curArea != CarArea::RepairPoint) {
        engine::log::Error(JudgmentError());
        return false;
    }
    PointManager* points = GameEntry::Point();
    // Repair nodes are numbered from 1, so BuildIndex 0 looks for 修车点1. An unknown node counts as
    // no drive needed; a distance of exactly 4 does too.
    PointNode* node =
        points ? points->FindNode("修车点" + std::to_string(BuildIndex + 1)) : nullptr;
    if (!node) return false;
    return engine::Vec3::Distance(GetTransform().Position(), node->Position()) > 4.0f;
}

std::string GarageCar::ParkNode() const {
    return Names().park + std::to_string(StallIndex());
}

std::string GarageCar::TurnOutNode() const {
    return Names().turnOut + std::to_string(StallIndex());
}

void GarageCar::SnapToPark() {
    StandOn(ParkNode());
    SetHeading(Names().parkHeading);
}

// Places the vehicle for the stop it is at, without a drive. In any other area it stays where it
// stands.
void GarageCar::SetInitPos(bool) {
    switch (curArea) {
        case CarArea::StartPoint:
            SnapToPark();
            break;
        case CarArea::EndPoint:
            StandOn(Names().appear);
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

// --- Routes and stops

namespace {

// Makes the arrival action of a leg. A null key gives an empty function, which is how a kind
// leaves out a flag. The key is kept as a pointer, so the text must outlive the drive, as a string
// literal does. The save is looked up on arrival, not when the route is built.
std::function<void()> SetFlag(const char* key) {
    if (!key) return {};
    return [key] {
        if (GameDataManager* save = GameEntry::GameData()) UserData::Flag(key).Set(*save, true);
    };
}

}  // namespace

void GarageCar::Go2Destination() {
    // Set before the route starts and cleared by its last leg. At the repair point DriveRepair
    // takes over that duty; an area without a route clears it at once, or the vehicle would wait
    // for an arrival that never comes.
    On2Destination = true;
    auto arrived = [this] { On2Destination = false; };
    const PathRange road = PathRange::Vehicle;
    const Roads& names = Names();
    PlayVFX("carparticles");
    PlayVFX("TX_Pr_Gas");
    switch (curArea) {
        case CarArea::StartPoint:
            Step("3");
            RunLegs(*this,
                    {{TurnOutNode(), road},
                     {names.exit, road},
                     {names.cameraStop, road, SetFlag(names.cameraStopFlag)},
                     {names.vanish, road}},
                    arrived);
            return;
        case CarArea::RepairPoint:
            Step("5b");
            DriveRepair();
            return;
        case CarArea::EndPoint:
            Step("5a");
            RunLegs(*this,
                    {{names.homeFirst, road, SetFlag(names.homeFirstFlag)},
                     {names.entrance, road},
                     {TurnOutNode(), road},
                     {ParkNode(), road, SetFlag(names.parkFlag)}},
                    arrived);
            return;
        default:
            On2Destination = false;
            return;
    }
}

// Needs midlePoint to be set beforehand; it is the first leg, ahead of the stall's own turn-out
// and parking nodes.
void GarageCar::DriveRepairedHome() {
    const PathRange road = PathRange::Vehicle;
    RunLegs(*this, {{midlePoint, road}, {TurnOutNode(), road}, {ParkNode(), road}},
            [this] { On2Destination = false; });
}

void GarageCar::StartRepair() {
    StopVFX();
    PlayVFX("TX_Pr_xiaofangcheBroken");
    // The bay is copied because the timer fires later, when curEquipmentID may already name
    // something else. DoFix and FinishFix must reach the same bay.
    const EquipmentID bay = curEquipmentID;
    if (MapManager* map = GameEntry::Map())
        if (auto* repair = map->GetBuildBase<RepairBuild>(bay)) repair->DoFix();
    StartAgentTimer(InteractionManager::GetInteractionTime(BuildingID::RepairBay), [this, bay] {
        if (MapManager* map = GameEntry::Map())
            if (auto* repair = map->GetBuildBase<RepairBuild>(bay)) {
                repair->FinishFix();
                // The fleet's figures count a finished repair (the bay is the station's).
                if (AIManager* ai = GameEntry::AI()) ++ai->figures.repairs;
            }
        StopVFX();
        // The slot is given back first, while the vehicle still counts as broken. IsNeedFix must
        // be false before RefreshModle, which would otherwise pick the broken body again. The area
        // stays RepairPoint, so the next Interaction there takes the parking branch.
        LeaveRepairSlot();
        IsNeedFix = false;
        RefreshModle();
        OnInteraction = false;
    });
}

void GarageCar::Interaction() {
    OnInteraction = true;
    const Roads& names = Names();
    switch (curArea) {
        case CarArea::StartPoint: {
            // At the vanish node with a full crew: recorded away, the report opens, and the
            // vehicle is handed to its mission (which pools it).
            Step("3");
            StopVFX();
            // The area and OnInteraction are settled before DealTask, because the vehicle may be
            // pooled during that call. The type is copied for the same reason: the report opened
            // afterwards must not depend on a field that pooling may reset.
            SetCurrentArea(CarArea::EndPoint);
            CrewSteps::Note(names.kind, "departed");
            const CarType kind = type;
            if (names.reportBeforeMission) OpenReport(kind);
            OnInteraction = false;
            if (AIManager* ai = GameEntry::AI()) ai->DealTask(this, kind, CarArea::EndPoint, e_ID);
            if (!names.reportBeforeMission) OpenReport(kind);
            return;
        }
        case CarArea::EndPoint:
            Step("5a");
            if (names.parkedFlag)
                if (GameDataManager* save = GameEntry::GameData())
                    UserData::Flag(names.parkedFlag).Set(*save, true);
            StopVFX();
            // The vehicle is back at StartPoint before the crew gets off. The snap comes after
            // GetOff and corrects what the drive left of position and heading.
            SetCurrentArea(CarArea::StartPoint);
            GetOff();
            if (names.snapWhenParked) SnapToPark();
            OnInteraction = false;
            return;
        case CarArea::RepairPoint:
            Step("5b");
            // The same stop is handled twice: broken, it starts the repair and leaves
            // OnInteraction set until the timer ends; repaired, it parks. Here GetOff runs before
            // the area is set back to StartPoint, the reverse of an ordinary return.
            if (IsNeedFix) {
                StartRepair();
                return;
            }
            BeforeRepairedPark();
            GetOff();
            if (names.snapWhenParked) SnapToPark();
            SetCurrentArea(CarArea::StartPoint);
            OnInteraction = false;
            return;
        default:
            OnInteraction = false;
            return;
    }
}

}  // namespace game
