#pragma once
// An operator: works at its dispatch desk taking calls, with a tea break now and then.
// Handset desks (tier 0 to 2) ring, pick up, talk and hang up; headset desks (tier 3 and 4) talk
// at once and type on the keyboard while no call waits. After workTime seconds at the desk the
// operator leaves for the tea room (at the end of the call in progress, if any).
#include <string>

#include "game/simulation/NPCBase.h"

namespace game {

class OperatorBuild;

class OperatorNPC : public NPCBase {
  public:
    static constexpr const char* kClassName = "OperatorNPC";
    static constexpr float workTime = 50.0f;
    static constexpr float kRingSeconds = 1.0f;
    static constexpr float kPickUpSeconds = 0.934f;
    static constexpr float kHangUpSeconds = 0.6f;

    // Created by hiring and not yet read by the JudgmentHire task.
    bool isHire = false;
    // Busy: on a call, or walking to its desk after being hired.
    bool onOperator = false;
    // At work in the dispatch area (not on a break).
    bool onWork = false;
    float curWorkTime = 0.0f;
    float operatorTime = 0.0f;
    // Head variant 0 to 2.
    int range = 0;
    // The phone prop shown (-1 none).
    int shownPhone = -1;
    std::string Keyboard = "Keyboard";

    void Init(NPCType type, BuildingID b_ID, EquipmentID e_ID, bool inroom, int stallIndex,
              bool hire) override;
    void SetInitPos(bool hire, bool inroom) override;
    std::string GetAnimName() const override { return "run"; }

    void Go2Destination() override;
    void Interaction() override;
    // 4 units or more from the tea room's last queue node.
    bool Judgment2Destination() override;

    // The idle decision: answer a waiting call, type, or leave for the break.
    void OnOperator();
    // Answers one waiting call.
    void CallTask();
    void StartRest();
    void HidePhone();
    // The phone prop tier of its desk's level (0 to 4).
    int GetPhoneIndex() const;

    void OnRecycle() override;

  protected:
    void Update(float dt) override;

  private:
    int DeskNumber() const;
    OperatorBuild* Desk() const;
    void ShowPhone(int tier);
    // Break due and not yet heading for the tea room.
    void LeaveIfBreakDue(bool putPhone);
    void Finish();
};

}  // namespace game
