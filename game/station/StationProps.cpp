/*
 * Runs three small pieces of the station: land tiles whose material follows the prestige level, a
 * barrier arm that turns while vehicles are in its box, and the overlap pass that reports who came
 * and went. Enabled colliders register by object id; TriggerWorld::Step tests their boxes against
 * each volume and calls the volume's listener. Handrail is such a listener and turns the calls
 * into a count. Map stands apart: it waits for its materials, then answers prestige events.
 */
#include "game/station/StationProps.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/time/Timers.h"
#include "game/core/GameEntry.h"
#include "game/economy/DataManager.h"
#include "game/station/MapManager.h"
#include "game/station/ParticleFx.h"

namespace game::station {

// --- land ------------------------------------------------------------------------------------

void Map::Awake() {
    EventAwareBase::Awake();
    renderers = Object().GetComponentsInChildren<PrimitiveMeshData>(true);
    // RefreshUI does nothing until loaded_ is set, so a prestige event that comes earlier cannot
    // paint tiles with materials not yet loaded. The call at the end catches up with the level
    // reached meanwhile.
    GetScene().GetTimers().Start(Id(), 0.04, [this] {
        dark_Mat = LoadStationMaterial("Mat_ditu_01");
        light_Mat = LoadStationMaterial("Mat_ditu_02");
        loaded_ = true;
        RefreshUI();
    });
}

void Map::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshPrestige) RefreshUI();
}

void Map::RefreshUI() {
    DataManager* data = GameEntry::Data();
    if (!data || !loaded_) return;
    const int level = data->PrestigeLevel();
    // With level 3 and five renderers, 0 to 2 turn light, 3 and 4 dark, and the effects under
    // renderer 2 play. A level above the renderer count lights them all but plays nothing.
    for (std::size_t i = 0; i < renderers.size(); ++i)
        renderers[i]->material = static_cast<int>(i) < level ? light_Mat : dark_Mat;
    if (level < 1 || level > static_cast<int>(renderers.size())) return;
    for (ParticleFx* fx : renderers[level - 1]->Object().GetComponentsInChildren<ParticleFx>(true))
        fx->Play();
}

// --- barriers --------------------------------------------------------------------------------

void Handrail::Configure(const engine::TemplateSettings& settings) {
    size_ = settings.GetVec3("size");
    armName_ = settings.GetString("arm", armName_);
}

void Handrail::Awake() {
    handrail = Object().FindChild(armName_);
    if (handrail) firsteulerAngles = handrail->GetTransform().LocalEuler();
}

void Handrail::OnTriggerEnter(engine::SceneObject& other) {
    if (!other.CompareTag("Car")) return;
    if (count == 0) {
        // The target is counted from the stored rest pose, not the current angle, so repeated
        // lifts do not drift: a rest z of 10 gives -80 each time.
        if (handrail)
            engine::TransformTweens::LocalRotate(*handrail,
                                                 firsteulerAngles - engine::Vec3{0, 0, 90.0f}, 0.5);
        count = 1;
    } else {
        ++count;
    }
}

void Handrail::OnTriggerExit(engine::SceneObject& other) {
    if (other.CompareTag("Car")) OnTriggerLost();
}

void Handrail::OnTriggerLost() {
    // Never below zero: an exit without its entry changes nothing.
    if (count <= 0) return;
    --count;
    // With two cars in the box the first to leave brings count to 1 and the arm stays up; the
    // second brings it to 0 and the arm turns back.
    if (count == 0 && handrail)
        engine::TransformTweens::LocalRotate(*handrail, firsteulerAngles, 0.5);
}

// --- colliders and triggers ------------------------------------------------------------------

void BoxCollider::Configure(const engine::TemplateSettings& settings) {
    size = settings.GetVec3("size", size);
}

void BoxCollider::OnEnable() {
    if (MapManager* map = GameEntry::Map()) map->Triggers().AddCollider(this);
}

void TriggerWorld::AddCollider(BoxCollider* collider) {
    // One entry per object: a collider enabled again, or met by both OnEnable and Gather, keeps
    // its first entry.
    const engine::ObjectId id = collider->Object().Id();
    if (std::find(colliders_.begin(), colliders_.end(), id) == colliders_.end())
        colliders_.push_back(id);
}

void TriggerWorld::Gather(engine::Scene& scene) {
    gathered_ = true;
    for (BoxCollider* c : scene.FindComponents<BoxCollider>()) AddCollider(c);
}

void TriggerWorld::Add(TriggerListener* listener, engine::Component* owner) {
    // Duplicates are not checked: a listener added twice would be called twice for one crossing.
    volumes_.push_back({listener, owner->Object().Id(), {}});
}

void TriggerWorld::Step(engine::Scene& scene) {
    if (volumes_.empty()) return;
    std::vector<BoxCollider*> colliders;
    if (gathered_) {
        // Compacts the list in place: with ids 4, 7, 9 and 7 gone, kept ends at 2 and the list
        // holds 4, 9. A disabled collider keeps its entry but sits out the pass, which counts as
        // leaving.
        std::size_t kept = 0;
        for (engine::ObjectId id : colliders_) {
            engine::SceneObject* o = scene.FindObject(id);
            BoxCollider* c = o ? o->GetComponent<BoxCollider>() : nullptr;
            if (!c) continue;  // gone for good
            colliders_[kept++] = id;
            if (c->IsActiveAndEnabled()) colliders.push_back(c);
        }
        colliders_.resize(kept);
    } else {
        colliders = scene.FindComponents<BoxCollider>();
    }
    // Where each collider is, worked out once for all the volumes.
    struct Placed {
        BoxCollider* collider;
        engine::Vec3 position;
    };
    std::vector<Placed> placed;
    placed.reserve(colliders.size());
    for (BoxCollider* col : colliders)
        placed.push_back({col, col->Object().GetTransform().Position()});
    for (Volume& v : volumes_) {
        engine::SceneObject* owner = scene.FindObject(v.owner);
        if (!owner) continue;
        const engine::Vec3 half = v.listener->TriggerHalfSize();
        if (half.x <= 0.0f && half.y <= 0.0f && half.z <= 0.0f) continue;
        const engine::Vec3 c = owner->GetTransform().Position();
        std::set<engine::ObjectId> now;
        for (const Placed& entry : placed) {
            engine::SceneObject& o = entry.collider->Object();
            if (!o.CompareTag(v.listener->TriggerTag())) continue;
            const engine::Vec3 p = entry.position;
            const engine::Vec3 h = entry.collider->size * 0.5f;
            // The boxes are axis-aligned and touching counts: a half size of 2 and a collider size
            // of 1 meet on x up to a centre distance of 2.5.
            if (std::abs(p.x - c.x) <= half.x + h.x && std::abs(p.y - c.y) <= half.y + h.y &&
                std::abs(p.z - c.z) <= half.z + h.z)
                now.insert(o.Id());
        }
        // Entries go out before exits, so when one car replaces another within a pass, Handrail
        // counts 1, 2, 1 and its arm stays up.
        for (engine::ObjectId id : now)
            if (!v.inside.count(id))
                if (engine::SceneObject* o = scene.FindObject(id)) v.listener->OnTriggerEnter(*o);
        for (engine::ObjectId id : v.inside)
            if (!now.count(id)) {
                // A collider that went away (destroyed, pooled) has left the volume too.
                if (engine::SceneObject* o = scene.FindObject(id))
                    v.listener->OnTriggerExit(*o);
                else
                    v.listener->OnTriggerLost();
            }
        v.inside = std::move(now);
    }
}

}  // namespace game::station
