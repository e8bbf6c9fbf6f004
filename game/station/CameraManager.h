#pragma once
// The station's camera rig: one orthographic main camera the player pans and zooms by touch, a
// widget camera that always shows the same size, named points to fly to, and a follow mode for
// the tutorial. The rig stands 449 units up over the ground point the main camera looks at; the
// client draws through MainView() and never changes anything here.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/Quat.h"
#include "engine/core/Vec3.h"
#include "engine/input/PointerState.h"
#include "game/framework/EventAwareBase.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

namespace station {
class TouchCamera;
}

// A ray from the camera into the world.
struct StationRay {
    engine::Vec3 origin;
    engine::Vec3 direction;  // unit length
};

// What an orthographic camera sees on a screen of width × height pixels (origin bottom-left,
// y up, as the pointer reports it). `size` is half the view height in world units.
struct OrthoView {
    engine::Vec3 position;
    engine::Quat rotation;
    float size = 15.0f;
    float width = 540.0f;
    float height = 960.0f;

    // Pixels (x, y) and the depth along the view (z).
    engine::Vec3 WorldToScreen(engine::Vec3 world) const;
    StationRay ScreenToRay(engine::input::ScreenPoint p) const;
    float PixelsPerUnit() const { return height / (2.0f * size); }
};

// "Camera": the lens of a camera object (orthographic size and layer mask).
class CameraLens : public engine::Component {
  public:
    static constexpr const char* kClassName = "Camera";
    void Configure(const engine::TemplateSettings& settings) override;
    float orthographicSize = 15.0f;
    int cullingMask = -1;
};

struct MovePosition {
    std::string posName;
    engine::Vec3 pos;
};

class CameraManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "CameraManager";
    using Callback = std::function<void()>;

    // Template settings: "movePositions" / "guidePositions" ([{posName, pos}]), "moveSpeed",
    // "size".
    void Configure(const engine::TemplateSettings& settings) override;
    // Finds the touch camera and the two lenses, remembers the culling mask, builds posMap.
    void OnInstanceInit();

    // The origin for "None" (quietly) and for an unknown name (with an error).
    engine::Vec3 GetMovePosition(const std::string& name) const;
    // Flies the rig there in 0.2 s of real time with touch control off; onReach runs on arrival
    // unless a later move cancelled this one. Returns the move's key.
    std::string Move2Pos(engine::Vec3 position, Callback onReach = {});
    // The same, zooming the main camera to `size` on the way.
    std::string Move2Pos(engine::Vec3 position, float size, Callback onReach = {});
    void EnableCameraTouch(bool enable);
    bool IsEnableCameraTouch() const;
    // The largest orthographic size the player may zoom out to.
    void ChangeCameraSize(float size);
    // Follows `target` (nullptr stops) at a fixed height, zoomed to `size`, touch control off.
    void FollowObj(engine::SceneObject* target, engine::Vec3 offset, float size = 20.0f);
    // Debug limits: wide (BigSize) and the defaults (ResetSize).
    void BigSize();
    void ResetSize();
    // Turns a world-space widget to face the camera.
    void LookAtCamera(engine::Transform& widget) const;

    // The screen the main camera draws on (the host's window; 540 × 960 headless).
    void SetScreenSize(float width, float height);
    // What the station is drawn and picked through: the main camera's view, or, while the
    // drill's camera "ComBatCamera" is switched on, that camera's view in its place.
    OrthoView MainView() const;
    // The drill's camera object "ComBatCamera" of the map (null without one).
    engine::SceneObject* CombatCamera() const;
    // Switches that camera on or off; false when the map has none.
    bool EnableCombatCamera(bool on);
    bool CombatCameraOn() const;
    // Switches the widget camera "UICamera" (the interface camera) on or off.
    void EnableUiCamera(bool on);
    engine::SceneObject* Rig() const;
    engine::SceneObject* MainCamera() const { return camera_; }
    float OrthographicSize() const;
    // Sets the main camera's size at once (the widget camera follows after the frame); no limit
    // applies (developer zoom, moves and follows use it on their way).
    void SetSize(float size);
    float UiCameraSize() const;
    station::TouchCamera* Touch() const { return _cameraTouch; }
    engine::SceneObject* FollowTarget() const;
    const std::map<std::string, engine::Vec3>& PosMap() const { return posMap; }
    const std::vector<MovePosition>& MovePositions() const { return movePositions; }
    const std::vector<MovePosition>& GuidePositions() const { return guidePositions; }
    // Where and at what size each move started, by its key.
    const std::map<std::string, engine::Vec3>& StartPositions() const { return _cameraPos; }
    const std::map<std::string, float>& StartSizes() const { return _cameraFOV; }
    int CullingMask() const { return _cullingMask; }
    float MaxSize() const;

    bool IsReach = true;
    engine::Vec3 FollowOffset{};

  protected:
    void Awake() override;
    void Start() override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

  private:
    void AddPoints(const std::vector<MovePosition>& list, const char* listName);
    std::string NewMoveKey();

    std::vector<MovePosition> movePositions;
    std::vector<MovePosition> guidePositions;
    std::map<std::string, engine::Vec3> posMap;
    std::map<std::string, engine::Vec3> _cameraPos;
    std::map<std::string, float> _cameraFOV;
    int _cullingMask = -1;
    engine::ObjectId _follow;
    float _moveSpeed = 150.0f;
    float _size = 15.0f;
    station::TouchCamera* _cameraTouch = nullptr;
    engine::SceneObject* camera_ = nullptr;
    CameraLens* lens_ = nullptr;
    CameraLens* uiLens_ = nullptr;
    float screenWidth_ = 540.0f;
    float screenHeight_ = 960.0f;
    std::uint64_t moves_ = 0;
    bool initialised_ = false;
    mutable engine::ObjectId combatCamera_;
    mutable std::size_t combatSearchedAt_ = static_cast<std::size_t>(-1);
};

}  // namespace game
