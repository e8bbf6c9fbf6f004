#pragma once
// The stand-in for a figure's animation controller: named states, each playing the clip of the
// same name, and the clip lengths the agents time their steps by. The client draws the state it
// reads here; no pose is computed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class Animator : public engine::Component {
  public:
    static constexpr const char* kClassName = "Animator";

    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds at playback speed 1
    };

    // The controller's clips in order; several clips may share a name (the first counts).
    std::vector<Clip> clips;
    // Playback speed; clip durations in game time are length / speed.
    float speed = 1.0f;

    // Template settings: "speed" and "clips": [{"name": "walk", "length": 0.8}, …].
    void Configure(const engine::TemplateSettings& settings) override;
    void AddClip(std::string name, float length) { clips.push_back({std::move(name), length}); }
    // Length in seconds of the first clip named `name`, or 0.
    float ClipLength(std::string_view name) const;

    // Switches to `state` on `layer` over `transition` seconds (0: at once). Only layer 0 exists.
    void CrossFade(std::string_view state, float transition = 0.0f, int layer = 0);
    const std::string& CurrentState() const { return state_; }
    // Times a state was entered (a replay of the same state counts).
    int PlayCount() const { return plays_; }

  private:
    std::string state_;
    int plays_ = 0;
};

}  // namespace game
