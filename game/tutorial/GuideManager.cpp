/*
 * Runs the tutorial chapters one at a time, each as a behaviour tree. A regular check queues
 * chapters whose saved flags call for them; a routine waits for the HUD and for pop-ups to close,
 * loads the front chapter's tree and hands it to the runner. SetTarget and DoAction then translate
 * a step index into a widget, an agent or a game action, by way of the current chapter id.
 * Completing a chapter takes it off the queue and starts the next, so the queue, the busy flag and
 * the current id must change together.
 */
#include "game/tutorial/GuideManager.h"

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/Tree.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/ui/Widget.h"
#include "game/actions/ChestActions.h"
#include "game/actions/TaskActions.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIManager.h"
#include "game/simulation/CarBase.h"
#include "game/simulation/CriminalNPC.h"
#include "game/simulation/FireCar.h"
#include "game/simulation/InterrogatorNPC.h"
#include "game/simulation/OperatorNPC.h"
#include "game/simulation/PoliceCar.h"
#include "game/simulation/SoldierAI.h"
#include "game/simulation/StationTasks.h"
#include "game/station/CameraManager.h"
#include "game/station/MapManager.h"
#include "game/station/RoomBuilds.h"
#include "game/station/TouchCamera.h"
#include "game/tutorial/GuideTasks.h"
#include "game/tutorial/GuideTreeCheck.h"
#include "game/ui/BuildingItem.h"
#include "game/ui/CombatPanels.h"
#include "game/ui/PanelWidgets.h"
#include "game/ui/UIBuilding.h"
#include "game/ui/UIFinger.h"
#include "game/ui/UIMain.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIShop.h"
#include "game/ui/UITaskItem.h"

namespace game {
namespace {

// The game data must exist before any flag is read or written here; the pointer is not checked.
GameDataManager& GuideSave() {
    return *GameEntry::GameData();
}

struct GuideChapterFlags {
    GuideID id;
    const char* begin;  // "" for the beginner chapter (it begins on a fresh save)
    const char* done;
};
constexpr GuideChapterFlags kGuideChapters[] = {
    {GuideID::BeginnerGuide, "", "BeginnerGuidance"},
    {GuideID::PoliceGuideId, "BeginPoliceGuide", "PoliceGuide"},
    {GuideID::RepairGuide, "BeginFixGuide", "FixGuide"},
    {GuideID::EmployeeGuideId, "BeginEmployeeGuide", "EmployeeGuide"},
    {GuideID::CollectionGuide, "BeginCriminalGuide", "CriminalGuide"},
    {GuideID::OrderGuideId, "BeginOrderGuide", "OrderGuide"},
    {GuideID::CharacterGuide, "BeginCopperManGuide", "CopperManGuide"},
};

// The enum value is the row index, so the rows of kGuideChapters must stay in the order of
// GuideID. A chapter inserted in one and not the other would read its neighbour's flags.
const GuideChapterFlags& GuideFlagsOf(GuideID id) {
    return kGuideChapters[static_cast<int>(id)];
}

bool GuideFlagSet(const char* name) {
    // An empty name counts as not set and never reaches the save.
    return *name && UserData::Flag(name).Get(GuideSave());
}

UIManager* GuidePanels() {
    return GameEntry::UI();
}
template <class T>
T* GuidePanel() {
    // Looks the panel up afresh on each call, so callers see a panel opened or closed since the
    // last one. A missing manager or panel both give nullptr.
    UIManager* ui = GuidePanels();
    return ui ? ui->GetUI<T>() : nullptr;
}

engine::SceneObject* GuideWidgetOf(UIBase* panel, const char* path) {
    return panel ? panel->FindWidget(path) : nullptr;
}

// The first element of an agent list, or nullptr with the warning naming the list.
template <class T>
engine::SceneObject* FirstAgentOf(const std::vector<T*>& list, const char* name) {
    if (list.empty()) {
        engine::log::Warning(name);
        return nullptr;
    }
    // The first entry itself may be null; that gives nullptr without a warning.
    return list.front() ? &list.front()->Object() : nullptr;
}

// Opens the building panel on the given room. The room travels in the shared data object, so it
// has to be filled in before OpenUI.
void GuideOpenBuilding(BuildingID room) {
    UIManager* ui = GuidePanels();
    if (!ui) return;
    // The chapter moves from room to room: a panel still closing from the last room goes now.
    if (ui->GetUI<UIBuilding>()) ui->CloseUI(UIBuilding::Name);
    auto data = std::make_shared<UIBuildingData>();
    data->b_ID = room;
    ui->OpenUI<UIBuilding>(PanelLevel::Popup, data);
}

}  // namespace

const char* GuideManager::BeginFlagOf(GuideID id) {
    return GuideFlagsOf(id).begin;
}
const char* GuideManager::DoneFlagOf(GuideID id) {
    return GuideFlagsOf(id).done;
}

GuideManager* GuideManager::Instance() {
    return static_cast<GuideManager*>(GameEntry::Guide());
}

// A chapter is due when its begin flag is set and its done flag is not. The beginner chapter needs
// no begin flag, so it is due until it is done. Done is tested first and wins when both flags are
// set.
bool GuideManager::ConditionHolds(GuideID id) {
    const GuideChapterFlags& f = GuideFlagsOf(id);
    if (GuideFlagSet(f.done)) return false;
    return id == GuideID::BeginnerGuide || GuideFlagSet(f.begin);
}

void GuideManager::CompleteGuide(GuideID id) {
    // GuideState gets the call even when no manager exists. The queue moves on only in a manager
    // that has been through OnInstanceInit, which sets built_.
    GuideState::CompleteGuide(id);
    if (GuideManager* guide = Instance(); guide && guide->built_) guide->Finished(id);
}

void GuideManager::OnInstanceInit() {
    // Starts from empty lists, so running the set-up again does not leave chapters queued from
    // before. Chapters already cleared get no entry, and CheckGuide then has fewer to poll.
    _dicGuides.clear();
    _listGuides.clear();
    isInGuide_ = false;
    for (const GuideChapterFlags& f : kGuideChapters) {
        if (IsGuideClear(f.id)) continue;
        // The done flag is the tree's last-but-one write and the key its last: a game stopped
        // between the two finished the chapter.
        if (GuideFlagSet(f.done)) {
            UserData::GuideID.Set(GuideSave(), EnumKey(f.id), 1);
            continue;
        }
        const GuideID id = f.id;
        // The lambda holds the id by value and no pointer to the manager; the flags are read anew
        // at each check, so a chapter can become due at any time during play.
        _dicGuides[id] = [id] { return ConditionHolds(id); };
    }
    built_ = true;
}

void GuideManager::FixedUpdate(float) {
    CheckGuide();
}

void GuideManager::CheckGuide() {
    // Several chapters can be queued in one pass, but DoGuide starts a routine only for the first,
    // since isInGuide_ is up after that. The others wait in the order they were added.
    for (const auto& [id, condition] : _dicGuides) {
        if (IsGuideClear(id) || dropped_.count(id)) continue;
        // A running chapter stays in the list until Finished removes it, so this test also keeps
        // it from being queued a second time.
        if (std::find(_listGuides.begin(), _listGuides.end(), id) != _listGuides.end()) continue;
        if (!condition()) continue;
        _listGuides.push_back(id);
        DoGuide();
    }
}

void GuideManager::DoGuide() {
    // isInGuide_ goes up before the routine starts and stays up through its waits and the chapter
    // itself. Finished and the early ends of Ready2Guide must lower it before they call DoGuide,
    // or this line returns at once and the queue stalls.
    if (_listGuides.empty() || isInGuide_) return;
    isInGuide_ = true;
    StartRoutine(Ready2Guide(), "Ready2Guide");
}

engine::Routine GuideManager::Ready2Guide() {
    // The queue is read only after both waits, so the chapter is chosen by what holds then. The
    // HUD comes first because many steps point at its widgets; an open pop-up would lie in the way
    // of the first step.
    co_await engine::Until([] { return GuidePanel<UIMain>() != nullptr; });
    co_await engine::Until([] { return GuidePanels() && GuidePanels()->GetAllPopUICount() == 0; });
    if (_listGuides.empty()) {
        isInGuide_ = false;
        co_return;
    }
    const GuideID id = _listGuides.front();
    // The flags may have changed during the waits. A chapter no longer due is dropped and the next
    // one gets its turn, with fresh waits of its own.
    if (!ConditionHolds(id) || IsGuideClear(id)) {
        isInGuide_ = false;
        _listGuides.pop_front();
        DoGuide();
        co_return;
    }
    // The runner is added with the first chapter and reused for later ones; each chapter only
    // replaces its tree.
    if (!_behavior) _behavior = Object().AddComponent<engine::bt::TreeRunner>();
    std::unique_ptr<engine::bt::Tree> tree = LoadChapter(id, &Object());
    if (!tree) {
        // Logged by the loader. Waiting on a tree that cannot come would block the station.
        engine::log::Error(fmt::format("引导章节 {} 无法加载，本次运行跳过", EnumKey(id)));
        // The chapter's condition still holds, so without this entry CheckGuide would queue it
        // again on its next pass and fail in the same way.
        dropped_.insert(id);
        isInGuide_ = false;
        _listGuides.pop_front();
        DoGuide();
        co_return;
    }
    // Set before the runner gets the tree, because SetTarget and DoAction read their index tables
    // by this id from the first task on.
    curGuidID = id;
    _behavior->SetTree(std::move(tree));
}

void GuideManager::Finished(GuideID id) {
    isInGuide_ = false;
    // With the police and repair chapters queued and police finished, repair moves to the front
    // and DoGuide starts it. An id that is not in the list starts nothing.
    auto it = std::find(_listGuides.begin(), _listGuides.end(), id);
    if (it == _listGuides.end()) return;
    _listGuides.erase(it);
    DoGuide();
}

void GuideManager::OnDestroy() {
    // The slot is cleared only if it still holds this object, so a manager that has since taken
    // its place stays registered.
    if (Instance() == this) GameEntry::Slots().Guide = nullptr;
    EventAwareBase::OnDestroy();
}

engine::bt::Tree* GuideManager::RunningTree() const {
    engine::bt::Tree* tree = _behavior ? _behavior->GetTree() : nullptr;
    // A tree that is loaded but not running counts as none; SetTarget and CurrentTask then do
    // nothing or return an empty result.
    return tree && tree->IsRunning() ? tree : nullptr;
}

std::string GuideManager::CurrentTask() const {
    engine::bt::Tree* tree = RunningTree();
    if (!tree) return {};
    std::string found;
    // A node that can have no children is a leaf, that is, a task and not a composite. If several
    // are active at once, the last in node order is returned.
    for (engine::bt::Node* n : tree->Nodes())
        if (n->IsActive() && n->MaxChildren() == 0) found = n->TypeName();
    return found;
}

const engine::bt::TaskFactory& GuideManager::Factory() {
    // Built on the first call and shared by later ones, so the station and guide tasks are
    // registered once.
    static const engine::bt::TaskFactory factory = [] {
        engine::bt::TaskFactory f;
        RegisterStationTasks(f);
        RegisterGuideTasks(f);
        return f;
    }();
    return factory;
}

std::unique_ptr<engine::bt::Tree> GuideManager::LoadChapter(GuideID id, engine::SceneObject* owner,
                                                            std::string* error) {
    const engine::assets::AssetStore* store = GameEntry::Assets();
    if (!store) {
        // The caller may pass no error string; the null result alone tells of the failure.
        if (error) *error = "no asset folder";
        return nullptr;
    }
    return LoadGuideTree(*store, EnumKey(id), id, owner, error);
}

// --- SetTarget

bool GuideManager::HasTarget(GuideID id, int i) {
    // Lists the indices TargetOf can answer, for example 8 but not 7 in the beginner chapter. A
    // new target needs an entry in both, or SetTarget logs an error and never looks it up.
    switch (id) {
        case GuideID::BeginnerGuide:
            return (i >= 0 && i <= 5) || i == 8 || i == 11;
        case GuideID::PoliceGuideId:
            return i >= 0 && i <= 6;
        case GuideID::RepairGuide:
            return i >= 0 && i <= 2;
        case GuideID::EmployeeGuideId:
            return i >= 1 && i <= 11;
        case GuideID::CollectionGuide:
        case GuideID::OrderGuideId:
        case GuideID::CharacterGuide:
            return i == 1;
    }
    return false;
}

engine::SceneObject* GuideManager::TargetOf(int i) {
    AIManager* ai = GameEntry::AI();
    UIBuilding* building = GuidePanel<UIBuilding>();
    UIMain* hud = GuidePanel<UIMain>();
    const GuideID id = curGuidID;
    // Targets 0 to 2 mean the same building panel buttons in three chapters. They are settled
    // before the switch, so the repair chapter has nothing left to do there.
    if (id == GuideID::BeginnerGuide || id == GuideID::PoliceGuideId ||
        id == GuideID::RepairGuide) {
        if (i == 0) return GuideWidgetOf(building, "btnHire");
        if (i == 1) return GuideWidgetOf(building, "btnClose");
        if (i == 2) return GuideWidgetOf(building, "btnBuyMoney");
    }
    switch (id) {
        case GuideID::BeginnerGuide:
            if (i == 3) return ai ? FirstAgentOf(ai->firesAI, "GameEntry.AI.firesAI") : nullptr;
            if (i == 4) return ai ? FirstAgentOf(ai->fireCars, "GameEntry.AI.fireCars") : nullptr;
            if (i == 5) {
                if (!hud || hud->taskItmes.empty() || !hud->taskItmes.front()) return nullptr;
                return &hud->taskItmes.front()->Object();
            }
            if (i == 8) {
                BuildingItem* row = building ? building->GetItem("火警厕所单间_2") : nullptr;
                return row ? &row->Object() : nullptr;
            }
            if (i == 11)
                return ai ? FirstAgentOf(ai->operatorAI, "GameEntry.AI.operatorAI") : nullptr;
            break;
        case GuideID::PoliceGuideId:
            // Covers targets 3 to 6, which are all agents; the panel targets 0 to 2 have returned
            // above and work without an AI manager.
            if (!ai) return nullptr;
            if (i == 3) return FirstAgentOf(ai->policesAI, "GameEntry.AI.policesAI");
            if (i == 4) return FirstAgentOf(ai->policeCars, "GameEntry.AI.policeCars");
            if (i == 5) return FirstAgentOf(ai->criminalAI, "GameEntry.AI.criminalAI");
            if (i == 6) return FirstAgentOf(ai->interrogatorAI, "GameEntry.AI.interrogatorAI");
            break;
        case GuideID::EmployeeGuideId:
            if (i == 1) return GuideWidgetOf(hud, "btnShop");
            if (i == 2) return GuideWidgetOf(GuidePanel<UIShop>(), "btnFreeChest");
            if (i == 3) return GuideWidgetOf(GuidePanel<UIShop>(), "btnClose");
            if (i == 4) return GuideWidgetOf(building, "togCaptain");
            if (i == 5) {
                if (!building) return nullptr;
                if (building->_captainItems.empty()) {
                    engine::log::Warning("GameEntry.UI.GetUI<UIBuilding>()._captainItems.Count");
                    return nullptr;
                }
                CaptainItem* row = building->_captainItems.front();
                // The button is searched below the first captain row, because each row has its
                // own. A null row gives no target.
                return row ? row->Object().Find("btnAssign") : nullptr;
            }
            if (i == 6) return GuideWidgetOf(building, "btnClose");
            if (i == 7) return GuideWidgetOf(hud, "btnCombat");
            if (i == 8) {
                UICombat* combat = GuidePanel<UICombat>();
                if (!combat) return nullptr;
                if (combat->items.empty()) {
                    engine::log::Warning("GameEntry.UI.GetUI<UICombat>().items.Count");
                    return nullptr;
                }
                // The first combat entry is the target; like the rows above, a null first entry
                // gives no target and no warning.
                return combat->items.front() ? &combat->items.front()->Object() : nullptr;
            }
            if (i == 9)
                return GuideWidgetOf(
                    GuidePanels() ? GuidePanels()->GetUI("UICombatPopup") : nullptr, "btnStart");
            if (i == 10) {
                UICombatChose* chose = GuidePanel<UICombatChose>();
                if (!chose) return nullptr;
                if (chose->items.empty()) {
                    engine::log::Warning("GameEntry.UI.GetUI<UICombatChose>().items.Count == 0");
                    return nullptr;
                }
                return chose->items.front() ? &chose->items.front()->Object() : nullptr;
            }
            if (i == 11) return GuideWidgetOf(GuidePanel<UICombatChose>(), "btnStart");
            break;
        case GuideID::CollectionGuide:
            if (i == 1) return GuideWidgetOf(hud, "btnCriminal");
            break;
        case GuideID::OrderGuideId:
            if (i == 1) return GuideWidgetOf(hud, "btnOrder");
            break;
        case GuideID::CharacterGuide:
            if (i == 1) return GuideWidgetOf(hud, "CopperMan");
            break;
        case GuideID::RepairGuide:
            break;
    }
    return nullptr;
}

void GuideManager::SetTarget(int targetIndex) {
    // Tells an unknown index from a known one whose object is not there now: the first is an error
    // and leaves the stored target alone, the second clears it.
    if (!HasTarget(curGuidID, targetIndex)) {
        engine::log::Error(
            fmt::format("GuideManager SetTarget GuideID:{0},targetIndex{1} 没有找到对应的方法",
                        EnumKey(curGuidID), targetIndex));
        return;
    }
    // Nothing found stores nothing: a later finger must not point at the previous target.
    SetTarget(TargetOf(targetIndex));
}

void GuideManager::SetTarget(engine::SceneObject* target) {
    engine::bt::Tree* tree = RunningTree();
    if (!tree) return;
    // The tree keeps an object id and not a pointer, so a target destroyed later can be noticed by
    // a lookup. A null target is stored as a default id.
    tree->Variables().Set("target", target ? target->Id() : engine::ObjectId{});
}

// --- DoAction

bool GuideManager::HasAction(GuideID id, int i) {
    // The gate for DoAction, which relies on it: the beginner's room index goes straight into an
    // array, so a negative i must stop here. Keep the ranges in step with the branches there.
    switch (id) {
        case GuideID::BeginnerGuide:
            return (i >= 0 && i <= 5) || (i >= 11 && i <= 14) || i == 100;
        case GuideID::PoliceGuideId:
            return i == 0 || i == 1;
        case GuideID::RepairGuide:
            return i == 0;
        case GuideID::EmployeeGuideId:
            return i >= 0 && i <= 11;
        case GuideID::CollectionGuide:
        case GuideID::OrderGuideId:
            return i == 0 || i == 1;
        case GuideID::CharacterGuide:
            return i == 1 || i == 2 || i == 100;
    }
    return false;
}

namespace {

OperatorBuild* GuideDispatchDesk() {
    MapManager* map = GameEntry::Map();
    return map ? map->GetBuildBase<OperatorBuild>(EquipmentID::DispatchDesk_1) : nullptr;
}

engine::SceneObject* GuideFindInScene(const char* name) {
    engine::Scene* scene = GameEntry::Scene();
    if (!scene) return nullptr;
    // The direct lookup comes first; the full walk over each root's tree is the fallback. The
    // visitor cannot stop early, so the test on found keeps the first match, and objects marked
    // destroyed are passed over.
    if (engine::SceneObject* o = scene->Find(name)) return o;
    engine::SceneObject* found = nullptr;
    for (engine::SceneObject* root : scene->Roots())
        root->VisitPreOrder([&](engine::SceneObject& o) {
            if (!found && !o.IsDestroyed() && o.Name() == name) found = &o;
        });
    return found;
}

}  // namespace

bool GuideManager::DoAction(int i) {
    // False comes back only for an index the chapter does not list. True does not promise an
    // effect: a missing panel or an empty list makes the step pass quietly.
    if (!HasAction(curGuidID, i)) {
        engine::log::Error(
            fmt::format("GuideManager DoAction GuideID:{0},targetIndex{1} 没有找到对应的方法",
                        EnumKey(curGuidID), i));
        return false;
    }
    UIManager* ui = GuidePanels();
    // Both panels are looked up before the switch. A branch that opens a panel and then works with
    // it has to look it up again.
    UIMain* hud = GuidePanel<UIMain>();
    UIBuilding* building = GuidePanel<UIBuilding>();
    switch (curGuidID) {
        case GuideID::BeginnerGuide: {
            constexpr BuildingID rooms[] = {BuildingID::DispatchArea, BuildingID::FireGarage,
                                            BuildingID::FireEquipmentRoom, BuildingID::Canteen,
                                            BuildingID::FireWashroom};
            // Steps 0 to 4 index the room list: step 2 opens FireEquipmentRoom. A new room needs
            // its place in the list and a wider range here.
            if (i <= 4) {
                GuideOpenBuilding(rooms[i]);
            } else if (i == 5) {
                UITaskItem* row = hud && !hud->taskItmes.empty() ? hud->taskItmes.front() : nullptr;
                if (row) row->OnClaimClick();
            } else if (i == 11) {
                CameraManager* cam = GameEntry::Camera();
                // Raises the limit only; the view stays as it is until TouchCamera::Zoom is
                // called, which may then go up to 30.
                if (cam && cam->Touch()) cam->Touch()->limits.maxSize = 30.0f;
            } else if (i == 12) {
                // The phone widget is looked up below the seat, not by its own name in the whole
                // scene. The call on the desk follows even when the seat is not found.
                if (engine::SceneObject* seat = GuideFindInScene("接线间_座位_1"))
                    if (engine::SceneObject* phone = seat->Find("UITelephone"))
                        phone->SetActive(true);
                if (OperatorBuild* desk = GuideDispatchDesk()) desk->CallPhone();
            } else if (i == 13) {
                if (OperatorBuild* desk = GuideDispatchDesk()) desk->PutPhone();
            } else if (i == 14) {
                if (ui) ui->CloseUI(UIFinger::Name);
            }
            break;
        }
        case GuideID::PoliceGuideId:
            GuideOpenBuilding(i == 0 ? BuildingID::PoliceGarage : BuildingID::InterrogationRoom);
            break;
        case GuideID::RepairGuide:
            GuideOpenBuilding(BuildingID::RepairBay);
            // Fetched again after the open: the pointer taken at the top may be null or belong to
            // the panel GuideOpenBuilding has just closed.
            if (UIBuilding* b = GuidePanel<UIBuilding>()) b->SelectItem("修车位1_修车点_1");
            break;
        case GuideID::EmployeeGuideId:
            if (i == 0) {
                // Grants a chest only when there is none, so the later step has one to open and a
                // chapter started again does not pile up more.
                if (UserData::MediumChestCount.Get(GuideSave()) == 0)
                    UserData::MediumChestCount.Set(GuideSave(), 1);
                if (hud)
                    for (const char* b : {"btnShop", "btnEmployee", "btnCombat"})
                        widgets::SetActive(hud->FindWidget(b), true);
            } else if (i == 1) {
                auto data = std::make_shared<UIShopData>();
                // Posy goes in with the data, so the shop has it at opening time and no second
                // call is needed.
                data->Posy = 1050;
                if (ui) ui->OpenUI<UIShop>(PanelLevel::Popup, data);
            } else if (i == 2) {
                actions::OpenStockChest(1).Execute();
            } else if (i == 3) {
                if (ui) ui->CloseUI(UIShop::Name);
            } else if (i == 4) {
                GuideOpenBuilding(BuildingID::FireGarage);
            } else if (i == 5) {
                if (building) building->ChangeCaptain(true);
            } else if (i == 6) {
                // Row and card are both checked, as the handler takes the card by reference and
                // cannot be given a null one.
                if (building && !building->_captainItems.empty() && building->_captainItems[0] &&
                    building->_captainItems[0]->Card())
                    building->OnAssignStaffClick(*building->_captainItems[0]->Card());
            } else if (i == 7) {
                if (ui) ui->OpenUI("UICombat", PanelLevel::Popup);
            } else if (i == 8) {
                UICombat* combat = GuidePanel<UICombat>();
                if (combat && !combat->items.empty() && combat->items[0])
                    combat->items[0]->OpenCombatPopup();
            } else if (i == 9) {
                if (auto* popup = GuidePanel<UICombatPopup>()) popup->OnStartClick();
            } else if (i == 10) {
                UICombatChose* chose = GuidePanel<UICombatChose>();
                // Select takes a reference too, so an entry whose data is not filled in yet is
                // left alone.
                if (chose && !chose->items.empty() && chose->items[0] && chose->items[0]->s_Data)
                    chose->Select(*chose->items[0]->s_Data);
            } else if (i == 11) {
                if (UICombatChose* chose = GuidePanel<UICombatChose>()) chose->OnStartClick();
            }
            break;
        case GuideID::CollectionGuide:
        case GuideID::OrderGuideId: {
            const bool orders = curGuidID == GuideID::OrderGuideId;
            // Both chapters share this shape: step 0 reveals the HUD button, step 1 opens the
            // panel that belongs to it. Only the names differ.
            if (i == 0)
                Reveal(orders ? "btnOrder" : "btnCriminal");
            else if (ui)
                ui->OpenUI(orders ? "UIOrder" : "UICriminar", PanelLevel::Popup);
            break;
        }
        case GuideID::CharacterGuide:
            if (i == 1 && hud) hud->CopperManClick();
            if (i == 2 && hud) hud->ShowCopperMan();
            break;
    }
    return true;
}

// Shows a hidden HUD button by popping it up in the middle of the screen and then flying it home.
// The order matters: the home position must be read before the button is moved.
void GuideManager::Reveal(const char* name) {
    UIMain* hud = GuidePanel<UIMain>();
    engine::SceneObject* button = hud ? hud->FindWidget(name) : nullptr;
    if (!button) return;
    button->SetActive(true);
    // Switches on children 1 and 2 and leaves child 0 as it is; a button with two children has
    // just child 1 switched on.
    for (std::size_t c = 1; c <= 2 && c < button->Children().size(); ++c)
        button->Children()[c]->SetActive(true);
    engine::ui::Widget& w = engine::ui::Widget::Ensure(*button);
    const engine::ui::Vec2 home = w.AnchoredPosition();
    // The middle of the screen (the HUD's rtCenter), in the button's parent's frame.
    engine::ui::Widget* root = &w;
    while (root->ParentWidget()) root = root->ParentWidget();
    engine::SceneObject* center = hud->FindWidget("rtCenter");
    const engine::ui::Vec2 middle =
        center ? engine::ui::Widget::Ensure(*center).CanvasCenter() : root->CanvasRect().Center();
    // Shifts the button by the gap between the two centres. With home at (100, 40), its centre at
    // (300, -200) and the middle at (0, 0), the gap is (-300, 200) and the button goes to (-200,
    // 240).
    w.SetAnchoredPosition(home + (middle - w.CanvasCenter()));
    w.SetLocalScale({0.0f, 0.0f});
    // Tweens still running on the button would pull against the new ones, so they end before the
    // scale grows from 0 to 1.
    engine::TransformTweens::KillTweens(*button);
    engine::TransformTweens::LocalScale(*button, 1.0f, kRevealPop).SetEase(engine::Ease::OutBack);
    // The button may be destroyed during the wait, so the timer keeps its id and looks it up
    // again. The home position is copied, since the button's own position has been changed by
    // then.
    const engine::ObjectId id = button->Id();
    GetScene().GetTimers().Start(Id(), kRevealWait, [id, home] {
        engine::Scene* scene = GameEntry::Scene();
        engine::SceneObject* b = scene ? scene->FindObject(id) : nullptr;
        if (!b) return;
        engine::TransformTweens::LocalMove(*b, {home.x, home.y, 0.0f}, kRevealFly)
            .SetEase(engine::Ease::InBack);
    });
}

}  // namespace game
