// The GL layer on its own: the context we get, shader failures, read-back and PNG files.
#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "client/gl/GlCheck.h"
#include "client/gl/Image.h"
#include "client/gl/RenderTarget.h"
#include "client/gl/ShaderProgram.h"
#include "client/support/GlSession.h"
#include "engine/log/Log.h"

namespace client::gl {
namespace {

using client::testing::GlTest;

// Exercises the GL wrappers from the context up to picture files. The GlBasics tests run in the
// window that GlTest supplies, while the Png tests need only memory and disk and are plain tests.
// Failures are observed in two ways: through the error string passed to a call, and through a log
// capture opened before it. Image is the common form in which read-back pixels and decoded files
// are compared.
class GlBasics : public GlTest {};

TEST_F(GlBasics, ContextIsGlEs3) {
    EXPECT_NE(window_->GlVersion().find("OpenGL ES 3"), std::string::npos) << window_->GlVersion();
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    EXPECT_GE(major, 3);
    EXPECT_TRUE(CheckErrors("test"));
}

TEST_F(GlBasics, ShaderErrorsNameTheStageAndNumberTheSource) {
    const char* vs = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* badFs =
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = undefinedThing; "
        "}\n";
    // The capture has to be open before the build, since the message is logged during that call.
    engine::log::Capture capture;
    std::string error;
    EXPECT_EQ(ShaderProgram::Build("broken", vs, badFs, &error), nullptr);
    EXPECT_NE(error.find("fragment shader"), std::string::npos) << error;
    EXPECT_NE(error.find("4: void main() { c = undefinedThing; }"), std::string::npos) << error;
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Shader \"broken\" failed"));

    // A program that compiles but cannot link (the varying is never written).
    const char* vsNoOut = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    // Each stage compiles on its own, so a missing varying only shows when the two are linked.
    const char* fsNeedsIn =
        "#version 300 es\nprecision mediump float;\nin vec3 vMissing;\nout vec4 c;\n"
        "void main() { c = vec4(vMissing, 1.0); }\n";
    // Emptied so that the text found below can only come from the link failure.
    error.clear();
    EXPECT_EQ(ShaderProgram::Build("unlinked", vsNoOut, fsNeedsIn, &error), nullptr);
    EXPECT_NE(error.find("link: "), std::string::npos) << error;

    auto good = ShaderProgram::Build(
        "good", vs,
        "#version 300 es\nprecision mediump float;\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n",
        &error);
    ASSERT_NE(good, nullptr);
    // GL gives -1 for a name that is not an active uniform, and setting a uniform at -1 is
    // silently ignored.
    EXPECT_EQ(good->Uniform("uNotThere"), -1);
}

TEST_F(GlBasics, GlErrorsAreReportedAndDrained) {
    engine::log::Capture capture;
    // GL makes no state change here. It only raises an error flag, which stays set until somebody
    // reads it.
    glEnable(0xFFFF);  // not a capability
    EXPECT_FALSE(CheckErrors("bad enable"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "GL: bad enable: GL_INVALID_ENUM"));
    // Had the first check left the flag set, this later and harmless step would be blamed for it.
    EXPECT_TRUE(CheckErrors("after"));
}

TEST_F(GlBasics, ReadBackHasRowZeroAtTheTop) {
    auto target = RenderTarget::Create(64, 32);
    ASSERT_NE(target, nullptr);
    target->Bind();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL's scissor counts from the bottom: the lowest 8 rows turn red.
    glEnable(GL_SCISSOR_TEST);
    // GL rows 0 to 7 become image rows 31 down to 24 in a picture 32 high, so row 23 is the last
    // blue one and row 24 the first red.
    glScissor(0, 0, 64, 8);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor also limits glClear and stays on in the context, so it is switched off once the
    // stripe is drawn.
    glDisable(GL_SCISSOR_TEST);
    Image image = target->Read();
    ASSERT_EQ(image.width, 64);
    ASSERT_EQ(image.height, 32);
    EXPECT_EQ(image.At(10, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.At(10, 31), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(image.At(10, 23), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(image.At(10, 24), (Rgba{255, 0, 0, 255}));
}

TEST(Png, WrittenFileHasThePngHeaderAndDecodesToTheSamePicture) {
    // Width and height differ so that a swap would show. The largest values, 36 * 6 = 216 and 20 *
    // 12 = 240, still fit a byte, and the diagonal's alpha of 128 checks that transparency
    // survives.
    Image image(37, 21);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.Set(x, y,
                      {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 12), 200,
                       static_cast<std::uint8_t>(x == y ? 128 : 255)});
    auto path = (std::filesystem::path(::testing::TempDir()) / "siren_png_test.png").string();
    std::string error;
    ASSERT_TRUE(WritePng(path, image, &error)) << error;

    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    // 8 bytes of signature, then the IHDR chunk: 4 of length, 4 of type, 13 of data and 4 of
    // checksum. This also guards the fixed offsets read below.
    ASSERT_GE(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // PNG stores its integers with the high byte first; width follows the chunk type at 16 and
    // height comes at 20.
    auto be32 = [&](std::size_t at) {
        return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 37);
    EXPECT_EQ(be32(20), 21);
    EXPECT_EQ(bytes[24], 8);  // bits per channel
    EXPECT_EQ(bytes[25], 6);  // colour type RGBA

    auto back = ReadPng(path, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 21);
    EXPECT_EQ(back->pixels, image.pixels);
    std::filesystem::remove(path);
}

TEST(Png, BadInputsAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", Image(2, 2), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(WritePng("/tmp/x.png", Image(), &error));
    auto path = (std::filesystem::path(::testing::TempDir()) / "siren_not_a_png.png").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadPng opens the file.
    std::ofstream(path) << "not a png";
    error.clear();
    EXPECT_FALSE(ReadPng(path, &error).has_value());
    EXPECT_NE(error.find(path), std::string::npos);
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace client::gl
