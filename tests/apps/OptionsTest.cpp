// Every command-line option with good and bad values, through the one parser all commands share:
// a good value lands in its field, a bad one is refused with an error naming the option.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/siren/Options.h"

namespace {

using siren::Options;

// Puts the program name and a command in front, so a case lists its options only: {"--seed", "3"}
// reaches the parser as four arguments. `args` is taken by value because the parser wants writable
// strings.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"siren", "console"});
    // The pointers are gathered after the insert, which may move the strings, and `args` must not
    // change again before the call. No null pointer closes the array; the count alone bounds it.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return siren::ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

// `holds` looks at the parsed options and says whether the value arrived in the right field.
struct Good {
    std::vector<std::string> args;
    std::function<bool(const Options&)> holds;
};

// With no options given, the save, the assets, the time, the script and the screenshot hold no
// value at all, while the language is an empty string.
TEST(Options, TheDefaultsAreThoseTheUsageNames) {
    std::string error;
    const auto o = Parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, "console");
    EXPECT_FALSE(o->save);
    EXPECT_FALSE(o->memory);
    EXPECT_FALSE(o->assets);
    EXPECT_FALSE(o->seed);
    EXPECT_FALSE(o->now);
    EXPECT_EQ(o->lang, "");
    EXPECT_FALSE(o->skipTutorial);
    EXPECT_EQ(o->width, 540);
    EXPECT_EQ(o->height, 960);
    EXPECT_FALSE(o->script);
    EXPECT_FALSE(o->screenshot);
    EXPECT_EQ(o->frames, 60);
    EXPECT_EQ(o->logLevel, "error");
    EXPECT_EQ(o->minutes, 60);
    EXPECT_FALSE(o->fullStation);
    EXPECT_TRUE(o->rest.empty());
}

// The values sit on the edges where there are any: the largest seed is the top of an unsigned
// 64-bit number, and a size may be as narrow as 64 and use a capital X. Minutes may be a fraction.
TEST(Options, EveryGoodValueLandsInItsField) {
    const std::vector<Good> cases = {
        {{"--save", "a.db"}, [](const Options& o) { return o.save == "a.db" && !o.memory; }},
        {{"--memory"}, [](const Options& o) { return o.memory && !o.save; }},
        {{"--assets", "/tmp/as"}, [](const Options& o) { return o.assets == "/tmp/as"; }},
        {{"--seed", "0"}, [](const Options& o) { return o.seed == 0u; }},
        {{"--seed", "18446744073709551615"},
         [](const Options& o) { return o.seed == 18446744073709551615u; }},
        {{"--now", "2026-12-23T10:00:00"},
         [](const Options& o) { return o.now == "2026-12-23T10:00:00"; }},
        {{"--lang", "en"}, [](const Options& o) { return o.lang == "en"; }},
        {{"--lang", "zh"}, [](const Options& o) { return o.lang == "zh"; }},
        {{"--skip-tutorial"}, [](const Options& o) { return o.skipTutorial; }},
        {{"--size", "720x1280"},
         [](const Options& o) { return o.width == 720 && o.height == 1280; }},
        {{"--size", "64X8192"}, [](const Options& o) { return o.width == 64 && o.height == 8192; }},
        {{"--script", "s.jsonl"}, [](const Options& o) { return o.script == "s.jsonl"; }},
        {{"--screenshot", "a.png"}, [](const Options& o) { return o.screenshot == "a.png"; }},
        {{"--frames", "1"}, [](const Options& o) { return o.frames == 1; }},
        {{"--frames", "100000"}, [](const Options& o) { return o.frames == 100000; }},
        {{"--log-level", "info"}, [](const Options& o) { return o.logLevel == "info"; }},
        {{"--log-level", "warning"}, [](const Options& o) { return o.logLevel == "warning"; }},
        {{"--minutes", "2.5"}, [](const Options& o) { return o.minutes == 2.5; }},
        {{"--minutes", "1440"}, [](const Options& o) { return o.minutes == 1440; }},
        {{"--station", "full"}, [](const Options& o) { return o.fullStation; }},
        {{"--station", "start"}, [](const Options& o) { return !o.fullStation; }},
        // Anything else is left to the command (`save export FILE`); the others refuse it.
        {{"export", "f.json"},
         [](const Options& o) {
             // Words that belong to no option are kept in the order given.
             return o.rest == std::vector<std::string>{"export", "f.json"};
         }},
        // Together, in any order.
        {{"--skip-tutorial", "--seed", "3", "--memory", "--lang", "zh"},
         [](const Options& o) {
             // The flags stand directly before options that take values, so a flag that swallowed
             // the next word would lose the seed or the language.
             return o.skipTutorial && o.seed == 3u && o.memory && o.lang == "zh";
         }},
    };
    for (const Good& c : cases) {
        std::string error;
        const auto o = Parse(c.args, error);
        // This has to stop the test: the next line dereferences the result, which is not allowed
        // on an empty optional.
        ASSERT_TRUE(o) << c.args[0] << ": " << error;
        // A lone flag has no second word, hence the size check in the message.
        EXPECT_TRUE(c.holds(*o)) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    }
}

// Each list begins with the option under test, alone when its value is missing, and the error must
// contain that name.
TEST(Options, EveryBadValueIsRefusedNamingTheOption) {
    // Several values lie just past a good one: the seed ending in 616 is one more than 64 bits
    // hold, and 1441 minutes is one over the accepted 1440. "3x", " 3", "12a" and "5m" catch a
    // parser that reads a number and ignores the rest. "nan" needs its own refusal, because
    // comparisons such as below 0 or above a limit are false for it. "2026-13-01T00:00:00" has the
    // right shape but no such month.
    const std::vector<std::vector<std::string>> bad = {
        {"--save"},
        {"--assets"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "1.5"},
        {"--seed", "three"},
        {"--seed", ""},
        {"--seed", "3x"},
        {"--seed", " 3"},
        {"--seed", "18446744073709551616"},
        {"--now"},
        {"--now", "tomorrow"},
        {"--now", "2026-12-23"},
        {"--now", "2026-13-01T00:00:00"},
        {"--lang"},
        {"--lang", "fr"},
        {"--lang", "EN"},
        {"--lang", ""},
        {"--size"},
        {"--size", "540"},
        {"--size", "540x"},
        {"--size", "x960"},
        {"--size", "32x960"},
        {"--size", "540x960x"},
        {"--size", "99999x960"},
        {"--script"},
        {"--screenshot"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--frames", "12a"},
        {"--frames", "1000001"},
        {"--log-level"},
        {"--log-level", "debug"},
        {"--minutes"},
        {"--minutes", "0"},
        {"--minutes", "-1"},
        {"--minutes", "1441"},
        {"--minutes", "ten"},
        {"--minutes", "5m"},
        {"--minutes", "nan"},
        {"--station"},
        {"--station", "all"},
    };
    for (const auto& args : bad) {
        // A fresh string for each case, so that an earlier message cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

// Either option is good alone. Both orders are tried because the conflict can only show once the
// second one has been read, and the message has to name both whichever came last.
TEST(Options, ASaveFileAndAMemorySaveExcludeEachOther) {
    // The first list spells out its type, since the loop cannot deduce an element type from bare
    // nested braces.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--save", "a.db", "--memory"}, {"--memory", "--save", "a.db"}}) {
        std::string error;
        EXPECT_FALSE(Parse(args, error));
        EXPECT_NE(error.find("--save"), std::string::npos) << error;
        EXPECT_NE(error.find("--memory"), std::string::npos) << error;
    }
}

// Calls the parser directly, because Parse would put a command in. The program name alone makes a
// count of 1, and the error has to mention the missing command.
TEST(Options, NoCommandIsRefused) {
    std::string error;
    // An array and not a literal, since argv holds pointers to writable characters.
    char name[] = "siren";
    char* argv[] = {name};
    EXPECT_FALSE(siren::ParseOptions(1, argv, error));
    EXPECT_NE(error.find("command"), std::string::npos) << error;
}

}  // namespace
