// A small diorama drawn at the phone's 540×960: ground, coloured primitives, the sun's shadow.
// Checked by content — which colours show where — never by exact pixels.
#include <gtest/gtest.h>

#include <memory>

#include "client/gl/RenderTarget.h"
#include "client/render/MeshRenderer.h"
#include "client/render/Renderer.h"
#include "client/render/SceneRenderer.h"
#include "client/support/GlSession.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneTemplate.h"

namespace client::render {
namespace {

using client::gl::Image;
using client::gl::Rgba;
using namespace client::testing;
using engine::Vec3;

constexpr int kW = 540, kH = 960;

Rgba ToRgba(Color c) {
    return {c.R8(), c.G8(), c.B8(), 255};
}

const Color kGround = *Color::FromHex("#8FBF6A");
const Color kRed = *Color::FromHex("#D9412B");
const Color kBlue = *Color::FromHex("#2F6FD6");
const Color kYellow = *Color::FromHex("#F2C230");
const Color kPurple = *Color::FromHex("#8E44AD");

class SceneRender : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        renderer_ = Renderer::Create(&error);
        ASSERT_NE(renderer_, nullptr) << error;
        target_ = gl::RenderTarget::Create(kW, kH);
        ASSERT_NE(target_, nullptr);
        camera_ = OrthoCamera::LookingAt({0, 0, 0}, 50.0f, 0.0f, 100.0f, 15.0f);
        MeshRenderer::Register(scene_.GetFactory());
    }

    MeshRenderer* Add(const char* name, PrimitiveKind kind, Vec3 pos, Vec3 size, Color color) {
        engine::SceneObject* o = scene_.CreateObject(name);
        o->GetTransform().SetLocalPosition(pos);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetKind(kind);
        mr->SetSize(size);
        mr->SetColor(color);
        return mr;
    }

    MeshRenderer* AddGround() {
        return Add("Ground", PrimitiveKind::Plane, {0, 0, 0}, {80, 1, 80}, kGround);
    }

    Image Draw() {
        DrawScene(scene_, *renderer_, camera_, Target());
        Image image = target_->Read();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        SaveShot(image, std::string(info->name()) + "_" + std::to_string(++shots_));
        return image;
    }

    FrameTarget Target() const { return {target_->Framebuffer(), kW, kH}; }

    Vec3 Screen(Vec3 world) const { return camera_.WorldToScreen(world, kW, kH); }

    // Pixels of the object's hue within `radius` of its projected centre.
    Count HueAround(Vec3 world, Color c, int radius = 10) {
        Vec3 s = Screen(world);
        return CountPixels(image_, Around(s.x, s.y, radius),
                           [&](Rgba p) { return SameHue(p, ToRgba(c)); });
    }

    engine::Scene scene_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<gl::RenderTarget> target_;
    OrthoCamera camera_;
    Image image_;
    int shots_ = 0;
};

TEST_F(SceneRender, GroundFillsTheViewAndEachObjectShowsWhereItStands) {
    AddGround();
    Vec3 redAt{-4, 1, 0}, blueAt{4, 1, 3}, yellowAt{0, 1, -5}, purpleAt{3, 1, -9};
    Add("Red", PrimitiveKind::Box, redAt, {2, 2, 2}, kRed);
    Add("Blue", PrimitiveKind::Box, blueAt, {2, 2, 2}, kBlue);
    Add("Yellow", PrimitiveKind::Sphere, yellowAt, {2, 2, 2}, kYellow);
    Add("Purple", PrimitiveKind::Capsule, purpleAt, {1.2f, 2, 1.2f}, kPurple);
    renderer_->SetQuality(RenderQuality::High());
    image_ = Draw();

    // The strip along the top and the one along the bottom hold no object: ground only.
    auto ground = [&](Rgba p) { return SameHue(p, ToRgba(kGround), 0.99); };
    EXPECT_GT(CountPixels(image_, {0, 0, kW, 120}, ground).Share(), 0.97);
    EXPECT_GT(CountPixels(image_, {0, kH - 120, kW, 120}, ground).Share(), 0.97);
    // The camera's clear colour never shows: the ground covers the view.
    auto sky = ToRgba(camera_.background);
    EXPECT_EQ(CountPixels(image_, {0, 0, kW, kH}, [&](Rgba p) { return Near(p, sky, 3); }).matching,
              0);

    for (auto [at, colour] :
         {std::pair{redAt, kRed}, {blueAt, kBlue}, {yellowAt, kYellow}, {purpleAt, kPurple}}) {
        Count c = HueAround(at, colour);
        EXPECT_GT(c.Share(), 0.6) << "colour " << colour.r << "," << colour.g << "," << colour.b;
        // And not somewhere else: the far side of the screen has none of it.
        Vec3 s = Screen(at);
        Count mirror = CountPixels(image_, Around(kW - s.x, kH - s.y, 10),
                                   [want = ToRgba(colour)](Rgba p) { return SameHue(p, want); });
        EXPECT_LT(mirror.Share(), 0.05);
    }
    const auto& stats = renderer_->LastStats();
    EXPECT_EQ(stats.submitted, 5);
    EXPECT_EQ(stats.drawn, 5);
    // One call per pass, however many objects: the shadow map and the opaque scene.
    EXPECT_EQ(stats.drawCalls, 2);
}

TEST_F(SceneRender, TheSunLightsTopsMoreThanSidesAway) {
    renderer_->GetLighting().direction = Vec3{0, -1, 0.3f}.Normalized();
    renderer_->SetQuality(RenderQuality::Low());
    AddGround();
    Add("Box", PrimitiveKind::Box, {0, 2, 0}, {6, 4, 6}, kBlue);
    image_ = Draw();
    // Top face (facing the light) against the front face (facing the camera, away from the sun).
    Vec3 top = Screen({0, 4, 0}), front = Screen({0, 2, -3});
    double topLuma = MeanLuma(image_, Around(top.x, top.y, 6));
    double frontLuma = MeanLuma(image_, Around(front.x, front.y, 4));
    EXPECT_GT(topLuma, frontLuma + 15.0) << topLuma << " vs " << frontLuma;
    EXPECT_TRUE(
        SameHue(image_.At(static_cast<int>(top.x), static_cast<int>(top.y)), ToRgba(kBlue)));
}

TEST_F(SceneRender, ShadowDarkensTheGroundBesideAnObjectOnlyWhenShadowsAreOn) {
    // Light from +x and above: the tower's shadow falls on the ground to its left (−x).
    renderer_->GetLighting().direction = Vec3{-1, -1.2f, 0}.Normalized();
    AddGround();
    Add("Tower", PrimitiveKind::Box, {0, 2, 0}, {2, 4, 2}, kRed);
    Vec3 shaded = Screen({-2.5f, 0, 0}), lit = Screen({2.5f, 0, 0});
    auto lumaAt = [&](Vec3 s) { return MeanLuma(image_, Around(s.x, s.y, 5)); };

    for (RenderQuality q : {RenderQuality::High(), RenderQuality::Mid()}) {
        renderer_->SetQuality(q);
        image_ = Draw();
        EXPECT_LT(lumaAt(shaded), lumaAt(lit) * 0.8) << "resolution " << q.shadows.resolution;
        EXPECT_GT(renderer_->LastStats().shadowCasters, 0);
        // The shadow is still ground, only darker.
        EXPECT_TRUE(SameHue(image_.At(static_cast<int>(shaded.x), static_cast<int>(shaded.y)),
                            ToRgba(kGround), 0.97));
    }

    renderer_->SetQuality(RenderQuality::Low());
    image_ = Draw();
    EXPECT_NEAR(lumaAt(shaded), lumaAt(lit), 3.0);
    EXPECT_EQ(renderer_->LastStats().shadowCasters, 0);

    // An object that casts no shadow leaves the ground lit with shadows on.
    renderer_->SetQuality(RenderQuality::High());
    scene_.Find("Tower")->GetComponent<MeshRenderer>()->SetCastShadows(false);
    image_ = Draw();
    EXPECT_NEAR(lumaAt(shaded), lumaAt(lit), 3.0);
}

TEST_F(SceneRender, OnlyCastersWhoseShadowCanReachTheViewAreDrawnIntoTheShadowMap) {
    renderer_->GetLighting().direction = Vec3{-1, -1.2f, 0}.Normalized();
    renderer_->SetQuality(RenderQuality::High());
    AddGround()->SetCastShadows(false);
    // Off the right edge of the view (half width 8.4), tall enough for its shadow to fall 6.7
    // units to the left, into the view.
    Add("Tower", PrimitiveKind::Box, {14, 4, 0}, {2, 8, 2}, kRed);
    Add("FarAway", PrimitiveKind::Box, {60, 1, 0}, {2, 2, 2}, kBlue);
    image_ = Draw();
    const auto& stats = renderer_->LastStats();
    EXPECT_EQ(stats.drawn, 1);  // the ground
    EXPECT_EQ(stats.shadowCasters, 1);
    Vec3 shaded = Screen({7.5f, 0, 0}), lit = Screen({7.5f, 0, -4});
    EXPECT_LT(MeanLuma(image_, Around(shaded.x, shaded.y, 4)),
              MeanLuma(image_, Around(lit.x, lit.y, 4)) * 0.8);
}

TEST_F(SceneRender, MaterialFloatsBrightenAndFade) {
    renderer_->SetQuality(RenderQuality::Low());
    AddGround();
    MeshRenderer* box = Add("Box", PrimitiveKind::Box, {0, 1, 0}, {4, 2, 4}, kBlue);
    Vec3 top = Screen({0, 2, 0});
    image_ = Draw();
    double normal = MeanLuma(image_, Around(top.x, top.y, 4));

    *box->MaterialFloat("_Brightness") = 1.5f;
    image_ = Draw();
    EXPECT_GT(MeanLuma(image_, Around(top.x, top.y, 4)), normal * 1.25);

    // Faded by _AlphaRange, the box shows the ground through it: a blend of both hues.
    *box->MaterialFloat("_Brightness") = 1.0f;
    *box->MaterialFloat("_AlphaRange") = 0.6f;
    image_ = Draw();
    EXPECT_EQ(renderer_->LastStats().transparent, 1);
    Rgba p = image_.At(static_cast<int>(top.x), static_cast<int>(top.y));
    EXPECT_FALSE(SameHue(p, ToRgba(kBlue), 0.99));
    EXPECT_FALSE(SameHue(p, ToRgba(kGround), 0.99));
    EXPECT_GT(p.b, p.r);  // still bluish
    EXPECT_GT(p.g, 60);   // with the ground's green through it

    *box->MaterialFloat("_AlphaRange") = 1.0f;
    image_ = Draw();
    EXPECT_TRUE(SameHue(image_.At(static_cast<int>(top.x), static_cast<int>(top.y)),
                        ToRgba(kGround), 0.99));
}

TEST_F(SceneRender, AnEmptySceneShowsTheCameraBackground) {
    renderer_->SetQuality(RenderQuality::High());
    camera_.background = *Color::FromHex("#203040");
    image_ = Draw();
    auto bg = ToRgba(camera_.background);
    EXPECT_EQ(CountPixels(image_, {0, 0, kW, kH}, [&](Rgba p) { return Near(p, bg, 1); }).Share(),
              1.0);
    EXPECT_EQ(renderer_->LastStats().drawCalls, 0);
}

TEST_F(SceneRender, InactiveAndDisabledRenderersAreNotDrawn) {
    renderer_->SetQuality(RenderQuality::Low());
    AddGround();
    MeshRenderer* red = Add("Red", PrimitiveKind::Box, {-3, 1, 0}, {2, 2, 2}, kRed);
    engine::SceneObject* parent = scene_.CreateObject("Room");
    engine::SceneObject* child = scene_.CreateObject("Lv1", parent);
    child->GetTransform().SetLocalPosition({3, 1, 0});
    auto* blue = child->AddComponent<MeshRenderer>();
    blue->SetColor(kBlue);
    blue->SetSize({2, 2, 2});

    parent->SetActive(false);
    red->SetEnabled(false);
    image_ = Draw();
    EXPECT_EQ(HueAround({-3, 1, 0}, kRed).matching, 0);
    EXPECT_EQ(HueAround({3, 1, 0}, kBlue).matching, 0);

    parent->SetActive(true);
    red->SetEnabled(true);
    image_ = Draw();
    EXPECT_GT(HueAround({-3, 1, 0}, kRed).Share(), 0.6);
    EXPECT_GT(HueAround({3, 1, 0}, kBlue).Share(), 0.6);
}

TEST_F(SceneRender, TemplateObjectsDrawThroughTheRegisteredComponent) {
    renderer_->SetQuality(RenderQuality::Mid());
    std::string error;
    auto tmpl = engine::SceneTemplate::Parse(R"({
      "name": "Yard",
      "components": [ { "type": "MeshRenderer",
                        "settings": { "kind": "Plane", "size": [80, 1, 80], "color": "#8FBF6A",
                                      "castShadows": false } } ],
      "children": [
        { "name": "Truck", "transform": { "position": [2, 0, 0], "rotation": [0, 90, 0] },
          "components": [ { "type": "MeshRenderer",
                            "settings": { "kind": "box", "size": [6, 2, 2], "offset": [0, 1, 0],
                                          "color": "#D9412B" } } ] }
      ] })",
                                             &error);
    ASSERT_TRUE(tmpl.has_value()) << error;
    scene_.Instantiate(*tmpl);
    image_ = Draw();
    // Turned by 90°, the 6-long truck runs along z: present 2.5 units ahead and behind its
    // centre, absent 2.5 units to either side.
    EXPECT_GT(HueAround({2, 1, 2.5f}, kRed, 4).Share(), 0.6);
    EXPECT_GT(HueAround({2, 1, -2.5f}, kRed, 4).Share(), 0.6);
    EXPECT_EQ(HueAround({4.5f, 0, 0}, kRed, 4).matching, 0);
    EXPECT_EQ(HueAround({-0.5f, 0, 0}, kRed, 4).matching, 0);
}

}  // namespace
}  // namespace client::render
