/*
 * Reads the number of waiting jobs for one room and sets its lights to match. Start and the
 * refresh event both lead to RefreshTaskCount, which resolves the room, particles and lights on
 * first use and then asks the interaction service. While that service is missing the refresh stays
 * pending and Update repeats it each frame.
 */
#include "game/ui/UITaskNumber.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"
#include "game/simulation/InteractionManager.h"
#include "game/station/ParticleFx.h"

namespace game {

void UITaskNumber::Configure(const engine::TemplateSettings& settings) {
    b_ID = settings.GetString("b_ID");
}

void UITaskNumber::Start() {
    RefreshTaskCount();
}

void UITaskNumber::FirstRefresh() {
    resolved_ = true;
    // A key that matches no room becomes None, which ends in the error branch of RefreshTaskCount.
    room_ = FindEnumByKey<BuildingID>(b_ID).value_or(BuildingID::None);
    particles_ = Object().GetComponentsInChildren<ParticleFx>(true);
    // The lights are kept as ids and looked up at each use, so SetLight skips one that no longer
    // exists.
    if (engine::SceneObject* g = Object().FindChild("TX_Pr_GreenLight")) greenLight_ = g->Id();
    if (engine::SceneObject* r = Object().FindChild("TX_Pr_RedLight")) redLight_ = r->Id();
}

void UITaskNumber::RefreshTaskCount() {
    if (!resolved_) FirstRefresh();
    InteractionManager* interaction = GameEntry::Interaction();
    // The counters may start before the interaction service: the refresh waits for it.
    pending_ = interaction == nullptr;
    if (pending_) return;
    int count = 0;
    switch (room_) {
        case BuildingID::DispatchArea:
            // The dispatch area shows its number only and returns before the lights are touched.
            number_ = std::to_string(interaction->AlarmCount());
            return;
        case BuildingID::PoliceLounge:
            count = interaction->PoliceTaskCount();
            break;
        case BuildingID::FireLounge:
            count = interaction->FireTaskCount();
            break;
        default:
            engine::log::Error("UITaskNumber b_ID没有赋值");
            return;
    }
    number_ = std::to_string(count);
    // One light is on at a time: a count of 0 gives green, a count of 2 red.
    SetLight(greenLight_, count <= 0);
    SetLight(redLight_, count > 0);
}

void UITaskNumber::Update(float) {
    if (pending_) RefreshTaskCount();
}

void UITaskNumber::DoEvent(EventID eventID, const EventArgs&) {
    if (eventID == EventID::RefreshTaskCount) RefreshTaskCount();
}

void UITaskNumber::SetLight(engine::ObjectId light, bool on) const {
    if (engine::SceneObject* o = GetScene().FindObject(light)) {
        o->SetActive(on);
        for (ParticleFx* fx : o->GetComponentsInChildren<ParticleFx>(true))
            on ? fx->Play() : fx->Stop();
    }
}

bool UITaskNumber::LightOn(engine::ObjectId light) const {
    engine::SceneObject* o = GetScene().FindObject(light);
    // A light under an inactive parent counts as off, even if it was switched on itself.
    return o && o->ActiveInHierarchy();
}

bool UITaskNumber::GreenLightOn() const {
    return LightOn(greenLight_);
}

bool UITaskNumber::RedLightOn() const {
    return LightOn(redLight_);
}

void UITaskNumber::SetEffects(bool on, std::string_view parent) {
    // The holder may be used before Start has run, so the particle list is resolved here too.
    if (!resolved_) FirstRefresh();
    for (ParticleFx* fx : particles_) {
        engine::SceneObject& o = fx->Object();
        // Effects outside the named parent keep their state; they are not switched the other way.
        if (!parent.empty() && !o.FindParent(parent)) continue;
        o.SetActive(on);
        on ? fx->Play() : fx->Stop();
    }
}

}  // namespace game
