// The console contract, in-process: one answer per line, errors as ok:false, the value forms.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "apps/console/ConsoleFixture.h"
#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/host/GameHost.h"

using nlohmann::json;

namespace {

// Sends JSON request lines to a console session running in the same process and checks the parsed
// replies. Before a test runs, the fixture boots the game from a fixture folder at a fixed local
// time, so expected dates and clock readings can be written out exactly. Most tests go through
// AskLine or OkLine, while session_ is used directly where the raw reply text or the session's own
// state matters. Requests within a test share one session, so saved values, log lines and elapsed
// frames carry over from one request to the next.
class ConsoleTest : public ConsoleFixture {
  protected:
    void SetUp() override {
        // The time has to be parsed before Boot receives it. The advance test later adds the
        // session's real time to the same value to predict the device clock.
        engine::LocalClock::ParseIso("2026-12-23T10:00:00", start_);
        Boot(SIREN_TEST_FIXTURES "/boot", 7, start_);
    }

    double start_ = 0;
};

}  // namespace

TEST_F(ConsoleTest, BadLinesAnswerAnErrorAndTheSessionGoesOn) {
    // The entries go from text that is not a JSON object, through missing or mistyped arguments,
    // to numbers just outside a type. For example, 4294967296 is 2^32 and would become 0 if cut to
    // 32 bits, 18446744073709551615 would become -1 as a signed 64-bit value, -2147483649 is one
    // below the smallest 32-bit int, and -3.5e38 lies just past the float range of about 3.4e38.
    const char* bad[] = {
        "not json",
        "",
        "[1,2]",
        R"({"nocmd":1})",
        R"({"cmd":5})",
        R"({"cmd":"fly"})",
        R"({"cmd":"advance"})",
        R"({"cmd":"advance","seconds":-1})",
        R"({"cmd":"advance","seconds":"10"})",
        R"({"cmd":"pref.get","key":"Money"})",
        R"({"cmd":"pref.get","key":"Money","type":"money"})",
        R"({"cmd":"pref.get","key":"","type":"int"})",
        R"({"cmd":"pref.set","key":"A","type":"int","value":1.5})",
        R"({"cmd":"pref.set","key":"A","type":"int","value":4294967296})",
        R"({"cmd":"pref.set","key":"A","type":"bool","value":1})",
        R"({"cmd":"pref.set","key":"A","type":"date","value":"yesterday"})",
        R"({"cmd":"pref.set","key":"A","type":"string"})",
        R"({"cmd":"row","table":"Weapons","id":"x"})",
        R"({"cmd":"row","table":"Equipment"})",
        R"({"cmd":"format","fn":"Shout","value":1})",
        R"({"cmd":"format","fn":"Second2Times","value":1.5})",
        R"({"cmd":"log","level":"debug"})",
        R"({"cmd":"log","since":-3})",
        // Out of every range: answered, never aborted or wrapped round.
        R"({"cmd":"state","x":1e400})",
        R"({"cmd":"state","x":-1e400})",
        R"({"cmd":"log","since":1e308})",
        R"({"cmd":"log","since":18446744073709551615})",
        R"({"cmd":"reports","policeType":4294967296})",
        R"({"cmd":"pref.set","key":"A","type":"int","value":18446744073709551615})",
        R"({"cmd":"pref.set","key":"A","type":"int","value":-2147483649})",
        R"({"cmd":"pref.set","key":"A","type":"float","value":1e300})",
        R"({"cmd":"pref.set","key":"A","type":"float","value":-3.5e38})",
        R"({"cmd":"tap","x":1e300,"y":0})",
    };
    for (const char* line : bad) {
        json a = AskLine(line);
        EXPECT_EQ(a["ok"], false) << line;
        // The type test comes first, because get<std::string> throws on a value that is not a
        // string.
        EXPECT_TRUE(a["error"].is_string() && !a["error"].get<std::string>().empty()) << line;
    }
    OkLine(R"({"cmd":"state"})");
}

TEST_F(ConsoleTest, PrefsRoundTripThroughTheSaveEncodings) {
    struct Case {
        const char* type;
        json value;
    } cases[] = {
        {"int", 42},
        {"float", 0.5},
        {"string", "火警车库"},
        {"bool", true},
        {"double", 0.30000000000000004},
        {"date", "2030-05-06T07:08:09"},
    };
    // Each type gets its own key, K_ plus the type name, and the checks after the loop rely on
    // K_double and K_int being left in the store. Building the request as json lets dump() do the
    // quoting and keep the value's JSON type.
    for (const Case& c : cases) {
        json set = {{"cmd", "pref.set"},
                    {"key", std::string("K_") + c.type},
                    {"type", c.type},
                    {"value", c.value}};
        OkLine(set.dump());
        json get = {{"cmd", "pref.get"}, {"key", std::string("K_") + c.type}, {"type", c.type}};
        json a = OkLine(get.dump());
        // The saved text keeps 15 significant digits, so 0.30000000000000004, which needs 17,
        // comes back as 0.3 and cannot be compared with the value sent.
        if (std::string(c.type) == "double")
            EXPECT_EQ(a["value"], 0.3);  // 15-digit text
        else
            EXPECT_EQ(a["value"], c.value) << c.type;
    }
    // The raw text of a double, and a bool that is not 1.
    EXPECT_EQ(OkLine(R"({"cmd":"pref.get","key":"K_double","type":"string"})")["value"], "0.3");
    // The type belongs to the request and not to the key, so a value written as an int can be read
    // as a bool. A stored 2 reads as false, not as true the way a C++ conversion would have it.
    OkLine(R"({"cmd":"pref.set","key":"K_flag","type":"int","value":2})");
    EXPECT_EQ(OkLine(R"({"cmd":"pref.get","key":"K_flag","type":"bool"})")["value"], false);

    EXPECT_EQ(OkLine(R"({"cmd":"pref.has","key":"K_int"})")["value"], true);
    OkLine(R"({"cmd":"pref.delete","key":"K_int"})");
    EXPECT_EQ(OkLine(R"({"cmd":"pref.has","key":"K_int"})")["value"], false);
    OkLine(R"({"cmd":"pref.deleteAll"})");
    // This key is not one the test wrote, so the check looks past the K_ keys to the rest of the
    // store.
    EXPECT_EQ(OkLine(R"({"cmd":"pref.has","key":"BeginnerGuidance"})")["value"], false);
}

TEST_F(ConsoleTest, AbsentKeysReadAsTheirDefaults) {
    struct Case {
        const char* key;
        const char* type;
        json value;
    } cases[] = {
        {"Money", "double", 500},
        {"MoneyLimit", "double", 5000},
        {"PrestigeLevel", "int", 1},
        {"FireTaskCount", "int", 1},
        {"Vibrate", "bool", true},
        {"火警车库_1CurLevel", "int", 1},
        {"火警车库_1IsUnlock", "bool", false},
        {"火警车库IsUnlock", "bool", true},
        {"NoSuchKey", "int", 0},
    };
    // The boot may leave saved values behind, and a default only shows once its key is gone. The
    // defaults depend on the key as well as the type: an int is 1 for PrestigeLevel but 0 for
    // NoSuchKey.
    OkLine(R"({"cmd":"pref.deleteAll"})");
    for (const Case& c : cases) {
        json get = {{"cmd", "pref.get"}, {"key", c.key}, {"type", c.type}};
        EXPECT_EQ(OkLine(get.dump())["value"], c.value) << c.key;
    }
    // An absent date reads as now: the boot ran through the loading screen, 2.5 s of real time.
    json date = OkLine(R"({"cmd":"pref.get","key":"OfflineDateX","type":"date"})");
    // The text holds whole seconds, so 10:00:00 plus 2.5 s reads 10:00:02. Advancing the session
    // before this point would shift the expected value.
    EXPECT_EQ(date["value"], "2026-12-23T10:00:02");
}

TEST_F(ConsoleTest, AdvanceMovesGameTimeAndTheDeviceClockWithTheFrames) {
    json before = OkLine(R"({"cmd":"state"})");
    for (const char* field :
         {"money", "diamond", "prestige", "gameTime", "realTime", "frame", "timeScale", "now"})
        EXPECT_TRUE(before.contains(field)) << field;
    json a = OkLine(R"({"cmd":"advance","seconds":2})");
    // Frames last 1/60 s, so 2 s make 120 of them. The game time is a floating-point sum, hence
    // the small tolerance instead of equality.
    EXPECT_EQ(a["frame"].get<long long>(), before["frame"].get<long long>() + 120);
    EXPECT_NEAR(a["gameTime"].get<double>(), before["gameTime"].get<double>() + 2.0, 1e-6);
    json after = OkLine(R"({"cmd":"state"})");
    double now = 0;
    ASSERT_TRUE(engine::LocalClock::ParseIso(after["now"].get<std::string>(), now));
    // Boot frames count too: the clock moved with every frame the console ran.
    EXPECT_NEAR(now, start_ + after["realTime"].get<double>(), 1.0);
    // Nothing in this session spends or credits money.
    EXPECT_EQ(after["money"], before["money"]);
}

TEST_F(ConsoleTest, RowsAnswerTheirDeclaredFieldsAndMissingRowsFail) {
    json a = OkLine(R"({"cmd":"row","table":"Equipment","id":"火警车库_1"})");
    EXPECT_EQ(a["row"]["ID"], "火警车库_1");
    EXPECT_EQ(a["row"]["BuidingID"], "火警车库");
    EXPECT_EQ(a["row"]["UpgradePrice"], json::array({10, 20, 30}));
    EXPECT_TRUE(a["row"].contains("Interactive"));
    // Fields come in declaration order, the inherited ID first.
    auto ordered = nlohmann::ordered_json::parse(
        session_->Handle(R"({"cmd":"row","table":"Equipment","id":"火警车库_1"})"));
    // Plain json sorts its keys, so the order cannot be read from the reply parsed above. The raw
    // text from Handle is parsed again as ordered_json, which keeps the keys as they were written.
    EXPECT_EQ(ordered["row"].begin().key(), "ID");
    EXPECT_EQ(std::next(ordered["row"].begin()).key(), "Name");

    json missing = AskLine(R"({"cmd":"row","table":"Equipment","id":"火警车库_9"})");
    EXPECT_EQ(missing["ok"], false);
    // The failed lookup itself logs the warning, so the log must be read after it. Other warnings
    // may be present too, which is why the loop accepts a match on any line.
    json log = OkLine(R"({"cmd":"log","since":0,"level":"warning"})");
    bool warned = false;
    for (const auto& line : log["lines"])
        warned |= line["text"] == "找不到ID为<color=red>火警车库_9</color>的EquipmentData数据";
    EXPECT_TRUE(warned);
}

TEST_F(ConsoleTest, LogAnswersLinesFromANumberAtALevel) {
    json first = OkLine(R"({"cmd":"log","since":0})");
    ASSERT_FALSE(first["lines"].empty());  // the boot's own lines
    bool sawStart = false;
    for (const auto& line : first["lines"]) sawStart |= line["text"] == "游戏开始";
    EXPECT_TRUE(sawStart);
    // Passing this number back as since skips the lines already read. Of the two lines logged
    // next, the level filter leaves out the info line, so exactly one remains.
    std::uint64_t next = first["next"];
    engine::log::Warning("a warning");
    engine::log::Info("an info");
    json fresh = OkLine(json{{"cmd", "log"}, {"since", next}, {"level", "warning"}}.dump());
    ASSERT_EQ(fresh["lines"].size(), 1u);
    EXPECT_EQ(fresh["lines"][0]["text"], "a warning");
    EXPECT_EQ(fresh["lines"][0]["level"], "warning");
    EXPECT_EQ(fresh["dropped"], 0);
}

TEST_F(ConsoleTest, FormatsAsThePanelsDo) {
    // 1234567 is 1.234567 million, shown with two decimals. 3661 s split into 3600 + 60 + 1, and
    // 360000 s are 100 hours, which shows that the hours do not roll over into days.
    EXPECT_EQ(OkLine(R"({"cmd":"format","fn":"Num2String","value":1234567})")["value"], "1.23M");
    EXPECT_EQ(OkLine(R"({"cmd":"format","fn":"Second2Times","value":3661})")["value"], "1h1m1s");
    EXPECT_EQ(OkLine(R"({"cmd":"format","fn":"Second2Times_2","value":360000})")["value"],
              "100:00:00");
}

TEST_F(ConsoleTest, ABootThatNeverFinishesFailsEveryLineButQuit) {
    // The fixture has already booted normally, so the error is set by hand. The state request
    // would otherwise succeed, while quit must still work so that a caller can end the session.
    session_->SetBootError("the game did not finish booting within 60 s of game time");
    json a = AskLine(R"({"cmd":"state"})");
    EXPECT_EQ(a["ok"], false);
    EXPECT_EQ(a["error"], "the game did not finish booting within 60 s of game time");
    EXPECT_EQ(AskLine("garbage")["ok"], false);
    EXPECT_EQ(OkLine(R"({"cmd":"quit"})")["ok"], true);
    EXPECT_TRUE(session_->QuitRequested());
}

TEST_F(ConsoleTest, OversizedLinesAreRefusedAtOnceAndErrorsQuoteLittleOfTheLine) {
    struct Case {
        const char* name;
        std::string line;
        const char* error;
    };
    std::string manyKeys = "{\"cmd\":\"state\"";
    // With cmd this makes 301 keys, past the limit of 256.
    for (int i = 0; i < 300; ++i) manyKeys += ",\"k" + std::to_string(i) + "\":0";
    manyKeys += "}";
    // The deeply nested line never closes its brackets, yet the expected error is the depth one,
    // so the limit has to act during reading, before the parser reaches the broken end.
    const Case cases[] = {
        {"over a megabyte", "{\"cmd\":\"state\",\"pad\":\"" + std::string(1 << 20, 'x') + "\"}",
         "a line may hold at most 1048576 bytes"},
        {"an object with too many keys", manyKeys, "more than 256 keys"},
        {"nested too deep", "{\"cmd\":\"state\",\"x\":" + std::string(100000, '[') + "}",
         "nested deeper than 64 levels"},
        {"a long unknown command", "{\"cmd\":\"" + std::string(5000, 'q') + "\"}",
         "unknown command"},
        {"long garbage", std::string(300000, '{'), "bad JSON"},
        {"a long key",
         "{\"cmd\":\"pref.get\",\"type\":\"money\",\"key\":\"" + std::string(100000, 'k') + "\"}",
         "type"},
        {"a long room", "{\"cmd\":\"select\",\"room\":\"" + std::string(100000, 'r') + "\"}", ""},
        {"a long bad token", "{\"cmd\":\"state\",\"x\":" + std::string(300000, '7') + "x}",
         "bad JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json a = AskLine(c.line);
        EXPECT_EQ(a["ok"], false);
        // These lines are plain ASCII, so bytes equal characters: 200 quoted characters leave 110
        // for the reason within the 310 allowed below.
        const std::string error = a.value("error", "");
        EXPECT_NE(error.find(c.error), std::string::npos) << error.substr(0, 300);
        // The reason and at most 200 characters of the line.
        EXPECT_LE(error.size(), 310u);
    }
    OkLine(R"({"cmd":"state"})");
}

TEST_F(ConsoleTest, RecordsNestedBeyondAnyRecordReadAsDamagedText) {
    // The brackets balance, so this is valid JSON that is merely too deep. Sent as a string value,
    // its nesting does not count towards the depth of the request line, and at about 200 KB it
    // stays under the line limit. The set therefore succeeds, and the depth only matters when
    // records reads the text, which then answers an empty list instead of an error.
    const std::string deep =
        "{\"records\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Ok({{"cmd", "pref.set"}, {"key", "RecordNpc"}, {"type", "string"}, {"value", deep}});
    json a = Ok({{"cmd", "records"}});
    EXPECT_EQ(a["RecordNpc"], json::parse(R"({"records":[]})"));
}
