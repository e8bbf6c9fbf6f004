// Where widgets land: anchors, pivots, sizes, scale and rotation, canvas scaling, layout groups.
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SafeArea.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// Compares side by side with a tolerance, because the layout works in floats. The label matters: a
// failure is reported at these lines, and only the label tells which case or widget it was.
void ExpectRect(const Rect& r, const Rect& want, const char* label) {
    EXPECT_NEAR(r.x, want.x, 1e-3) << label;
    EXPECT_NEAR(r.y, want.y, 1e-3) << label;
    EXPECT_NEAR(r.width, want.width, 1e-3) << label;
    EXPECT_NEAR(r.height, want.height, 1e-3) << label;
}

// The five vectors stand in the order in which the test hands them to the widget.
struct RectCase {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect want;  // on the 1080×1920 canvas
};

// Size is the anchors' span of the parent plus the size delta, and the pivot lands at the same
// fraction of that span plus the position. For the top bar the span is 1080 × 0, so the size is
// 1080 × 120; its pivot is at y 1920 − 30 = 1890, and as that is the bar's top edge, the bottom is
// at 1770.
TEST(WidgetLayout, AnchorsPivotsPositionsAndSizes) {
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {490, 910, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {100, 40},
         {970, 1870, 100, 40}},
        {"pivot off-centre moves the box",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 100},
         {540, 860, 100, 100}},
        {"stretch inset by a negative size delta",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880}},
        {"top bar stretched across",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, -30},
         {0, 120},
         {0, 1770, 1080, 120}},
        {"stretched with an offset",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0.5f},
         {100, 0},
         {0, 0},
         {100, 0, 1080, 960}},
    };
    for (const RectCase& c : cases) {
        // A scene of its own for each case, so nothing carries over from the case before.
        UiScene ui;
        SceneObject* o = ui.scene.CreateObject("w", &ui.Level(testing::kCommon));
        Widget& w = Widget::Ensure(*o);
        w.SetAnchors(c.anchorMin, c.anchorMax);
        w.SetPivot(c.pivot);
        w.SetAnchoredPosition(c.position);
        w.SetSizeDelta(c.size);
        ExpectRect(w.CanvasRect(), c.want, c.label);
        // Half the reference resolution: half the pixels.
        ExpectRect(w.ScreenRect(),
                   {c.want.x / 2, c.want.y / 2, c.want.width / 2, c.want.height / 2}, c.label);
    }
}

TEST(WidgetLayout, ScaleAndRotationActAroundThePivotAndOnChildren) {
    UiScene ui;
    SceneObject& parent =
        UiScene::Box(ui.Level(testing::kCommon), "parent", {540, 960}, {200, 100});
    Widget& pw = *Widget::Of(parent);
    pw.SetLocalScale({2.0f, 2.0f});
    // Scaling about the central pivot grows the box both ways: 200 × 100 around (540, 960) becomes
    // 400 × 200 from (340, 860).
    ExpectRect(pw.CanvasRect(), {340, 860, 400, 200}, "scaled parent");
    SceneObject& child = UiScene::Box(parent, "child", {50, 25}, {20, 10});
    // The child's own units are doubled too: centre 2·(50−100, 25−50) from the parent's centre.
    ExpectRect(Widget::Of(child)->CanvasRect(), {420, 900, 40, 20}, "child of a scaled parent");

    // The scale goes back to one so that the turn is measured alone.
    pw.SetLocalScale({1.0f, 1.0f});
    pw.SetRotation(90.0f);
    // CanvasRect gives the upright box around the turned widget: 100 wide and 200 high, still
    // centred on (540, 960).
    ExpectRect(pw.CanvasRect(), {490, 860, 100, 200}, "quarter turn swaps the extents");
    // This point is 90 above the centre: within the turned half height of 100, but beyond the
    // unturned 50. With the next check it shows that the hit test follows the rotation.
    EXPECT_TRUE(pw.ContainsCanvasPoint({540, 1050}));
    EXPECT_FALSE(pw.ContainsCanvasPoint({630, 960}));  // inside the unrotated box only
}

// Match 0 takes the width's ratio to 1080, match 1 the height's ratio to 1920, and values between
// blend the two geometrically. For 720 × 1920 at 0.5 the ratios are 0.6667 and 1, giving √0.6667 =
// 0.8165; a plain average would give 0.8333.
TEST(WidgetLayout, CanvasScaleFollowsTheScreenAndTheMatch) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},  {{540, 960}, 0.5f, 0.5f},      {{1080, 2400}, 0.0f, 1.0f},
        {{1080, 2400}, 1.0f, 1.25f}, {{720, 1920}, 0.5f, 0.81650f},
    };
    for (const Case& c : cases) {
        UiScene ui(c.screen);
        ui.canvas->SetMatch(c.match);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
        const Vec2 size = ui.canvas->Size();
        // Whatever the blend, canvas size times scale has to give the screen back, so the canvas
        // covers the whole window.
        EXPECT_NEAR(size.x * c.scale, c.screen.x, 1e-2);
        EXPECT_NEAR(size.y * c.scale, c.screen.y, 1e-2);
    }
    UiScene ui;
    ui.canvas->SetScreenSize({0, -5});  // a minimised window
    // The scale has to stay above zero even without a usable screen size, because a canvas size in
    // units comes from dividing pixels by it.
    EXPECT_GT(ui.canvas->ScaleFactor(), 0.0f);
}

// The smaller of the two ratios wins. At 390 × 844 they are 0.361 and 0.440, so the width decides;
// at 1920 × 1080 they are 1.778 and 0.5625, so the height does.
TEST(WidgetLayout, FittingTheReferenceScalesByWidthOnTallScreensAndByHeightOnWideOnes) {
    struct Case {
        Vec2 screen;
        float scale;  // min(width / 1080, height / 1920)
    } cases[] = {
        {{1080, 1920}, 1.0f},
        {{540, 960}, 0.5f},
        {{390, 844}, 390.0f / 1080.0f},
        {{360, 800}, 1.0f / 3.0f},
        {{768, 1024}, 0.5333333f},
        {{1920, 1080}, 0.5625f},
        {{2532, 1170}, 1170.0f / 1920.0f},
    };
    for (const Case& c : cases) {
        UiScene ui(c.screen);
        ui.canvas->SetScaleMode(CanvasScale::FitReference);
        EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4) << c.screen.x << "x" << c.screen.y;
        // The reference always fits: neither side of the canvas is below it.
        const Vec2 size = ui.canvas->Size();
        EXPECT_GE(size.x, 1080.0f - 0.1f);
        EXPECT_GE(size.y, 1920.0f - 0.1f);
        // One side has to match the reference exactly; otherwise a larger scale would still have
        // fitted.
        EXPECT_TRUE(std::fabs(size.x - 1080.0f) < 0.1f || std::fabs(size.y - 1920.0f) < 0.1f);
    }
    // SetMatch goes back to blending.
    UiScene ui({1080, 2400});
    ui.canvas->SetScaleMode(CanvasScale::FitReference);
    // On this screen fitting gives min(1, 1.25) = 1, so reading 1.25 below proves that the mode
    // really changed.
    ui.canvas->SetMatch(1.0f);
    EXPECT_EQ(ui.canvas->ScaleMode(), CanvasScale::MatchWidthOrHeight);
    EXPECT_NEAR(ui.canvas->ScaleFactor(), 1.25f, 1e-4);
}

TEST(WidgetLayout, ASafeAreaWidgetKeepsInsideTheInsetsAndFollowsThem) {
    UiScene ui;  // 540 × 960 pixels at scale 0.5: the 1080 × 1920 reference
    SceneObject& hud = *ui.scene.CreateObject("hud", &ui.Level(testing::kCommon));
    // Starts as the full level, which is also the result expected for zero insets.
    Widget::Ensure(hud).SetStretch();
    auto* safe = hud.AddComponent<SafeArea>();
    // Insets run left, top, right, bottom in pixels, and one pixel is two canvas units here. In
    // the second case 60 at the bottom lifts y to 120, and 100 at the top leaves 1920 − 120 − 200
    // = 1600 of height.
    struct Case {
        ScreenInsets insets;  // pixels
        Rect want;            // canvas units
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 1080, 1920}},
        {{0, 100, 0, 60}, {0, 120, 1080, 1600}},
        {{40, 0, 20, 0}, {80, 0, 960, 1920}},
        {{-5, NAN, 1e9f, 0}, {0, 0, 2, 1920}},  // nonsense is cleaned; too much leaves a pixel
    };
    for (const Case& c : cases) {
        ui.canvas->SetSafeInsets(c.insets);
        // Called by hand after each change, since this test runs no scene updates. The same
        // component goes through all the cases, so each one also shows that the previous insets
        // are replaced and not added to.
        safe->Apply();
        ExpectRect(Widget::Of(hud)->CanvasRect(), c.want, "insets");
    }
    // Its children lay out inside it: a button at the top right corner clears the notch.
    ui.canvas->SetSafeInsets({0, 100, 0, 60});
    safe->Apply();
    SceneObject& button = *ui.scene.CreateObject("button", &hud);
    Widget& bw = Widget::Ensure(button);
    bw.SetAnchors({1, 1}, {1, 1});
    bw.SetPivot({1, 1});
    bw.SetSizeDelta({100, 100});
    const Rect r = bw.ScreenRect();
    // The button's top edge sits 100 pixels below the screen's 960; its right edge reaches 540, as
    // there is no inset on that side.
    EXPECT_NEAR(r.y + r.height, 960.0f - 100.0f, 0.01f);
    EXPECT_NEAR(r.x + r.width, 540.0f, 0.01f);
}

TEST(WidgetLayout, VerticalListStacksActiveChildrenAndFitsItsHeight) {
    UiScene ui;
    SceneObject& list = UiScene::Box(ui.Level(testing::kCommon), "list", {540, 960}, {400, 50});
    auto* group = list.AddComponent<LayoutGroup>();
    group->SetDirection(LayoutDirection::Vertical);
    // The last two numbers are top 20 and bottom 5, as the expected height below shows.
    group->SetPadding({10, 10, 20, 5});
    group->SetSpacing({0, 8});
    group->SetChildAlignment(TextAnchor::UpperCenter);
    // Only the height is fitted: the width stays 400, while the 50 given to the list is replaced.
    group->SetFit(false, true);
    SceneObject& a = UiScene::Box(list, "a", {}, {300, 100});
    SceneObject& hidden = UiScene::Box(list, "hidden", {}, {300, 999});
    // An inactive child takes neither its 999 of height nor a gap of spacing.
    hidden.SetActive(false);
    SceneObject& b = UiScene::Box(list, "b", {}, {200, 60});
    SceneObject& free = UiScene::Box(list, "free", {0, 0}, {10, 10});
    Widget::Of(free)->SetIgnoreLayout(true);

    // Height = 20 + 100 + 8 + 60 + 5; the widget is centred on (540, 960).
    const float h = 193.0f;
    ExpectRect(Widget::Of(list)->CanvasRect(), {340, 960 - h / 2, 400, h}, "fitted list");
    // The list grows evenly around its central pivot, from 863.5 to 1056.5, and the rows are
    // stacked downwards from this top edge. Each is centred on x 540, so the 300 wide row starts
    // at 390 and the 200 wide one at 440.
    const float top = 960 + h / 2;
    ExpectRect(Widget::Of(a)->CanvasRect(), {390, top - 20 - 100, 300, 100}, "first row");
    ExpectRect(Widget::Of(b)->CanvasRect(), {440, top - 20 - 100 - 8 - 60, 200, 60}, "second row");
    // Its own anchors: the list's bottom-left corner.
    ExpectRect(Widget::Of(free)->CanvasRect(), {335, 960 - h / 2 - 5, 10, 10}, "ignored");
}

TEST(WidgetLayout, GridAndRowPlacement) {
    UiScene ui;
    SceneObject& grid = UiScene::Box(ui.Level(testing::kCommon), "grid", {540, 960}, {330, 400});
    auto* g = grid.AddComponent<LayoutGroup>();
    g->SetDirection(LayoutDirection::Grid);
    g->SetCellSize({100, 50});
    g->SetSpacing({10, 10});
    // Columns 0: as many as fit — (330 + 10) / 110 = 3.
    std::vector<SceneObject*> cells;
    // The cells are made 1 × 1 so that the 100 × 50 found below can only come from the group's
    // cell size.
    for (int i = 0; i < 5; ++i) cells.push_back(&UiScene::Box(grid, "cell", {}, {1, 1}));
    const float left = 540 - 165, top = 960 + 200;
    ExpectRect(Widget::Of(*cells[0])->CanvasRect(), {left, top - 50, 100, 50}, "cell 0");
    ExpectRect(Widget::Of(*cells[2])->CanvasRect(), {left + 220, top - 50, 100, 50}, "cell 2");
    // With three columns, index 4 is row 1, column 1: one step of 110 to the right, and a bottom
    // edge at 50 + 10 + 50 = 110 below the top.
    ExpectRect(Widget::Of(*cells[4])->CanvasRect(), {left + 110, top - 110, 100, 50}, "cell 4");

    SceneObject& row = UiScene::Box(ui.Level(testing::kCommon), "row", {540, 100}, {500, 80});
    auto* r = row.AddComponent<LayoutGroup>();
    r->SetDirection(LayoutDirection::Horizontal);
    r->SetSpacing({20, 0});
    // The row's right edge is at 540 + 250 = 790. The block is 100 + 20 + 80 = 200 wide, so it
    // starts at 590, and the second box follows at 590 + 100 + 20 = 710.
    r->SetChildAlignment(TextAnchor::MiddleRight);
    r->SetExpandCrossAxis(true);
    SceneObject& x = UiScene::Box(row, "x", {}, {100, 10});
    SceneObject& y = UiScene::Box(row, "y", {}, {80, 10});
    // Right-aligned block of 200; both stretched to the row's height.
    ExpectRect(Widget::Of(x)->CanvasRect(), {590, 60, 100, 80}, "x");
    ExpectRect(Widget::Of(y)->CanvasRect(), {710, 60, 80, 80}, "y");
}

TEST(WidgetLayout, ReparentingKeepsTheWidgetWhereItIsOnTheCanvas) {
    UiScene ui;
    SceneObject& a = UiScene::Box(ui.Level(testing::kCommon), "a", {200, 300}, {100, 100});
    SceneObject& b = UiScene::Box(ui.Level(testing::kCommon), "b", {700, 1200}, {300, 300});
    // The new parent is scaled so that keeping the place takes a real conversion, not just an
    // offset.
    Widget::Of(b)->SetLocalScale({2.0f, 2.0f});
    SceneObject& piece = UiScene::Box(a, "piece", {10, 10}, {20, 20});
    const Vec2 before = Widget::Of(piece)->CanvasCenter();
    // SetParent keeps the canvas place by default and rewrites the anchored position. The centre
    // is (160, 260) and the new parent's corner is at (400, 900) with units twice as large, so the
    // position becomes (−120, −320).
    Widget::Of(piece)->SetParent(Widget::Of(b));
    EXPECT_EQ(piece.Parent(), &b);
    const Vec2 after = Widget::Of(piece)->CanvasCenter();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);

    // Without keeping the canvas place the numbers stay and the widget moves with them.
    const Vec2 written = Widget::Of(piece)->AnchoredPosition();
    // The same numbers now count from the first parent's corner at (150, 250), which puts the
    // centre at (30, −70).
    Widget::Of(piece)->SetParent(Widget::Of(a), false);
    EXPECT_EQ(Widget::Of(piece)->AnchoredPosition(), written);
    EXPECT_NE(Widget::Of(piece)->CanvasCenter(), after);
}

}  // namespace
}  // namespace engine::ui
