// Tree searches: by name, by name fragment, ancestors, paths and components in subtrees.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"

namespace engine {
namespace {

class Marker : public Component {};
class Other : public Component {};

// Station
// ├─ Room (inactive)
// │  ├─ Lv1
// │  │  └─ Door
// │  └─ Lv2
// └─ Garage
//    ├─ Spot_1
//    └─ Door
class SceneSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        station = scene.CreateObject("Station");
        room = scene.CreateObject("Room", station);
        lv1 = scene.CreateObject("Lv1", room);
        innerDoor = scene.CreateObject("Door", lv1);
        lv2 = scene.CreateObject("Lv2", room);
        garage = scene.CreateObject("Garage", station);
        spot = scene.CreateObject("Spot_1", garage);
        garageDoor = scene.CreateObject("Door", garage);
        room->SetActive(false);
    }

    Scene scene;
    SceneObject *station, *room, *lv1, *innerDoor, *lv2, *garage, *spot, *garageDoor;
};

TEST_F(SceneSearch, FindChildExactLooksAtChildrenFirstThenDepthFirstIncludingInactive) {
    struct Case {
        const char* name;
        bool contains;
        SceneObject* expected;
    };
    const Case cases[] = {
        {"Lv1", false, lv1},                                   // inactive subtree searched
        {"Door", false, innerDoor},                            // depth first: Room before Garage
        {"Spot", false, nullptr},                              // exact needs the whole name
        {"Spot", true, spot},        {"Stat", true, station},  // contains: the start itself counts
        {"Station", false, nullptr},                           // exact: the start never counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(station->FindChild(c.name, c.contains), c.expected)
            << c.name << (c.contains ? " (contains)" : " (exact)");
    // A direct child wins over a deeper, earlier match.
    EXPECT_EQ(garage->FindChild("Door"), garageDoor);
}

TEST_F(SceneSearch, FindParentIsTheNearestAncestorAndNeverSelf) {
    SceneObject* named = scene.CreateObject("Door", garageDoor);  // Door under Door
    EXPECT_EQ(named->FindParent("Door"), garageDoor);
    EXPECT_EQ(garageDoor->FindParent("Door"), nullptr);
    EXPECT_EQ(innerDoor->FindParent("Station"), station);
    EXPECT_EQ(station->FindParent("Station"), nullptr);
}

TEST_F(SceneSearch, PathsAndSceneWideFind) {
    EXPECT_EQ(room->Find("Lv1/Door"), innerDoor);
    EXPECT_EQ(room->Find("Door"), nullptr);  // not a direct child
    EXPECT_EQ(room->Find("Lv1/Nope"), nullptr);
    // The scene-wide Find sees active objects only; FindRoot sees roots only.
    EXPECT_EQ(scene.Find("Door"), garageDoor);
    EXPECT_EQ(scene.Find("Lv1"), nullptr);
    EXPECT_EQ(scene.FindRoot("Station"), station);
    EXPECT_EQ(scene.FindRoot("Garage"), nullptr);
}

TEST_F(SceneSearch, ComponentsInChildrenHonourInactiveAndPreOrder) {
    Marker* inRoom = lv2->AddComponent<Marker>();
    Marker* onSpot = spot->AddComponent<Marker>();
    Marker* onDoor = garageDoor->AddComponent<Marker>();
    garage->AddComponent<Other>();

    EXPECT_EQ(station->GetComponentInChildren<Marker>(), onSpot);
    EXPECT_EQ(station->GetComponentInChildren<Marker>(true), inRoom);
    EXPECT_EQ(station->GetComponentsInChildren<Marker>(true),
              (std::vector<Marker*>{inRoom, onSpot, onDoor}));
    EXPECT_EQ(station->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(spot->GetComponentInParent<Other>(), garage->GetComponent<Other>());

    // By name over the subtree in pre-order, the start included.
    Marker* innerMark = innerDoor->AddComponent<Marker>();
    EXPECT_EQ(station->FindChildComponents<Marker>("Door"),
              (std::vector<Marker*>{innerMark, onDoor}));
    EXPECT_EQ(station->FindChildComponents<Marker>("Lv", true), (std::vector<Marker*>{inRoom}));
}

// The scene-wide searches remember which components are of a type; what comes, goes, is
// switched off or lies under an inactive object shows in the very next search.
TEST_F(SceneSearch, SceneWideComponentSearchFollowsEveryChange) {
    struct Special : Marker {};
    Marker* first = spot->AddComponent<Marker>();
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{first}));
    EXPECT_EQ(scene.FindComponent<Other>(), nullptr);

    Special* derived = garageDoor->AddComponent<Special>();
    Other* other = garage->AddComponent<Other>();
    Marker* hidden = lv2->AddComponent<Marker>();
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{first, derived}));
    EXPECT_EQ(scene.FindComponents<Marker>(true), (std::vector<Marker*>{first, derived, hidden}));
    EXPECT_EQ(scene.FindComponents<Special>(), (std::vector<Special*>{derived}));
    EXPECT_EQ(scene.FindComponent<Other>(), other);

    room->SetActive(true);
    EXPECT_EQ(scene.FindComponents<Marker>().size(), 3u);
    scene.Destroy(first);
    EXPECT_EQ(scene.FindComponent<Marker>(), derived);
    scene.RunFrame(0.02);  // the flush frees it
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{derived, hidden}));
    scene.Destroy(garage);
    scene.RunFrame(0.02);
    EXPECT_EQ(scene.FindComponents<Marker>(), (std::vector<Marker*>{hidden}));
    EXPECT_EQ(scene.FindComponent<Other>(), nullptr);
}

TEST_F(SceneSearch, DestroyedObjectsAreNoLongerFound) {
    scene.Destroy(garageDoor);
    EXPECT_EQ(garage->FindChild("Door"), nullptr);
    EXPECT_EQ(scene.Find("Door"), nullptr);
    EXPECT_EQ(scene.FindObject(garageDoor->Id()), nullptr);
}

TEST_F(SceneSearch, PreOrderVisitSurvivesChangesMadeWhileWalking) {
    std::vector<std::string> names;
    station->VisitPreOrder([&](SceneObject& o) {
        names.push_back(o.Name());
        if (&o == lv1) scene.CreateObject("Added", garage);  // made before Garage's turn: visited
        if (&o == spot) scene.Destroy(garageDoor);           // destroyed before its turn: skipped
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Station", "Room", "Lv1", "Door", "Lv2", "Garage",
                                               "Spot_1", "Added"}));
}

TEST_F(SceneSearch, SiblingOrderAndReparentingGuards) {
    garageDoor->SetSiblingIndex(0);
    EXPECT_EQ(garage->Child(0), garageDoor);
    EXPECT_EQ(spot->SiblingIndex(), 1);
    station->SetParent(lv1);  // would make a cycle
    EXPECT_EQ(station->Parent(), nullptr);
    EXPECT_EQ(lv1->Parent(), room);
}

}  // namespace
}  // namespace engine
