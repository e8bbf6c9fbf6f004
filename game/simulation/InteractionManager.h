#pragma once
// Who may use what in the station: queue tickets of the rooms (two lanes each: out and back),
// the hall's three reception counters, the slots of every equipment piece, the sixteen criminal
// chairs and the fire station's lift. It also runs the alarm cycle (calls arrive at the rank's
// call rate, operators turn them into police or fire tasks, a free crew of four takes each task)
// and computes the interaction time of every room. Nothing but the three counts is saved.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"

namespace engine {
class SceneObject;
}

namespace game {

struct BuildingData;
class DataManager;
struct EquipmentData;
class FireNPC;

class InteractionManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "InteractionManager";
    static constexpr int EmptyIndex = -1;
    static constexpr int kMaxQueueCount = 5;
    static constexpr int kChairCount = 16;
    static constexpr int kCountCap = 99;
    static constexpr int maxWaitCount = 4;
    static constexpr const char* kLiftName = "Mod_HUOJ_zhuanbs_dianti_zuo";

    static InteractionManager* Instance();
    // Resets the calls waiting at launch, starts the call loop and makes the counters.
    void OnInstanceInit();

    // --- Room queues. Lane 0 is the outgoing lane, lane 1 the lane of figures coming back.
    // The next ticket of the lane; the room's pairs are made on first use.
    int GetQueueNum(BuildingID b_ID, bool goBack = false);
    // min(ticket − head of the lane, 4): 0 is the front, 4 the last spot.
    int GetOrder(BuildingID b_ID, int num, bool goBack = false);
    // The front figure left the queue.
    void FinishQueue(BuildingID b_ID, bool goBack = false);
    // A queueing figure left the world: the lane's next ticket goes back by one.
    void Fire(BuildingID b_ID, bool goBack = false);
    void CheckQueue(BuildingID b_ID);
    static int GetMaxQueueCount() { return kMaxQueueCount; }

    // --- Reception counters 1..3 of the hall.
    // The unlocked counter with the fewest criminals assigned; counter 1 on ties or when none
    // is unlocked.
    int GetMinCounter() const;
    int GetQueueNum(int counterIndex);
    int GetOrder(int counterNum, int num) const;
    void FinishQueue(int counterIndex);
    bool CanInteraction(int counterIndex) const;
    void Interaction(int counterIndex);
    void ExitInteraction(int counterIndex);
    int CounterCount(int counterIndex) const;

    // --- Equipment slots.
    struct Slot {
        EquipmentID e_ID = EquipmentID::None;
        int index = EmptyIndex;
        bool Granted() const { return index != EmptyIndex; }
    };
    // The first free slot among the room's equipment, reserved. Nothing for a returning figure
    // (goback) while figures queue to go out through that equipment room.
    Slot CanCameIn(BuildingID b_ID, bool goback = false);
    // Reserves and returns the first free slot of the equipment; -1 when it is locked, has no
    // slots or all are taken.
    int IsEmpty(EquipmentID e_ID);
    void ExitRoom(EquipmentID e_ID, int index);
    // Slots taken of an equipment (0 before its first request).
    int TakenSlots(EquipmentID e_ID) const;

    // --- Criminal chairs (0-based here; criminals keep index + 1).
    // The first free chair, taken; -1 with an error line when all sixteen are taken.
    int GetChairIndex();
    void ExitCriminalChair(int index);
    bool ChairTaken(int index) const;

    // --- The lift.
    int leftWaitCount = 0;
    int leftOverload = -1;
    bool isLefttUping = false;
    std::vector<FireNPC*> fires;
    bool CanLeftUp() const { return static_cast<int>(fires.size()) >= maxWaitCount; }
    // A firefighter stands on its lift place: leave at once when full, else 5 s after the last.
    void EnterLeft(FireNPC* fire);
    void LeftActivate();

    // --- Alarms and tasks; the counts are saved and capped at 99.
    int AlarmCount() const;
    void SetAlarmCount(int value) const;
    int PoliceTaskCount() const;
    void SetPoliceTaskCount(int value) const;
    int FireTaskCount() const;
    void SetFireTaskCount(int value) const;
    // Seconds between two calls: 60 / the rank's calls per minute.
    float AlarmTime() const;
    // Seconds to the next call (the loop's own clock).
    float NextAlarmIn() const;
    bool policeTask = false;
    // Fire for every call until the beginner flag; then Police, Fire, Police ...
    NPCType GetAlarmType();
    void Alarm();
    void DealAlarm();
    bool CanPolice(NPCType type);
    void Police(NPCType type);

    // Seconds one interaction of the room takes, the duration every agent's work and every
    // vehicle mission uses: DefaultTime minus the list's GetReduceTime, less the room's two
    // efficiency researches in percent, less a type-2 staff card's percentage. 0 for an unknown
    // room.
    static float GetInteractionTime(BuildingID id);
    static float GetInteractionTime(const BuildingData& room);

  protected:
    // The per-frame dispatch: at most one crew of each kind.
    void Update(float dt) override;
    void OnDestroy() override;

  private:
    void OnAlarmTick(double elapsed);
    engine::Routine LiftTrip();

    std::map<BuildingID, std::array<int, 2>> queueNum_;
    std::map<BuildingID, std::array<int, 2>> queueHead_;
    std::map<int, int> counterQueueCount_;
    std::map<int, int> counterQueueHead_;
    std::map<int, int> counterQueueNum_;
    std::map<int, bool> canInteraction_;
    std::map<EquipmentID, std::vector<bool>> equipmentMap_;
    // The equipment rows of each room, in the room's order, as the slot search walks them.
    struct RoomRow {
        const std::string* key;
        const EquipmentData* equipment;  // null when the key names no row
    };
    const std::vector<RoomRow>& RoomRows(DataManager& data, const BuildingData& room);
    std::map<const BuildingData*, std::vector<RoomRow>> roomRows_;
    const DataManager* rowsData_ = nullptr;
    std::uint64_t rowsGeneration_ = 0, roomsGeneration_ = 0;
    std::array<bool, kChairCount> criminalChair_{};
    engine::TimerHandle alarmTimer_;
    engine::TimerHandle leftTimer_;
    double alarmCurTime_ = 0.0;
    double alarmElapsed_ = 0.0;
    engine::ObjectId lift_;
};

}  // namespace game
