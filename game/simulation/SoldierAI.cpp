#include "game/simulation/SoldierAI.h"

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/Legs.h"
#include "game/simulation/PointManager.h"

namespace game {

void SoldierAI::Step(const std::string& step) {
    lifeStep = step;
    CrewSteps::Reached(type == NPCType::Fire ? "Fire" : "Police", step);
}

void SoldierAI::Wander() {
    std::string name = type == NPCType::Fire ? "火警休息室散步点" : "警察休息室散步点";
    name += std::to_string(engine::Rng().Range(1, 8));
    Step("3");
    if (PointManager* points = GameEntry::Point())
        SetPos(points->FindNode(name), PathRange::Indoor);
}

void SoldierAI::Police() {
    SetCurrentAction(type == NPCType::Fire ? BuildingID::FireEquipmentRoom
                                           : BuildingID::PoliceEquipmentRoom);
    isFree = false;
    Step("4");
}

void SoldierAI::PoliceFinish(bool value, int stall, int pointIndex, bool catchCriminal) {
    (void)stall;
    (void)pointIndex;
    (void)catchCriminal;
    Is2Canteen = value;
}

void SoldierAI::SetFree() {
    isFree = true;
    OnRestRoom = false;
    Step(type == NPCType::Fire ? "16" : "15");
}

void SoldierAI::UpdateCurCar() {
    if (!curCar) return;
    curCar->CancelReserve();
    curCar = nullptr;
    AIManager* ai = GameEntry::AI();
    CarBase* car =
        ai ? ai->SeekFreeCar(type == NPCType::Fire ? CarType::FireTruck : CarType::PatrolWagon)
           : nullptr;
    SetCar(car);
}

void SoldierAI::SetCar(CarBase* car) {
    NPCBase::SetCar(car);
    if (car) Step("8");
}

void SoldierAI::ShowProp(const char* name, bool value) {
    if (engine::SceneObject* prop = Object().FindChild(name)) prop->SetActive(value);
}

void SoldierAI::WearEquipment(bool value) {
    wearing_ = value;
    bathing_ = false;
}

void SoldierAI::Bath(bool value) { bathing_ = value; }

int SoldierAI::EquipmentNumber() const {
    const std::string key = EnumKey(curEquipmentID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

void SoldierAI::WaitTaskAction(std::function<void()> leave) {
    auto called = std::make_shared<bool>(false);
    auto handle = std::make_shared<engine::TimerHandle>();
    // Polled every frame; bound to the figure, so pooling it ends the routine.
    *handle = GetScene().GetTimers().Start(
        Id(), 1e18, {},
        [this, called, handle, leave](double) {
            if (!*called) {
                if (!IsFree()) *called = true;
                return;
            }
            GetScene().GetTimers().Cancel(*handle);
            if (leave) leave();
            ExitRoom();
            OnInteraction = false;
        },
        /*looped=*/true);
}

void SoldierAI::OnRecycle() {
    NPCBase::OnRecycle();
    lifeStep.clear();
    isBed = false;
}

}  // namespace game
