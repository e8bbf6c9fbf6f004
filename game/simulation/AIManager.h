#pragma once
// The one owner of the station's population: the live agent and vehicle lists and the saved
// records they are rebuilt from. It creates figures when staff are hired and removes them when
// they are dismissed, picks the four-person crews for alarms, brings criminals in and out,
// counts who queues to go out through the equipment rooms, alternates the canteen, and runs the
// vehicle fleet: one vehicle per unlocked garage stall, mission timing, repairs, boarding and
// getting off. Inconsistencies between records and agents are logged, never repaired.
#include <array>
#include <vector>

#include "engine/core/ObjectId.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"
#include "game/simulation/RecordCar.h"
#include "game/simulation/RecordCriminal.h"
#include "game/simulation/RecordNpc.h"

namespace game {

class CarBase;
class CriminalNPC;
class EscortCar;
class FireCar;
class FireNPC;
class InterrogatorNPC;
class NPCBase;
class OperatorNPC;
class PoliceCar;
class PoliceNpc;
class SoldierAI;

class AIManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "AIManager";
    static constexpr int kCrewSize = 4;
    static constexpr int kStallCount = 8;
    static constexpr int kMaxCriminals = 15;

    void OnInstanceInit();
    // Rebuilds every figure, criminal and vehicle from the saved records.
    void Init();

    // --- Lists. Crews are taken from the front; new and returned members go to the front,
    // dispatched ones to the back.
    std::vector<FireCar*> fireCars;
    std::vector<PoliceCar*> policeCars;
    std::vector<SoldierAI*> policesAI;
    std::vector<SoldierAI*> firesAI;
    std::vector<OperatorNPC*> operatorAI;
    std::vector<InterrogatorNPC*> interrogatorAI;
    std::vector<CriminalNPC*> criminalAI;
    std::vector<CriminalNPC*> waitCarAI;
    // Element 0: firefighters queueing out through the fire equipment room; 1: officers.
    std::array<int, 2> queueCount{0, 0};
    bool fireCanteen = false;
    bool policeCanteen = false;
    // The escort vehicle in the scene (not in a list), or null while it is away.
    EscortCar* Escort() const;

    // --- The record sets in the store (read on every get, written whole on every set).
    RecordNpc GetRecordNpc() const;
    void SetRecordNpc(const RecordNpc& set) const;
    RecordCar GetRecordCar() const;
    void SetRecordCar(const RecordCar& set) const;
    RecordCriminal GetRecordCriminal() const;
    void SetRecordCriminal(const RecordCriminal& set) const;

    S_RecordNpc SetCurrentAction(NPCType type, BuildingID curBuildingID, EquipmentID e_ID,
                                 bool goback, int stallIndex);
    void CompleteAction(NPCType type, BuildingID curBuildingID, EquipmentID e_ID, bool goback,
                        int stallIndex);
    void CheckRecord() const;
    void InitNpcRecord();
    void InitCriminalRecord();
    void SortNpc();

    // --- Hiring and dismissal.
    void OnHire(EquipmentID e_ID);
    void OnFire(EquipmentID e_ID);
    // A queueing figure left: the figures behind it move up one ticket.
    void OnFire(BuildingID b_ID, NPCType type, int queueNum, bool goBack);

    // --- Crews.
    // Exactly four free members (firefighters: in the fire lounge), or empty.
    std::vector<SoldierAI*> GetFree(NPCType type);
    // Dispatches a crew when four are free.
    bool IsFree(NPCType type);
    void Police(std::vector<SoldierAI*> list, NPCType type);

    // --- Criminals.
    CriminalNPC* AddCriminal(bool isRecord, int stallIndex = -1);
    void RemoveCriminal(CriminalNPC* npc);
    void AddCriminalRecord(CriminalID c_ID);
    void RemoveCriminalRecord(CriminalID c_ID);
    CriminalNPC* SeekCriminal();
    void AddWaitAI(CriminalNPC* npc);
    void RemoveWaitAI(CriminalNPC* npc);
    CriminalNPC* GetWaitNpc() const;
    bool IsCriminal() const;
    CriminalID GetCriminalID() const;

    // --- Equipment-room queues.
    void AddQueueCount(BuildingID b_ID);
    void RemoveQueueCount(BuildingID b_ID);
    bool CanCameIn(BuildingID b_ID) const;

    // Alternates true, false, true ... per kind.
    bool Is2Canteen(NPCType type);

    // --- Vehicle fleet.
    void SetCurrentArea(CarType type, CarArea area, EquipmentID e_ID);
    void CompleteArea(CarType type, CarArea area, EquipmentID e_ID);
    void CompleteAction(CarType type, CarArea area, EquipmentID e_ID) {
        CompleteArea(type, area, e_ID);
    }
    void InitCarRecord();
    void UnlockBuild(EquipmentID e_ID);
    void UpgradeBuild(EquipmentID e_ID);
    // The vehicle a crew member should board: partly boarded ones first, by stall number.
    CarBase* SeekFreeCar(CarType type);
    // The vehicle drove out: it is pooled until its mission ends.
    void DealTask(CarBase* car, CarType type, CarArea area, EquipmentID e_ID);
    float DealTaskTime(CarType type) const;
    void PoliceFinish(CarType type, CarArea area, EquipmentID e_ID);
    void GetOn(NPCBase* npc);
    void GetOFF(int stallIndex, CarType carType, bool criminal = false);
    int FixBuildCount() const;
    bool NeedFix() const;
    int PoliceCarLackCount() const;

    // Counted since start-up, for the console's run summary: garage vehicles that drove out on a
    // task, crews that got off at home, repairs finished.
    struct RunFigures {
        int missionsOut = 0;
        int missionsBack = 0;
        int repairs = 0;
    };
    RunFigures figures;
    int FireCarLackCount() const;

  protected:
    void DoEvent(EventID eventID, const EventArgs& args) override;
    void OnDestroy() override;

  private:
    engine::Routine IOnHire(BuildingID b_ID, EquipmentID e_ID);
    engine::Routine IPolice(std::vector<SoldierAI*> list);
    engine::Routine IInitCarRecord(std::vector<S_RecordCar> records);
    void OnFireGarage(NPCType kind);
    void RenumberAwayRecords(NPCType kind);
    void RefreshCarCounts(NPCType kind);
    template <class T>
    T* Take(const char* pool);
    // A figure from its pool, Init at `at` (room, equipment, goBack, stall) with `hire`;
    // `replaces` is the record it takes over (removed only once the object exists, before Init).
    template <class T>
    T* MakeFigure(const char* pool, const S_RecordNpc* replaces, const S_RecordNpc& at, bool hire);
    // The same for an officer or firefighter (pool "PoliceNpc" or "FireNPC" by at.type).
    SoldierAI* MakeCrewMember(const S_RecordNpc* replaces, const S_RecordNpc& at, bool hire);
    std::vector<SoldierAI*>& CrewList(NPCType kind);
    static BuildingID EquipmentRoomOf(NPCType kind);
    template <class Car>
    Car* MakeCar(const char* pool, std::vector<Car*>& list, CarType type, CarArea area,
                 EquipmentID e_ID, bool hire, const S_RecordCar* replaces);
    // A vehicle from its pool, Init at `area`; `replaces` is the record it takes over (removed
    // only once the object exists).
    PoliceCar* MakePoliceCar(CarArea area, EquipmentID e_ID, bool hire,
                             const S_RecordCar* replaces = nullptr);
    FireCar* MakeFireCar(CarArea area, EquipmentID e_ID, bool hire,
                         const S_RecordCar* replaces = nullptr);
    void MakeEscort(CarArea area, bool hire);

    engine::ObjectId escort_;
};

}  // namespace game
