/*
 * Keeps an on/off state in step with its check mark and lets turning one toggle on switch off the
 * rest of its group. A tap passes through OnPointerClick to SetIsOn, which stores the state,
 * updates the mark, turns off the group's other members and then notifies. The group stores object
 * ids, and Members resolves them into live toggles on each call. Configure just records settings;
 * Awake then joins the group and sets the mark.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on, bool notify) {
    ToggleGroup* group = Group();
    if (group) group->Join(*this);
    if (on == isOn_) {
        ApplyCheckMark();
        return;
    }
    isOn_ = on;
    ApplyCheckMark();
    // The others go off first, so listeners of this one see the group settled.
    if (on && group) {
        // The nested call has on false, so it does not enter this loop again. If A is on and B is
        // turned on, A's listeners get false, then B's get true.
        for (Toggle* other : group->Members())
            if (other != this && other->IsOn()) other->SetIsOn(false, notify);
    }
    if (notify) onValueChanged.Invoke(on);
}

ToggleGroup* Toggle::Group() const {
    SceneObject* o = group_.Resolve(Object());
    return o ? o->GetComponent<ToggleGroup>() : nullptr;
}

void Toggle::SetGroup(ToggleGroup* group) {
    // The old group has to be looked up before group_ changes, since Group() resolves through it.
    if (ToggleGroup* old = Group(); old && old != group) old->Leave(*this);
    group_.Set(group ? &group->Object() : nullptr);
    if (group) {
        group->Join(*this);
        if (isOn_)
            for (Toggle* other : group->Members())
                if (other != this && other->IsOn()) other->SetIsOn(false);
    }
}

SceneObject* Toggle::CheckMark() const {
    return checkMark_.Resolve(Object());
}

void Toggle::SetCheckMark(const SceneObject* object) {
    checkMark_.Set(object);
    ApplyCheckMark();
}

void Toggle::OnPointerClick(const PointerEvent& e) {
    (void)e;
    if (!IsInteractable() || !Object().ActiveInHierarchy()) return;
    const ToggleGroup* group = Group();
    if (isOn_ && group && !group->AllowSwitchOff()) return;
    SetIsOn(!isOn_);
}

void Toggle::Configure(const TemplateSettings& s) {
    Selectable::Configure(s);
    isOn_ = s.GetBool("isOn", isOn_);
    if (s.Has("graphic")) checkMark_.SetPath(s.GetString("graphic"));
    if (s.Has("group")) group_.SetPath(s.GetString("group"));
}

void Toggle::Awake() {
    if (ToggleGroup* group = Group()) group->Join(*this);
    ApplyCheckMark();
}

void Toggle::ApplyCheckMark() {
    SceneObject* mark = CheckMark();
    // Never switch off the toggle itself or what it sits in.
    if (!mark || mark == &Object() || Object().IsChildOf(*mark)) return;
    if (mark->ActiveSelf() != isOn_) mark->SetActive(isOn_);
}

// Ids that no longer resolve and toggles that now point at another group are skipped. The result
// is a separate list, so a listener that joins or leaves does not disturb a caller's loop.
std::vector<Toggle*> ToggleGroup::Members() const {
    std::vector<Toggle*> out;
    Scene& scene = GetScene();
    for (ObjectId id : members_) {
        SceneObject* o = scene.FindObject(id);
        if (!o || o->IsDestroyed()) continue;
        for (Toggle* t : o->GetComponents<Toggle>())
            if (t->Group() == this) out.push_back(t);
    }
    return out;
}

void ToggleGroup::Join(const Toggle& toggle) {
    const ObjectId id = toggle.Object().Id();
    // One id per object is enough, as Members fetches all the toggles on it.
    if (std::find(members_.begin(), members_.end(), id) == members_.end()) members_.push_back(id);
}

void ToggleGroup::Leave(const Toggle& toggle) {
    std::erase(members_, toggle.Object().Id());
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Members())
        if (t->IsOn()) on.push_back(t);
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    Join(toggle);
    for (Toggle* other : Members())
        if (other != &toggle && other->IsOn()) other->SetIsOn(false);
}

void ToggleGroup::Configure(const TemplateSettings& s) {
    allowSwitchOff_ = s.GetBool("allowSwitchOff", allowSwitchOff_);
}

}  // namespace engine::ui
