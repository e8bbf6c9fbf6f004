#pragma once
// The stand-in for a figure's animation controller: named states, each playing the clip of the
// same name, and the clip lengths the agents time their steps by. The client draws the state it
// reads here; no pose is computed. A clip may carry events (engine/anim/ClipEvents.h): as the
// state's time passes an event's time, once per pass, the listeners get its function name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipEvents.h"
#include "engine/core/Component.h"

namespace game {

class Animator : public engine::Component {
  public:
    static constexpr const char* kClassName = "Animator";

    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds at playback speed 1
        bool loop = true;     // a play-once clip holds its end and fires its events once
        std::vector<engine::anim::ClipEvent> events;
    };
    using Listener = std::function<void(std::string_view function)>;

    // The controller's clips in order; several clips may share a name (the first counts).
    std::vector<Clip> clips;
    // Playback speed; clip durations in game time are length / speed.
    float speed = 1.0f;

    // Template settings: "speed" and "clips": [{"name": "walk", "length": 0.8}, …], a clip
    // optionally with "loop" (default true) and "events": [{"time": 0.25, "function": "Shot"}].
    void Configure(const engine::TemplateSettings& settings) override;
    void AddClip(std::string name, float length, bool loop = true,
                 std::vector<engine::anim::ClipEvent> events = {}) {
        clips.push_back({std::move(name), length, loop, std::move(events)});
    }
    const Clip* FindClip(std::string_view name) const;
    // Length in seconds of the first clip named `name`, or 0.
    float ClipLength(std::string_view name) const;

    // Switches to `state` on `layer` over `transition` seconds (0: at once). Only layer 0 exists.
    void CrossFade(std::string_view state, float transition = 0.0f, int layer = 0);
    const std::string& CurrentState() const { return state_; }
    // Times a state was entered (a replay of the same state counts).
    int PlayCount() const { return plays_; }
    // Game seconds × speed since the state was entered.
    double StateTime() const { return time_; }
    // Moves the state's time on by `seconds` of game time and fires the events passed. The
    // per-frame update does this with the frame's time.
    void Advance(double seconds);
    // Called with the function name of every event fired (the object's event handlers).
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

  protected:
    void Update(float dt) override { Advance(dt); }

  private:
    std::string state_;
    int plays_ = 0;
    double time_ = 0.0;
    std::vector<Listener> listeners_;
};

}  // namespace game
