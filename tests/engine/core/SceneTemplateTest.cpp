// Scene templates: parsing, settings access and instantiation through the factory.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

// Keeps what its settings said and what it could see when it woke.
class Sign : public Component {
  public:
    std::string text;
    int level = 0;
    float speed = 0.0f;
    bool lit = false;
    Vec3 offset{};
    std::vector<std::string> names;
    // Tells whether the children already existed when Awake ran.
    bool sawChildAtAwake = false;
    bool configuredBeforeAwake = false;

    // The fallbacks differ from the members' initial values ("none" against an empty text, -1
    // against 0, 1.5 against 0), so a test can tell an absent setting from a Configure that was
    // never called.
    void Configure(const TemplateSettings& s) override {
        text = s.GetString("text", "none");
        level = s.GetInt("level", -1);
        speed = s.GetFloat("speed", 1.5f);
        lit = s.GetBool("lit");
        offset = s.GetVec3("offset");
        names = s.GetStringList("names");
        // awoke_ is set only in Awake, so it is still false here if the settings arrive first.
        configuredBeforeAwake = !awoke_;
    }
    bool Awoke() const { return awoke_; }

  protected:
    void Awake() override {
        awoke_ = true;
        // FindChild also finds inactive children, so the switched-off Lamp counts.
        sawChildAtAwake = Object().FindChild("Lamp") != nullptr;
    }

  private:
    bool awoke_ = false;
};

// Leaves gaps on purpose for the test below: no speed, an offset without y, a component type that
// is not registered, and a Lamp that is inactive and whose Sign has no settings.
constexpr const char* kRoom = R"({
  "name": "Room", "layer": 6, "tag": "Build",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
  "components": [
    {"type": "Sign", "settings": {"text": "接线区域", "level": 3, "lit": true,
                                   "offset": {"x": 1, "z": -1}, "names": ["a", "b"]}},
    {"type": "Hologram"}
  ],
  "children": [
    {"name": "Lamp", "active": false, "components": [{"type": "Sign"}],
     "children": [{"name": "Bulb", "transform": {"position": [0, 1, 0]}}]}
  ]
})";

TEST(SceneTemplate, InstantiatesTheTreeWithComponentsAndSkipsUnknownTypes) {
    std::string error;
    auto tmpl = SceneTemplate::Parse(kRoom, &error);
    ASSERT_TRUE(tmpl) << error;
    // The root counts too: Room, Lamp and Bulb.
    EXPECT_EQ(tmpl->NodeCount(), 3u);

    Scene scene;
    // Has to come before Instantiate, which makes components by their type name. Only Sign is
    // registered, so "Hologram" cannot be made.
    scene.GetFactory().Register<Sign>("Sign");
    log::Capture logs;
    SceneObject* parent = scene.CreateObject("Map");
    SceneObject* room = scene.Instantiate(*tmpl, parent);

    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->Parent(), parent);
    EXPECT_EQ(room->Layer(), 6);
    EXPECT_TRUE(room->CompareTag("Build"));
    EXPECT_EQ(room->GetTransform().LocalPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(room->GetTransform().LocalEuler(), (Vec3{0, 90, 0}));
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "\"Hologram\""));
    // The unknown type costs only its own entry; the rest of the node and its children are still
    // built.
    EXPECT_EQ(room->ComponentCount(), 1u);

    Sign* sign = room->GetComponent<Sign>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->text, "接线区域");
    EXPECT_EQ(sign->level, 3);
    EXPECT_FLOAT_EQ(sign->speed, 1.5f);  // absent: default
    EXPECT_TRUE(sign->lit);
    // The missing y becomes 0.
    EXPECT_EQ(sign->offset, (Vec3{1, 0, -1}));
    EXPECT_EQ(sign->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(sign->configuredBeforeAwake);
    EXPECT_TRUE(sign->sawChildAtAwake);  // Awake runs once the whole tree is built

    SceneObject* lamp = room->Find("Lamp");
    ASSERT_NE(lamp, nullptr);
    EXPECT_FALSE(lamp->ActiveSelf());
    // Bulb has no "active" member of its own; it is held down by Lamp.
    EXPECT_FALSE(room->Find("Lamp/Bulb")->ActiveInHierarchy());
    Sign* lampSign = lamp->GetComponent<Sign>();
    // Configure has run although the entry has no settings and the component is asleep, otherwise
    // the text would still be empty.
    EXPECT_EQ(lampSign->text, "none");
    EXPECT_FALSE(lampSign->Awoke());  // asleep until the lamp is switched on
    lamp->SetActive(true);
    EXPECT_TRUE(lampSign->Awoke());
    // World position through the rotated, scaled parent: (0,1,0) scaled by 2, up from (1,2,3).
    Vec3 bulb = room->Find("Lamp/Bulb")->GetTransform().Position();
    EXPECT_NEAR(bulb.x, 1.0f, 1e-5f);
    // 2 + 2 * 1 = 4. The quarter turn is about the y axis, so it does not move a point lying on
    // that axis.
    EXPECT_NEAR(bulb.y, 4.0f, 1e-5f);
    EXPECT_NEAR(bulb.z, 3.0f, 1e-5f);

    // A second copy is independent of the first.
    SceneObject* again = scene.Instantiate(*tmpl);
    EXPECT_NE(again, room);
    // Two signs per copy, on Room and Lamp, make four. The flag is needed because the second
    // copy's Lamp is still off.
    EXPECT_EQ(scene.FindComponents<Sign>(true).size(), 4u);
}

TEST(SceneTemplate, StructureErrorsSayWhere) {
    struct Case {
        const char* json;
        const char* where;
    };
    // Each case pairs a faulty template with a fragment of the message it must give. Faults below
    // the root are located by a path of list indices counted from 0, as in
    // children[0].transform.scale.
    const Case cases[] = {
        {"{", "parse error"},
        {"[]", "a node must be an object"},
        {R"({"active": true})", "\"name\" must be a string"},
        {R"({"name": "A", "children": [{"name": "B", "transform": {"scale": [1, 2]}}]})",
         "children[0].transform.scale: expected 3 numbers"},
        {R"({"name": "A", "components": [{"settings": {}}]})", "components[0]"},
        {R"({"name": "A", "layer": 1.5})", "layer: expected a whole number"},
        {R"({"name": "A", "components": [{"type": "X", "settings": []}]})",
         "components[0].settings: expected an object"},
        {R"({"name": "A", "children": [{"name": "B"}, 7]})",
         "children[1]: a node must be an object"},
        {R"({"name": "A", "children": [{"name": "B"}, {"tag": "T"}]})",
         "children[1]: \"name\" must be a string"},
        {R"({"name": "A", "components": [{"type": "X"}, "Y"]})",
         "components[1]: expected an object"},
        {R"({"name": "A", "transform": {"rotation": {"y": "90"}}})",
         "transform.rotation: expected 3 numbers"},
        {R"({"name": "A", "transform": {"position": [1, 2, 3, 4]}})",
         "transform.position: expected 3 numbers"},
        {R"({"name": "A", "transform": {"scale": [1, [2], 3]}})",
         "transform.scale: expected 3 numbers"},
        {R"({"name": "A", "children": {}})", "children: expected a list"},
        {R"({"name": "A", "transform": 3})", "transform: expected an object"},
        {R"({"name": "A"} {"name": "B"})", "parse error"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Any such fault rejects the template as a whole: Parse returns an empty result and fills
        // in the error.
        EXPECT_FALSE(SceneTemplate::Parse(c.json, &error)) << c.json;
        EXPECT_NE(error.find(c.where), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(SceneTemplate, KeepsNestedSettingsWholeAndSkipsUnknownMembers) {
    std::string error;
    auto tmpl = SceneTemplate::Parse(R"({
      "name": "Desk", "note": {"deep": [1, {"x": [2]}]}, "extra": [[], {}],
      "transform": {"position": {"x": 1, "w": {"ignored": true}}, "pivot": [9, 9]},
      "components": [{"type": "Sign", "future": {"a": [1]},
                      "settings": {"list": [1, [2, 3], {"k": "v"}], "obj": {"inner": {"n": 5}}, "s": "t",
                                   "after": null}}]
    })",
                                     &error);
    ASSERT_TRUE(tmpl) << error;
    const TemplateNode& root = tmpl->Root();
    // Position is given here as an object with x only. The unknown "w" is skipped together with
    // the object inside it, and the missing y stays 0.
    EXPECT_EQ(root.position.x, 1.0f);
    EXPECT_EQ(root.position.y, 0.0f);
    EXPECT_EQ(root.scale.x, 1.0f);  // untouched members keep their defaults
    ASSERT_EQ(root.components.size(), 1u);
    // The output has its keys sorted and no spaces: "after" stood last in the source and comes
    // first here. Nested lists, objects and the null are kept.
    EXPECT_EQ(root.components[0].settings.ToJson(),
              R"({"after":null,"list":[1,[2,3],{"k":"v"}],"obj":{"inner":{"n":5}},"s":"t"})");
    EXPECT_EQ(root.components[0].settings.GetObject("obj").GetObject("inner").GetInt("n"), 5);
}

TEST(SceneTemplate, SettingsOfTheWrongKindFallBackWithAWarning) {
    auto s = TemplateSettings::FromJson(
        R"({"n": "7", "f": 2, "list": [1, "x", 3], "v": [1, 2], "o": {"k": 1}, "objs": [{"a": 1}]})");
    ASSERT_TRUE(s);
    log::Capture logs;
    // A number written as a string is not converted, so the caller's default is returned.
    EXPECT_EQ(s->GetInt("n", 5), 5);
    EXPECT_FLOAT_EQ(s->GetFloat("f"), 2.0f);  // an integer is a fine float
    // Only the element of the wrong kind is dropped; its neighbours stay in order.
    EXPECT_EQ(s->GetIntList("list"), (std::vector<int>{1, 3}));
    // Two numbers do not make a vector, and the default replaces it whole instead of filling in
    // the third.
    EXPECT_EQ(s->GetVec3("v", Vec3{9, 9, 9}), (Vec3{9, 9, 9}));
    EXPECT_EQ(s->GetObject("o").GetInt("k"), 1);
    EXPECT_EQ(s->GetObjectList("objs").at(0).GetInt("a"), 1);
    // An absent object reads as an empty one, so lookups can be chained without a check at each
    // level.
    EXPECT_TRUE(s->GetObject("missing").Empty());
    // One each for "n", the "x" inside the list, and "v". The absent object and the integer read
    // as a float add none.
    EXPECT_EQ(logs.Count(log::Level::Warning), 3u);
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "\"n\""));
    // Settings must be a JSON object at the top level, so even a well-formed list is refused.
    EXPECT_FALSE(TemplateSettings::FromJson("[1]"));
}

}  // namespace
}  // namespace engine
