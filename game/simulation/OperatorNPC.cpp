/*
 * Carries an operator through a loop of desk time, calls and tea breaks. Update counts the time at
 * work and calls OnOperator, which starts a call, types or leaves for the break. A call is a chain
 * of timers and progress bars that ends in Finish. A break begins with a change of room through
 * SetCurrentAction, and Go2Destination and Interaction then pick their branch by curBuildingID.
 * onWork gates Update, while onOperator holds back the next decision until a call or a new hire's
 * walk is over.
 */
#include "game/simulation/OperatorNPC.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/framework/EventManager.h"
#include "game/simulation/DeskTasks.h"
#include "game/simulation/InteractionManager.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"
#include "game/station/Animator.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"

namespace game {
namespace {

// The same text QueueNodeName composes for TeaRoom with order 4, so the two must change together.
constexpr const char* kTeaLastQueue = "茶水间交互点1排队点5";

PointNode* Node(std::string_view name) {
    PointManager* points = GameEntry::Point();
    return points ? points->FindNode(name) : nullptr;
}

}  // namespace

void OperatorNPC::Init(NPCType kind, BuildingID b_ID, EquipmentID equipment, bool inroom, int stall,
                       bool hire) {
    type = kind;
    e_ID = equipment;
    isHire = hire;
    queueNum = -1;
    OnInteraction = false;
    On2Destination = false;
    SetCurrentEquip(equipment);
    // Has to come before SetInitPos, which picks the starting place by curBuildingID.
    SetCurrentAction(b_ID);
    (void)stall;
    curWorkTime = 0.0f;
    // A new hire counts as busy, so Update gives it no call on its way in; the destinationIndex 1
    // route of Go2Destination clears the flag.
    onOperator = hire;
    onWork = b_ID == BuildingID::DispatchArea;
    HidePhone();
    // onWork and curWorkTime are already clear for this room, so what the call adds is switching
    // off the first desk's animators.
    if (b_ID == BuildingID::TeaRoom) StartRest();
    SetInitPos(hire, inroom);
    isMan = engine::Rng().Value() > 0.5f;
    range = engine::Rng().Range(0, 3);
    // Looks: 0 man, 1 woman, each with three heads.
    ShowOnlyLook(isMan ? 0 : 1);
    ShowHead(0, range);
    ShowHead(1, range);
}

void OperatorNPC::SetInitPos(bool hire, bool inroom) {
    (void)inroom;
    PointManager* points = GameEntry::Point();
    if (!points) return;
    if (curBuildingID == BuildingID::DispatchArea) {
        if (hire) {
            StandOn("接线员生成点");
            return;
        }
        SetStop();
        StandOn(points->FindNode(BuildingID::DispatchArea, e_ID, 0));
        SetHeading(180.0f);
    } else if (curBuildingID == BuildingID::TeaRoom) {
        StandOn(kTeaLastQueue);
        PlayAnim(Idle);
    }
}

// Reads the last character only: a key ending in 3 gives 3, one ending in 12 gives 2, and one
// without a final digit gives 0.
int OperatorNPC::DeskNumber() const {
    const std::string key = EnumKey(e_ID);
    if (key.empty() || key.back() < '0' || key.back() > '9') return 0;
    return key.back() - '0';
}

OperatorBuild* OperatorNPC::Desk() const {
    MapManager* map = GameEntry::Map();
    return map && e_ID != EquipmentID::None ? map->GetBuildBase<OperatorBuild>(e_ID) : nullptr;
}

int OperatorNPC::GetPhoneIndex() const {
    DataManager* data = GameEntry::Data();
    const EquipmentData* desk = data ? data->GetEquipmentData(e_ID) : nullptr;
    // A desk without data counts as level 1, tier 0. Level 8 gives tier 2 and level 9 gives tier
    // 3, where calls and idling switch to the headset form.
    const int level = desk ? desk->CurLevel() : 1;
    if (level <= 3) return 0;
    if (level <= 6) return 1;
    if (level <= 8) return 2;
    if (level <= 13) return 3;
    return 4;
}

void OperatorNPC::HidePhone() {
    shownPhone = -1;
}
void OperatorNPC::ShowPhone(int tier) {
    shownPhone = tier;
}

void OperatorNPC::Update(float dt) {
    if (!onWork) return;
    curWorkTime += dt;
    // StartRest clears onWork, so OnOperator leaves for the break in this same frame. Later frames
    // return at the top; a call still running now must therefore start the break itself, through
    // LeaveIfBreakDue at its end.
    if (curWorkTime >= workTime) StartRest();
    if (!onOperator) OnOperator();
}

void OperatorNPC::StartRest() {
    curWorkTime = 0.0f;
    onWork = false;
    // The ringing telephone of the dispatch area shows on its first desk.
    MapManager* map = GameEntry::Map();
    if (auto* first = map ? map->GetBuildBase<OperatorBuild>(EquipmentID::DispatchDesk_1) : nullptr)
        for (Animator* a : first->animators) a->Object().SetActive(false);
}

void OperatorNPC::OnOperator() {
    if (onOperator) return;
    if (onWork) {
        InteractionManager* rooms = GameEntry::Interaction();
        if (rooms && rooms->AlarmCount() > 0) {
            CallTask();
        } else if (GetPhoneIndex() >= 3) {
            Animator* animator = GetAnimator();
            // This runs every frame while no call waits, so the state is tested first to keep the
            // typing animation from being started again each time.
            if (!animator || animator->CurrentState() != Keyboard) PlayAnim(Keyboard);
        }
        return;
    }
    LeaveIfBreakDue(false);
}

void OperatorNPC::LeaveIfBreakDue(bool putPhone) {
    // The room test keeps an operator already bound for the tea room from recording the change
    // twice.
    if (onWork || curBuildingID == BuildingID::TeaRoom) return;
    HidePhone();
    if (putPhone)
        if (OperatorBuild* desk = Desk()) desk->PutPhone();
    DeskStats::Step("Operator", "Break", 0);
    SetCurrentAction(BuildingID::TeaRoom);
}

void OperatorNPC::Finish() {
    if (InteractionManager* rooms = GameEntry::Interaction()) rooms->DealAlarm();
    ++DeskStats::Get().callsAnswered;
    DeskStats::Step("Operator", "Call", GetPhoneIndex() < 3 ? 0 : 3);
    // Lets the next Update take another call if the operator is still on work.
    onOperator = false;
}

void OperatorNPC::CallTask() {
    onOperator = true;
    const int tier = GetPhoneIndex();
    HidePhone();
    // The call leaves the waiting count as soon as it is taken: with one waiting, the next
    // operator to decide reads 0 and does not answer it too. DealAlarm follows only in Finish.
    if (InteractionManager* rooms = GameEntry::Interaction())
        rooms->SetAlarmCount(rooms->AlarmCount() - 1);
    if (EventManager* events = GameEntry::Event()) events->Send(EventID::RefreshTaskCount);
    operatorTime = InteractionManager::GetInteractionTime(BuildingID::DispatchArea);
    if (tier < 3) {
        PlayAnim("sit");
        if (OperatorBuild* desk = Desk()) desk->CallPhone();
        // Each stage starts the next from its callback: 1.0 s ringing, 0.934 s picking up, the
        // talk, then 0.6 s hanging up, so a 10 s talk takes 12.534 s in all. The tier is captured,
        // so the prop shown matches the one the call began with.
        StartAgentTimer(kRingSeconds, [this, tier] {
            ShowPhone(tier);
            PlayAnim("catchPhone");
            if (OperatorBuild* desk = Desk()) desk->OnPhone();
            StartAgentTimer(kPickUpSeconds, [this] {
                PlayAnim("onPhone");
                operatorTime = InteractionManager::GetInteractionTime(BuildingID::DispatchArea);
                ShowProgress(operatorTime, [this] {
                    PlayAnim("finishPhone");
                    ShowPay(1);
                    StartAgentTimer(kHangUpSeconds, [this] {
                        if (OperatorBuild* desk = Desk()) desk->PutPhone();
                        Finish();
                        // The handset was put down just above, hence false; the headset branch
                        // passes true because its phone is put away only when a break follows.
                        LeaveIfBreakDue(false);
                    });
                });
            });
        });
        return;
    }
    PlayAnim("Interrogate");
    ShowPhone(tier);
    if (OperatorBuild* desk = Desk()) desk->OnPhone();
    ShowProgress(operatorTime, [this] {
        Finish();
        ShowPay(1);
        LeaveIfBreakDue(true);
    });
}

void OperatorNPC::Go2Destination() {
    On2Destination = true;
    const int n = DeskNumber();
    const std::string middle = fmt::format("接线员交互中间点{0}", n);
    auto arrived = [this] { On2Destination = false; };
    // curBuildingID is the room being headed for, so TeaRoom means the operator is leaving its
    // desk. Each leg starts in the arrival callback of the one before, and On2Destination stays
    // true until the last.
    if (curBuildingID == BuildingID::TeaRoom) {
        DeskStats::Step("Operator", "Go2Destination", 0);
        StandOn(middle);
        SetPos(Node("接线室检测点"), PathRange::Indoor, [this, arrived] {
            SetPos(Node("茶水间检测点"), PathRange::Outdoor,
                   [this, arrived] { SetPos(Node(kTeaLastQueue), PathRange::Indoor, arrived); });
        });
        return;
    }
    auto sitDown = [this, arrived] {
        if (PointManager* points = GameEntry::Point())
            StandOn(points->FindNode(BuildingID::DispatchArea, e_ID, 0));
        arrived();
    };
    // The way in from the hiring point has no tea room leg. It alone clears onOperator, which
    // opens the operator to calls.
    if (destinationIndex == 1) {
        DeskStats::Step("Operator", "Go2Destination", 1);
        SetPos(Node("接线室检测点"), PathRange::Outdoor, [this, middle, sitDown] {
            SetPos(Node(middle), PathRange::Indoor, [this, sitDown] {
                onOperator = false;
                if (GameDataManager* save = GameEntry::GameData())
                    UserData::OperatorSit.Set(*save, true);
                sitDown();
            });
        });
        return;
    }
    DeskStats::Step("Operator", "Go2Destination", 2);
    SetPos(Node("茶水间检测点"), PathRange::Indoor, [this, middle, sitDown] {
        SetPos(Node("接线室检测点"), PathRange::Outdoor,
               [this, middle, sitDown] { SetPos(Node(middle), PathRange::Indoor, sitDown); });
    });
}

void OperatorNPC::Interaction() {
    if (curBuildingID == BuildingID::TeaRoom) {
        DeskStats::Step("Operator", "Interaction", 0);
        OnInteraction = true;
        SetPos(Node("茶水间交互点1"), PathRange::Indoor, [this] {
            ShowProgress(InteractionManager::GetInteractionTime(BuildingID::TeaRoom), [this] {
                // From here Go2Destination takes the way back to the desk. onWork stays false
                // until the operator sits down, so the walk uses up no desk time.
                SetCurrentAction(BuildingID::DispatchArea);
                ExitRoom();
                SetCurrentEquip(e_ID);
                OnInteraction = false;
            });
        });
        return;
    }
    DeskStats::Step("Operator", "Interaction", 1);
    onWork = true;
    // The 50 seconds of desk time count from sitting down, whatever the walk took.
    curWorkTime = 0.0f;
    if (PointManager* points = GameEntry::Point())
        StandOn(points->FindNode(BuildingID::DispatchArea, e_ID, 0));
    SetHeading(180.0f);
    PlayAnim("sit");
    OnInteraction = false;
}

bool OperatorNPC::Judgment2Destination() {
    PointNode* node = Node(kTeaLastQueue);
    if (!node) return false;
    const engine::Vec3 a = Object().GetTransform().Position();
    const engine::Vec3 b = node->Object().GetTransform().Position();
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    // Offsets of 3 and 4 on two axes give 5, so true; 2 and 3 give about 3.6, so false. A missing
    // node also gives false.
    return std::sqrt(dx * dx + dy * dy + dz * dz) >= 4.0f;
}

void OperatorNPC::OnRecycle() {
    NPCBase::OnRecycle();
    // The object is reused from the pool, so no flag of the last operator may reach the next Init.
    onWork = onOperator = isHire = false;
    curWorkTime = 0.0f;
    shownPhone = -1;
}

}  // namespace game
