// The interface pass: rectangles where they are asked for, blending, clipping, and text in both
// scripts from the on-demand atlas.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "client/gl/RenderTarget.h"
#include "client/gl/Texture2D.h"
#include "client/render/FontAtlas.h"
#include "client/render/UiBatcher.h"
#include "client/support/GlSession.h"

namespace client::render {
namespace {

using client::gl::Image;
using client::gl::Rgba;
using namespace client::testing;

constexpr int kUiW = 540, kUiH = 960;
// Opaque and far from the colours the tests draw, so a pixel can be told as ink simply by not
// being near this one.
constexpr Rgba kBackground{20, 24, 40, 255};

// Each test starts with a cleared target and a batch already open, because SetUp calls Begin. A
// test therefore only queues its drawing, and must call End before it reads target_ or asks for
// the draw-call count. The batcher and target are new for each test; only the font atlas is
// shared.
class Ui : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip or failure in the base SetUp returns from that function only, so it has to be
        // checked again here. Without this, the batcher would be created with no GL context.
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        batcher_ = UiBatcher::Create(&error);
        ASSERT_NE(batcher_, nullptr) << error;
        target_ = gl::RenderTarget::Create(kUiW, kUiH);
        ASSERT_NE(target_, nullptr);
        // glClear acts on the bound framebuffer, so the target must be bound first, and the clear
        // must come before the batch is drawn or it would wipe the quads.
        target_->Bind();
        glClearColor(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        batcher_->Begin({target_->Framebuffer(), kUiW, kUiH});
    }

    FontAtlas& Font() {
        // One atlas lives for the whole process, so glyphs added by an earlier test are still in
        // it. Tests must compare glyph counts with a starting value, not with zero.
        static std::unique_ptr<FontAtlas> font = FontAtlas::Create(FontAtlas::DefaultFontFiles());
        return *font;
    }

    static bool Background(Rgba p) { return Near(p, kBackground, 2); }

    std::unique_ptr<UiBatcher> batcher_;
    std::unique_ptr<gl::RenderTarget> target_;
};

TEST_F(Ui, RectangleFillsExactlyItsRect) {
    batcher_->DrawRect({100, 200, 120, 80}, *Color::FromHex("#FF00FF"));
    batcher_->End();
    Image img = target_->Read();
    auto magenta = [](Rgba p) { return Near(p, {255, 0, 255, 255}, 2); };
    EXPECT_EQ(CountPixels(img, {100, 200, 120, 80}, magenta).Share(), 1.0);
    // Everything outside is untouched.
    Count all = CountPixels(img, {0, 0, kUiW, kUiH}, magenta);
    // The share above shows that the rectangle is full; this equal count of 9600 over the whole
    // image shows that no magenta lies outside it.
    EXPECT_EQ(all.matching, 120 * 80);
    // The rectangle covers x 100 to 219 and y 200 to 279, so 99, 220, 199 and 280 are the first
    // columns and rows beyond its four edges.
    EXPECT_TRUE(Background(img.At(99, 240)));
    EXPECT_TRUE(Background(img.At(220, 240)));
    EXPECT_TRUE(Background(img.At(150, 199)));
    EXPECT_TRUE(Background(img.At(150, 280)));
}

TEST_F(Ui, LaterQuadsBlendOverEarlierOnesAndClipCutsThem) {
    batcher_->DrawRect({0, 0, 200, 200}, {1, 1, 1, 1});
    batcher_->DrawRect({0, 0, 100, 100}, {0, 0, 0, 0.5f});  // half-black over white
    // The clip belongs to the quads queued while it is set. Lifting it below, before End, must not
    // free the green quad from it.
    batcher_->SetClip(UiRect{300, 300, 50, 50});
    // Spans 250 to 449 on both axes, while the clip keeps 300 to 349, which leaves the 50 × 50
    // green pixels counted below.
    batcher_->DrawRect({250, 250, 200, 200}, {0, 1, 0, 1});
    batcher_->SetClip(std::nullopt);
    batcher_->End();
    Image img = target_->Read();
    // Half of white's 255 remains under the half-transparent black: 127.5, hence 128 with a little
    // room for rounding.
    EXPECT_TRUE(Near(img.At(50, 50), {128, 128, 128, 255}, 3));
    EXPECT_TRUE(Near(img.At(150, 150), {255, 255, 255, 255}, 1));
    auto green = [](Rgba p) { return Near(p, {0, 255, 0, 255}, 2); };
    EXPECT_EQ(CountPixels(img, {0, 0, kUiW, kUiH}, green).matching, 50 * 50);
    EXPECT_EQ(CountPixels(img, {300, 300, 50, 50}, green).Share(), 1.0);
}

TEST_F(Ui, TexturedQuadShowsTheImageTheRightWayUp) {
    gl::Image pic(2, 2);
    pic.Set(0, 0, {255, 0, 0, 255});  // top left red
    pic.Set(1, 0, {0, 255, 0, 255});
    pic.Set(0, 1, {0, 0, 255, 255});  // bottom left blue
    pic.Set(1, 1, {255, 255, 255, 255});
    auto tex = gl::Texture2D::FromImage(pic, false);
    batcher_->DrawImage(*tex, {40, 40, 100, 100});
    // The last argument selects part of the image in 0 to 1 units: a start of 0.5, 0.5 and a size
    // of 0.5, 0.5 cover the lower right texel alone.
    batcher_->DrawImage(*tex, {200, 40, 100, 100}, {1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f});
    batcher_->End();
    Image img = target_->Read();
    // The first quad gives each texel 50 × 50 pixels, meeting at 90. Samples at 60 and 120 stay 30
    // pixels from that seam, so filtering between texels does not disturb them.
    EXPECT_TRUE(Near(img.At(60, 60), {255, 0, 0, 255}, 2));
    EXPECT_TRUE(Near(img.At(120, 60), {0, 255, 0, 255}, 2));
    EXPECT_TRUE(Near(img.At(60, 120), {0, 0, 255, 255}, 2));
    EXPECT_TRUE(Near(img.At(250, 90), {255, 255, 255, 255}, 2));  // only the white texel
}

TEST_F(Ui, LatinAndChineseTextDrawInsideTheirBoxes) {
    FontAtlas& font = Font();
    // An assertion rather than an expectation, since the font indices 0 and 1 below and the ink
    // checks mean nothing unless both fonts are loaded.
    ASSERT_EQ(font.FontCount(), 2u) << "DejaVu Sans and WenQuanYi Micro Hei (fonts-dejavu-core, "
                                       "fonts-wqy-microhei)";
    EXPECT_EQ(font.FontFor(U'S'), 0);
    EXPECT_EQ(font.FontFor(U'警'), 1);
    const int px = 48;
    const float x = 40, y = 600;
    // The trailing space in the Latin part matters: its measured width is then the offset at which
    // the first Chinese glyph starts, and the image is split there.
    const std::string latin = "Siren ", text = "Siren 警察局";
    FontAtlas::TextSize latinSize = font.Measure(latin, px);
    FontAtlas::TextSize size = batcher_->DrawText(font, text, x, y, px, Color::White());
    batcher_->End();
    Image img = target_->Read();
    SaveShot(img, "ui_text");
    // At 48 pixels the margin is 120, so three glyphs must add clearly more than two ems.
    EXPECT_GT(size.width, latinSize.width + 2.5f * px);  // three CJK glyphs of about an em each
    EXPECT_NEAR(size.height, font.LineHeight(px), 0.01f);

    auto ink = [](Rgba p) { return !Background(p); };
    int textH = static_cast<int>(size.height);
    Count latinInk = CountPixels(img, {int(x), int(y), int(latinSize.width), textH}, ink);
    Count cjkInk = CountPixels(
        img, {int(x + latinSize.width), int(y), int(size.width - latinSize.width), textH}, ink);
    EXPECT_GT(latinInk.Share(), 0.08);
    EXPECT_GT(cjkInk.Share(), 0.15);  // dense strokes
    // Each CJK glyph has ink of its own (none fell back to an empty box).
    float em = (size.width - latinSize.width) / 3.0f;
    // Each sample box is cut by 4 pixels on both sides, so that a neighbour's strokes reaching
    // over the border cannot stand in for a missing glyph.
    for (int i = 0; i < 3; ++i) {
        Count g = CountPixels(
            img, {int(x + latinSize.width + em * i + 4), int(y), int(em - 8), textH}, ink);
        EXPECT_GT(g.Share(), 0.1) << "glyph " << i;
    }
    // Nothing outside the text's box (a little slack for antialiased edges).
    Count outside = CountPixels(img, {0, 0, kUiW, int(y) - 2}, ink);
    // These rectangles run past the image edge on purpose; CountPixels clips them. Only the
    // matching counts are added up, so this Count's total and Share cover just the first strip.
    outside.matching += CountPixels(img, {0, int(y + size.height) + 2, kUiW, kUiH}, ink).matching;
    outside.matching += CountPixels(img, {int(x + size.width) + 2, 0, kUiW, kUiH}, ink).matching;
    EXPECT_EQ(outside.matching, 0);
    // White text is white where it is solid.
    EXPECT_GT(CountPixels(img, {0, 0, kUiW, kUiH},
                          [](Rgba p) {
                              return Near(p, {255, 255, 255, 255}, 8);
                          })
                  .matching,
              200);
}

TEST_F(Ui, GlyphsAreAddedToTheAtlasOnDemand) {
    FontAtlas& font = Font();
    // Sizes 31 and 20 are used by no other test sharing this atlas, so the glyphs drawn here are
    // new. A test that draws these characters at these sizes beforehand would break the exact
    // counts.
    std::size_t before = font.GlyphCount();
    batcher_->DrawText(font, "消防车库", 10, 10, 31, Color::White());
    std::size_t after = font.GlyphCount();
    EXPECT_EQ(after, before + 4);
    batcher_->DrawText(font, "消防车库", 10, 60, 31, Color::White());  // already there
    EXPECT_EQ(font.GlyphCount(), after);
    // Glyphs are kept per size: the same two characters at 20 pixels are two more entries, six in
    // all for this test.
    batcher_->DrawText(font, "消防", 10, 110, 20, Color::White());  // new size, new glyphs
    EXPECT_EQ(font.GlyphCount(), after + 2);
    batcher_->End();
    EXPECT_GE(font.PageCount(), 1);
    // Glyphs of all the sizes share pages: few draw calls for many glyphs.
    EXPECT_LE(batcher_->LastDrawCalls(), font.PageCount());
    // A code point no font has advances like the missing-glyph box instead of vanishing.
    EXPECT_EQ(font.FontFor(U'\U0001F9FF'), -1);
    EXPECT_GT(font.GetGlyph(U'\U0001F9FF', 20).advance, 0.0f);
}

TEST_F(Ui, MultilineTextStacksLines) {
    FontAtlas& font = Font();
    FontAtlas::TextSize one = font.Measure("Money", 24);
    FontAtlas::TextSize two = font.Measure("Money\n金钱 1.5K", 24);
    // Height depends on the number of lines alone; the Chinese glyphs from the second font do not
    // make their line taller.
    EXPECT_NEAR(two.height, 2 * one.height, 0.01f);
    EXPECT_GT(two.width, one.width);
    FontAtlas::TextSize drawn =
        batcher_->DrawText(font, "Money\n金钱 1.5K", 10, 10, 24, Color::White());
    batcher_->End();
    // Layout when drawing must agree with Measure, because callers place text by the measured
    // size.
    EXPECT_FLOAT_EQ(drawn.width, two.width);
    Image img = target_->Read();
    auto ink = [](Rgba p) { return !Background(p); };
    int lh = static_cast<int>(one.height);
    // Looks only at the strip one line height below the start, so ink there proves that the
    // newline moved the pen down.
    EXPECT_GT(CountPixels(img, {10, 10 + lh, static_cast<int>(two.width), lh}, ink).matching, 50);
}

}  // namespace
}  // namespace client::render
