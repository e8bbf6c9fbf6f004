// Component lifecycle and the frame order of the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<name>.<hook>" for every hook it receives.
class Recorder : public Component {
  public:
    // Keeps a reference to the journal, not a copy, so the journal has to be declared before the
    // scene that will own the component.
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}

    // Runs right after "Update" is noted, which lets a test change the scene in the middle of the
    // update pass. Left empty, it is skipped.
    std::function<void()> onUpdate;
    // Runs inside OnDestroy, so a test can create or destroy objects while the scene is already
    // tearing something down.
    std::function<void()> onDestroy;
    // Off by default, so the exact journals below do not depend on how many fixed steps a frame
    // happens to owe.
    bool noteFixed = false;

  protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate(float) override {
        if (noteFixed) Note("FixedUpdate");
    }
    void Update(float) override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy();
    }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  private:
    // Joins name and hook with a dot: "b" and "Awake" become "b.Awake", the form the expected
    // journals use.
    void Note(const char* hook) { journal_.push_back(name_ + "." + hook); }
    Journal& journal_;
    std::string name_;
};

constexpr double kFrame = 1.0 / 60.0;

// Object A is made first but b's component is added first, and b leads in each phase: the order is
// that of the components, not of their objects.
TEST(SceneLifecycle, AwakeAtOnceStartNextFrameThenUpdatesInCreationOrder) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    SceneObject* a = scene.CreateObject("A");
    SceneObject* b = scene.CreateObject("B");
    b->AddComponent<Recorder>(j, "b");
    a->AddComponent<Recorder>(j, "a");
    EXPECT_EQ(j, (Journal{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));
    j.clear();

    // Each phase finishes for both components before the next begins, so a Start may rely on no
    // Update having run yet in this frame.
    scene.RunFrame(kFrame);
    EXPECT_EQ(
        j, (Journal{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

TEST(SceneLifecycle, AComponentWokenLaterStillUpdatesInCreationOrder) {
    Journal j;
    Scene scene;
    SceneObject* sleeper = scene.CreateObject("Sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>(j, "first");  // made first, but inactive
    scene.CreateObject("Awake")->AddComponent<Recorder>(j, "second");
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    // Two frames leave one Start and two Update/LateUpdate pairs for the second component. The
    // sleeping one has received nothing, not even Awake.
    EXPECT_EQ(j, (Journal{"second.Awake", "second.OnEnable", "second.Start", "second.Update",
                          "second.LateUpdate", "second.Update", "second.LateUpdate"}));
    j.clear();
    // Woken, it starts on the next frame and from then on runs before the later one.
    sleeper->SetActive(true);
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    // Awake and OnEnable come straight from SetActive; the rest are the two frames. The late riser
    // has its Start and goes ahead of "second" already in the first of them.
    EXPECT_EQ(j, (Journal{"first.Awake", "first.OnEnable", "first.Start", "first.Update",
                          "second.Update", "first.LateUpdate", "second.LateUpdate", "first.Update",
                          "second.Update", "first.LateUpdate", "second.LateUpdate"}));
    j.clear();
    // Put to sleep and woken again: no second Start, the same order.
    sleeper->SetActive(false);
    scene.RunFrame(kFrame);
    sleeper->SetActive(true);
    scene.RunFrame(kFrame);
    // OnDisable and OnEnable are noted by the SetActive calls themselves, with one frame of
    // "second" alone between them.
    EXPECT_EQ(j,
              (Journal{"first.OnDisable", "second.Update", "second.LateUpdate", "first.OnEnable",
                       "first.Update", "second.Update", "first.LateUpdate", "second.LateUpdate"}));
}

TEST(SceneLifecycle, ComponentMadeDuringFrameStartsOnTheNext) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto* maker = scene.CreateObject("Maker")->AddComponent<Recorder>(j, "m");
    scene.RunFrame(kFrame);
    maker->onUpdate = [&] {
        scene.CreateObject("Late")->AddComponent<Recorder>(j, "late");
        // Without this reset the next frame would make another "Late" object and spoil the second
        // journal.
        maker->onUpdate = nullptr;
    };
    j.clear();
    scene.RunFrame(kFrame);
    // The new component wakes inside the running update pass, yet is left out of this frame's
    // LateUpdate as well, although that phase comes after its creation.
    EXPECT_EQ(j, (Journal{"m.Update", "late.Awake", "late.OnEnable", "m.LateUpdate"}));
    j.clear();
    scene.RunFrame(kFrame);
    // Its Start runs ahead of m.Update, since the pending starts come before the whole update
    // pass.
    EXPECT_EQ(
        j, (Journal{"late.Start", "m.Update", "late.Update", "m.LateUpdate", "late.LateUpdate"}));
}

TEST(SceneLifecycle, DestroyedDuringFrameGetsNoMoreCallsAndOnDestroyOnce) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto* killer = scene.CreateObject("Killer")->AddComponent<Recorder>(j, "k");
    SceneObject* victim = scene.CreateObject("Victim");
    victim->AddComponent<Recorder>(j, "v");
    // Taken while the object is alive: after the frame that frees it, the pointer may no longer be
    // used, but the id can still be looked up.
    const ObjectId victimId = victim->Id();
    scene.RunFrame(kFrame);
    killer->onUpdate = [&] {
        scene.Destroy(victim);
        scene.Destroy(victim);  // harmless repeat
        killer->onUpdate = nullptr;
    };
    j.clear();
    scene.RunFrame(kFrame);
    // Disabled at once, freed (OnDestroy) at the end of the frame, no Update/LateUpdate between.
    EXPECT_EQ(j, (Journal{"k.Update", "v.OnDisable", "k.LateUpdate", "v.OnDestroy"}));
    // A stale id gives null instead of a dangling pointer.
    EXPECT_EQ(scene.FindObject(victimId), nullptr);
    EXPECT_EQ(scene.FindRoot("Victim"), nullptr);
    j.clear();
    scene.RunFrame(kFrame);
    EXPECT_EQ(j, (Journal{"k.Update", "k.LateUpdate"}));
}

TEST(SceneLifecycle, DestroyingAParentTakesTheSubtreeAndADestroyedComponentAlone) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    SceneObject* parent = scene.CreateObject("P");
    SceneObject* child = scene.CreateObject("C", parent);
    child->AddComponent<Recorder>(j, "c");
    // Components keep the order they were added in: p1 has index 0 and p2 index 1.
    auto* lone = parent->AddComponent<Recorder>(j, "p1");
    parent->AddComponent<Recorder>(j, "p2");
    scene.RunFrame(kFrame);
    j.clear();

    scene.Destroy(lone);
    // Until the frame ends p1 still holds its slot, which is why p2 is compared at index 1, while
    // GetComponent already passes over p1.
    EXPECT_EQ(parent->GetComponent<Recorder>(), parent->ComponentAt(1));  // p1 no longer found
    scene.RunFrame(kFrame);
    EXPECT_EQ(parent->ComponentCount(), 1u);
    j.clear();

    scene.Destroy(parent);
    // The whole subtree is marked at once, before any frame has run, so the child can be asked
    // while its memory still exists.
    EXPECT_TRUE(child->IsDestroyed());
    scene.RunFrame(kFrame);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // Only the set of hooks matters here, so the journal is sorted; the expected list is therefore
    // alphabetical, with OnDestroy ahead of OnDisable.
    std::sort(j.begin(), j.end());
    EXPECT_EQ(j, (Journal{"c.OnDestroy", "c.OnDisable", "p2.OnDestroy", "p2.OnDisable"}));
}

TEST(SceneLifecycle, OnDestroyMayDestroyMoreAndTeardownNotifiesEveryoneOnce) {
    // Lives outside the inner block because the hooks noted by the scene's destructor are read
    // after that block ends.
    Journal j;
    {
        Scene scene;
        auto* first = scene.CreateObject("First")->AddComponent<Recorder>(j, "f");
        SceneObject* second = scene.CreateObject("Second");
        second->AddComponent<Recorder>(j, "s");
        // This runs while First is being freed, so Second joins the destruction that is already
        // under way.
        first->onDestroy = [&] { scene.Destroy(second); };
        scene.CreateObject("Third")->AddComponent<Recorder>(j, "t");
        scene.RunFrame(kFrame);
        j.clear();
        scene.Destroy(&first->Object());
        scene.RunFrame(kFrame);
        // Second went in the same frame as First: of three objects only Third is left.
        EXPECT_EQ(scene.ObjectCount(), 1u);
        j.clear();
    }
    // Only Third is still there to be told. First and Second had their hooks earlier and are not
    // notified again.
    EXPECT_EQ(j, (Journal{"t.OnDisable", "t.OnDestroy"}));
}

// The closing scene: OnDisable root by root, then OnDestroy, as destroying each root in turn;
// what OnDestroy makes is itself made and destroyed, and nothing bound to the scene fires.
TEST(SceneLifecycle, ClosingTheSceneNotifiesInTreeOrderAndTakesWhatOnDestroyMakes) {
    Journal j;
    int fired = 0;
    {
        Scene scene;
        log::Capture logs;
        SceneObject* a = scene.CreateObject("A");
        a->AddComponent<Recorder>(j, "a");
        scene.CreateObject("A1", a)->AddComponent<Recorder>(j, "a1");
        SceneObject* b = scene.CreateObject("B");
        auto* bRec = b->AddComponent<Recorder>(j, "b");
        auto* pending = scene.CreateObject("Pending")->AddComponent<Recorder>(j, "p");
        // The component wakes with its object and is disabled by this SetActive. Both fall before
        // the journal is cleared, so closing the scene owes it only OnDestroy.
        scene.CreateObject("Off")->AddComponent<Recorder>(j, "off")->Object().SetActive(false);
        bRec->onDestroy = [&] {
            // A new root (made and destroyed the ordinary way) and a child of a dying object.
            scene.CreateObject("Late")->AddComponent<Recorder>(j, "late");
            // The parent is dying already, so this component never wakes, and the expected journal
            // has no "orphan" entry at all.
            scene.CreateObject("Orphan", a)->AddComponent<Recorder>(j, "orphan");
            // A timer with no delay, bound to a component that is just being destroyed: it would
            // be due at the first chance, yet must not fire.
            scene.GetTimers().Start(bRec->Id(), 0.0, [&] { ++fired; });
        };
        scene.GetTimers().Start(a->Id(), 10.0, [&] { ++fired; });
        scene.RunFrame(kFrame);
        // OnDisable is noted by this call and then cleared, which leaves only OnDestroy for the
        // closing scene.
        scene.Destroy(&pending->Object());  // destroyed, not yet flushed
        j.clear();
    }
    // The object destroyed beforehand gets its OnDestroy before the living roots do. "late" wakes
    // in the middle of b.OnDestroy, and its own end comes after the roots that were there before
    // it.
    EXPECT_EQ(j, (Journal{"a.OnDisable", "a1.OnDisable", "b.OnDisable", "p.OnDestroy",
                          "a.OnDestroy", "a1.OnDestroy", "b.OnDestroy", "late.Awake",
                          "late.OnEnable", "off.OnDestroy", "late.OnDisable", "late.OnDestroy"}));
    EXPECT_EQ(fired, 0);
}

TEST(SceneLifecycle, ActiveInHierarchyFollowsEveryAncestor) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    SceneObject* root = scene.CreateObject("Root");
    SceneObject* mid = scene.CreateObject("Mid", root);
    SceneObject* leaf = scene.CreateObject("Leaf", mid);
    leaf->AddComponent<Recorder>(j, "leaf");
    j.clear();

    root->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    EXPECT_TRUE(leaf->ActiveSelf());
    // Changes nothing the leaf can notice, since the root already holds it down; no second
    // OnDisable follows.
    mid->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(leaf->ActiveInHierarchy());  // mid still holds it down
    mid->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy());
    // Four SetActive calls, but the leaf's effective state changed only twice, and the hooks
    // follow that state.
    EXPECT_EQ(j, (Journal{"leaf.OnDisable", "leaf.OnEnable"}));

    // Moving under an inactive parent deactivates too.
    SceneObject* off = scene.CreateObject("Off");
    off->SetActive(false);
    leaf->SetParent(off);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
}

TEST(SceneLifecycle, AwakeWaitsForTheFirstActivationAndDisabledGetsNoUpdate) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    SceneObject* obj = scene.CreateObject("Obj");
    obj->SetActive(false);
    auto* rec = obj->AddComponent<Recorder>(j, "r");
    scene.RunFrame(kFrame);
    EXPECT_TRUE(j.empty());

    obj->SetActive(true);
    EXPECT_EQ(j, (Journal{"r.Awake", "r.OnEnable"}));
    // Disabled after Awake but before its first frame, so Start is still owed.
    rec->SetEnabled(false);
    j.clear();
    scene.RunFrame(kFrame);
    EXPECT_TRUE(j.empty());
    rec->SetEnabled(true);
    scene.RunFrame(kFrame);
    // The Start held back by the disabled frame comes now, in the first frame that finds the
    // component enabled.
    EXPECT_EQ(j, (Journal{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST(SceneLifecycle, FixedStepsRunBeforeUpdateAndHooksFrameTheFrame) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("Obj")->AddComponent<Recorder>(j, "r")->noteFixed = true;
    scene.AddFrameStartHook([&] { j.push_back("input"); });
    // Runs once per fixed step, ahead of the components' FixedUpdate in that step, and is given
    // the step length rather than the frame time.
    scene.AddFixedStepHook([&](double dt) {
        EXPECT_DOUBLE_EQ(dt, 0.02);
        j.push_back("nav");
    });
    const auto render = scene.AddEndOfFrameHook([&] { j.push_back("render"); });
    j.clear();
    // 0.05 / 0.02 gives two whole steps; the 0.01 left over is too short for a third.
    scene.RunFrame(0.05);  // owes two fixed steps
    EXPECT_EQ(j, (Journal{"input", "r.Start", "nav", "r.FixedUpdate", "nav", "r.FixedUpdate",
                          "r.Update", "r.LateUpdate", "render"}));
    // Hooks are removed by the handle that adding them returned; "render" is missing from the next
    // journal.
    scene.RemoveHook(render);
    j.clear();
    // A frame of no length still runs Update and LateUpdate but owes no fixed step.
    scene.RunFrame(0.0);
    EXPECT_EQ(j, (Journal{"input", "r.Update", "r.LateUpdate"}));
}

TEST(SceneLifecycle, PauseReachesAwakeComponentsOnActiveObjects) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    scene.CreateObject("On")->AddComponent<Recorder>(j, "on");
    SceneObject* off = scene.CreateObject("Off");
    off->AddComponent<Recorder>(j, "off");
    // The component has been awake before, so it is the inactive object alone that keeps the pause
    // from it.
    off->SetActive(false);
    j.clear();
    scene.Pause(true);
    scene.Pause(false);
    EXPECT_EQ(j, (Journal{"on.Pause", "on.Resume"}));
    EXPECT_FALSE(scene.IsPaused());
}

// A component that owns a timer, a tween and a routine, to check they end with it.
class Busy : public Component {
  public:
    int ticks = 0;
    float value = 0.0f;
    int routineSteps = 0;

    // Never ends by itself. It counts before it suspends, so the first step is counted when the
    // routine starts and one more at each resumption.
    Routine Loop() {
        for (;;) {
            ++routineSteps;
            co_await NextFrame();
        }
    }

  protected:
    void Awake() override {
        // Ten seconds is far longer than these tests run, so the timer never completes; the second
        // callback counts its ticks. It captures this, so it must not outlive the component whose
        // id it is bound to.
        GetScene().GetTimers().Start(
            Id(), 10.0, [] {}, [this](double) { ++ticks; });
        // The tween writes straight into a member of this component, so it too has to stop when
        // the owner goes.
        GetScene().GetTweens().To(Id(), &value, 100.0f, 10.0);
        StartRoutine(Loop(), "loop");
    }
};

TEST(SceneLifecycle, DestroyingAnOwnerEndsItsTimersTweensAndRoutinesAtOnce) {
    Scene scene;
    SceneObject* obj = scene.CreateObject("Busy");
    Busy* busy = obj->AddComponent<Busy>();
    scene.RunFrame(0.1);
    scene.RunFrame(0.1);
    ASSERT_EQ(busy->ticks, 2);
    ASSERT_EQ(busy->routineSteps, 3);  // once at start, once per frame
    ASSERT_GT(busy->value, 0.0f);

    scene.Destroy(obj);
    // Checked before another frame runs: Destroy itself drops the work, without waiting for the
    // object to be freed.
    EXPECT_EQ(scene.GetTimers().Count(), 0u);
    EXPECT_EQ(scene.GetTweens().Count(), 0u);
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
    // With the component freed, ASan would flag any later touch.
    scene.RunFrame(0.1);
    scene.RunFrame(0.1);
}

TEST(SceneLifecycle, DeactivatingStopsRoutinesButNotTimersAndInactiveRefusesNewOnes) {
    Scene scene;
    log::Capture logs;
    SceneObject* obj = scene.CreateObject("Busy");
    Busy* busy = obj->AddComponent<Busy>();
    obj->SetActive(false);
    EXPECT_EQ(scene.GetRoutines().CountOf(busy->Id()), 0u);
    // The timer started in Awake is still there, although the routine started beside it is gone.
    EXPECT_EQ(scene.GetTimers().Count(), 1u);
    // The refusal is reported through an invalid handle and a warning, not by throwing.
    EXPECT_FALSE(busy->StartRoutine(busy->Loop(), "again").Valid());
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "inactive"));
}

TEST(SceneLifecycle, FindComponentGoesByCreationOrderAndSkipsTheDead) {
    Journal j;  // outlives the scene, whose teardown still reports
    Scene scene;
    auto* first = scene.CreateObject("One")->AddComponent<Recorder>(j, "1");
    auto* second = scene.CreateObject("Two")->AddComponent<Recorder>(j, "2");
    EXPECT_EQ(scene.FindComponent<Recorder>(), first);
    first->Object().SetActive(false);
    EXPECT_EQ(scene.FindComponent<Recorder>(), second);
    EXPECT_EQ(scene.FindComponent<Recorder>(true), first);
    // Destroyed but not yet freed, the second one is hidden at once. The first is inactive, so the
    // plain search then finds nothing.
    scene.Destroy(second);
    EXPECT_EQ(scene.FindComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene.FindComponents<Recorder>(true).size(), 1u);
}

TEST(SceneLifecycle, CreatingUnderADestroyedParentDiesWithIt) {
    Journal j;
    Scene scene;
    log::Capture logs;
    SceneObject* parent = scene.CreateObject("P");
    scene.Destroy(parent);
    // The call still returns an object, already marked as destroyed, so the caller can go on using
    // the pointer until the frame ends.
    SceneObject* orphan = scene.CreateObject("Orphan", parent);
    orphan->AddComponent<Recorder>(j, "o");
    EXPECT_TRUE(orphan->IsDestroyed());
    scene.RunFrame(kFrame);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // The component never woke, so it gets no OnDestroy either.
    EXPECT_TRUE(j.empty());
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "destroyed"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Starts work bound to itself while it is being torn down.
class LastWords : public Component {
  public:
    // Points at a counter of the test and has to be set before the object is destroyed, as the
    // teardown hooks read it.
    int* fired = nullptr;

  protected:
    // OnDisable runs within Destroy and OnDestroy later in the frame's flush, so work is started
    // at both stages of dying.
    void OnDisable() override { Schedule(); }
    void OnDestroy() override { Schedule(); }

  private:
    void Schedule() {
        // Copied to a local so that a callback fired too late could still be counted without
        // reading the freed component.
        int* f = fired;
        GetScene().GetTimers().Start(Id(), 0.0, [this, f] {
            ++*f;
            (void)Object().Name();  // would read freed memory
        });
        // Bound to the object's id, while the timer uses the component's, so both kinds of owner
        // are covered.
        GetScene().GetTweens().To(Object().Id(), &scratch_, 1.0f, 0.0);
    }
    float scratch_ = 0.0f;
};

TEST(SceneLifecycle, WorkStartedWhileDyingIsCancelledWithTheOwner) {
    int fired = 0;
    Scene scene;
    SceneObject* obj = scene.CreateObject("Dying");
    obj->AddComponent<LastWords>()->fired = &fired;
    scene.Destroy(obj);
    scene.RunFrame(0.1);  // OnDestroy runs here
    // A second frame gives work started during the flush a chance to fire if it had survived.
    scene.RunFrame(0.1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(scene.GetTimers().Count(), 0u);
    EXPECT_EQ(scene.GetTweens().Count(), 0u);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A routine that destroys its own object half way.
class SelfDestruct : public Component {
  public:
    std::vector<std::string>* trail = nullptr;

    Routine Run() {
        trail->push_back("armed");
        co_await Seconds(0.5);
        trail->push_back("boom");
        // The routine is still running inside the object it destroys. It goes on to its next
        // co_await and is not resumed from there.
        GetScene().Destroy(&Object());
        co_await NextFrame();
        trail->push_back("after");  // never: the owner is gone
    }

  protected:
    // Awake would be too early: it runs inside AddComponent, before the test has set trail. Start
    // waits for the next frame.
    void Start() override { StartRoutine(Run(), "fuse"); }
};

TEST(SceneLifecycle, ARoutineMayDestroyItsOwnObject) {
    std::vector<std::string> trail;
    Scene scene;
    scene.CreateObject("Bomb")->AddComponent<SelfDestruct>()->trail = &trail;
    // Ten frames of 0.1 make one second, enough to pass the 0.5 fuse and still run frames in which
    // "after" would show up.
    for (int i = 0; i < 10; ++i) scene.RunFrame(0.1);
    EXPECT_EQ(trail, (std::vector<std::string>{"armed", "boom"}));
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(scene.GetRoutines().Count(), 0u);
}

}  // namespace
}  // namespace engine
