// Toggles in groups, sliders, fills and widget tweens.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetTweens.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(Controls, TogglesInAGroupActLikeTabs) {
    UiScene ui;
    SceneObject& tabs = UiScene::Box(ui.Level(testing::kCommon), "tabs", {540, 960}, {600, 100});
    auto* group = tabs.AddComponent<ToggleGroup>();
    // The x is the tab's centre inside the row: 100 and 400 give tabs from 0 to 200 and from 300
    // to 500, with no overlap, so a tap on one cannot hit the other.
    auto make = [&](const char* name, float x) {
        SceneObject& o = UiScene::Panel(tabs, name, {x, 50}, {200, 100});
        SceneObject& mark = UiScene::Box(o, "mark", {100, 50}, {10, 10});
        auto* t = o.AddComponent<Toggle>();
        t->SetCheckMark(&mark);
        t->SetGroup(group);
        return t;
    };
    Toggle* upgrade = make("togUpgrade", 100);
    Toggle* captain = make("togCaptain", 400);
    // The first tab is on before any listener is attached, so the journal below starts empty and
    // holds only what the taps cause.
    upgrade->SetIsOn(true, false);
    std::vector<std::pair<const char*, bool>> seen;
    upgrade->onValueChanged.AddListener([&](bool on) { seen.emplace_back("upgrade", on); });
    captain->onValueChanged.AddListener([&](bool on) { seen.emplace_back("captain", on); });

    // One tap causes two changes, because the group switches off the tab that was on. Both check
    // marks follow without any further call.
    ui.canvas->Tap(captain->Object());
    EXPECT_TRUE(captain->IsOn());
    EXPECT_FALSE(upgrade->IsOn());
    // The one turned off hears it first.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair("upgrade", false));
    EXPECT_EQ(seen[1], std::make_pair("captain", true));
    EXPECT_TRUE(captain->CheckMark()->ActiveSelf());
    EXPECT_FALSE(upgrade->CheckMark()->ActiveSelf());

    // Tapping the tab that is on changes nothing unless the group allows switching off.
    ui.canvas->Tap(captain->Object());
    EXPECT_TRUE(captain->IsOn());
    EXPECT_EQ(seen.size(), 2u);
    // With switching off allowed, the same tap that did nothing before turns the tab off, and the
    // group may be left with none on.
    group->SetAllowSwitchOff(true);
    ui.canvas->Tap(captain->Object());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST(Controls, ASliderTakesItsValueFromWhereItIsPressed) {
    UiScene ui;
    SceneObject& track =
        UiScene::Panel(ui.Level(testing::kCommon), "slider", {540, 960}, {400, 40});
    // The fill has no size of its own. The slider stretches it by moving its anchors, so
    // AnchorMax().x reads as the filled share from 0 to 1.
    SceneObject& fill = UiScene::Box(track, "fill", {0, 0}, {0, 0});
    auto* slider = track.AddComponent<Slider>();
    slider->SetRange(0, 10);
    slider->SetFillRect(&fill);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    ui.canvas->PointerDown(ui.At({340 + 100, 960}));  // a quarter along
    // The track is 400 wide and centred on 540, so it begins at 340. A press at 440 is 100 / 400 =
    // 0.25 along, and a quarter of the range 0 to 10 is 2.5.
    EXPECT_NEAR(slider->Value(), 2.5f, 1e-4);
    ui.canvas->PointerMove(ui.At({340 + 300, 960}));
    // The slider took the press, so it keeps following the pointer outside its own box. The share
    // is held at 1, which gives the maximum of 10.
    ui.canvas->PointerMove(ui.At({2000, 960}));  // dragged past the end
    ui.canvas->PointerUp(ui.At({2000, 960}));
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_FLOAT_EQ(Widget::Of(fill)->AnchorMax().x, 1.0f);

    slider->SetWholeNumbers(true);
    // 3.4 rounds to 3 before it is stored, so the fill stands at 3 / 10 = 0.3 and not at 0.34.
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    EXPECT_FLOAT_EQ(Widget::Of(fill)->AnchorMax().x, 0.3f);
    // The count is taken after the earlier changes, so the next two calls are judged alone.
    const std::size_t heard = values.size();
    slider->SetValue(3.2f);  // rounds to what it is: no event
    // Not a number is dropped: there is no event, and the value is still 3 when it is read further
    // down.
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(values.size(), heard);
    slider->SetRange(5, 1);  // backwards: swapped, the value clamped silently
    EXPECT_FLOAT_EQ(slider->MinValue(), 1.0f);
    // The swapped range is 1 to 5, and 3 already lies inside it, so clamping leaves the value
    // alone.
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
}

TEST(Controls, FillsAndFadesStayInRange) {
    UiScene ui;
    SceneObject& bar =
        UiScene::Panel(ui.Level(testing::kCommon), "imgTask_F", {540, 960}, {400, 40});
    auto* image = bar.GetComponent<Image>();
    for (auto [in, out] :
         std::vector<std::pair<float, float>>{{0.4f, 0.4f},
                                              {-1.0f, 0.0f},
                                              {7.0f, 1.0f},
                                              {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        // The cases share one image, so order matters. The value is 1 when the NaN arrives, and
        // reading 0 afterwards shows that NaN is turned into empty, not ignored as the slider
        // does.
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->FillAmount(), out) << in;
    }
}

TEST(Controls, TextWidthIsEstimatedUntilTheClientMeasuresIt) {
    UiScene ui;
    auto* text = UiScene::Box(ui.Level(testing::kCommon), "texSelf", {540, 960}, {10, 10})
                     .AddComponent<Text>();
    // The estimate depends on the font size. At 20, a Latin letter counts as half, 10, and a
    // Chinese character as the full 20: "abc" gives 3 x 10 = 30 and the three characters give 3 x
    // 20 = 60.
    text->SetFontSize(20);
    struct Case {
        const char* text;
        bool rich;
        float width;
    } cases[] = {
        {"abc", true, 30},
        {"消防车", true, 60},
        {"<color=#70f178>12%</color>", true, 30},
        {"<b>", false, 30},
    };
    for (const Case& c : cases) {
        text->SetText(c.text);
        // Rich text decides whether tags count. With it on, only "12%" is measured, 3 x 10 = 30;
        // with it off, "<b>" is three plain characters and also gives 30.
        text->SetRichText(c.rich);
        EXPECT_FLOAT_EQ(text->PreferredWidth(), c.width) << c.text;
    }
    ui.canvas->SetTextMeasurer([](const Text& t) {
        return Vec2{static_cast<float>(t.GetText().size()), 7.0f};
    });
    // The text is still "<b>" from the last case, three bytes long, so the measurer returns a
    // width of 3. It takes effect without the text being set again.
    EXPECT_FLOAT_EQ(text->PreferredWidth(), 3.0f);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), 7.0f);
}

TEST(Controls, WidgetTweensMoveValuesAndEndWithTheirWidget) {
    UiScene ui;
    SceneObject& bar = UiScene::Panel(ui.Level(testing::kCommon), "bar", {540, 960}, {400, 40});
    bar.GetComponent<Image>()->SetFillAmount(0.0f);
    // Both tweens run for one second and are linear, so the halfway value is easy to check: the
    // fill goes up from 0 as the alpha goes down from 1.
    WidgetTweens::Fill(bar, 1.0f, 1.0).SetEase(Ease::Linear);
    WidgetTweens::Fade(bar, 0.0f, 1.0).SetEase(Ease::Linear);
    ASSERT_NE(bar.GetComponent<CanvasGroup>(), nullptr);  // added for the fade
    // 31 frames are about 0.517 seconds. The tolerance of 0.02 covers that one frame beyond the
    // half.
    for (int i = 0; i < 31; ++i) ui.scene.RunFrame(1.0 / 60);
    EXPECT_NEAR(bar.GetComponent<Image>()->FillAmount(), 0.5f, 0.02f);
    EXPECT_NEAR(bar.GetComponent<CanvasGroup>()->Alpha(), 0.5f, 0.02f);
    // The image's own alpha is not touched. It fades because its effective alpha takes in the
    // group on the same widget.
    EXPECT_NEAR(bar.GetComponent<Image>()->EffectiveAlpha(), 0.5f, 0.02f);

    // Removing the image alone leaves its tween harmless; destroying the widget ends both.
    ui.scene.Destroy(bar.GetComponent<Image>());
    ui.scene.RunFrame(1.0 / 60);
    // About 32 of 60 frames have run, so the fade is still under way and keeps the object marked
    // as tweening.
    EXPECT_TRUE(ui.scene.GetTweens().IsTweening(bar.Id()));
    ui.scene.Destroy(&bar);
    // The tweens end at the Destroy call, not a frame later. The extra frame after this would run
    // any that had been left behind.
    EXPECT_FALSE(ui.scene.GetTweens().IsTweening(bar.Id()));
    ui.scene.RunFrame(1.0 / 60);
}

}  // namespace
}  // namespace engine::ui
