#pragma once
// A fade group: its alpha multiplies the alpha of everything below it; when not interactable,
// nothing below takes presses; when it does not block raycasts, nothing below is hit by the
// pointer at all (presses fall through to what lies beneath). Groups nest; one that ignores
// parent groups cuts the chain above it.
#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup : public Component {
  public:
    CanvasGroup() = default;

    float Alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN reads 0.
    void SetAlpha(float a);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Over the enabled groups on the object and its ancestors (stopping after one that ignores
    // its parents): the product of alphas, and whether all allow interaction / raycasts.
    static float AlphaAt(const SceneObject& object);
    static bool InteractableAt(const SceneObject& object);
    static bool BlocksRaycastsAt(const SceneObject& object);

    // Template members: alpha, interactable, blocksRaycasts, ignoreParentGroups.
    void Configure(const TemplateSettings& s) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
