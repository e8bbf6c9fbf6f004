#pragma once
// The counter over a room of the station (set on the template by the room's config key, b_ID)
// that shows how many jobs wait there: calls over the dispatch area, police or fire jobs over
// the two lounges, where a green light shows while none waits and a red one otherwise. It
// refreshes when it starts and on RefreshTaskCount; a counter over any other room logs
// "UITaskNumber b_ID没有赋值" and shows nothing. As an effects holder it switches its particle
// objects on and off, all of them or those under a parent of a given name.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventAwareBase.h"

namespace game {

class ParticleFx;

class UITaskNumber : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "UITaskNumber";
    // The room's config key.
    std::string b_ID;

    void Configure(const engine::TemplateSettings& settings) override;
    // The count shown now ("" before the first refresh and over a room that has none).
    const std::string& texNumber() const { return number_; }
    BuildingID Room() const { return room_; }
    // Rereads the count; waits (a frame at a time) until the interaction service exists.
    void RefreshTaskCount();
    // Every particle object under the counter, or only those under a parent named `parent`.
    void SetEffects(bool on, std::string_view parent = {});
    bool GreenLightOn() const;
    bool RedLightOn() const;

  protected:
    void Start() override;
    void Update(float dt) override;
    void DoEvent(EventID eventID, const EventArgs& args) override;

  private:
    void FirstRefresh();
    void SetLight(engine::ObjectId light, bool on) const;
    bool LightOn(engine::ObjectId light) const;

    bool resolved_ = false;
    bool pending_ = false;
    BuildingID room_ = BuildingID::None;
    std::string number_;
    std::vector<ParticleFx*> particles_;
    engine::ObjectId greenLight_;
    engine::ObjectId redLight_;
};

}  // namespace game
