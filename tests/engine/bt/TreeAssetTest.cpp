// Tree assets: typed settings filled from the asset, shared settings bound to the tree's
// variables, strict rejection of unknown tasks and settings and of mistyped values, loading by
// name through the asset store, and the runner component.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/bt/Settings.h"
#include "engine/bt/TaskFactory.h"
#include "engine/bt/TreeAsset.h"
#include "engine/bt/TreeLibrary.h"
#include "engine/bt/TreeRunner.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "tests/engine/bt/Probes.h"

namespace engine::bt {
namespace {

// Follows a behaviour tree from its asset text to a ticking agent. A task lists its fields in
// Settings, and the parser fills them through that one list, either with a literal or by binding a
// shared setting to a variable of the tree. The fixture registers its tasks with a factory before
// anything is loaded, since parsing looks up type names there. Loaded assets are then instantiated
// into trees that each hold their own variables. The later tests drop the asset layer: they check
// the typed variable store by hand, then let scene frames drive trees through the runner.
enum class Room : int { None = 0, Canteen = 3, Hall = 14 };
// Each entry pairs an accepted name with its number, so an asset may write "Canteen" or 14. A
// number missing from the table, such as 5, is refused. The rejection message lists the names in
// this order, so adding or moving an entry changes the text that the rejection cases expect.
constexpr EnumName kRoomNames[] = {{"None", 0}, {"Canteen", 3}, {"Hall", 14}};

// Every setting kind, with the defaults a fresh task has.
class Walk : public Action {
  public:
    // The values below are part of the test. The answer walk leaves several settings out of its
    // asset and is expected to show speed 2.5, label "walk" and counter 5, while the patrol
    // overrides them with different ones, so a changed default needs the matching assertion
    // changed as well.
    int destinationIndex = -1;
    float speed = 2.5f;
    bool CanInterruption = false;
    std::string label = "walk";
    Vec3 target{9, 9, 9};
    Vec3 offset{};
    Room room = Room::None;
    std::vector<std::string> keys;
    std::vector<int> indices;
    std::vector<float> weights;
    // Until it is bound, the shared setting holds its own value, here 5, and IsShared is false.
    // Once bound to a variable it reads that variable instead, so the patrol's counter gives 2 and
    // the 5 no longer shows.
    SharedVar<int> counter{5};
    // An object reference has no literal form in an asset: a plain 5 is refused, and only {"var":
    // name} is taken.
    SharedVar<ObjectId> who;
    // Elements may differ in type within one list, and literals may stand beside references to
    // variables.
    std::vector<SharedAny> params;

    // The string is both the key looked for in the asset and the name shown in errors, and the
    // type of the field decides which values are accepted. A key that is not visited here is
    // reported as an unknown setting, which is how "destIndex" gets caught, so a new field has to
    // be added to this list before assets can set it.
    void Settings(SettingVisitor& s) override {
        s("destinationIndex", destinationIndex);
        s("speed", speed);
        s("CanInterruption", CanInterruption);
        s("label", label);
        s("target", target);
        // The field is a Vec3, but the asset must give exactly two numbers: they land in x and y
        // and z keeps its 0, as in {1, 2, 0}. A list of three is rejected.
        s.Vec2("offset", offset);
        s("room", room, kRoomNames);
        s("keys", keys);
        s("indices", indices);
        s("weights", weights);
        s("counter", counter);
        s("who", who);
        s("params", params);
    }

  protected:
    Status OnUpdate() override { return Status::Running; }
};

// Writes its result back through the shared setting, so a bound counter changes the variable for
// the whole tree: a variable holding 2 holds 3 after one update. This makes the variable a witness
// of whether the task has run.
class Count : public Action {
  public:
    SharedVar<int> counter;
    void Settings(SettingVisitor& s) override { s("counter", counter); }

  protected:
    Status OnUpdate() override {
        counter.Set(counter.Get() + 1);
        return Status::Success;
    }
};

// Keeps no state of its own and reads the flag afresh on each update, so a variable changed
// between ticks alters the answer the next time the conditional is evaluated.
class IsSet : public Conditional {
  public:
    SharedVar<bool> flag;
    void Settings(SettingVisitor& s) override { s("flag", flag); }

  protected:
    Status OnUpdate() override { return flag.Get() ? Status::Success : Status::Failure; }
};

// Members are built in the order they are declared, so library comes last because it is
// constructed from the other two. The tasks are registered in the constructor body, when library
// already exists, so loads depend on it consulting this same factory at that later time.
class TreeAssetTest : public ::testing::Test {
  protected:
    TreeAssetTest() {
        factory.Register<Walk>("Walk");
        factory.Register<Count>("Count");
        factory.Register<IsSet>("IsSet");
    }

    // Uses EXPECT rather than ASSERT, so one text that is wrongly accepted is printed and the
    // remaining cases still run. The name "T" does not appear in the expected messages, because
    // the asset's name is put in front by the library and not by the parser.
    std::string Reject(const std::string& text) {
        std::string error;
        EXPECT_FALSE(TreeAsset::Parse(text, "T", factory, &error)) << text;
        return error;
    }

    TaskFactory factory;
    // Asset names are resolved below this folder: "Broken" becomes Trees/Broken.json inside it.
    assets::AssetStore store{std::string(SIREN_TEST_FIXTURES) + "/bt"};
    TreeLibrary library{store, factory};
};

TEST_F(TreeAssetTest, SettingsOfEveryKindReachTheTask) {
    auto asset = library.Load("Officer");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->NodeCount(), 9u);
    auto tree = asset->Instantiate();
    EXPECT_EQ(tree->Name(), "Officer");
    EXPECT_TRUE(tree->RestartWhenComplete());
    // The indices are positions in the fixture asset, so editing Officer can move them.
    // static_cast does not check the type, which is why both type names are asserted before any
    // Walk field is read.
    auto* answer = static_cast<Walk*>(tree->Nodes()[3]);
    auto* patrol = static_cast<Walk*>(tree->Nodes()[5]);
    ASSERT_EQ(answer->TypeName(), "Walk");
    ASSERT_EQ(patrol->TypeName(), "Walk");

    // Unset settings keep the task's own defaults.
    EXPECT_EQ(answer->destinationIndex, 3);
    EXPECT_EQ(answer->room, Room::Canteen);  // by name
    EXPECT_EQ(answer->offset, (Vec3{1, 2, 0}));
    EXPECT_EQ(answer->speed, 2.5f);
    EXPECT_EQ(answer->label, "walk");
    EXPECT_EQ(answer->counter.Get(), 5);
    EXPECT_FALSE(answer->counter.IsShared());

    EXPECT_EQ(patrol->destinationIndex, 1);
    EXPECT_EQ(patrol->speed, 4.0f);  // a whole number is a fine float
    EXPECT_TRUE(patrol->CanInterruption);
    EXPECT_EQ(patrol->label, "patrol");
    EXPECT_EQ(patrol->target, (Vec3{1, 0, -2}));
    EXPECT_EQ(patrol->room, Room::Hall);  // by value
    EXPECT_EQ(patrol->keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(patrol->indices, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(patrol->weights, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(patrol->counter.IsShared());
    EXPECT_EQ(patrol->counter.VariableName(), "rounds");
    EXPECT_EQ(patrol->counter.Get(), 2);  // the variable's initial value
    // ASSERT is needed here, because the lines below index the list up to 5.
    ASSERT_EQ(patrol->params.size(), 6u);
    EXPECT_EQ(patrol->params[0].VariableName(), "rounds");
    EXPECT_EQ(patrol->params[1].Get(), Value{7});
    EXPECT_EQ(patrol->params[2].Get(), Value{1.5f});
    EXPECT_EQ(patrol->params[3].Get(), Value{true});
    EXPECT_EQ(patrol->params[4].Get(), Value{std::string("x")});
    EXPECT_EQ(patrol->params[5].Get(), (Value{Vec3{0, 1, 2}}));

    // Shared settings are the tree's variables: a write through one is seen by all.
    patrol->counter.Set(10);
    EXPECT_EQ(tree->Variables().Get<int>("rounds"), 10);
    EXPECT_EQ(patrol->params[0].Get(), Value{10});
    ObjectId partner = ObjectId::Next();
    tree->Variables().Set("partner", partner);
    EXPECT_EQ(patrol->who.Get(), partner);
    // Each instance has its own variables.
    auto other = asset->Instantiate();
    // The first tree has already raised its variable to 10, so reading 2 here shows that a new
    // tree starts from the initial value in the asset and not from another tree's current state.
    EXPECT_EQ(other->Variables().Get<int>("rounds"), 2);
}

TEST_F(TreeAssetTest, AnInstantiatedTreeRunsWithItsAborts) {
    auto tree = library.Instantiate("Officer");
    ASSERT_TRUE(tree);
    tree->Start();
    // The call flag is off: the patrol walks (running) — Count has not run yet.
    EXPECT_EQ(tree->Tick(0), Status::Running);
    // The variable still holds its initial 2, which shows that execution stopped at the running
    // patrol and did not reach the counting task.
    EXPECT_EQ(tree->Variables().Get<int>("rounds"), 2);
    // A call comes in: the lower-priority patrol is cut and the answer walk starts.
    tree->Variables().Set("call", true);
    // Setting the variable cuts nothing by itself. This one tick notices the change, aborts the
    // patrol and enters the answer walk, and since Walk answers Running, the answer node is still
    // active when Tick returns.
    tree->Tick(0);
    EXPECT_TRUE(tree->Nodes()[3]->IsActive());
    EXPECT_FALSE(tree->Nodes()[5]->IsActive());
}

TEST_F(TreeAssetTest, RejectsWhatWouldDriveAgentsWrongly) {
    // The error is compared as a whole, including the path to the node. A known type is named
    // after the path as a task or, for the built-in ones, as a node, while an unknown type leaves
    // only the path, as in root.children[0].
    struct Case {
        const char* text;
        const char* error;
    };
    // Nearly every text holds a single mistake, so the expected message can only come from that
    // check. The last one also lacks a root, and its message shows that unknown members are
    // reported ahead of that.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"root":{"type":"Sequence","children":[{"type":"Wlak"}]}})",
         R"(root.children[0]: unknown task "Wlak")"},
        {R"({"root":{"type":"Walk","settings":{"destIndex":1}}})",
         R"(root (task "Walk"): unknown setting "destIndex")"},
        {R"({"root":{"type":"Walk","settings":{"destinationIndex":1.5}}})",
         R"(root (task "Walk"): setting "destinationIndex" expects a whole number)"},
        {R"({"root":{"type":"Walk","settings":{"CanInterruption":1}}})",
         R"(root (task "Walk"): setting "CanInterruption" expects true or false)"},
        {R"({"root":{"type":"Walk","settings":{"room":"Garage"}}})",
         R"(root (task "Walk"): setting "room" expects one of: None Canteen Hall)"},
        {R"({"root":{"type":"Walk","settings":{"room":5}}})",
         R"(root (task "Walk"): setting "room" expects one of: None Canteen Hall)"},
        {R"({"root":{"type":"Walk","settings":{"offset":[1,2,3]}}})",
         R"(root (task "Walk"): setting "offset" expects two numbers)"},
        {R"({"root":{"type":"Walk","settings":{"keys":["a",1]}}})",
         R"(root (task "Walk"): setting "keys" expects a list of strings)"},
        {R"({"root":{"type":"Walk","settings":{"counter":{"var":"n"}}}})",
         R"(root (task "Walk"): setting "counter" refers to undeclared variable "n")"},
        {R"({"variables":{"n":{"type":"float"}},"root":{"type":"Walk","settings":{"counter":{"var":"n"}}}})",
         R"(root (task "Walk"): setting "counter" expects a int variable, "n" is float)"},
        {R"({"root":{"type":"Walk","settings":{"counter":"3"}}})",
         R"(root (task "Walk"): setting "counter" expects a shared int (a literal or {"var": name}))"},
        {R"({"root":{"type":"Walk","settings":{"who":5}}})",
         R"(root (task "Walk"): setting "who" expects a shared object ({"var": name}))"},
        {R"({"root":{"type":"Repeater","settings":{"count":"2"},"child":{"type":"Count"}}})",
         R"(root (node "Repeater"): setting "count" expects a whole number)"},
        {R"({"root":{"type":"Repeater"}})", R"(root (node "Repeater"): missing "child")"},
        {R"({"root":{"type":"Walk","abort":"Self"}})",
         R"(root (task "Walk"): only Sequence and Selector take "abort")"},
        {R"({"root":{"type":"Sequence","abort":"Lower"}})",
         R"(root (node "Sequence").abort: expected one of None, Self, LowerPriority, Both)"},
        {R"({"root":{"type":"Walk","child":{"type":"Count"}}})",
         R"(root (task "Walk"): a task takes no children)"},
        {R"({"root":{"type":"Walk","setting":{}}})",
         R"(root (task "Walk"): unknown member "setting")"},
        {R"({"variables":{"v":{"type":"double"}},"root":{"type":"Count"}})",
         "variables.v.type: expected one of int, float, bool, string, vec3, object, pointer"},
        {R"({"variables":{"v":{"type":"int","value":true}},"root":{"type":"Count"}})",
         "variables.v.value: expected int value"},
        {R"({"tree":{}})", R"((top): unknown member "tree")"},
    };
    for (const Case& c : cases) EXPECT_EQ(Reject(c.text), c.error);
}

TEST_F(TreeAssetTest, TheLibraryLogsARejectedAssetNamingItAndTheTask) {
    // The capture has to exist before the first Load, because the messages are logged during the
    // call.
    log::Capture capture;
    EXPECT_FALSE(library.Load("Broken"));
    EXPECT_TRUE(capture.Has(log::Level::Error,
                            R"(Behaviour tree "Broken" (Trees/Broken.json) rejected: )"
                            R"(root.children[0] (task "Walk"): unknown setting "destIndex")"));
    EXPECT_FALSE(library.Load("Misspelt"));
    EXPECT_TRUE(capture.Contains(log::Level::Error, R"(unknown task "Wlak")"));
    EXPECT_FALSE(library.Load("Nowhere"));
    EXPECT_TRUE(capture.Contains(
        log::Level::Error, R"(Behaviour tree "Nowhere" (Trees/Nowhere.json) cannot be read)"));
    EXPECT_FALSE(library.Load("../bt/Trees/Officer"));  // names stay inside the assets folder
    // Asked after the failed load, so it shows that a rejected asset leaves no cache entry behind.
    EXPECT_FALSE(library.IsCached("Broken"));
    EXPECT_TRUE(library.Load("Officer"));
    EXPECT_TRUE(library.IsCached("Officer"));
    EXPECT_EQ(library.Load("Officer"), library.Load("Officer"));  // parsed once, shared
}

TEST_F(TreeAssetTest, BuiltinNamesCannotBeTakenByTasks) {
    log::Capture capture;
    EXPECT_FALSE(factory.Register<Count>("Sequence"));
    EXPECT_TRUE(capture.Contains(log::Level::Error, "\"Sequence\""));
    // The refused call above used the same class under another name, and the registration made by
    // the fixture still stands.
    EXPECT_TRUE(factory.Has("Count"));
    // Count sets no type name itself, so the factory must have stamped the registered name on the
    // new task.
    EXPECT_EQ(factory.Create("Count")->TypeName(), "Count");
    EXPECT_EQ(factory.Create("Nope"), nullptr);
}

TEST(Blackboard, VariablesAreTypedByName) {
    Blackboard b;
    // The first Set of an unknown name declares it with the type of the value. From then on the
    // type is fixed: the float below is refused, the 3 stays, and reading it as a float gives
    // nullopt instead of a conversion.
    EXPECT_TRUE(b.Set("n", 3));
    EXPECT_FALSE(b.Set("n", 3.5f));  // declared int
    EXPECT_EQ(b.Get<int>("n"), 3);
    EXPECT_EQ(b.Get<float>("n"), std::nullopt);
    EXPECT_EQ(b.Get<int>("missing"), std::nullopt);
    EXPECT_TRUE(b.Set("name", "desk"));
    EXPECT_EQ(b.Get<std::string>("name"), "desk");
    EXPECT_TRUE(b.Declare("n", VarType::Int));  // same type: keeps the value
    EXPECT_EQ(b.Get<int>("n"), 3);
    EXPECT_FALSE(b.Declare("n", VarType::Bool));

    // Typed pointers come back only as the type they went in as.
    struct Agent {
        int id = 7;
    } agent;
    struct Other {};
    EXPECT_TRUE(b.Set("ai", &agent));
    EXPECT_EQ((*b.Get<Agent*>("ai"))->id, 7);
    // Both pointer types share the one variable type Pointer, so the exact type is checked on top
    // of that.
    EXPECT_EQ(b.Get<Other*>("ai"), std::nullopt);
    EXPECT_TRUE(b.Set("ai", static_cast<Agent*>(nullptr)));
    // A stored null is still a value. Get returns an optional that holds a null Agent*, which
    // differs from the nullopt given for a missing name or a wrong type.
    EXPECT_EQ(b.Get<Agent*>("ai"), static_cast<Agent*>(nullptr));
    EXPECT_EQ(b.TypeOf("ai"), VarType::Pointer);

    // A bound shared variable reads and writes the slot; an unbound one its own value.
    SharedVar<int> local(4), bound;
    // Binding needs the slot to exist, and n was declared by the first Set. The write through
    // bound takes n from 3 to 4, while local goes from 4 to 5 on its own, so the two results
    // cannot be mistaken for each other.
    bound.Bind(b.Find("n"), "n");
    bound.Set(bound.Get() + 1);
    local.Set(local.Get() + 1);
    EXPECT_EQ(b.Get<int>("n"), 4);
    EXPECT_EQ(local.Get(), 5);
}

class TickCounter : public Action {
  public:
    // Static, because the task is destroyed along with its agent and the counts are read after
    // that. They also outlive a single test, so the test resets the two counters before it starts.
    static inline int ticks = 0, aborts = 0;
    static inline float lastDelta = 0;

  protected:
    Status OnUpdate() override {
        ++ticks;
        lastDelta = DeltaTime();
        return Status::Running;
    }
    void OnAbort() override { ++aborts; }
};

TEST(TreeRunner, TicksOncePerFrameAndStopsTheTreeWhenDestroyed) {
    TickCounter::ticks = TickCounter::aborts = 0;
    Scene scene;
    SceneObject* agent = scene.CreateObject("agent");
    auto* runner = agent->AddComponent<TreeRunner>();
    runner->SetTree(std::make_unique<Tree>(std::make_unique<TickCounter>(), agent));
    EXPECT_EQ(runner->GetTree()->Owner(), agent);
    for (int i = 0; i < 3; ++i) scene.RunFrame(0.05);
    const int ticked = TickCounter::ticks;
    EXPECT_EQ(ticked, 3);
    EXPECT_FLOAT_EQ(TickCounter::lastDelta, 0.05f);
    scene.GetClock().SetTimeScale(0.0);
    scene.RunFrame(0.05);
    EXPECT_EQ(TickCounter::ticks, ticked + 1);  // trees still tick while paused, with no time
    EXPECT_FLOAT_EQ(TickCounter::lastDelta, 0.0f);
    runner->SetUnscaled(true);
    scene.RunFrame(0.05);
    EXPECT_FLOAT_EQ(TickCounter::lastDelta, 0.05f);
    scene.Destroy(agent);
    scene.RunFrame(0.05);
    EXPECT_EQ(TickCounter::aborts, 1);
    // The two extra ticks are the paused frame and the unscaled one, 3 + 2 = 5, so the frame run
    // after Destroy added none.
    EXPECT_EQ(TickCounter::ticks, ticked + 2);
}

// Swaps its runner's tree from inside its own tick.
class SwapsTree : public Action {
  public:
    static inline int swaps = 0;

  protected:
    Status OnUpdate() override {
        ++swaps;
        // This task is still on the call stack while its tree is being replaced, and it goes on to
        // return a status. The old tree therefore has to stay alive until the tick has unwound.
        Owner()->GetComponent<TreeRunner>()->SetTree(std::make_unique<Tree>(
            std::make_unique<testing::Probe>("next", Status::Running), Owner()));
        return Status::Running;
    }
};

TEST(TreeRunner, ATreeMayReplaceItselfWhileItRuns) {
    SwapsTree::swaps = 0;
    Scene scene;
    SceneObject* agent = scene.CreateObject("agent");
    auto* runner = agent->AddComponent<TreeRunner>();
    runner->SetTree(std::make_unique<Tree>(std::make_unique<SwapsTree>(), agent));
    for (int i = 0; i < 3; ++i) scene.RunFrame(0.02);
    // Three frames but a single swap: the replaced tree is not ticked again.
    EXPECT_EQ(SwapsTree::swaps, 1);
    auto* next = static_cast<testing::Probe*>(runner->GetTree()->Root());
    // At least one, because the test leaves open whether the new tree gets its first tick in the
    // frame of the swap or in the next.
    EXPECT_GE(next->updates, 1);
}

}  // namespace
}  // namespace engine::bt
