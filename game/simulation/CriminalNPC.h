#pragma once
// A criminal brought in by a patrol wagon: booked at a reception counter, seated on one of the
// sixteen chairs, interrogated, then taken away by the escort vehicle or released. Criminals
// have no figure record; the population manager keeps their ids.
#include "game/simulation/NPCBase.h"

namespace game {

class InterrogatorNPC;

class CriminalNPC : public NPCBase {
  public:
    static constexpr const char* kClassName = "CriminalNPC";

    // 1 to 16; -1 without a chair.
    int chairIndex = -1;
    // Interrogation room number; -1 before an interrogator takes it.
    int InterrogatorIndex = -1;
    int counterIndex = 1;
    int order = 0;
    CriminalID c_ID = CriminalID::None;
    // Found guilty.
    bool isCriminal = false;
    // Seated and waiting to be fetched.
    bool isSeek = false;
    bool isReadyInterrogator = false;
    bool isGuilt = false;
    bool completeInterrogator = false;
    // Loaded into the escort vehicle.
    bool isGetOn = false;
    InterrogatorNPC* npc = nullptr;

    static constexpr float kLeadInDelay = 0.8f;
    static constexpr float kChairRetrySeconds = 0.5f;
    // The shown person model (of the template's looks).
    int personIndex = 0;
    bool handcuffsShown = true;
    // Handcuffs on (the flag and the prop together).
    void ShowHandcuffs(bool value);
    bool electrocutionShown = false;

    // A criminal starts from its own kind of record; the staff forms stay reachable.
    using NPCBase::Init;
    using NPCBase::SetInitPos;
    void Init(CriminalID c_ID, int stallIndex, bool isRecord);
    void SetInitPos(int stallIndex, bool isRecord);
    // Takes the first free chair when it has none; without a free chair it keeps waiting (-1).
    void GetChair();
    void SetInterrogatorIndex(int index, InterrogatorNPC* interrogator);
    // Its interrogator was dismissed before the interrogation ended: back to a chair, waiting
    // to be fetched again (the routine starts over from the walk to the chair).
    void LoseInterrogator();

    // It must go through the reception (it has no chair).
    bool Judgment2Destination() override { return chairIndex == -1; }
    bool IsWaitNPC() const override { return InterrogatorIndex == -1; }
    bool CanCameIn() override { return true; }
    bool IsWaitInteraction() const override;

    // The counter queue of the hall.
    void GetQueueNum() override;
    void SetQueuePos() override;
    bool CanNextQueue() override;
    bool CanExitQueue() override;

    void Go2Destination() override;
    void Interaction() override;
    std::string GetAnimName() const override;

    void OnRecycle() override;
    // It still holds its chair (it is seated, not yet taken to an interrogation).
    bool HoldsChair() const { return holdsChair_; }

  private:
    void LeaveChair();
    // Registration done: the counter is free again; waits for a chair when all are taken.
    void TakeChairThenDone();
    void Interrogate();
    // The chair is still marked taken (the number stays for the walk to the interrogation).
    bool holdsChair_ = false;
};

}  // namespace game
