/*
 * Supplies the leaf tasks of the tutorial trees: opening and completing a chapter, dialogs, tap
 * fingers, camera moves, time scale, save flags, AI walks and numbered manager targets and
 * actions. RegisterGuideTasks puts them in the factory, Settings ties tree fields to members, and
 * Check returns a text when a setting does not fit the chapter. At run time OnUpdate reports
 * Running until a task's work is done. Finger and camera tasks look their object up in OnStart and
 * retry on later updates, so it may appear late. GuideStart must precede SetTarget and DoAction,
 * because it sets the chapter their numbers are read against.
 */
#include "game/tutorial/GuideTasks.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/bt/Blackboard.h"
#include "engine/bt/Settings.h"
#include "engine/bt/TaskFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Widget.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/framework/EventManager.h"
#include "game/progression/TaskManager.h"
#include "game/sdk/SDKManager.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/PointManager.h"
#include "game/station/CameraManager.h"
#include "game/station/MapManager.h"
#include "game/tutorial/GuideManager.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/MyButton.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIDialog.h"
#include "game/ui/UIGuideMask.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISpeedUp.h"
#include "game/ui/UITaskItem.h"

namespace game {

using engine::bt::Status;

namespace {

// The numbers must stay equal to those of the GuideID enumerators, since the Settings methods pass
// this table along with the enum field it describes.
constexpr engine::bt::EnumName kGuideIDNames[] = {
    {"BeginnerGuide", 0},   {"PoliceGuideId", 1}, {"RepairGuide", 2},    {"EmployeeGuideId", 3},
    {"CollectionGuide", 4}, {"OrderGuideId", 5},  {"CharacterGuide", 6},
};
constexpr engine::bt::EnumName kFingerTypeNames[] = {{"None", 0}, {"Mask", 1}, {"UIItem", 2}};
constexpr engine::bt::EnumName kPathRangeNames[] = {
    {"All", -1}, {"Outdoor", 0}, {"Indoor", 1}, {"Vehicle", 2}, {"Staff", 3}};

// The list is built on the first call from kAllEventIDs, so a new event needs no second entry
// here. It has to be static: the span only points at the vector's storage and would dangle if the
// vector were local.
std::span<const engine::bt::EnumName> GuideEventIDNames() {
    static const std::vector<engine::bt::EnumName> names = [] {
        std::vector<engine::bt::EnumName> out;
        for (EventID id : kAllEventIDs) out.push_back({EventName(id), static_cast<int>(id)});
        return out;
    }();
    return names;
}

UIManager* TaskPanels() {
    return GameEntry::UI();
}
// Null both when there is no panel manager yet and when the HUD panel is not there, so one test by
// the caller covers both cases.
UIMain* TaskHud() {
    return TaskPanels() ? TaskPanels()->GetUI<UIMain>() : nullptr;
}
GuideManager* TaskGuide() {
    return GuideManager::Instance();
}

void SendGuideAnalytics(const char* name, GuideID id) {
    if (SDKManager* sdk = GameEntry::SDK()) sdk->SendEvent(name, {{"guideName", EnumKey(id)}});
}

// An empty result means the ids agree. A GuideStart or CompleteGuide set to PoliceGuideId inside
// the BeginnerGuide tree yields a text instead; run unchecked, it would select or complete the
// wrong chapter.
std::string GuideChapterMismatch(GuideID mine, GuideID chapter) {
    if (mine == chapter) return {};
    return fmt::format("GuideID {} in the tree of chapter {}", EnumKey(mine), EnumKey(chapter));
}

// The decimal text of an event id, or nullopt.
std::optional<EventID> ParseGuideEventKey(std::string_view key) {
    int v = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), v);
    // The whole key must be a number: "12a" parses as 12 but stops before the end and is refused,
    // as are an empty key, a leading space and a value too large for int.
    if (ec != std::errc() || end != key.data() + key.size() || key.empty()) return std::nullopt;
    // A number that parses still has to belong to a listed event, and the number of None is
    // refused because None stands for no event.
    for (EventID id : kAllEventIDs)
        if (static_cast<int>(id) == v && id != EventID::None) return id;
    return std::nullopt;
}

// Accepts a key only if the save table knows it, its kind is Bool and it is not marked as built.
// SetTrue and WaitTrue use this test both in Check and again at run time.
bool IsGuideBoolFlag(const std::string& key) {
    const SaveKeyInfo* info = FindSaveKey(key);
    return info && info->kind == SaveKind::Bool && !info->built;
}

engine::SceneObject* FindGuideNamed(const std::string& name) {
    engine::Scene* scene = GameEntry::Scene();
    if (!scene || name.empty()) return nullptr;
    // The scene's own lookup goes first; the walk over the roots is the fallback and accepts only
    // live objects that are active in the hierarchy.
    if (engine::SceneObject* o = scene->Find(name)) return o;
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* root : scene->Roots())
        root->VisitPreOrder([&](engine::SceneObject& o) {
            // The visit is not cut short on a hit, so the test of found keeps the first match in
            // root order and pre-order instead of the last.
            if (!found && !o.IsDestroyed() && o.ActiveInHierarchy() && o.Name() == name) found = &o;
        });
    return found;
}

// The operations fingers call on tap, by component type and operation.
template <class T>
bool HasGuideComponent(engine::SceneObject& o) {
    return o.GetComponent<T>() != nullptr;
}

// The single list of what a finger may trigger: Check and ShowUIFingerTask::TryOpen both go
// through it, so a new row is enough to offer an operation to trees. Each call fetches its
// component again, because the tap comes later than the lookup and the component may have gone by
// then.
const GuideOperation kGuideOperations[] = {
    {"MyButton", "OnClick", &HasGuideComponent<MyButton>,
     [](engine::SceneObject& o) {
         if (auto* b = o.GetComponent<MyButton>()) b->onClick.Invoke();
     }},
    {"UITaskItem", "OnClaimClick", &HasGuideComponent<UITaskItem>,
     [](engine::SceneObject& o) {
         if (auto* t = o.GetComponent<UITaskItem>()) t->OnClaimClick();
     }},
    {"UITaskItem", "OnMoveClick", &HasGuideComponent<UITaskItem>,
     [](engine::SceneObject& o) {
         if (auto* t = o.GetComponent<UITaskItem>()) t->OnMoveClick();
     }},
    {"BuildingItem", "SelectItem", &HasGuideComponent<BuildingItem>,
     [](engine::SceneObject& o) {
         if (auto* row = o.GetComponent<BuildingItem>()) row->SelectItem();
     }},
    {"UIBuilding", "Hire", &HasGuideComponent<UIBuilding>,
     [](engine::SceneObject& o) {
         if (auto* b = o.GetComponent<UIBuilding>()) b->Hire();
     }},
    {"UIBuilding", "Buy", &HasGuideComponent<UIBuilding>,
     [](engine::SceneObject& o) {
         if (auto* b = o.GetComponent<UIBuilding>()) b->Buy();
     }},
    {"UIBuilding", "OnCloseClick", &HasGuideComponent<UIBuilding>,
     [](engine::SceneObject& o) {
         if (auto* b = o.GetComponent<UIBuilding>()) b->OnCloseClick();
     }},
};

// The object carrying the operation's component: the target or an ancestor, else a descendant.
engine::SceneObject* ComponentHolder(engine::SceneObject& target, const GuideOperation& op) {
    // Going up first finds the nearest owner: for a label inside a button, the button's MyButton
    // is taken. Only if neither the target nor an ancestor has the component are the descendants
    // searched, first match in pre-order.
    for (engine::SceneObject* o = &target; o; o = o->Parent())
        if (op.has(*o)) return o;
    engine::SceneObject* found = nullptr;
    target.VisitPreOrder([&](engine::SceneObject& o) {
        if (!found && op.has(o)) found = &o;
    });
    return found;
}

}  // namespace

// The pointer leads into a static table, so it stays valid for the whole run and a finger's click
// callback can hold on to it. Null means the pair is unknown.
const GuideOperation* FindGuideOperation(std::string_view className, std::string_view apiName) {
    for (const GuideOperation& op : kGuideOperations)
        if (className == op.className && apiName == op.apiName) return &op;
    return nullptr;
}

// Asked separately from FindGuideOperation so that an unknown class and an unknown operation of a
// known class get different error texts.
bool IsGuideClass(std::string_view className) {
    for (const GuideOperation& op : kGuideOperations)
        if (className == op.className) return true;
    return false;
}

// The strings are the names under which the factory knows the classes. They are a contract with
// the tree files, so changing one breaks the trees that use it, while the C++ class can be renamed
// freely.
void RegisterGuideTasks(engine::bt::TaskFactory& factory) {
    factory.Register<GuideStartTask>("GuideStart");
    factory.Register<CompleteGuideTask>("CompleteGuide");
    factory.Register<ShowDialogTask>("ShowDialog");
    factory.Register<ShowUIFingerTask>("ShowUIFinger");
    factory.Register<CameraFollowTask>("CameraFollow");
    factory.Register<CancelCameraFollowTask>("CancelCameraFollow");
    factory.Register<Move2PosTask>("Move2Pos");
    factory.Register<SetTimescaleTask>("SetTimescale");
    factory.Register<SetTrueTask>("SetTrue");
    factory.Register<WaitTrueTask>("WaitTrue");
    factory.Register<SeekTask>("Seek");
    factory.Register<SetTargetTask>("SetTarget");
    factory.Register<DoActionTask>("DoAction");
}

// --- base

std::string GuideTask::Check(GuideID) const {
    // An empty text means no objection. Tasks without a setting that could clash with the chapter
    // or leave its range keep this default.
    return {};
}

// Lookups are retried on update, so the same failure would otherwise fill the log. A target
// missing for 200 updates in a row is logged once; a different text, such as a target that now
// exists but is not visible, is logged again.
void GuideTask::LookupFailed(const std::string& error) {
    if (lookupError_ != error) engine::log::Error(error);
    lookupError_ = error;
}

// The shared variable wins over the name. The name is used when the id is unset or its object is
// gone or destroyed, and an empty name then gives nullptr.
engine::SceneObject* GuideTask::Resolve(const engine::bt::SharedVar<engine::ObjectId>& shared,
                                        const std::string& name) {
    engine::Scene* scene = GameEntry::Scene();
    const engine::ObjectId id = shared.Get();
    if (scene && id.Valid())
        if (engine::SceneObject* o = scene->FindObject(id); o && !o->IsDestroyed()) return o;
    return FindGuideNamed(name);
}

// --- GuideStart / CompleteGuide

void GuideStartTask::Settings(engine::bt::SettingVisitor& s) {
    s("GuideID", guideID, kGuideIDNames);
}

std::string GuideStartTask::Check(GuideID chapter) const {
    return GuideChapterMismatch(guideID, chapter);
}

// The mask and the analytics event belong here and not in OnUpdate, which may run many times while
// the game is still coming up. Clearing finishInit lets the task wait afresh if it is started
// again.
void GuideStartTask::OnStart() {
    if (UIManager* ui = TaskPanels()) ui->OpenUI<UIGuideMask>(PanelLevel::Top);
    SendGuideAnalytics("guide_start", guideID);
    finishInit = false;
}

Status GuideStartTask::OnUpdate() {
    if (!finishInit) {
        // The task chain, the manager, the panels with the HUD and the map must all be up.
        if (!GameEntry::Task() || !TaskGuide() || !TaskHud() || !GameEntry::Map())
            return Status::Running;
        // The chapter is set before this task succeeds, so tasks placed after it in a sequence
        // already see the right one.
        TaskGuide()->SetGuideID(guideID);
        TaskHud()->CloseShowUI(guideID);
        finishInit = true;
    }
    return Status::Success;
}

void CompleteGuideTask::Settings(engine::bt::SettingVisitor& s) {
    s("GuideID", guideID, kGuideIDNames);
}

std::string CompleteGuideTask::Check(GuideID chapter) const {
    return GuideChapterMismatch(guideID, chapter);
}

void CompleteGuideTask::OnStart() {
    // Completion is recorded before the mask is closed and the HUD refreshed, so the code run by
    // those calls already finds the chapter complete.
    GuideManager::CompleteGuide(guideID);
    if (UIManager* ui = TaskPanels()) ui->CloseUI(UIGuideMask::Name);
    SendGuideAnalytics("guide_complete", guideID);
    // The argument is false for CharacterGuide and true for every other chapter.
    if (UIMain* hud = TaskHud()) hud->CheckShowUI(guideID != GuideID::CharacterGuide);
    if (CameraManager* cam = GameEntry::Camera()) cam->EnableCameraTouch(true);
}

Status CompleteGuideTask::OnUpdate() {
    return Status::Success;
}

// --- ShowDialog

void ShowDialogTask::Settings(engine::bt::SettingVisitor& s) {
    s("Key", Key);
}

std::string ShowDialogTask::Check(GuideID) const {
    if (Key.empty()) return "\"Key\" lists no text";
    return {};
}

void ShowDialogTask::OnStart() {
    // The count is of texts the player has finished, and Key[0] is on display while it is 0. Both
    // fields are reset because a task object can be started more than once.
    _completeCount = 0;
    opened_ = false;
    if (Key.empty()) {
        engine::log::Error("ShowDialog: Key 没有进行赋值");
        return;
    }
    auto data = std::make_shared<UIDialogData>();
    data->Key = Key[0];
    // opened_ records whether a dialog really came up; OnUpdate and OnEnd depend on it to tell a
    // closed dialog from one that was never shown.
    if (UIManager* ui = TaskPanels())
        opened_ = ui->OpenUI<UIDialog>(PanelLevel::Top, data) != nullptr;
}

Status ShowDialogTask::OnUpdate() {
    if (Key.empty()) return Status::Success;
    UIDialog* dialog = TaskPanels() ? TaskPanels()->GetUI<UIDialog>() : nullptr;
    // A dialog that was opened and is now gone was closed from elsewhere, and this counts as
    // finished so that the tree can go on.
    if (!dialog) return opened_ ? Status::Success : Status::Running;
    if (!dialog->CanNext) return Status::Running;
    // With three texts, the first CanNext raises the count to 1 and shows Key[1], the second shows
    // Key[2], and the third reaches 3 and closes the dialog. This relies on CanNext going false
    // again after ShowMsg; if it stayed true, one text would be passed on each update.
    _completeCount += 1;
    if (_completeCount >= static_cast<int>(Key.size())) {
        TaskPanels()->CloseUI(UIDialog::Name);
        // Cleared so that OnEnd does not close the panel a second time.
        opened_ = false;
        return Status::Success;
    }
    dialog->ShowMsg(Key[static_cast<std::size_t>(_completeCount)]);
    return Status::Running;
}

// Closes the dialog when the task ends before its last text, for instance when the tree is stopped
// midway.
void ShowDialogTask::OnEnd() {
    if (opened_ && TaskPanels()) TaskPanels()->CloseUI(UIDialog::Name);
    opened_ = false;
}

// --- ShowUIFinger

void ShowUIFingerTask::Settings(engine::bt::SettingVisitor& s) {
    s("target", target);
    s("targetName", targetName);
    s("maskType", maskType, kFingerTypeNames);
    s.Vec2("offset", offset);
    s("isWorldPoint", isWorldPoint);
    s("className", className);
    s("apiName", apiName);
    s("clickTimes", clickTimes);
    s("isManager", isManager);
    s("actionIndex", actionIndex);
    s("isCameraPos", isCameraPos);
    s("posName", posName);
    s("_showFinger", _showFinger);
    s("needHideUI", needHideUI);
    s("hideTime", hideTime);
}

std::string ShowUIFingerTask::Check(GuideID chapter) const {
    if (clickTimes < 1) return fmt::format("\"clickTimes\" {} is below 1", clickTimes);
    // With isManager the tap goes to GuideManager::DoAction, so className and apiName play no part
    // and are not checked.
    if (isManager) {
        if (!GuideManager::HasAction(chapter, actionIndex))
            return fmt::format("\"actionIndex\" {} is no action of chapter {}", actionIndex,
                               EnumKey(chapter));
        return {};
    }
    if (!IsGuideClass(className)) return fmt::format("no tutorial class \"{}\"", className);
    if (!FindGuideOperation(className, apiName))
        return fmt::format("\"{}\" has no tutorial operation \"{}\"", className, apiName);
    // Written as a negated comparison so that NaN is refused along with zero and negative times.
    if (needHideUI && !(hideTime > 0.0f)) return "\"hideTime\" must be above 0";
    return {};
}

// Old ids are dropped first, so a finger from an earlier run of this task is not mistaken for the
// new one. The first attempt is made at once; if it fails before _isReady is set, OnUpdate tries
// again.
void ShowUIFingerTask::OnStart() {
    _isReady = false;
    opened_ = false;
    _uiFinger = {};
    pointed_ = {};
    TryOpen();
}

// The checks run from cheap to final: the target exists, the operation and its component exist,
// the widget is visible, and its parents are still. Up to that point a false result has opened
// nothing, so the whole method can simply be repeated.
bool ShowUIFingerTask::TryOpen() {
    engine::SceneObject* found = Resolve(target, targetName);
    if (!found) {
        // A finger without a target would point at nothing the player could find.
        LookupFailed("找不到名为:" + targetName + "的对象");
        return false;
    }
    engine::SceneObject* holder = nullptr;
    const GuideOperation* op = nullptr;
    if (!isManager) {
        if (!IsGuideClass(className)) {
            LookupFailed("不存在名为:" + className + "的类");
            return false;
        }
        op = FindGuideOperation(className, apiName);
        if (!op) {
            LookupFailed(className + "中不存在名为:" + apiName + "的接口");
            return false;
        }
        holder = ComponentHolder(*found, *op);
        if (!holder) {
            LookupFailed("不存在包含" + className + "的对象");
            return false;
        }
    }
    // The target must take the tap the finger stands for: a panel still sliding in would
    // swallow it under the mask.
    if (engine::ui::Widget* w = engine::ui::Widget::Of(*found); w && !w->IsVisible()) {
        LookupFailed("ShowUIFinger: 目标不可见:" + found->Name());
        return false;
    }
    // A panel sliding or scaling in would swallow the tap: wait until its parents stand still.
    if (engine::ui::Widget::Of(*found))
        for (engine::SceneObject* up = found->Parent(); up; up = up->Parent())
            if (GameEntry::Scene()->GetTweens().IsTweening(up->Id())) return false;
    LookupSucceeded();
    _isReady = true;

    auto data = std::make_shared<UIFingerData>();
    CameraManager* cam = GameEntry::Camera();
    // The position is chosen in order: a named camera point, then the centre of a widget on the
    // canvas, then the object's place in the world. IsWorldPoint has to match the choice, because
    // canvas and world coordinates share the same Pos field.
    if (isCameraPos && cam) {
        data->Pos = cam->GetMovePosition(posName);
        data->IsWorldPoint = true;
    } else if (engine::ui::Widget* w = engine::ui::Widget::Of(*found)) {
        const engine::ui::Vec2 c = w->CanvasCenter();
        data->Pos = {c.x, c.y, 0.0f};
        data->IsWorldPoint = false;
    } else {
        data->Pos = found->GetTransform().Position();
        data->IsWorldPoint = true;
    }
    data->Offset = {offset.x, offset.y, 0.0f};
    data->ClickTimes = clickTimes;
    data->MaskType = maskType;
    data->showFinger = _showFinger;
    data->TargetObject = found->Id();
    if (isManager) {
        // The index is copied so that the callback does not hold the task, which may be gone when
        // the tap comes.
        const int index = actionIndex;
        data->OnClick = [index] {
            if (GuideManager* g = GuideManager::Instance()) g->DoAction(index);
        };
    } else {
        // The callback keeps the id and not the pointer: if the holder was destroyed before the
        // tap, FindObject gives no object and the tap does nothing.
        const engine::ObjectId id = holder->Id();
        data->OnClick = [id, op] {
            engine::Scene* scene = GameEntry::Scene();
            if (engine::SceneObject* o = scene ? scene->FindObject(id) : nullptr) op->call(*o);
        };
    }
    UIManager* ui = TaskPanels();
    UIFinger* finger = ui ? ui->OpenUI<UIFinger>(PanelLevel::Top, data) : nullptr;
    if (!finger) return false;
    opened_ = true;
    // The id of this very finger is kept, since GetUI alone cannot tell it from a finger opened
    // later by something else.
    _uiFinger = finger->Object().Id();
    pointed_ = found->Id();
    // When hideTime runs out, the callback only closes the panel. OnUpdate then finds the finger
    // gone and succeeds, so the tree moves on without waiting for a tap.
    if (needHideUI) {
        engine::Scene& scene = *GameEntry::Scene();
        // The timer is the task's: it ends with it and never closes a later finger.
        hideTimer_ = scene.GetTimers().Start(
            TaskGuide() ? TaskGuide()->Object().Id() : engine::ObjectId{}, hideTime, [] {
                if (UIManager* u = GameEntry::UI()) u->CloseUI(UIFinger::Name);
            });
    }
    return true;
}

Status ShowUIFingerTask::OnUpdate() {
    if (!_isReady && !TryOpen()) return Status::Running;
    UIManager* ui = TaskPanels();
    UIFinger* finger = ui ? ui->GetUI<UIFinger>() : nullptr;
    // Still running only while this task's own finger is up. A closed finger, or another one in
    // its place, means this one is over.
    if (finger && finger->Object().Id() == _uiFinger) return Status::Running;
    return Status::Success;
}

void ShowUIFingerTask::OnEnd() {
    if (engine::Scene* scene = GameEntry::Scene()) scene->GetTimers().Cancel(hideTimer_);
    hideTimer_ = {};
    pointed_ = {};
}

// --- camera

void CameraFollowTask::Settings(engine::bt::SettingVisitor& s) {
    s("targetObj", targetObj);
    s("targetName", targetName);
    s("offset", offset);
    s("_size", _size);
    s("needMove", needMove);
    s("showSpeedUp", showSpeedUp);
}

void CameraFollowTask::OnStart() {
    _isReach = false;
    started_ = false;
    TryStart();
}

bool CameraFollowTask::TryStart() {
    engine::SceneObject* found = Resolve(targetObj, targetName);
    CameraManager* cam = GameEntry::Camera();
    if (!found || !cam) {
        LookupFailed("找不到名为:" + targetName + "的对象");
        return false;
    }
    LookupSucceeded();
    started_ = true;
    const engine::ObjectId id = found->Id();
    // Shared by the direct start and the end of the camera move. The object is looked up again by
    // id because it may vanish while the camera travels; FollowObj then gets nullptr, the same
    // value CancelCameraFollow passes.
    auto arrive = [this, id] {
        CameraManager* c = GameEntry::Camera();
        engine::Scene* scene = GameEntry::Scene();
        engine::SceneObject* o = scene ? scene->FindObject(id) : nullptr;
        if (c) c->FollowObj(o, offset, _size);
        _isReach = true;
        if (showSpeedUp)
            if (UIManager* ui = TaskPanels()) ui->OpenUI<UISpeedUp>(PanelLevel::Top);
    };
    // Without a move, arrive runs right here, so _isReach is already true when OnUpdate next looks
    // at it.
    if (!needMove) {
        arrive();
        return true;
    }
    const engine::Vec3 p = found->GetTransform().Position();
    // Only x and z follow the object; the height comes from the offset alone. An object at (10, 3,
    // 20) with offset (0, 1, -5) sends the camera to (10, 450, 15).
    cam->Move2Pos({p.x + offset.x, offset.y + 449.0f, p.z + offset.z}, _size, arrive);
    return true;
}

Status CameraFollowTask::OnUpdate() {
    // started_ stops a second move from being ordered: TryStart is repeated only while the object
    // or the camera is missing, and after that the task just waits for the arrival.
    if (!started_ && !TryStart()) return Status::Running;
    return _isReach ? Status::Success : Status::Running;
}

void CancelCameraFollowTask::OnStart() {
    if (CameraManager* cam = GameEntry::Camera()) cam->FollowObj(nullptr, {}, 30.0f);
    // Takes down the speed-up panel that CameraFollow may have opened; it is closed only if
    // present, as showSpeedUp is optional.
    if (UIManager* ui = TaskPanels(); ui && ui->GetUI<UISpeedUp>()) ui->CloseUI(UISpeedUp::Name);
}

Status CancelCameraFollowTask::OnUpdate() {
    return Status::Success;
}

void Move2PosTask::Settings(engine::bt::SettingVisitor& s) {
    s("targetObj", targetObj);
    s("targetName", targetName);
    s("offset", offset);
    s("size", size);
    s("onReachEventKey", onReachEventKey);
}

std::string Move2PosTask::Check(GuideID) const {
    // An empty key is allowed and means that no event is sent on arrival.
    if (!onReachEventKey.empty() && !ParseGuideEventKey(onReachEventKey))
        return fmt::format("\"onReachEventKey\" \"{}\" is no event id", onReachEventKey);
    return {};
}

void Move2PosTask::OnStart() {
    _isReach = false;
    started_ = false;
    TryStart();
}

bool Move2PosTask::TryStart() {
    engine::SceneObject* found = Resolve(targetObj, targetName);
    CameraManager* cam = GameEntry::Camera();
    if (!found || !cam) {
        LookupFailed("找不到名为:" + targetName + "的对象");
        return false;
    }
    LookupSucceeded();
    started_ = true;
    const engine::Vec3 p = found->GetTransform().Position();
    const std::string key = onReachEventKey;
    // As in CameraFollow, the object's own height is ignored, but the base here is 75: an object
    // at (4, 2, 6) with offset (1, 5, -2) gives (5, 80, 4).
    cam->Move2Pos({p.x + offset.x, offset.y + 75.0f, p.z + offset.z}, size, [this, key] {
        if (!key.empty()) {
            if (!ParseGuideEventKey(key))
                engine::log::Error("Move2Pos: onReachEventKey 不是事件:" + key);
            else if (EventManager* bus = EventManager::Instance())
                bus->Send(std::string_view(key));
        }
        // Set after the event is sent, so the tree goes on only once the event is out. It is set
        // for a bad key too, which costs an error line but does not hold up the chapter.
        _isReach = true;
    });
    return true;
}

Status Move2PosTask::OnUpdate() {
    if (!started_ && !TryStart()) return Status::Running;
    return _isReach ? Status::Success : Status::Running;
}

// --- time and flags

void SetTimescaleTask::Settings(engine::bt::SettingVisitor& s) {
    s("scale", scale);
}

std::string SetTimescaleTask::Check(GuideID) const {
    // Zero is allowed and stops scaled time. The negated range test also refuses NaN, for which
    // both comparisons are false.
    if (!(scale >= 0.0f && scale <= 100.0f)) return "\"scale\" must be from 0 to 100";
    return {};
}

Status SetTimescaleTask::OnUpdate() {
    if (engine::Scene* scene = GameEntry::Scene()) scene->GetClock().SetTimeScale(scale);
    return Status::Success;
}

namespace {
std::string GuideFlagCheck(const std::string& key) {
    if (!IsGuideBoolFlag(key)) return fmt::format("\"Key\" \"{}\" is no flag of the save", key);
    return {};
}
}  // namespace

void SetTrueTask::Settings(engine::bt::SettingVisitor& s) {
    s("Key", Key);
}
std::string SetTrueTask::Check(GuideID) const {
    return GuideFlagCheck(Key);
}
Status SetTrueTask::OnUpdate() {
    // An unknown key is logged and skipped with Success, so the tree continues and nothing is
    // written to the save.
    if (!IsGuideBoolFlag(Key)) {
        engine::log::Error("SetTrue: 不是存档标记:" + Key);
        return Status::Success;
    }
    UserData::Flag(Key).Set(*GameEntry::GameData(), true);
    return Status::Success;
}

void WaitTrueTask::Settings(engine::bt::SettingVisitor& s) {
    s("Key", Key);
}
std::string WaitTrueTask::Check(GuideID) const {
    return GuideFlagCheck(Key);
}
Status WaitTrueTask::OnUpdate() {
    // An unknown key has no value to wait for, so the task stays Running; Check reports such a key
    // beforehand.
    if (!IsGuideBoolFlag(Key)) return Status::Running;
    // The flag is read afresh on each update, so it does not matter which part of the game sets
    // it, and a flag already true lets the task pass at once.
    return UserData::Flag(Key).Get(*GameEntry::GameData()) ? Status::Success : Status::Running;
}

// --- Seek

void SeekTask::Settings(engine::bt::SettingVisitor& s) {
    s("TargetId", TargetId);
    s("PathRange", pathRange, kPathRangeNames);
    s("EventID", eventID, GuideEventIDNames());
    s("Params", Params);
}

void SeekTask::OnAwake() {
    // The AI is taken from the object that owns the tree, so Seek walks the owner itself. It is
    // fetched once, and a null result makes OnUpdate return Failure.
    _ai = Owner() ? Owner()->GetComponent<AIComponent>() : nullptr;
}

void SeekTask::OnStart() {
    if (!_ai) {
        engine::log::Error("不存在AIComponent组建，无法使用Seek行为");
        return;
    }
    PointManager* points = GameEntry::Point();
    PointNode* node = points ? points->FindNode(TargetId) : nullptr;
    if (node) _ai->SetPos(node, pathRange);
}

Status SeekTask::OnUpdate() {
    if (!_ai) return Status::Failure;
    if (!_ai->IsReach) return Status::Running;
    // The event goes out only after arrival, and once per run, because Success is returned
    // straight after it. None means a walk without an event.
    if (eventID != EventID::None) {
        EventArgs args;
        // Each parameter is read at this moment, so a shared value changed during the walk arrives
        // in its new form. The held type decides the argument: 2, 1.5f and true become an int, the
        // double 1.5 and a bool. Values of other types add no argument.
        for (const engine::bt::SharedAny& p : Params) {
            const engine::bt::Value& v = p.Get();
            if (const int* i = std::get_if<int>(&v))
                args.push_back(EventArg(*i));
            else if (const float* f = std::get_if<float>(&v))
                args.push_back(EventArg(static_cast<double>(*f)));
            else if (const bool* b = std::get_if<bool>(&v))
                args.push_back(EventArg(*b));
            else if (const std::string* s = std::get_if<std::string>(&v))
                args.push_back(EventArg(*s));
        }
        if (EventManager* bus = EventManager::Instance()) bus->Send(eventID, args);
    }
    return Status::Success;
}

// --- SetTarget / DoAction

void SetTargetTask::Settings(engine::bt::SettingVisitor& s) {
    s("targetIndex", targetIndex);
}
std::string SetTargetTask::Check(GuideID chapter) const {
    // Which indexes are valid depends on the chapter, so the same number may pass in one tree and
    // be refused in another.
    if (!GuideManager::HasTarget(chapter, targetIndex))
        return fmt::format("\"targetIndex\" {} is no target of chapter {}", targetIndex,
                           EnumKey(chapter));
    return {};
}
void SetTargetTask::OnAwake() {
    // -1 marks an index the tree did not set.
    if (targetIndex == -1) engine::log::Error("SetTarget:targetIndex 没有进行赋值");
}
void SetTargetTask::OnStart() {
    // Done in OnStart so that it happens once per run; OnUpdate has nothing left to wait for. The
    // manager reads the number against the current chapter.
    if (GuideManager* g = TaskGuide()) g->SetTarget(targetIndex);
}
Status SetTargetTask::OnUpdate() {
    return Status::Success;
}

void DoActionTask::Settings(engine::bt::SettingVisitor& s) {
    s("targetIndex", targetIndex);
}
std::string DoActionTask::Check(GuideID chapter) const {
    // Actions are numbered apart from targets, so an index that SetTarget accepts is not thereby
    // valid here.
    if (!GuideManager::HasAction(chapter, targetIndex))
        return fmt::format("\"targetIndex\" {} is no action of chapter {}", targetIndex,
                           EnumKey(chapter));
    return {};
}
void DoActionTask::OnAwake() {
    if (targetIndex == -1) engine::log::Error("DoAction:targetIndex 没有进行赋值");
}
void DoActionTask::OnStart() {
    // The result is not used: DoAction returns false for an unknown pair, and the task still
    // succeeds in OnUpdate.
    if (GuideManager* g = TaskGuide()) g->DoAction(targetIndex);
}
Status DoActionTask::OnUpdate() {
    return Status::Success;
}

}  // namespace game
