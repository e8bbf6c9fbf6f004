/*
 * Moves and zooms the station's orthographic camera rig and converts between world and screen.
 * OnInstanceInit finds the touch control and lenses, adding what is missing, and gathers named
 * points into one map. After that the rig is driven in one of three ways: by touch, by a timed
 * Move2Pos, or by following an object in LateUpdate; the last two switch touch off. MainView gives
 * a snapshot of whichever camera is drawing, the main one or the combat one, for picking and
 * projection.
 */
#include "game/station/CameraManager.h"

#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/time/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"
#include "game/core/GameLaunch.h"
#include "game/core/GuideState.h"
#include "game/core/PanelHost.h"
#include "game/station/TouchCamera.h"

namespace game {

namespace {
// Shared by the move and the zoom, so a Move2Pos with a size finishes both together.
constexpr double kMoveSeconds = 0.2;
constexpr float kRigHeight = 449.0f;

std::vector<MovePosition> ReadPoints(const engine::TemplateSettings& settings, const char* key) {
    std::vector<MovePosition> out;
    for (const engine::TemplateSettings& p : settings.GetObjectList(key))
        out.push_back({p.GetString("posName"), p.GetVec3("pos")});
    return out;
}
}  // namespace

// Projects the offset from the camera onto its right and up axes, scales it to pixels and measures
// from the screen centre. At 10 pixels per unit on an 800 wide screen, a point 5 units to the
// right lands at x = 450. The z value is the depth along the view, negative behind the camera.
engine::Vec3 OrthoView::WorldToScreen(engine::Vec3 world) const {
    const engine::Vec3 rel = world - position;
    const float ppu = PixelsPerUnit();
    return {width / 2.0f + rel.Dot(rotation * engine::Vec3::Right()) * ppu,
            height / 2.0f + rel.Dot(rotation * engine::Vec3::Up()) * ppu,
            rel.Dot(rotation * engine::Vec3::Forward())};
}

// The inverse of WorldToScreen for x and y. With an orthographic view the rays are parallel, so
// the pixel shifts the origin and the direction stays the same. In the same example, x = 450 gives
// an origin 5 units to the right.
StationRay OrthoView::ScreenToRay(engine::input::ScreenPoint p) const {
    const float ppu = PixelsPerUnit();
    const engine::Vec3 origin = position +
                                (rotation * engine::Vec3::Right()) * ((p.x - width / 2.0f) / ppu) +
                                (rotation * engine::Vec3::Up()) * ((p.y - height / 2.0f) / ppu);
    return {origin, (rotation * engine::Vec3::Forward()).Normalized()};
}

void CameraLens::Configure(const engine::TemplateSettings& settings) {
    // Each setting falls back to the present value, so a template needs to name only what differs.
    orthographicSize = settings.GetFloat("size", orthographicSize);
    cullingMask = settings.GetInt("cullingMask", cullingMask);
    // A camera that waits to be switched on (the drill's) is set up disabled.
    SetEnabled(settings.GetBool("enabled", Enabled()));
}

void CameraManager::Configure(const engine::TemplateSettings& settings) {
    movePositions = ReadPoints(settings, "movePositions");
    guidePositions = ReadPoints(settings, "guidePositions");
    _moveSpeed = settings.GetFloat("moveSpeed", _moveSpeed);
    _size = settings.GetFloat("size", _size);
}

// The rig's camera manager is the one the registry hands out.
void CameraManager::Awake() {
    EventAwareBase::Awake();
    GameEntry::Slots().Camera = this;
    OnInstanceInit();
}

void CameraManager::OnDestroy() {
    EventAwareBase::OnDestroy();
    // Clears the slot only if it still holds this manager; a newer rig may have registered itself
    // before the old one went.
    if (GameEntry::Camera() == this) GameEntry::Slots().Camera = nullptr;
}

// Applies a size cap that was requested before the rig existed. Awake has bound the touch control
// by now, which ChangeCameraSize needs in order to have an effect.
void CameraManager::Start() {
    if (GameLaunch* gm = GameEntry::GM())
        if (auto cap = gm->TakePendingCameraMaxSize()) ChangeCameraSize(*cap);
}

void CameraManager::OnInstanceInit() {
    // Makes a second call harmless: it would otherwise rebuild the maps and forget the recorded
    // moves.
    if (initialised_) return;
    initialised_ = true;
    _cameraTouch = Object().GetComponent<station::TouchCamera>();
    // A rig set up without touch control gets it with the default limits.
    if (!_cameraTouch) _cameraTouch = Object().AddComponent<station::TouchCamera>();
    if (engine::SceneObject* cam = Object().Find("MainCamera")) {
        camera_ = cam;
        lens_ = cam->GetComponent<CameraLens>();
    }
    if (engine::SceneObject* ui = Object().Find("UICamera"))
        uiLens_ = ui->GetComponent<CameraLens>();
    if (!camera_) {
        // A rig without its own camera looks straight down from where it stands.
        camera_ = &Object();
    }
    // From here on camera_ and lens_ are both set, which Move2Pos with a size and LookAtCamera
    // rely on without checking.
    if (!lens_) lens_ = camera_->AddComponent<CameraLens>();
    _cullingMask = lens_->cullingMask;
    _cameraPos.clear();
    _cameraFOV.clear();
    posMap.clear();
    // Both lists share one map, and this one goes in first, so on a name clash between them the
    // move position wins.
    AddPoints(movePositions, "movePositions");
    AddPoints(guidePositions, "guidePositions");
}

void CameraManager::AddPoints(const std::vector<MovePosition>& list, const char* listName) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MovePosition& p = list[i];
        if (p.posName.empty()) {
            engine::log::Error(std::string("CameraManager ") + listName +
                               "存在没有赋值的posName，在" + std::to_string(i) + "位置");
            continue;
        }
        // emplace doesn't overwrite, so the first point of a name stays and the duplicate is only
        // logged.
        if (!posMap.emplace(p.posName, p.pos).second)
            engine::log::Error(std::string("CameraManager ") + listName + "存在相同的posName，在" +
                               std::to_string(i) + "位置");
    }
}

engine::Vec3 CameraManager::GetMovePosition(const std::string& name) const {
    // "None" is a valid way to say no point and gives the zero vector without an error. An unknown
    // name gives the same vector, but is logged.
    if (name == "None") return {};
    auto it = posMap.find(name);
    if (it != posMap.end()) return it->second;
    engine::log::Error("CameraManager：GetMovePosition找不到值为" + name + "的点");
    return {};
}

std::string CameraManager::NewMoveKey() {
    // Unique within the run; shaped like the identifiers the moves were keyed by.
    ++moves_;
    char buf[40];
    // Combines this component's id with a counter, both in hex: id 42 and the third move give
    // 0000002a-0000-4000-8000-000000000003.
    std::snprintf(buf, sizeof buf, "%08llx-0000-4000-8000-%012llx",
                  static_cast<unsigned long long>(Id().value),
                  static_cast<unsigned long long>(moves_));
    return buf;
}

// Records where the rig stood and its size under a new key, then glides to the position with touch
// switched off. The key is returned at once, while the arrival is reported through IsReach and
// onReach.
std::string CameraManager::Move2Pos(engine::Vec3 position, Callback onReach) {
    engine::SceneObject& rig = Object();
    std::string key = NewMoveKey();
    _cameraPos[key] = rig.GetTransform().Position();
    _cameraFOV[key] = OrthographicSize();

    // Earlier tweens must go first, or an older move would keep pulling the rig towards its own
    // target.
    engine::TransformTweens::KillTweens(rig);
    if (camera_ != &rig) engine::TransformTweens::KillTweens(*camera_);
    EnableCameraTouch(false);
    IsReach = false;
    engine::TransformTweens::Move(rig, position, kMoveSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetUpdate(true)
        .OnComplete([this, onReach = std::move(onReach)] {
            IsReach = true;
            GuideState* guide = GameEntry::Guide();
            // During a guide touch stays off after the arrival, so the player can't drag the view
            // away from what is being shown.
            if (!(guide && guide->IsInGuide())) EnableCameraTouch(true);
            // Called last, so the callback sees IsReach as true and may start another move or
            // change touch without being overridden here.
            if (onReach) onReach();
        });
    return key;
}

std::string CameraManager::Move2Pos(engine::Vec3 position, float size, Callback onReach) {
    engine::Tweens& tweens = GetScene().GetTweens();
    // A new zoom replaces one still running, so two never fight over the size.
    tweens.KillByTarget(lens_->Id());
    tweens
        .To(
            lens_->Id(), [this] { return OrthographicSize(); }, [this](float v) { SetSize(v); },
            size, kMoveSeconds)
        .SetEase(engine::Ease::InOutQuad)
        .SetUpdate(true);
    // The zoom is keyed to the lens and the move to the rig, so the two are replaced
    // independently.
    return Move2Pos(position, std::move(onReach));
}

void CameraManager::EnableCameraTouch(bool enable) {
    if (_cameraTouch) _cameraTouch->SetEnabled(enable);
}

bool CameraManager::IsEnableCameraTouch() const {
    return _cameraTouch && _cameraTouch->Enabled();
}

// Changes only the upper limit of the touch zoom; the current size is not touched here.
void CameraManager::ChangeCameraSize(float size) {
    if (_cameraTouch) _cameraTouch->limits.maxSize = size;
}

float CameraManager::MaxSize() const {
    return _cameraTouch ? _cameraTouch->limits.maxSize : 0.0f;
}

// A null target ends the following and returns, leaving the size and the touch control as they
// are. Otherwise the size jumps at once, without a tween.
void CameraManager::FollowObj(engine::SceneObject* target, engine::Vec3 offset, float size) {
    _follow = {};
    if (!target) return;
    FollowOffset = offset;
    SetSize(size);
    if (uiLens_) uiLens_->orthographicSize = size;
    // An id is kept instead of a pointer, so the target is looked up afresh on each use.
    _follow = target->Id();
    EnableCameraTouch(false);
}

engine::SceneObject* CameraManager::FollowTarget() const {
    return GetScene().FindObject(_follow);
}

void CameraManager::LateUpdate(float) {
    if (engine::SceneObject* target = FollowTarget()) {
        const engine::Vec3 t = target->GetTransform().Position();
        // Follows x and z only. The height is the offset plus the rig height, so an offset of 1
        // puts the rig at 450 however high the target stands.
        Object().GetTransform().SetPosition(
            {t.x + FollowOffset.x, FollowOffset.y + kRigHeight, t.z + FollowOffset.z});
    }
    // Copied each frame after the rig is placed, so the interface camera keeps pace with zooms
    // from touch, tweens or following.
    if (uiLens_) uiLens_->orthographicSize = OrthographicSize();
}

void CameraManager::BigSize() {
    if (!_cameraTouch) return;
    // Replaces all limits at once, including a cap set through ChangeCameraSize. ResetSize does
    // the same with the normal range.
    _cameraTouch->limits = {2.0f, 150.0f, -1000.0f, 1000.0f, -1000.0f, 1000.0f};
}

void CameraManager::ResetSize() {
    if (!_cameraTouch) return;
    _cameraTouch->limits = {10.0f, 20.0f, -120.0f, 100.0f, -100.0f, 120.0f};
}

// Copies the camera's orientation rather than aiming at its position, so widgets across the screen
// all stay parallel to the view plane.
void CameraManager::LookAtCamera(engine::Transform& widget) const {
    widget.SetLocalScale({0.015f, 0.015f, 0.015f});
    const engine::Quat r = camera_->GetTransform().Rotation();
    widget.SetRotation(
        engine::Quat::LookRotation(r * engine::Vec3::Forward(), r * engine::Vec3::Up()));
}

void CameraManager::SetScreenSize(float width, float height) {
    // Sizes below one pixel are ignored, each axis by itself, so the last usable value stays and
    // the view never gets an empty screen.
    if (width >= 1.0f) screenWidth_ = width;
    if (height >= 1.0f) screenHeight_ = height;
}

engine::SceneObject* CameraManager::CombatCamera() const {
    engine::Scene& scene = GetScene();
    // The remembered id is tried first, so the search by name runs only when it no longer finds an
    // object.
    if (engine::SceneObject* known = scene.FindObject(combatCamera_)) return known;
    // A scene without one is searched again only once objects came or went.
    if (scene.ObjectCount() == combatSearchedAt_) return nullptr;
    // Noted before the search, so a miss is remembered too and the next calls with the same object
    // count return early.
    combatSearchedAt_ = scene.ObjectCount();
    engine::SceneObject* found = scene.Find("ComBatCamera");
    combatCamera_ = found ? found->Id() : engine::ObjectId{};
    return found;
}

// Answers false when there is no combat camera or it has no lens; true means the switch was made,
// in either direction.
bool CameraManager::EnableCombatCamera(bool on) {
    engine::SceneObject* camera = CombatCamera();
    CameraLens* lens = camera ? camera->GetComponent<CameraLens>() : nullptr;
    if (!lens) return false;
    lens->SetEnabled(on);
    return true;
}

bool CameraManager::CombatCameraOn() const {
    const engine::SceneObject* camera = CombatCamera();
    const CameraLens* lens = camera ? camera->GetComponent<CameraLens>() : nullptr;
    // Asks for active and enabled, so a lens that is on below an inactive object doesn't count as
    // drawing.
    return lens && lens->IsActiveAndEnabled();
}

void CameraManager::EnableUiCamera(bool on) {
    if (uiLens_) uiLens_->SetEnabled(on);
}

OrthoView CameraManager::MainView() const {
    OrthoView v;
    const engine::SceneObject* combat = CombatCamera();
    const CameraLens* combatLens = combat ? combat->GetComponent<CameraLens>() : nullptr;
    const bool fight = combatLens && combatLens->IsActiveAndEnabled();
    // Position, rotation and size all have to come from the same camera, or picking would miss
    // what is drawn during a fight.
    const engine::SceneObject* eye = fight ? combat : camera_;
    v.position = eye->GetTransform().Position();
    v.rotation = eye->GetTransform().Rotation();
    v.size = fight ? combatLens->orthographicSize : OrthographicSize();
    v.width = screenWidth_;
    v.height = screenHeight_;
    // The pointer speaks in the canvas's pixels, so the camera draws on the same screen.
    if (PanelHost* ui = GameEntry::Panels()) {
        const engine::ui::Vec2 screen = ui->GetCanvas().ScreenSize();
        v.width = screen.x;
        v.height = screen.y;
    }
    return v;
}

engine::SceneObject* CameraManager::Rig() const {
    return &Object();
}

float CameraManager::OrthographicSize() const {
    // Before OnInstanceInit has bound a lens, the configured size stands in for it.
    return lens_ ? lens_->orthographicSize : _size;
}

float CameraManager::UiCameraSize() const {
    // A rig without an interface camera reports the main size, so callers need no special case.
    return uiLens_ ? uiLens_->orthographicSize : OrthographicSize();
}

void CameraManager::SetSize(float size) {
    if (lens_) lens_->orthographicSize = size;
}

}  // namespace game
