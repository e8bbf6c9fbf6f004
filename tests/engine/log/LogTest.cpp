/*
 * Checks how the log treats colour tags, what its Capture and Ring sinks keep, and which lines
 * reach stderr. The tests write through the free logging functions, and a sink receives the lines
 * logged while it exists. The stderr switch, the quiet prefixes and the line counter are shared by
 * the whole process. A test that changes the first two therefore sets them again before it ends,
 * and the ring tests read the counter before logging instead of assuming where it starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/log/Log.h"

using engine::log::Level;

TEST(Log, ColourTagsStayInTextAndAreConvertedOnlyForTheTerminal) {
    engine::log::Capture cap;
    engine::log::Info("本次离线时长:<color=green>12秒</color>");
    ASSERT_EQ(cap.Lines().size(), 1u);
    EXPECT_EQ(cap.Lines()[0].text, "本次离线时长:<color=green>12秒</color>");
    // Only the tags go; the text inside and around them stays.
    EXPECT_EQ(engine::log::StripColorTags("a<color=red>b</color>c"), "abc");
    // The opening tag becomes the escape code for green and the closing tag the reset code.
    EXPECT_EQ(engine::log::ColorTagsToAnsi("<color=green>x</color>"), "\x1b[32mx\x1b[0m");
    // An unterminated tag is plain text.
    EXPECT_EQ(engine::log::StripColorTags("<color=red"), "<color=red");
}

TEST(Log, CaptureSeesLevelsAndStopsWhenDestroyed) {
    // On the heap so that it can be destroyed in the middle of the test, with a line logged
    // afterwards.
    auto* cap = new engine::log::Capture;
    engine::log::Warning("w");
    engine::log::Error("e");
    EXPECT_TRUE(cap->Has(Level::Warning, "w"));
    // The level has to match as well as the text.
    EXPECT_FALSE(cap->Has(Level::Info, "w"));
    EXPECT_EQ(cap->Count(Level::Error), 1u);
    delete cap;
    engine::log::Info("after");  // must not touch the destroyed sink
}

TEST(Log, QuietPrefixesKeepLinesOffTheTerminalButNotFromSinks) {
    engine::log::Capture cap;
    engine::log::SetStderrEnabled(true);  // the test main turns the terminal off
    engine::log::SetStderrQuietPrefixes({"Routine:"});
    testing::internal::CaptureStderr();
    engine::log::Warning("Routine: seat 3 taken");
    engine::log::Warning("A Routine: in the middle is shown");
    // Cleared while stderr is still being captured, so the next line shows that the filter is
    // lifted. It also keeps the prefix from leaking into later tests.
    engine::log::SetStderrQuietPrefixes({});
    engine::log::Warning("Routine: shown again");
    const std::string err = testing::internal::GetCapturedStderr();
    // The terminal comes back on only if the variable is set, whatever its value.
    engine::log::SetStderrEnabled(std::getenv("SIREN_TEST_LOG") != nullptr);
    EXPECT_EQ(err.find("seat 3"), std::string::npos) << err;
    EXPECT_NE(err.find("A Routine: in the middle is shown"), std::string::npos) << err;
    EXPECT_NE(err.find("Routine: shown again"), std::string::npos) << err;
    EXPECT_TRUE(cap.Has(Level::Warning, "Routine: seat 3 taken"));
}

TEST(LogRing, KeepsWarningsApartFromChattyInfoAndCountsDropped) {
    engine::log::Ring ring(3);
    // Taken before the first line, so lines logged by earlier tests are not counted.
    std::uint64_t start = engine::log::NextLineNumber();
    engine::log::Warning("first warning");
    for (int i = 0; i < 10; ++i) engine::log::Info("chatter");
    engine::log::Error("an error");

    auto all = ring.Since(start, Level::Info);
    // 3 info lines + the warning + the error are held; 7 info lines were pushed out.
    EXPECT_EQ(all.lines.size(), 5u);
    // Ten info lines less the three the ring has room for. The warning is older than all of them
    // and still held, so info lines do not push it out.
    EXPECT_EQ(all.dropped, 7u);
    EXPECT_EQ(all.lines.front().text, "first warning");
    // Dropped lines use up numbers too: 1 warning + 10 info + 1 error = 12.
    EXPECT_EQ(all.next, start + 12);

    auto problems = ring.Since(start, Level::Warning);
    ASSERT_EQ(problems.lines.size(), 2u);
    // The lost lines were all info, below the level asked for, so they do not count as dropped
    // here.
    EXPECT_EQ(problems.dropped, 0u);
    auto errors = ring.Since(start, Level::Error);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].text, "an error");

    // Asking from `next` gives nothing new.
    auto none = ring.Since(all.next, Level::Info);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.dropped, 0u);
}

TEST(LogRing, EvictedWarningsAreCountedAtTheirLevel) {
    // Warnings and errors share the two places. After four lines w2 and w3 are held, and w1 and e1
    // are gone.
    engine::log::Ring ring(2);
    std::uint64_t start = engine::log::NextLineNumber();
    engine::log::Warning("w1");
    engine::log::Error("e1");
    engine::log::Warning("w2");
    engine::log::Warning("w3");
    auto w = ring.Since(start, Level::Warning);
    EXPECT_EQ(w.lines.size(), 2u);
    EXPECT_EQ(w.dropped, 2u);
    auto e = ring.Since(start, Level::Error);
    EXPECT_TRUE(e.lines.empty());
    // Of the two lost lines only e1 is an error; w1 counts only when warnings are asked for.
    EXPECT_EQ(e.dropped, 1u);
}
