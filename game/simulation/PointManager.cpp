/*
 * Turns building, equipment and slot ids into waypoint names, and names into scene markers. A
 * lookup tries the cache, then the gathered markers, then the navigation graphs, where a hit
 * creates a marker. The same object steps the agents: Attach ties a component to its navigation
 * agent, Register puts that agent in the batch, and the batch handler passes the components on to
 * CheckArrival. Awake publishes the registry and loads the graphs if an asset is named.
 */
#include "game/simulation/PointManager.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/core/EnumTable.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/simulation/AIComponent.h"
#include "game/simulation/PointNode.h"

namespace game {

namespace {

std::string Numbered(std::string_view format, int n) {
    std::string out(format);
    out += std::to_string(n);
    return out;
}

// The digit that ends an equipment key; 0 when it ends otherwise.
int KeyDigit(const std::string& key) {
    if (key.empty()) return 0;
    char c = key.back();
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// Without a data row the piece counts as a seat, which selects the one-place names in
// InteractionNodeName.
bool IsBed(EquipmentID e_ID) {
    const DataManager* data = GameEntry::Data();
    const EquipmentData* row = data ? data->GetEquipmentData(e_ID) : nullptr;
    return row && row->Interactive == 2;
}

}  // namespace

// The batch keeps a pointer to the world created here, so world_ must go on owning this same
// object; SetWorld replaces its contents only.
PointManager::PointManager() : world_(std::make_unique<engine::nav::NavWorld>()) {
    batch_.SetWorld(world_.get());
    batch_.SetHandler([this](std::span<engine::nav::NavAgent* const> agents) { OnBatch(agents); });
}

PointManager::~PointManager() {
    batch_.Detach();
    // Agents that outlive the registry must not call back into it.
    for (auto& [agent, component] : agents_) component->pointManager_ = nullptr;
}

void PointManager::Configure(const engine::TemplateSettings& settings) {
    Size = settings.GetFloat("Size", Size);
    navAsset_ = settings.GetString("nav", navAsset_);
}

void PointManager::Awake() {
    // The map's waypoint registry is the one the registry hands out.
    GameEntry::Slots().Point = this;
    batch_.AttachTo(GetScene());
    // No asset named is not an error: the graphs can still come through LoadNav or SetWorld.
    if (navAsset_.empty()) return;
    const engine::assets::AssetStore* assets = GameEntry::Assets();
    std::string text, error;
    if (!assets || !assets->ReadText(navAsset_, text, &error)) {
        std::string message = "PointManager: cannot read ";
        message += navAsset_;
        message += ": ";
        message += error;
        engine::log::Error(message);
        return;
    }
    LoadNav(text);
}

void PointManager::OnDestroy() {
    batch_.Detach();
    // Another registry may have taken the slot in its own Awake, so it is emptied only if it still
    // points here.
    if (GameEntry::Point() == this) GameEntry::Slots().Point = nullptr;
}

// Gives null for an object that is gone, is being destroyed or has no PointNode, so callers can
// hold ids for as long as they like.
PointNode* PointManager::Resolve(engine::ObjectId object) const {
    engine::SceneObject* o = GetScene().FindObject(object);
    return o && !o->IsDestroyed() ? o->GetComponent<PointNode>() : nullptr;
}

std::vector<PointNode*> PointManager::Nodes() {
    // Gathers only while the list is empty; later calls just resolve the stored ids again.
    if (nodes_.empty())
        for (PointNode* node : Object().GetComponentsInChildren<PointNode>(true))
            nodes_.push_back(node->Object().Id());
    std::vector<PointNode*> out;
    for (engine::ObjectId id : nodes_)
        if (PointNode* node = Resolve(id)) out.push_back(node);
    return out;
}

PointNode* PointManager::FindNode(std::string_view name) {
    std::string key(name);
    if (auto it = cache_.find(key); it != cache_.end()) {
        if (PointNode* node = Resolve(it->second)) return node;
        // The cached marker no longer exists. Dropping the entry lets the full search below find
        // or create another under the same name.
        cache_.erase(it);
    }
    // Called for its side effect of filling nodes_; the returned vector is not needed.
    if (nodes_.empty()) Nodes();
    // With two markers of one name the first in the list wins, and the cache then keeps that
    // choice.
    for (engine::ObjectId id : nodes_) {
        PointNode* node = Resolve(id);
        if (node && node->Object().Name() == name) {
            cache_[key] = id;
            return node;
        }
    }
    // A waypoint of the graphs that the scene gives no marker is marked here, at the graph's
    // position, so agents can stand on every node they walk to.
    if (world_) {
        engine::nav::NodeRef ref = world_->FindNode(name);
        if (ref.Valid()) {
            engine::SceneObject* marker = GetScene().CreateObject(key, &Object());
            marker->GetTransform().SetPosition(world_->Position(ref));
            marker->AddComponent<PointNode>();
            // Listed and cached like a scene marker, so the next lookup finds this one instead of
            // creating a second.
            nodes_.push_back(marker->Id());
            cache_[key] = marker->Id();
            return marker->GetComponent<PointNode>();
        }
    }
    std::string message = "找不到名为:<color=red>";
    message += name;
    message += "</color>的路径节点";
    engine::log::Error(message);
    // A miss is not cached, so asking again repeats the whole search and the log entry.
    return nullptr;
}

PointNode* PointManager::FindQueueNode(BuildingID b_ID, bool goBack, NPCType type) {
    return FindNode(b_ID, 4, goBack, type);
}

// The kind matters only for the canteen, and goBack only for the two equipment rooms.
// FireEquipmentRoom with order 2 and goBack true gives 火警电梯排队点3. A canteen request for another
// kind logs twice, here and at the missing format below.
std::string PointManager::QueueNodeName(BuildingID b_ID, int order, bool goBack, NPCType type) {
    const char* format = nullptr;
    switch (b_ID) {
        case BuildingID::TeaRoom:
            format = "茶水间交互点1排队点";
            break;
        case BuildingID::Canteen:
            if (type == NPCType::Police)
                format = "餐厅警察排队点";
            else if (type == NPCType::Fire)
                format = "餐厅火警排队点";
            else
                engine::log::Error("FindNode type 参数为none  发生错误");
            break;
        case BuildingID::FireEquipmentRoom:
            format = goBack ? "火警电梯排队点" : "火警更衣室排队点";
            break;
        case BuildingID::FireWashroom:
            format = "火警厕所排队点";
            break;
        case BuildingID::PoliceWashroom:
            format = "警察厕所排队点";
            break;
        case BuildingID::PoliceEquipmentRoom:
            format = goBack ? "警察更衣室卸装排队点" : "警察更衣室排队点";
            break;
        case BuildingID::Hall:
            format = "前台交互点1排队点";
            break;
        default:
            break;
    }
    if (!format) {
        engine::log::Error("PointManager:FindNode:order 字符串为空");
        return {};
    }
    return Numbered(format, order + 1);
}

PointNode* PointManager::FindNode(BuildingID b_ID, int order, bool goBack, NPCType type) {
    return FindNode(QueueNodeName(b_ID, order, goBack, type));
}

std::string PointManager::InteractionNodeName(BuildingID b_ID, EquipmentID e_ID, int buildIndex) {
    const std::string key = EnumKey(e_ID);
    const int a = KeyDigit(key);
    // Numbers run on from piece to piece: piece 3 has points 5 and 6 for slots 0 and 1. With four
    // slots, piece 2 has points 5 to 8. Both formulas count from 1 only when the key ends in 1 to
    // 9.
    const int b = buildIndex + 2 * a - 1;  // two slots per piece
    const int c = buildIndex + 4 * a - 3;  // four slots per piece
    // Decides between the two washroom name series; the other rooms ignore it.
    const bool stall = key.find("单") != std::string::npos;
    switch (b_ID) {
        case BuildingID::DispatchArea:
            return Numbered("接线室交互点", a);
        case BuildingID::Canteen:
            return Numbered("餐厅交互点", b);
        case BuildingID::FireEquipmentRoom:
            return Numbered("火警更衣室交互点", c);
        case BuildingID::FireWashroom:
            return stall ? Numbered("火警厕所间中间点", a) : Numbered("火警厕所洗澡交互点", a);
        case BuildingID::FireLounge:
            // A bed takes two numbers, one for each slot, while a seat takes one and ignores
            // buildIndex.
            return IsBed(e_ID) ? Numbered("火警休息室床交互点", b)
                               : Numbered("火警休息室座椅交互点", a);
        case BuildingID::PoliceLounge:
            return IsBed(e_ID) ? Numbered("警察休息室床交互点", b)
                               : Numbered("警察休息室座椅交互点", a);
        case BuildingID::PoliceWashroom:
            return stall ? Numbered("警察厕所中间点", a) : Numbered("警察厕所洗澡交互点", a);
        case BuildingID::PoliceEquipmentRoom:
            return Numbered("警察更衣室交互点", c);
        default:
            break;
    }
    engine::log::Error("PointManager:FindNode:buildIndex 字符串为空");
    return {};
}

PointNode* PointManager::FindNode(BuildingID b_ID, EquipmentID e_ID, int buildIndex) {
    return FindNode(InteractionNodeName(b_ID, e_ID, buildIndex));
}

bool PointManager::LoadNav(std::string_view json) {
    std::string error;
    // Parsed into a separate world first, so a rejected text never touches the graphs in use.
    auto world = engine::nav::NavWorld::FromJson(json, &error);
    if (!world) {
        std::string message = "PointManager: navigation graphs rejected: ";
        message += error;
        engine::log::Error(message);
        return false;
    }
    SetWorld(std::move(*world));
    return true;
}

// Assigns into the existing object instead of swapping the pointer, because the batch still refers
// to that address.
void PointManager::SetWorld(engine::nav::NavWorld world) {
    *world_ = std::move(world);
}

void PointManager::Attach(AIComponent& agent) {
    if (engine::nav::NavAgent* nav = agent.Agent()) {
        agents_[nav] = &agent;
        // The user pointer is how OnBatch gets from a navigation agent back to its component.
        nav->SetUser(&agent);
    }
}

// Must run while the component still has its navigation agent, which is the key to remove. An
// entry left in agents_ would have the destructor write to a component that may be gone.
void PointManager::Detach(AIComponent& agent) {
    engine::nav::NavAgent* nav = agent.Agent();
    if (!nav) return;
    batch_.Remove(*nav);
    agents_.erase(nav);
    nav->SetUser(nullptr);
}

// Needs Attach first for arrivals to be noticed: OnBatch passes over an agent whose user pointer
// is null.
void PointManager::Register(AIComponent& agent) {
    if (engine::nav::NavAgent* nav = agent.Agent()) batch_.Add(*nav);
}

void PointManager::Unregister(AIComponent& agent) {
    if (engine::nav::NavAgent* nav = agent.Agent()) batch_.Remove(*nav);
}

void PointManager::OnBatch(std::span<engine::nav::NavAgent* const> agents) {
    scratch_.clear();
    for (engine::nav::NavAgent* nav : agents) {
        if (!nav) continue;
        // The cast relies on Attach having stored an AIComponent pointer; nothing else may be set
        // as the user of an agent in this batch.
        if (auto* component = static_cast<AIComponent*>(nav->User())) scratch_.push_back(component);
    }
    OnMoveUpdate(scratch_, static_cast<int>(scratch_.size()));
}

// Bounded by both count and the span, so a count of 10 with 3 components checks 3, and a count of
// zero or less checks none.
void PointManager::OnMoveUpdate(std::span<AIComponent* const> components, int count) {
    for (int i = 0; i < count && i < static_cast<int>(components.size()); ++i)
        if (components[i]) components[i]->CheckArrival();
}

}  // namespace game
