// The options `siren play` adds: window size, script, screenshot and frame count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/siren/Options.h"

namespace {

// Runs the parser as if args had been typed after "siren play", so the tests list only the
// options. A refusal comes back as an empty optional with the message in error.
std::optional<siren::Options> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"siren", "play"});
    std::vector<char*> argv;
    // The pointers are taken after the insert above, which can move the strings and would leave
    // earlier pointers dangling.
    for (std::string& a : args) argv.push_back(a.data());
    return siren::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(PlayOptions, DefaultsAreAPortraitPhoneWindow) {
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    EXPECT_FALSE(o->script);
    EXPECT_FALSE(o->screenshot);
    EXPECT_TRUE(o->rest.empty());
}

// The size differs from the default 540 by 960, so the checks can't pass on defaults alone.
TEST(PlayOptions, SizeScriptScreenshotAndFrames) {
    std::string error;
    auto o = Parse({"--size", "720x1280", "--script", "s.jsonl", "--screenshot", "a.png",
                    "--frames", "12", "--skip-tutorial", "--lang", "zh"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 720);
    EXPECT_EQ(o->height, 1280);
    EXPECT_EQ(*o->script, "s.jsonl");
    EXPECT_EQ(*o->screenshot, "a.png");
    EXPECT_EQ(o->frames, 12);
    EXPECT_TRUE(o->skipTutorial);
    EXPECT_EQ(o->lang, "zh");
}

TEST(PlayOptions, BadValuesAreRefusedNamingTheOption) {
    // Each row starts with the option's name, since the loop looks for args[0] in the message. The
    // rows cover malformed, too small and too large sizes, frame counts that are zero, negative,
    // too large or followed by a letter, and options without a value.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "540"},      {"--size", "540x"},      {"--size", "x960"}, {"--size", "32x960"},
        {"--size", "540x960x"}, {"--size", "99999x960"}, {"--frames", "0"},  {"--frames", "-3"},
        {"--frames", "12a"},    {"--frames", "1000001"}, {"--size"},         {"--script"},
        {"--screenshot"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

}  // namespace
