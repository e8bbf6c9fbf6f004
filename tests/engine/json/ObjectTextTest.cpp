/*
 * Checks writing structs to JSON text and reading them back. A type lists its members once in
 * Fields, and both directions go through that list, so names and order come from one place.
 * Reading starts from an object that already holds values: missing members and values that don't
 * fit leave a field alone, the latter with a logged warning, while text that can't be parsed as an
 * object fails the call. Log captures count the warnings, so each must exist before the read it
 * watches.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonBridge.h"
#include "engine/json/ObjectText.h"
#include "engine/log/Log.h"

namespace {

using engine::log::Level;

// Blue is 7 rather than 2, so writing a position instead of the value would show up in the text.
enum class Colour : std::int32_t { None = 0, Red = 1, Blue = 7 };

struct Piece {
    std::string Label;
    std::int32_t Count = 0;
    // The strings given here are the exact keys in the text, and the call order is the order they
    // are written in. Members are passed as lvalues, so the same method can serve reading and
    // writing.
    void Fields(engine::json::FieldVisitor& v) {
        v("Label", Label);
        v("Count", Count);
    }
    // Compares every member, so the round trip also notices a member that is set but left out of
    // Fields.
    friend bool operator==(const Piece&, const Piece&) = default;
};

struct Sample {
    std::int32_t Count = 0;
    float Ratio = 0;
    double Money = 0;
    bool On = false;
    std::string Name;
    Colour Tint = Colour::None;
    std::vector<std::int32_t> Levels;
    std::vector<std::string> Keys;
    std::vector<Colour> Tints;
    Piece Main;
    std::vector<Piece> Pieces;
    std::optional<std::int32_t> Maybe;

    void Fields(engine::json::FieldVisitor& v) {
        v("Count", Count);
        v("Ratio", Ratio);
        v("Money", Money);
        v("On", On);
        v("Name", Name);
        v("Tint", Tint);
        v("Levels", Levels);
        v("Keys", Keys);
        v("Tints", Tints);
        v("Main", Main);
        v("Pieces", Pieces);
        v("Maybe", Maybe);
    }
    friend bool operator==(const Sample&, const Sample&) = default;
};

TEST(ObjectText, WritesFieldsInDeclarationOrderWithExactNames) {
    Sample s;
    s.Count = -3;
    // Expected back as 0.1: a float widened to double before printing would show extra digits such
    // as 0.10000000149.
    s.Ratio = 0.1f;
    s.Money = 1234567.5;
    s.On = true;
    s.Name = "火警车库";
    s.Tint = Colour::Blue;
    s.Levels = {1, 2};
    s.Keys = {"a"};
    s.Tints = {Colour::Red};
    s.Main = {"m", 4};
    s.Pieces = {{"p", 1}};
    EXPECT_EQ(engine::json::ToText(s),
              R"({"Count":-3,"Ratio":0.1,"Money":1234567.5,"On":true,"Name":"火警车库","Tint":7,)"
              R"("Levels":[1,2],"Keys":["a"],"Tints":[1],"Main":{"Label":"m","Count":4},)"
              R"("Pieces":[{"Label":"p","Count":1}],"Maybe":null})");
    // A default object writes every field: empty string, empty lists, zeros.
    EXPECT_EQ(engine::json::ToText(Piece{}), R"({"Label":"","Count":0})");
}

TEST(ObjectText, RoundTripsEveryFieldKind) {
    Sample s;
    s.Count = 2147483647;
    s.Ratio = 3.4028235e38f;
    s.Money = 9.87654321e300;
    s.On = true;
    s.Name = "警察车库_1 \"quoted\" \\ 新手引导 \n";
    s.Tint = static_cast<Colour>(99);  // a value without a name is kept as its integer
    // The lowest 32-bit value is built by subtraction, because 2147483648 doesn't fit an int and
    // so can't simply be negated as one.
    s.Levels = {-2147483647 - 1, 0, 5};
    s.Keys = {"", "修车位1_修车点_1"};
    s.Tints = {Colour::Blue, Colour::None};
    s.Main = {"主", -1};
    s.Pieces = {{"a", 1}, {"b", 2}};
    s.Maybe = 42;

    Sample back;
    ASSERT_TRUE(engine::json::FromText(engine::json::ToText(s), back));
    EXPECT_EQ(back, s);
}

TEST(ObjectText, MissingMembersKeepValuesUnknownIgnoredNamesAreCaseSensitive) {
    Sample s;
    s.Count = 9;
    s.Name = "kept";
    // Unknown members are ignored silently, which the zero warning count below confirms.
    engine::log::Capture cap;
    ASSERT_TRUE(
        engine::json::FromText(R"({"count":1,"Ratio":2.5,"Other":[1,2],"Main":{"Count":3}})", s));
    EXPECT_EQ(s.Count, 9);  // "count" is not "Count"
    EXPECT_FLOAT_EQ(s.Ratio, 2.5f);
    EXPECT_EQ(s.Name, "kept");
    EXPECT_EQ(s.Main.Count, 3);
    EXPECT_EQ(cap.Count(Level::Warning), 0u);
}

TEST(ObjectText, MalformedTextFailsAndLeavesTheObjectUntouched) {
    // Covers empty and cut-off text, valid JSON whose root is not an object, trailing garbage, a
    // missing value and single quotes. The last case nests 100000 arrays deep, so it has to fail
    // without exhausting the stack.
    const std::string cases[] = {"",
                                 "{",
                                 "[1,2]",
                                 "5",
                                 "null",
                                 "\"text\"",
                                 R"({"Count":1} x)",
                                 R"({"Count":})",
                                 "{'Count':1}",
                                 std::string(100000, '[')};
    for (const auto& text : cases) {
        Sample s;
        // A value other than the default, so that a reset to zero would be caught as well as a
        // partial read.
        s.Count = 7;
        std::string error;
        EXPECT_FALSE(engine::json::FromText(text, s, &error)) << text.substr(0, 20);
        EXPECT_FALSE(error.empty()) << text.substr(0, 20);
        EXPECT_EQ(s.Count, 7);
        EXPECT_FALSE(engine::json::ParseObject<Sample>(text).has_value());
    }
}

TEST(ObjectText, WrongTypesAndOutOfRangeNumbersKeepTheFieldWithAWarning) {
    // One bad value per text, with the field name the warning must quote. A nested field is
    // reported by its dotted path, as in Main.Count.
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {R"({"Count":"5"})", "Count"},
        {R"({"Count":3000000000})", "Count"},
        {R"({"Count":-3000000000})", "Count"},
        {R"({"Count":2.5})", "Count"},
        {R"({"Ratio":1e39})", "Ratio"},
        {R"({"Money":"rich"})", "Money"},
        {R"({"On":1})", "On"},
        {R"({"Name":5})", "Name"},
        {R"({"Levels":[1,"x"]})", "Levels"},
        {R"({"Main":[1]})", "Main"},
        {R"({"Main":{"Count":true}})", "Main.Count"},
    };
    // All fields are checked for every text, so a bad value may not disturb its neighbours either.
    // 3000000000 is above the 32-bit limit of 2147483647, and 1e39 is above the float limit of
    // about 3.4e38.
    for (const auto& c : cases) {
        Sample s;
        s.Count = 7;
        s.Ratio = 1.5f;
        s.Money = 2;
        s.Name = "n";
        s.Main.Count = 4;
        engine::log::Capture cap;
        ASSERT_TRUE(engine::json::FromText(c.text, s)) << c.text;
        EXPECT_EQ(s.Count, 7) << c.text;
        EXPECT_FLOAT_EQ(s.Ratio, 1.5f) << c.text;
        EXPECT_EQ(s.Money, 2) << c.text;
        EXPECT_FALSE(s.On) << c.text;
        EXPECT_EQ(s.Name, "n") << c.text;
        // One bad element rejects the whole list: for [1,"x"] the leading 1 is not kept.
        EXPECT_TRUE(s.Levels.empty()) << c.text;
        EXPECT_EQ(s.Main.Count, 4) << c.text;
        EXPECT_EQ(cap.Count(Level::Warning), 1u) << c.text;
        EXPECT_TRUE(cap.Contains(Level::Warning, std::string("\"") + c.field + "\"")) << c.text;
    }
}

TEST(ObjectText, AcceptsNumberFormsThatFitTheField) {
    Sample s;
    // 3.0 is accepted for an integer because it has no fractional part, unlike 2.5 in the test
    // above. Null for Main is accepted too.
    ASSERT_TRUE(engine::json::FromText(
        R"({"Count":3.0,"Ratio":2,"Money":1e300,"Tint":1,"Maybe":null,"Main":null})", s));
    EXPECT_EQ(s.Count, 3);
    EXPECT_FLOAT_EQ(s.Ratio, 2.0f);
    EXPECT_EQ(s.Money, 1e300);
    EXPECT_EQ(s.Tint, Colour::Red);
    EXPECT_FALSE(s.Maybe.has_value());
}

TEST(ObjectText, NonFiniteNumbersAreWrittenAsNullAndInvalidUtf8DoesNotThrow) {
    Sample s;
    s.Money = std::numeric_limits<double>::infinity();
    // The explicit length of 5 covers "bad" plus two bytes that can't occur in UTF-8.
    s.Name = std::string("bad\xff\xfe", 5);
    std::string text = engine::json::ToText(s);
    EXPECT_NE(text.find(R"("Money":null)"), std::string::npos);
    Sample back;
    EXPECT_TRUE(engine::json::FromText(text, back));
    // The infinity was written as null, so the field keeps its default instead of getting the
    // value back.
    EXPECT_EQ(back.Money, 0);
    // Only the prefix is compared, as the invalid bytes don't come back unchanged.
    EXPECT_EQ(back.Name.substr(0, 3), "bad");
}

// The text is written straight into a string; it must be the document's own dump byte for byte.
TEST(ObjectText, TheWrittenTextIsTheDocumentsDump) {
    Sample plain;
    Sample tricky;
    tricky.Count = -2147483647 - 1;
    // Rounds to the smallest positive float, a subnormal.
    tricky.Ratio = 1e-45f;
    // Negative zero, whose sign must come out the same in both texts.
    tricky.Money = -0.0;
    const char name[] = "\x01\t\"\\/\x7f é\xff";
    // The array size includes the terminating zero, so one is taken off to keep it out of the
    // name.
    tricky.Name = std::string(name, sizeof name - 1);
    // The second key is the first two bytes of a three-byte UTF-8 character, cut off at the end of
    // the string.
    tricky.Keys = {"\n", std::string("\xe6\x97", 2)};
    tricky.Pieces = {{"", 0}, {"x", -1}};
    tricky.Maybe = 0;
    Sample odd;
    odd.Ratio = std::numeric_limits<float>::quiet_NaN();
    // Above 2^53, where a double can no longer hold every integer, so the digits depend on how the
    // number is formatted.
    odd.Money = 123456789012345678.0;
    for (Sample* s : {&plain, &tricky, &odd}) {
        // The reference text is compact, leaves non-ASCII characters unescaped and replaces
        // invalid UTF-8 instead of throwing.
        const auto dumped = engine::json::ToJsonValue(engine::json::MakeRecordRef(*s))
                                .dump(-1, ' ', false, engine::json::Json::error_handler_t::replace);
        EXPECT_EQ(engine::json::ToText(*s), dumped);
    }
}

TEST(ObjectText, SkipsAByteOrderMark) {
    Piece p;
    // The three leading bytes are the UTF-8 byte order mark, which is not part of JSON itself.
    ASSERT_TRUE(engine::json::FromText("\xEF\xBB\xBF{\"Label\":\"x\"}", p));
    EXPECT_EQ(p.Label, "x");
}

}  // namespace
