/*
 * Keeps a figure's animation state as a name, a play counter and a running time, and turns the
 * passing of that time into named events for listeners. CrossFade resets the time, Advance moves
 * it on, and clips are matched to the state by name only when there is someone to tell.
 */
#include "game/station/Animator.h"

#include "engine/core/SceneTemplate.h"

namespace game {

void Animator::Configure(const engine::TemplateSettings& settings) {
    speed = settings.GetFloat("speed", speed);
    for (const engine::TemplateSettings& clip : settings.GetObjectList("clips")) {
        std::vector<engine::anim::ClipEvent> events;
        for (const engine::TemplateSettings& e : clip.GetObjectList("events"))
            events.push_back({e.GetFloat("time"), e.GetString("function")});
        AddClip(clip.GetString("name"), clip.GetFloat("length"), clip.GetBool("loop", true),
                std::move(events));
    }
}

const Animator::Clip* Animator::FindClip(std::string_view name) const {
    for (const Clip& clip : clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

float Animator::ClipLength(std::string_view name) const {
    const Clip* clip = FindClip(name);
    return clip ? clip->length : 0.0f;
}

void Animator::Advance(double seconds) {
    // Written as a negated comparison so that a NaN step is rejected along with zero and negative
    // ones.
    if (state_.empty() || !(seconds > 0.0)) return;
    const double from = time_;
    // A zero or negative speed freezes the state instead of running it backwards. At speed 2, a
    // step of 0.1 adds 0.2.
    time_ += seconds * (speed > 0.0f ? speed : 0.0f);
    // The clip is looked up after the time has moved, so StateTime advances even for a state
    // without a clip or listeners.
    const Clip* clip = listeners_.empty() ? nullptr : FindClip(state_);
    if (!clip || clip->events.empty()) return;
    // A listener may switch the state: the events of this step belong to the clip they began in.
    const std::string state = state_;
    // The name alone can't reveal a replay of the same state, which also sets time_ back to 0; the
    // counter does.
    const int plays = plays_;
    engine::anim::FirePassedEvents(clip->events, clip->length, clip->loop, from, time_,
                                   [&](const engine::anim::ClipEvent& e) {
                                       // Tested per event, not per listener: once a listener
                                       // switches the state, later events are dropped, but the
                                       // current one still reaches the remaining listeners.
                                       if (state_ != state || plays_ != plays) return;
                                       for (const Listener& l : listeners_) l(e.function);
                                   });
}

void Animator::CrossFade(std::string_view state, float transition, int layer) {
    (void)transition;  // the client blends; the state changes at once
    if (layer != 0) return;
    state_ = std::string(state);
    ++plays_;
    time_ = 0.0;
}

}  // namespace game
