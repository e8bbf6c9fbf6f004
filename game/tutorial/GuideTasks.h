#pragma once
// The tutorial's behaviour-tree tasks, the steps chapter trees are made of: opening and closing
// a chapter, speech bubbles, the finger, camera moves, flags, time scale, SetTarget/DoAction
// (the guide manager's bridges into the game) and Seek (an agent to a waypoint).
//
// A lookup that fails (an object not in the scene yet, an empty agent list) does not stop the
// chapter for good: the task logs once, keeps Running and tries again on every tick, and its
// error stays readable (LookupError) until it succeeds.
//
// Each task also checks its settings against the chapter it is in (Check): the tree loader
// rejects a tree whose settings cannot work before it runs.
#include <string>
#include <vector>

#include "engine/bt/SharedVar.h"
#include "engine/bt/Task.h"
#include "engine/core/ObjectId.h"
#include "engine/core/Vec3.h"
#include "engine/time/Timers.h"
#include "game/core/ConfigEnums.h"
#include "game/framework/EventID.h"
#include "game/ui/UIFinger.h"

namespace engine {
class SceneObject;
}
namespace engine::bt {
class TaskFactory;
}

namespace game {

class AIComponent;

// Registers every tutorial task under its own name.
void RegisterGuideTasks(engine::bt::TaskFactory& factory);

class GuideTask : public engine::bt::Action {
  public:
    // Why these settings cannot run in `chapter`'s tree ("" when they can).
    virtual std::string Check(GuideID chapter) const;
    // The current lookup's error while the task waits on it ("" otherwise).
    const std::string& LookupError() const { return lookupError_; }

  protected:
    // Records a failed lookup, logging it only the first time in a row.
    void LookupFailed(const std::string& error);
    void LookupSucceeded() { lookupError_.clear(); }
    // The shared object or, without one, the scene object named `name`.
    static engine::SceneObject* Resolve(const engine::bt::SharedVar<engine::ObjectId>& shared,
                                        const std::string& name);

  private:
    std::string lookupError_;
};

class GuideStartTask : public GuideTask {
  public:
    GuideID guideID = GuideID::BeginnerGuide;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    bool finishInit = false;
};

class CompleteGuideTask : public GuideTask {
  public:
    GuideID guideID = GuideID::BeginnerGuide;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class ShowDialogTask : public GuideTask {
  public:
    std::vector<std::string> Key;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
    void OnEnd() override;

  private:
    int _completeCount = 0;
    bool opened_ = false;
};

// The operations a finger may call on tap (className, apiName): they take no arguments.
struct GuideOperation {
    const char* className;
    const char* apiName;
    // The component on `o` (itself only), or false.
    bool (*has)(engine::SceneObject& o);
    void (*call)(engine::SceneObject& o);
};
const GuideOperation* FindGuideOperation(std::string_view className, std::string_view apiName);
bool IsGuideClass(std::string_view className);

class ShowUIFingerTask : public GuideTask {
  public:
    engine::bt::SharedVar<engine::ObjectId> target;
    std::string targetName;
    UIFingerType maskType = UIFingerType::Mask;
    engine::Vec3 offset{};
    bool isWorldPoint = false;
    std::string className;
    std::string apiName;
    int clickTimes = 1;
    bool isManager = false;
    int actionIndex = -1;
    bool isCameraPos = false;
    std::string posName;
    bool _showFinger = true;
    bool needHideUI = false;
    float hideTime = 2.0f;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

    // The object the open finger points at (none before it opened).
    engine::ObjectId PointedObject() const { return pointed_; }

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
    void OnEnd() override;

  private:
    // Finds the target and the operation and opens the finger; false while a lookup fails.
    bool TryOpen();
    bool _isReady = false;
    bool opened_ = false;
    engine::ObjectId _uiFinger;
    engine::ObjectId pointed_;
    engine::TimerHandle hideTimer_;
};

class CameraFollowTask : public GuideTask {
  public:
    engine::bt::SharedVar<engine::ObjectId> targetObj;
    std::string targetName;
    engine::Vec3 offset{};
    float _size = 20.0f;
    bool needMove = true;
    bool showSpeedUp = false;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    bool TryStart();
    bool started_ = false;
    bool _isReach = false;
};

class CancelCameraFollowTask : public GuideTask {
  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class Move2PosTask : public GuideTask {
  public:
    engine::bt::SharedVar<engine::ObjectId> targetObj;
    std::string targetName;
    engine::Vec3 offset{};
    float size = 20.0f;
    std::string onReachEventKey;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    bool TryStart();
    bool started_ = false;
    bool _isReach = false;
};

class SetTimescaleTask : public GuideTask {
  public:
    float scale = 1.0f;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    engine::bt::Status OnUpdate() override;
};

class SetTrueTask : public GuideTask {
  public:
    std::string Key;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    engine::bt::Status OnUpdate() override;
};

class WaitTrueTask : public GuideTask {
  public:
    std::string Key;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

    // The flag it waits on while it runs.
    const std::string& WaitKey() const { return Key; }

  protected:
    engine::bt::Status OnUpdate() override;
};

class SeekTask : public GuideTask {
  public:
    std::string TargetId;
    PathRange pathRange = PathRange::Outdoor;
    EventID eventID = EventID::None;
    std::vector<engine::bt::SharedAny> Params;
    void Settings(engine::bt::SettingVisitor& s) override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;

  private:
    AIComponent* _ai = nullptr;
};

class SetTargetTask : public GuideTask {
  public:
    int targetIndex = -1;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

class DoActionTask : public GuideTask {
  public:
    int targetIndex = -1;
    void Settings(engine::bt::SettingVisitor& s) override;
    std::string Check(GuideID chapter) const override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    engine::bt::Status OnUpdate() override;
};

}  // namespace game
