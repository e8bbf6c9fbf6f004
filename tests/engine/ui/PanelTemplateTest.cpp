// Panel templates: what the format builds, and how a broken one is reported.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PanelTemplate.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// A game behaviour a template names; it notes whether the tree existed when it woke.
class Spin : public Component {
  public:
    float speed = 0.0f;
    bool sawSiblingAtAwake = false;
    void Configure(const TemplateSettings& s) override { speed = s.GetFloat("speed"); }

  protected:
    // Looks up to the parent and back down for another of its children. The answer is stored at
    // this moment because the tree is complete by the time the test reads it, so a later look
    // could not tell a late wake from an early one.
    void Awake() override {
        const SceneObject* bg = Object().Parent();
        sawSiblingAtAwake = bg && bg->Find("sldVolume") != nullptr;
    }
};

// The store is rooted at the `ui` fixtures folder; a template name such as "UIBadKind" is then
// looked for at Panels/UIBadKind.json below that root.
assets::AssetStore Fixtures() {
    return assets::AssetStore(std::filesystem::path(SIREN_TEST_FIXTURES) / "ui");
}

TEST(PanelTemplate, BuildsEveryKindWithItsSettings) {
    UiScene ui;
    // Has to come before Instantiate, which needs the name to make the component; the same node
    // also names "NotRegistered", which is left out on purpose.
    ui.scene.GetFactory().Register<Spin>("Spin");
    // Opened before Load and Instantiate so that a warning from either of them is recorded.
    log::Capture logs;
    std::string error;
    auto tmpl = PanelTemplate::Load(Fixtures(), "UIShowcase", &error);
    ASSERT_TRUE(tmpl) << error;
    EXPECT_EQ(tmpl->Name(), "UIShowcase");
    EXPECT_EQ(tmpl->NodeCount(), 13u);
    SceneObject* root = tmpl->Instantiate(ui.scene, &ui.Level(testing::kPopup));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());

    // The root fills its level; the group on it halves every alpha below.
    EXPECT_EQ(Widget::Of(*root)->CanvasRect(), (Rect{0, 0, 1080, 1920}));
    SceneObject* bg = root->Find("Bg");
    // The image's own alpha is 0x20 / 255, about 0.125, and the group above it brings the drawn
    // value to about 0.063.
    EXPECT_NEAR(bg->GetComponent<Image>()->EffectiveAlpha(), 0.5f * 0x20 / 255.0f, 1e-5);
    // GetColor gives the colour as written, without the group's factor: its alpha is still the
    // full 0x20 / 255.
    EXPECT_EQ(bg->GetComponent<Image>()->GetColor(),
              (Color{1.0f, 0x80 / 255.0f, 0x40 / 255.0f, 0x20 / 255.0f}));
    EXPECT_EQ(bg->GetComponent<Image>()->Sprite(), "Img_ty_bg");

    SceneObject* close = bg->Find("btnClose");
    // Comes to x 874 and y 1544: a square of 96 whose right and top edges lie 20 inside 990 and
    // 1660.
    EXPECT_EQ(Widget::Of(*close)->CanvasRect(), (Rect{990 - 20 - 96, 1660 - 20 - 96, 96, 96}));
    auto* closeImage = close->GetComponent<Image>();
    EXPECT_FLOAT_EQ(closeImage->FillAmount(), 0.75f);
    EXPECT_EQ(closeImage->Type(), ImageType::Filled);
    EXPECT_EQ(closeImage->GetFillMethod(), FillMethod::Radial360);
    auto* button = close->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTransition(), Transition::SpriteSwap);
    // Press without Release holds the button down, the one moment when the swapped sprite can be
    // read. Release then has to bring the normal sprite back.
    ui.canvas->Press(*close);
    EXPECT_EQ(button->CurrentSprite(), "Btn_close_down");
    ui.canvas->Release();
    EXPECT_EQ(button->CurrentSprite(), "Btn_close");
    // Game components come from the factory, configured, awake once the whole tree was there.
    auto* spin = close->GetComponent<Spin>();
    ASSERT_NE(spin, nullptr);
    EXPECT_FLOAT_EQ(spin->speed, 3.0f);
    EXPECT_TRUE(spin->sawSiblingAtAwake);
    // An unknown component type costs a warning, not the panel: Instantiate still returned a root,
    // and Spin on the same node was still made.
    EXPECT_TRUE(
        logs.Has(log::Level::Warning,
                 "Panel template: unknown component type \"NotRegistered\" on \"btnClose\""));

    auto* title = bg->Find("texTitle")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "研究");
    EXPECT_EQ(title->FontSize(), 40);
    EXPECT_EQ(title->Alignment(), TextAnchor::UpperCenter);
    EXPECT_EQ(title->GetColor(), Color::Black());
    EXPECT_FALSE(title->RaycastTarget());

    // References by relative path: the tabs share their group, each shows its own mark.
    auto* upgrade = bg->Find("Tabs/togUpgrade")->GetComponent<Toggle>();
    auto* captain = bg->Find("Tabs/togCaptain")->GetComponent<Toggle>();
    // Checked for null first, since two unresolved references would also compare equal in the next
    // line.
    ASSERT_NE(upgrade->Group(), nullptr);
    EXPECT_EQ(upgrade->Group(), captain->Group());
    EXPECT_TRUE(upgrade->IsOn());
    EXPECT_TRUE(bg->Find("Tabs/togUpgrade/On")->ActiveSelf());
    EXPECT_FALSE(bg->Find("Tabs/togCaptain/On")->ActiveSelf());
    // Only the other tab is touched, so the first can go off only through the group they share.
    ui.canvas->Tap(captain->Object());
    EXPECT_FALSE(upgrade->IsOn());

    SceneObject* list = bg->Find("List");
    auto* scroll = list->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->Content(), list->Find("rtContent"));
    EXPECT_FALSE(list->GetComponent<Mask>()->ShowMaskGraphic());
    auto* rows = list->Find("rtContent")->GetComponent<LayoutGroup>();
    EXPECT_EQ(rows->Spacing(), (Vec2{10, 10}));
    EXPECT_TRUE(rows->FitHeight());
    EXPECT_EQ(Widget::Of(*list->Find("rtContent"))->Size(), (Vec2{800, 10}));  // padding only

    auto* slider = bg->Find("sldVolume")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 40.0f);
    // The slider moves its fill by the anchor: value 40 puts the right anchor at 0.4 of the
    // parent's width, so the fill follows when the parent is resized.
    EXPECT_FLOAT_EQ(Widget::Of(*bg->Find("sldVolume/Fill"))->AnchorMax().x, 0.4f);
}

// One loaded template is instantiated three times under the same parent; each call makes a fresh
// object and leaves the template usable for the next.
TEST(PanelTemplate, RowsAreMadeFromTemplatesToo) {
    UiScene ui;
    auto tmpl = PanelTemplate::Load(Fixtures(), "CaptainItem");
    ASSERT_TRUE(tmpl);
    SceneObject& content =
        UiScene::Box(ui.Level(testing::kCommon), "rtCaptainContent", {540, 960}, {800, 800});
    content.AddComponent<LayoutGroup>();
    SceneObject* first = tmpl->Instantiate(ui.scene, &content);
    SceneObject* second = tmpl->Instantiate(ui.scene, &content);
    // A row that is not the root of a panel keeps its own size.
    EXPECT_EQ(Widget::Of(*first)->Size(), (Vec2{760, 120}));
    // Canvas y grows upwards, so the later row, stacked below the first by the layout group, has
    // the smaller y.
    EXPECT_LT(Widget::Of(*second)->CanvasRect().y, Widget::Of(*first)->CanvasRect().y);
    // The last argument asks for an object that starts inactive, as a spare row would.
    SceneObject* idle = tmpl->Instantiate(ui.scene, &content, false);
    EXPECT_FALSE(idle->ActiveSelf());
}

TEST(PanelTemplate, BrokenTemplatesSayWhereAndWhy) {
    // Each case pairs a whole template with the exact message expected. The message starts with
    // the path to the fault, counted from zero, so "children[1].widgets[0]" is the first widget of
    // the second child. A fault in a member of the root has just that member's name as its path,
    // and a document that is not an object has no path at all.
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"name": "P", "children": [{"name": "a"}, {"name": "b", "widgets": [{"kind": "Imgae"}]}]})",
         "children[1].widgets[0]: unknown widget kind \"Imgae\""},
        {R"({"name": "P", "widgets": [{"kind": "Image", "fillAmmount": 1}]})",
         "widgets[0].fillAmmount: unknown member"},
        {R"({"name": "P", "widgets": [{"kind": "Image", "fillAmount": "full"}]})",
         "widgets[0].fillAmount: expected a number"},
        {R"({"name": "P", "widgets": [{"kind": "Text", "alignment": "Middle"}]})",
         "widgets[0].alignment: expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, "
         "MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"},
        {R"({"name": "P", "widgets": [{"kind": "Image", "color": "#12345"}]})",
         "widgets[0].color: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"name": "P", "widgets": [{"kind": "Image"}, {"kind": "Text"}]})",
         "widgets[1]: a node draws one graphic (Image or Text)"},
        {R"({"name": "P", "widgets": [{"kind": "Button"}, {"kind": "Button"}]})",
         "widgets[1]: a second Button on one node"},
        {R"({"name": "P", "widgets": [{"sprite": "x"}]})", "widgets[0]: \"kind\" is required"},
        {R"({"name": "P", "rect": {"size": [1, 2, 3]}})", "rect.size: expected 2 numbers"},
        {R"({"name": "P", "children": [{"active": false}]})",
         "children[0].name: a non-empty string is required"},
        {R"({"name": "a/b"})", "name: names cannot contain '/'"},
        {R"({"name": "P", "colour": "#fff"})", "colour: unknown member"},
        {R"({"name": "P", "components": [{"settings": {}}]})",
         "components[0]: \"type\" is required"},
        {R"({"name": "P", "widgets": [{"kind": "Button", "colors": {"pressed": [1, 1]}}]})",
         "widgets[0].colors.pressed: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or 3 or 4 "
         "numbers"},
        {R"(["P"])", "expected an object"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the one before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(PanelTemplate::Parse(c.json, &error)) << c.json;
        EXPECT_EQ(error, c.error) << c.json;
    }
}

// Load puts the file's path in front of what Parse would report; the first case is the same fault
// as the first one in the table above.
TEST(PanelTemplate, LoadErrorsNameTheFile) {
    const assets::AssetStore store = Fixtures();
    std::string error;
    EXPECT_FALSE(PanelTemplate::Load(store, "UIBadKind", &error));
    EXPECT_EQ(error,
              "Panels/UIBadKind.json: children[1].widgets[0]: unknown widget kind \"Imgae\"");
    EXPECT_FALSE(PanelTemplate::Load(store, "UIBroken", &error));
    // `rfind(text, 0) == 0` means "starts with". The rest of the message is the JSON parser's own
    // wording and is left open.
    EXPECT_EQ(error.rfind("Panels/UIBroken.json: not valid JSON: ", 0), 0u) << error;
    EXPECT_FALSE(PanelTemplate::Load(store, "UINothing", &error));
    EXPECT_EQ(error.rfind("Panels/UINothing.json: ", 0), 0u) << error;
    // A name that climbs out of the store's folder has to fail; the wording of that error is not
    // fixed here.
    EXPECT_FALSE(PanelTemplate::Load(store, "../escape", &error));
}

// Members whose names begin with an underscore are skipped at the root, in a rect and in a widget.
// Without that rule each of them would be refused as an unknown member, like "fillAmmount" above.
TEST(PanelTemplate, NotesAndCommentsAreIgnored) {
    auto tmpl = PanelTemplate::Parse(
        R"({"name": "P", "_why": "x", "rect": {"_": 1, "size": [10, 10]},
            "widgets": [{"kind": "Image", "_todo": "art"}]})");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->Root().rect.size, (Vec2{10, 10}));
    // With a rect of its own the root does not stretch.
    EXPECT_EQ(tmpl->Root().rect.anchorMax, (Vec2{0.5f, 0.5f}));
    // A fixed count: a new widget kind needs this number raised with it.
    EXPECT_EQ(PanelTemplate::WidgetKinds().size(), 11u);
}

}  // namespace
}  // namespace engine::ui
