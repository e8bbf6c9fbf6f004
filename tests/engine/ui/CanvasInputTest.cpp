// The pointer on the canvas: which widget a press lands on, what blocks it, the button events,
// drags, the frame a press counts for, and taps made by code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A button that counts what it got.
struct Counted {
    SceneObject* object = nullptr;
    Button* button = nullptr;
    int downs = 0, ups = 0, clicks = 0;

    // Positions come from the parent's corner and mean the box's centre. No listener is attached
    // here, because the result is returned by value and may be moved before it settles.
    static Counted Make(SceneObject& parent, std::string name, Vec2 center, Vec2 size) {
        Counted c;
        c.object = &UiScene::Panel(parent, std::move(name), center, size);
        c.button = c.object->AddComponent<Button>();
        return c;
    }
    // The three lambdas capture this, so the Counted has to be at its final address before the
    // call and must stay there. Copying or moving it afterwards would leave the button counting
    // into the old object.
    void Listen() {
        button->onPointerDown.AddListener([this](const PointerEvent&) { ++downs; });
        button->onPointerUp.AddListener([this](const PointerEvent&) { ++ups; });
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST(CanvasInput, TheTopMostRaycastTargetIsHitLevelsFirstThenSiblingOrder) {
    UiScene ui;
    // The popup is made before the two panels below it, so creation order cannot be the reason it
    // wins at {540, 960}, where it overlaps "back".
    SceneObject& popup = UiScene::Panel(ui.Level(testing::kPopup), "popup", {540, 960}, {200, 200});
    SceneObject& back = UiScene::Panel(ui.Level(testing::kCommon), "back", {540, 960}, {400, 400});
    SceneObject& later =
        UiScene::Panel(ui.Level(testing::kCommon), "later", {700, 960}, {200, 200});
    // The label sits at the centre of the popup and has the same 200 by 200 size, so every point
    // on the popup is also under the label. The first case still expects the popup, which shows
    // that a Text is passed over.
    SceneObject& label = UiScene::Box(popup, "label", {100, 100}, {200, 200});
    label.AddComponent<Text>()->SetText("over the popup, but only a label");

    // "back" covers x from 340 to 740 and "later" from 600 to 800. So x = 700 lies in both and
    // tests sibling order, while x = 400 lies in "back" alone, and {100, 100} is outside all of
    // them.
    struct Case {
        Vec2 at;
        SceneObject* want;
    } cases[] = {
        {{540, 960}, &popup},  // a higher level, though made first
        {{700, 960}, &later},  // a later sibling draws on top
        {{400, 960}, &back},
        {{100, 100}, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui.canvas->Raycast(ui.At(c.at)), c.want) << c.at.x << "," << c.at.y;
        // IsOverUI has to agree with Raycast at the same point: true exactly when there is a hit.
        EXPECT_EQ(ui.canvas->IsOverUI(ui.At(c.at)), c.want != nullptr);
    }
}

TEST(CanvasInput, WhatCoversAButtonDecidesWhetherItIsClicked) {
    struct Case {
        const char* label;
        // The change gets both the cover and its parent, so a case can alter the cover itself or
        // something it inherits from the holder. It runs after both buttons exist and before the
        // press.
        std::function<void(SceneObject& cover, SceneObject& holder)> change;
        int targetClicks, coverClicks;
    };
    // The last two numbers are the expected clicks on the target and on the cover. 1, 0 means the
    // tap fell through, 0, 1 that the cover took it, and 0, 0 that it was absorbed and nobody
    // acted.
    const Case cases[] = {
        {"a cover takes the tap", [](SceneObject&, SceneObject&) {}, 0, 1},
        {"a cover that is no raycast target lets it through",
         [](SceneObject& c, SceneObject&) { c.GetComponent<Image>()->SetRaycastTarget(false); }, 1,
         0},
        {"a group that blocks no raycasts lets it through",
         [](SceneObject&, SceneObject& h) {
             // The group is put on the holder, not on the cover, so the case passes only if the
             // setting reaches down to children.
             h.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
         },
         1, 0},
        {"a group that is not interactable still blocks",
         [](SceneObject&, SceneObject& h) {
             // Interaction and blocking are separate: the cover is still the thing hit, so the
             // target stays unreachable, but its button does not click.
             h.AddComponent<CanvasGroup>()->SetInteractable(false);
         },
         0, 0},
        {"a disabled button still blocks",
         [](SceneObject& c, SceneObject&) { c.GetComponent<Button>()->SetInteractable(false); }, 0,
         0},
        {"an inactive cover is not there", [](SceneObject& c, SceneObject&) { c.SetActive(false); },
         1, 0},
        {"an inactive parent hides the cover",
         [](SceneObject&, SceneObject& h) { h.SetActive(false); }, 1, 0},
        {"a cover scaled to zero is not there",
         [](SceneObject& c, SceneObject&) {
             Widget::Of(c)->SetLocalScale({0, 0});
         },
         1, 0},
        {"a mask clips the cover away from the point",
         [](SceneObject&, SceneObject& h) {
             h.AddComponent<Mask>();
             // With a 10 by 10 box centred on {540, 960} the mask lets through x from 535 to 545
             // and y from 955 to 965. The press at {560, 980} falls outside, so it goes on to the
             // target.
             Widget::Of(h)->SetSizeDelta({10, 10});
         },
         1, 0},
        {"a group that ignores its blocking parent blocks again",
         [](SceneObject& c, SceneObject& h) {
             h.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
             // The cover's own group keeps its default of blocking. Ignoring parents cuts it off
             // from the holder's group set one line above, so the tap stops at the cover again.
             c.AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         0, 1},
    };
    for (const Case& c : cases) {
        // Each case gets a new scene, since the changes are not undone and would otherwise leak
        // into the next one.
        UiScene ui;
        Counted target =
            Counted::Make(ui.Level(testing::kCommon), "target", {540, 960}, {300, 300});
        // The holder's box is centred on the target; the cover fills it.
        SceneObject& holder =
            UiScene::Box(ui.Level(testing::kPopup), "holder", {300, 960}, {600, 600});
        Counted cover = Counted::Make(holder, "cover", {300, 300}, {600, 600});
        // The holder was created elsewhere and is moved only now. The cover goes with it as its
        // child, which leaves the cover over the target on a higher level.
        Widget::Of(holder)->SetAnchoredPosition({540, 960});
        target.Listen();
        cover.Listen();
        c.change(*cover.object, holder);
        // The point is 20 units off the centre in both directions. That is still well inside the
        // target and the cover, yet outside the small mask of the clipping case; a press at the
        // exact centre could not tell that case apart.
        const auto at = ui.At({560, 980});
        ui.canvas->PointerDown(at);
        ui.canvas->PointerUp(at);
        EXPECT_EQ(target.clicks, c.targetClicks) << c.label;
        EXPECT_EQ(cover.clicks, c.coverClicks) << c.label;
    }
}

TEST(CanvasInput, ButtonEventsFollowThePressAndItsRelease) {
    UiScene ui;
    Counted a = Counted::Make(ui.Level(testing::kCommon), "a", {300, 500}, {200, 100});
    Counted b = Counted::Make(ui.Level(testing::kCommon), "b", {800, 500}, {200, 100});
    a.Listen();
    b.Listen();

    EXPECT_TRUE(ui.canvas->PointerDown(ui.At({300, 500})));
    EXPECT_EQ(a.downs, 1);
    EXPECT_TRUE(a.button->IsPressed());
    EXPECT_EQ(a.button->State(), SelectionState::Pressed);
    EXPECT_EQ(ui.canvas->PressedReceiver(), a.object);
    EXPECT_TRUE(ui.canvas->PressBeganOnUI());
    // The release is 10 units away on each axis but still inside "a", which covers x from 200 to
    // 400 and y from 450 to 550. A click needs the release over the same button, not at the same
    // point.
    EXPECT_TRUE(ui.canvas->PointerUp(ui.At({310, 510})));
    EXPECT_EQ(a.ups, 1);
    EXPECT_EQ(a.clicks, 1);
    // A lifted finger leaves the button; the look goes back to normal.
    EXPECT_EQ(a.button->State(), SelectionState::Normal);
    // The flag belongs to the current press only, so it drops with the release.
    EXPECT_FALSE(ui.canvas->PressBeganOnUI());

    // Released over another button: the press ends, nobody is clicked.
    ui.canvas->PointerDown(ui.At({300, 500}));
    // The move takes the pointer from "a" to "b" while it is held, as a real drag would, before
    // the release there.
    ui.canvas->PointerMove(ui.At({800, 500}));
    ui.canvas->PointerUp(ui.At({800, 500}));
    // The button that took the press is told of its end wherever that happens. So ups rises to 2
    // while clicks stays at 1.
    EXPECT_EQ(a.ups, 2);
    EXPECT_EQ(a.clicks, 1);
    // The counters only go up, so a zero sum means that each of the three is zero.
    EXPECT_EQ(b.downs + b.ups + b.clicks, 0);

    // A press that starts on nothing is not the UI's, and clicks nothing when it ends on a button.
    EXPECT_FALSE(ui.canvas->PointerDown(ui.At({540, 1500})));
    // The result follows where the press began: this release is over "a" but still returns false.
    EXPECT_FALSE(ui.canvas->PointerUp(ui.At({300, 500})));
    EXPECT_EQ(a.clicks, 1);
}

TEST(CanvasInput, ADragOnAScrollListScrollsItAndCancelsTheClick) {
    UiScene ui;
    SceneObject& view = UiScene::Panel(ui.Level(testing::kCommon), "view", {540, 960}, {400, 300});
    view.AddComponent<Mask>();
    // The content starts with no height. The layout group gives it one from its rows, 6 x 100 =
    // 600, against a view of 300, which leaves 300 units to scroll.
    SceneObject& content = UiScene::Box(view, "content", {0, 0}, {400, 0});
    Widget& cw = *Widget::Of(content);
    // Anchor and pivot are both at the top left, so the anchored y is 0 with the list at its top
    // and equals the distance scrolled. The checks below rely on that reading.
    cw.SetAnchors({0, 1}, {0, 1});
    cw.SetPivot({0, 1});
    auto* list = content.AddComponent<LayoutGroup>();
    list->SetFit(false, true);
    std::vector<Counted> rows;
    for (int i = 0; i < 6; ++i) rows.push_back(Counted::Make(content, "row", {}, {400, 100}));
    // This has to be a second loop. The vector may move its elements while it grows, and listeners
    // attached in the first loop would then point at the old places.
    for (Counted& r : rows) r.Listen();
    auto* scroll = view.AddComponent<ScrollRect>();
    scroll->SetContent(&content);
    // The normalized y runs from 1 at the top of the list to 0 at its end.
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);

    // Row 0 fills the top 100 units of the view; drag up by 50 and back by 20: the release
    // is over row 0 again, but a drag is no tap.
    const Vec2 start{540, 960 + 100};
    // The view covers y from 810 to 1110, so row 0 starts at 1010 to 1110 and the press at 1060 is
    // in its middle. After the moves the list is up by 30, row 0 begins at 1040, and the release
    // at 1090 is still on it. Only the drag can be why no click follows.
    ui.canvas->PointerDown(ui.At(start));
    ui.canvas->PointerMove(ui.At(start + Vec2{0, 50}));
    ui.canvas->PointerMove(ui.At(start + Vec2{0, 30}));
    ASSERT_EQ(ui.canvas->Raycast(ui.At(start + Vec2{0, 30})), rows[0].object);
    ui.canvas->PointerUp(ui.At(start + Vec2{0, 30}));
    EXPECT_EQ(rows[0].clicks, 0);
    // The drag cancels the click but not the release event, so a row that was shown as pressed
    // still learns that the press ended.
    EXPECT_EQ(rows[0].ups, 1);
    EXPECT_NEAR(cw.AnchoredPosition().y, 30.0f, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 30.0f / 300.0f, 1e-4);
    // A short wobble stays a tap.
    ui.canvas->PointerDown(ui.At(start));
    // 8 units is too short to count as a drag, so the release still clicks the row, unlike the 50
    // units above.
    ui.canvas->PointerMove(ui.At(start + Vec2{0, 8}));
    ui.canvas->PointerUp(ui.At(start + Vec2{0, 8}));
    EXPECT_EQ(rows[0].clicks, 1);

    // Further than the list reaches: it stops at the end.
    scroll->ScrollBy({0, 10000});
    EXPECT_NEAR(cw.AnchoredPosition().y, 300.0f, 1e-3);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4);

    // Rows outside the window cannot be hit; the one now at the top can.
    EXPECT_EQ(ui.canvas->Raycast(ui.At({540, 1200})), nullptr);
    // With the list up by 300, rows 0 to 2 lie above the view. Row 2 covers y from 1110 to 1210,
    // so the point at 1200 is on it and misses only because of the mask. The point at 1060 is 50
    // below the view's top, or 350 into the content, which is row 3.
    EXPECT_EQ(ui.canvas->Raycast(ui.At(start)), rows[3].object);
}

// Records whether the canvas reported a press and a release in each frame it ran in.
class FrameWatch : public Component {
  public:
    Canvas* canvas = nullptr;
    // One entry for each Update, as pressed first and released second, so the index is the number
    // of the frame since the watcher was added.
    std::vector<std::pair<bool, bool>> frames;

  protected:
    // The flags are read in Update, the place where game code would ask for them, so what is
    // recorded is what a component sees during the frame.
    void Update(float) override {
        frames.emplace_back(canvas->PointerPressedThisFrame(), canvas->PointerReleasedThisFrame());
    }
};

TEST(CanvasInput, APressBetweenFramesCountsForTheNextFrame) {
    UiScene ui;
    auto* watch = ui.scene.CreateObject("watch")->AddComponent<FrameWatch>();
    watch->canvas = ui.canvas;
    ui.scene.RunFrame(1.0 / 60);  // the watcher starts
    Counted b = Counted::Make(ui.Level(testing::kCommon), "b", {540, 960}, {100, 100});
    // A tap is a press and a release together, and both happen here with no frame running. The
    // next frame has to report the two at once, or a quick tap would be lost to code that polls.
    ASSERT_TRUE(ui.canvas->Tap(*b.object).delivered);
    ui.scene.RunFrame(1.0 / 60);
    // The second frame after the tap shows that the flags are cleared once a frame has seen them.
    ui.scene.RunFrame(1.0 / 60);
    // A press delivered by the input stage of a frame counts for that frame.
    const auto hook = ui.scene.AddFrameStartHook([&] {
        ui.canvas->PointerDown(ui.At({540, 960}));
    });
    ui.scene.RunFrame(1.0 / 60);
    ui.scene.RemoveHook(hook);
    // One frame for the start, two after the tap and one with the hook make four. The size is
    // asserted because the lines below index into the vector.
    ASSERT_EQ(watch->frames.size(), 4u);
    EXPECT_EQ(watch->frames[1], std::make_pair(true, true));
    EXPECT_EQ(watch->frames[2], std::make_pair(false, false));
    // The hook only presses, so this frame has a press with no release.
    EXPECT_EQ(watch->frames[3], std::make_pair(true, false));
}

TEST(CanvasInput, TapsByCodeGoThroughTheSameHitPath) {
    UiScene ui;
    Counted ok = Counted::Make(ui.Level(testing::kCommon), "ok", {200, 300}, {200, 100});
    Counted under = Counted::Make(ui.Level(testing::kCommon), "under", {540, 960}, {200, 100});
    Counted cover = Counted::Make(ui.Level(testing::kPopup), "cover", {540, 960}, {300, 300});
    // The label is centred in its button, so a tap aimed at the label's centre arrives at a point
    // on the button.
    SceneObject& label = UiScene::Box(*ok.object, "label", {100, 50}, {100, 40});
    label.AddComponent<Text>();
    // The picture has an image that can be hit but no button to act on it, which is what the
    // "takes no taps" refusal is about.
    SceneObject& picture =
        UiScene::Panel(ui.Level(testing::kCommon), "picture", {900, 300}, {50, 50});
    Counted off = Counted::Make(ui.Level(testing::kCommon), "off", {-300, 300}, {100, 100});
    Counted shut = Counted::Make(ui.Level(testing::kCommon), "shut", {200, 1500}, {100, 100});
    shut.button->SetInteractable(false);
    SceneObject& sleeping =
        UiScene::Box(ui.Level(testing::kCommon), "sleeping", {900, 1500}, {100, 100});
    Counted inside = Counted::Make(sleeping, "inside", {50, 50}, {100, 100});
    // The parent is switched off, not the button, so "inside" is refused for a state it inherits.
    sleeping.SetActive(false);
    Counted flat = Counted::Make(ui.Level(testing::kCommon), "flat", {900, 900}, {100, 100});
    // One axis at zero is enough to leave nothing to see; x stays at 1 here.
    Widget::Of(*flat.object)->SetLocalScale({1, 0});
    // The list holds pointers so that Listen binds the locals themselves. A list of values would
    // attach the listeners to temporary copies.
    for (Counted* c : {&ok, &under, &cover, &off, &shut, &inside, &flat}) c->Listen();

    TapResult r = ui.canvas->Tap(*ok.object);
    EXPECT_TRUE(r.delivered);
    EXPECT_FALSE(r.covered);
    EXPECT_EQ(r.receiver, ok.object);
    EXPECT_EQ(ok.clicks, 1);
    // A label passes its tap to its button.
    r = ui.canvas->Tap(label);
    EXPECT_TRUE(r.delivered);
    EXPECT_EQ(r.receiver, ok.object);
    EXPECT_EQ(ok.clicks, 2);
    // Covered: the cover gets it, and says so.
    r = ui.canvas->Tap(*under.object);
    // A delivered tap means that the pointer events were sent, not that the wanted widget got
    // them. A caller has to look at covered or receiver as well.
    EXPECT_TRUE(r.delivered);
    EXPECT_TRUE(r.covered);
    EXPECT_EQ(r.receiver, cover.object);
    EXPECT_EQ(under.clicks, 0);
    EXPECT_EQ(cover.clicks, 1);

    struct Refusal {
        SceneObject* widget;
        const char* why;
    } refusals[] = {
        {inside.object, "\"inside\" is not visible (inactive)"},
        {flat.object, "\"flat\" is not visible (scaled to zero)"},
        {shut.object, "\"shut\" is not interactable"},
        {&picture, "\"picture\" takes no taps"},
        {off.object, "\"off\" has its centre off the screen"},
    };
    // Each refusal must come before any pointer event is sent. The checks after the loop hold it
    // to that: the pointer is up and the refused buttons saw no press.
    for (const Refusal& f : refusals) {
        r = ui.canvas->Tap(*f.widget);
        EXPECT_FALSE(r.delivered) << f.why;
        EXPECT_EQ(r.error, f.why);
    }
    EXPECT_FALSE(ui.canvas->Pointer().IsDown());
    EXPECT_EQ(inside.downs + shut.downs + flat.downs + off.downs, 0);
}

TEST(CanvasInput, APressByCodeIsHeldUntilReleased) {
    UiScene ui;
    Counted held = Counted::Make(ui.Level(testing::kCommon), "held", {540, 960}, {200, 100});
    held.Listen();
    ASSERT_TRUE(ui.canvas->Press(*held.object).delivered);
    EXPECT_EQ(held.downs, 1);
    EXPECT_TRUE(held.button->IsPressed());
    // A second press while held is refused rather than lost.
    EXPECT_EQ(ui.canvas->Tap(*held.object).error, "the pointer is already held down");
    // Release goes to the button that took the press, and with the pointer not having moved it
    // ends in a click.
    EXPECT_TRUE(ui.canvas->Release());
    EXPECT_EQ(held.ups, 1);
    EXPECT_EQ(held.clicks, 1);
    // Nothing is held any more, so a second release reports false and sends nothing.
    EXPECT_FALSE(ui.canvas->Release());
}

TEST(CanvasInput, AButtonHiddenWhileHeldGetsNoRelease) {
    UiScene ui;
    Counted held = Counted::Make(ui.Level(testing::kCommon), "held", {540, 960}, {200, 100});
    held.Listen();
    ui.canvas->Press(*held.object);
    // The button goes inactive between press and release. The canvas still remembers it as pressed
    // at that point and has to check it again before sending events.
    held.object->SetActive(false);
    ui.canvas->Release();
    EXPECT_EQ(held.ups + held.clicks, 0);
}

}  // namespace
}  // namespace engine::ui
