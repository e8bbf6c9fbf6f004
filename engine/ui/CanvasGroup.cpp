/*
 * Works out how faded an object is and whether it can be pressed or hit, by walking from it
 * towards the root at each query. Nothing is cached, so a changed group counts from the next call.
 * An object under no enabled group reads 1, true and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"

namespace engine::ui {
namespace {

// Calls visit for each enabled group from the object upwards until one ignores its parents.
template <class Fn>
void ForEachGroup(const SceneObject& object, Fn&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        const CanvasGroup* g = o->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, its ignore flag included, so it does not cut the
        // chain.
        if (!g || !g->Enabled()) continue;
        visit(*g);
        // Tested after the visit: the group that cuts the chain still counts itself.
        if (g->IgnoreParentGroups()) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) {
    // NaN fails both comparisons below and would pass the clamp unchanged.
    if (std::isnan(a)) a = 0.0f;
    alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a);
}

float CanvasGroup::AlphaAt(const SceneObject& object) {
    float alpha = 1.0f;
    // Alpha 0.5 inside a group of 0.8 gives 0.4.
    ForEachGroup(object, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableAt(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

bool CanvasGroup::BlocksRaycastsAt(const SceneObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts(); });
    return ok;
}

void CanvasGroup::Configure(const TemplateSettings& s) {
    SetAlpha(s.GetFloat("alpha", alpha_));
    interactable_ = s.GetBool("interactable", interactable_);
    blocksRaycasts_ = s.GetBool("blocksRaycasts", blocksRaycasts_);
    ignoreParentGroups_ = s.GetBool("ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine::ui
