// Paths to widgets: finding by path and index, resolving unique names, writing paths and dumps.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/WidgetPath.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// UIBuilding/rtUpgradeContent/BuildingItem ×3 (each with imgIcon), a unique texDes.
struct Rows {
    // The scene lives in this member, and the raw pointers below only refer to objects in it. They
    // must not outlive the struct.
    UiScene ui;
    SceneObject* panel;
    SceneObject* content;
    // Kept in creation order, so items[i] is the widget written as BuildingItem[i] while all three
    // exist. Destroying a widget does not clear its entry here.
    std::vector<SceneObject*> items;

    // The order of creation matters, since the dump test addresses its rows by position.
    Rows() {
        panel = &UiScene::Box(ui.Level(testing::kPopup), "UIBuilding", {540, 960}, {1000, 1600});
        content = &UiScene::Box(*panel, "rtUpgradeContent", {500, 800}, {900, 900});
        for (int i = 0; i < 3; ++i) {
            SceneObject& item =
                UiScene::Panel(*content, "BuildingItem", {450, 100.0f + 200 * i}, {800, 150});
            item.AddComponent<Button>();
            // The fills of 0, 0.25 and 0.5 tell the three icons apart even though they share a
            // name.
            UiScene::Panel(item, "imgIcon", {50, 75}, {80, 80})
                .GetComponent<Image>()
                ->SetFillAmount(0.25f * i);
            items.push_back(&item);
        }
        SceneObject& des = UiScene::Box(*panel, "texDes", {500, 1500}, {800, 60});
        des.AddComponent<Text>()->SetText("消防车库");
    }
};

TEST(WidgetPath, PathsCarryIndicesExactlyWhereNamesRepeat) {
    Rows r;
    SceneObject* icon = r.items[2]->Find("imgIcon");
    EXPECT_EQ(WidgetPath::PathOf(*r.panel, *icon), "rtUpgradeContent/BuildingItem[2]/imgIcon");
    EXPECT_EQ(WidgetPath::PathOf(*r.panel, *r.content), "rtUpgradeContent");
    // The root itself has an empty path, which is a valid answer and differs from the nullopt
    // given for a widget outside the root.
    EXPECT_EQ(WidgetPath::PathOf(*r.panel, *r.panel), "");
    EXPECT_EQ(WidgetPath::PathOf(*r.content, *r.panel->Find("texDes")), std::nullopt);
    // Every written path leads back to its widget.
    for (SceneObject* item : r.items)
        EXPECT_EQ(WidgetPath::Find(*r.panel, *WidgetPath::PathOf(*r.panel, *item)), item);

    // Once only one is left the index goes away.
    r.ui.scene.Destroy(r.items[0]);
    // No frame runs between the two Destroy calls and the next check, so destroyed siblings must
    // stop counting at once.
    r.ui.scene.Destroy(r.items[1]);
    EXPECT_EQ(WidgetPath::PathOf(*r.panel, *icon), "rtUpgradeContent/BuildingItem/imgIcon");
}

// Indices count from 0 among siblings of the same name, so [3] is past the end. A ".." step goes
// up to the parent, and an empty step between two slashes finds nothing.
TEST(WidgetPath, FindingByPathIndexAndName) {
    Rows r;
    struct Case {
        const char* path;
        SceneObject* want;
    } cases[] = {
        {"rtUpgradeContent/BuildingItem[1]", r.items[1]},
        {"rtUpgradeContent/BuildingItem", r.items[0]},  // no index: the first
        {"rtUpgradeContent/BuildingItem[3]", nullptr},
        {"rtUpgradeContent/BuildingItem[1]/../BuildingItem[2]", r.items[2]},
        {"rtUpgradeContent//BuildingItem", nullptr},
        {"missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(WidgetPath::Find(*r.panel, c.path), c.want) << c.path;

    std::string error;
    // A bare name is searched for through the whole panel and must be unique; Resolve refuses to
    // pick one of several. A string with slashes is followed as a path, and the three failures are
    // worded differently.
    EXPECT_EQ(WidgetPath::Resolve(*r.panel, "texDes", &error), r.panel->Find("texDes"));
    EXPECT_EQ(WidgetPath::Resolve(*r.panel, "imgIcon", &error), nullptr);
    EXPECT_EQ(error, "3 widgets are named \"imgIcon\" in \"UIBuilding\"; give a path");
    EXPECT_EQ(WidgetPath::Resolve(*r.panel, "btnNone", &error), nullptr);
    EXPECT_EQ(error, "no widget named \"btnNone\" in \"UIBuilding\"");
    EXPECT_EQ(WidgetPath::Resolve(*r.panel, "rtUpgradeContent/BuildingItem[9]", &error), nullptr);
    EXPECT_EQ(error, "no widget at \"rtUpgradeContent/BuildingItem[9]\" in \"UIBuilding\"");
}

TEST(WidgetPath, TheDumpSaysWhatAPlayerCouldSeeAndTap) {
    Rows r;
    Widget::Of(*r.items[0])->SetLocalScale({0, 0});  // hidden the way price buttons are
    r.items[1]->AddComponent<CanvasGroup>()->SetInteractable(false);
    const std::vector<WidgetInfo> rows = DumpWidgets(*r.panel);
    // The panel itself is left out: one row for the content, two for each of the three items, one
    // for the text. Parents come before their children, so item i is row 1 + 2i and its icon the
    // row after.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0].path, "rtUpgradeContent");
    EXPECT_EQ(rows[0].kind, "Rect");
    // A widget without an image has no fill at all, unlike the first icon below, whose fill is a
    // real 0.
    EXPECT_EQ(rows[0].fill, std::nullopt);

    const WidgetInfo& zero = rows[1];
    EXPECT_EQ(zero.path, "rtUpgradeContent/BuildingItem[0]");
    // The item carries both an Image and a Button; the dump names it by the button.
    EXPECT_EQ(zero.kind, "Button");
    EXPECT_FALSE(zero.visible);
    EXPECT_TRUE(zero.interactable);  // it would take taps; it just cannot be seen
    EXPECT_FALSE(rows[2].visible);   // under a zero scale
    EXPECT_EQ(rows[2].fill, 0.0f);
    EXPECT_EQ(rows[3].path, "rtUpgradeContent/BuildingItem[1]");
    EXPECT_TRUE(rows[3].visible);
    EXPECT_FALSE(rows[3].interactable);
    EXPECT_EQ(rows[4].name, "imgIcon");
    EXPECT_EQ(rows[4].kind, "Image");
    EXPECT_FALSE(rows[4].interactable);  // the button above takes its taps, not the icon
    EXPECT_EQ(rows[6].fill, 0.5f);
    EXPECT_EQ(rows[7].kind, "Text");
    EXPECT_EQ(rows[7].text, "消防车库");
}

}  // namespace
}  // namespace engine::ui
