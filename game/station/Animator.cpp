#include "game/station/Animator.h"

#include "engine/core/SceneTemplate.h"

namespace game {

void Animator::Configure(const engine::TemplateSettings& settings) {
    speed = settings.GetFloat("speed", speed);
    for (const engine::TemplateSettings& clip : settings.GetObjectList("clips"))
        AddClip(clip.GetString("name"), clip.GetFloat("length"));
}

float Animator::ClipLength(std::string_view name) const {
    for (const Clip& clip : clips)
        if (clip.name == name) return clip.length;
    return 0.0f;
}

void Animator::CrossFade(std::string_view state, float transition, int layer) {
    (void)transition;  // the client blends; the state changes at once
    if (layer != 0) return;
    state_ = std::string(state);
    ++plays_;
}

}  // namespace game
