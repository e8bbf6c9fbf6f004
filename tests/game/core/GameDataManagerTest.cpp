/*
 * Exercises typed reads and writes over a key-value store: doubles go in as text of at most
 * fifteen digits, dates as day numbers in text, flags as 1 or 0. The fixture puts a manager on an
 * in-memory store, so a test can plant a raw text below the manager and read it from above, or
 * write above and inspect the raw value below. Defaults come from the caller at each read, and a
 * captured log shows when a stored text was rejected.
 */
#include "game/core/GameDataManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/MemoryStore.h"
#include "engine/time/LocalClock.h"
#include "game/core/UserData.h"

using engine::LocalClock;
using engine::log::Level;
using game::GameDataManager;
using game::UserData;

namespace {

class GameDataManagerTest : public testing::Test {
  protected:
    // Comes before the manager because members are built in this order and destroyed in reverse,
    // so the manager's pointer stays valid for its whole life.
    engine::prefs::MemoryStore store;
    GameDataManager data{&store};
    engine::log::Capture log;
};

// A text that does not parse marks the test as failed but lets it run on. ASSERT_TRUE would not
// compile here, since it needs a function returning void.
double Iso(const char* text) {
    double s = 0;
    EXPECT_TRUE(LocalClock::ParseIso(text, s)) << text;
    return s;
}

}  // namespace

TEST(GameDataManagerDoubleText, FifteenDigitsPlainOrExponent) {
    using L = std::numeric_limits<double>;
    // The form is chosen after rounding to fifteen digits: 999999999999999.9 becomes 1E+15 and
    // leaves the plain form, while 0.00009999999999999999 becomes 0.0001 and stays in it.
    // Exponents carry a sign and at least two digits, as in 1.5E-05.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {500, "500"},
        {0.1 + 0.2, "0.3"},
        {0, "0"},
        {-2.5, "-2.5"},
        {1234567.891, "1234567.891"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {12345.678901234567, "12345.6789012346"},
        {1e14, "100000000000000"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E+15"},  // rounding carries into the exponent form
        {1e15, "1E+15"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e100, "1E+100"},
        {0.0001, "0.0001"},
        {0.00009999999999999999, "0.0001"},
        {0.000015, "1.5E-05"},
        {-1e-10, "-1E-10"},
        {L::max(), "1.79769313486232E+308"},
        {L::denorm_min(), "4.94065645841247E-324"},
        {L::quiet_NaN(), "NaN"},
        {L::infinity(), "Infinity"},
        {-L::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameDataManager::DoubleText(c.value), c.text);
}

TEST_F(GameDataManagerTest, MoneyDefaultsTo500AndSumsReadAsTheirShortText) {
    EXPECT_EQ(data.GetDouble(UserData::Money.Name(), 500), 500.0);
    EXPECT_FALSE(data.HasKey(UserData::Money.Name()));  // reading does not write
    // The sum is really 0.30000000000000004. Fifteen digits drop the tail, so the text is "0.3"
    // and reading it gives exactly the literal 0.3, which is why a plain EXPECT_EQ holds.
    data.SetDouble(UserData::Money.Name(), 0.1 + 0.2);
    EXPECT_EQ(data.GetString(UserData::Money.Name()), "0.3");
    EXPECT_EQ(data.GetDouble(UserData::Money.Name(), 500), 0.3);
    // The default goes through the same rounding as a stored value.
    EXPECT_EQ(data.GetDouble("absent", 0.1 + 0.2), 0.3);
    EXPECT_EQ(data.GetDouble("absent", 1.0 / 3), 0.333333333333333);
    // The largest double's text lies just past the double range; it still reads back.
    data.SetDouble("huge", std::numeric_limits<double>::max());
    // Rounding up gives 1.79769313486232E+308, while the maximum is about
    // 1.79769313486231571E+308. A plain parse would overflow, so the read has to settle on the
    // maximum, and without a warning.
    EXPECT_EQ(data.GetDouble("huge"), std::numeric_limits<double>::max());
    EXPECT_EQ(log.Count(Level::Warning), 0u);
}

TEST_F(GameDataManagerTest, StoredTextsReadWithEitherSeparatorOrAsTheDefault) {
    struct Case {
        const char* stored;
        bool parses;
        double value;  // when it parses
    } cases[] = {
        {"0.3", true, 0.3},        {"0,3", true, 0.3},
        {"1234,5", true, 1234.5},  {"1E+15", true, 1e15},
        {"1.5E-05", true, 1.5e-5}, {"1,5E-05", true, 1.5e-5},
        {"-2.5", true, -2.5},      {"+7", true, 7},
        {"1e-400", true, 0},       {"Infinity", false, 0},  // never a balance: the default
        {"abc", false, 0},         {"", false, 0},
        {"1.234,5", false, 0},     {"1,234,567", false, 0},
        {" 5", false, 0},          {"5 ", false, 0},
        {"1e5x", false, 0},        {"--1", false, 0},
        {"+-1", false, 0},         {".", false, 0},
        {"0x10", false, 0},
    };
    // One separator is accepted, point or comma, with no grouping, and the whole text has to be a
    // number: surrounding spaces or trailing letters reject it. 1e-400 underflows to 0 and still
    // counts as read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        log.Clear();
        // Goes straight to the store, because the manager's own setter would format the amount and
        // could not produce these texts.
        store.SetString(UserData::Money.Name(), c.stored);
        double got = data.GetDouble(UserData::Money.Name(), 500);
        if (c.parses) {
            EXPECT_EQ(got, c.value);
            EXPECT_EQ(log.Count(Level::Warning), 0u);
        } else {
            // A rejected text yields the caller's default, not its readable beginning: "1e5x"
            // gives 500, not 100000.
            EXPECT_EQ(got, 500.0);
            EXPECT_TRUE(log.Contains(Level::Warning, "\"Money\""));
        }
    }
}

TEST_F(GameDataManagerTest, AnUnreadableAmountWarnsOncePerText) {
    store.SetString(UserData::Money.Name(), "garbage");
    // Repeated reads of the same bad text stand for a value polled every frame, which must not
    // flood the log.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(data.GetDouble(UserData::Money.Name(), 500), 500.0);
    EXPECT_EQ(log.Count(Level::Warning), 1u);
    store.SetString(UserData::Money.Name(), "other garbage");
    data.GetDouble(UserData::Money.Name(), 500);
    EXPECT_EQ(log.Count(Level::Warning), 2u);
    // Once written properly and broken again, it is news again.
    data.SetDouble(UserData::Money.Name(), 10);
    EXPECT_EQ(data.GetDouble(UserData::Money.Name(), 500), 10.0);
    store.SetString(UserData::Money.Name(), "other garbage");
    data.GetDouble(UserData::Money.Name(), 500);
    // This text already warned as number two. The good write and read in between make it count as
    // new, so the total goes from 2 to 3.
    EXPECT_EQ(log.Count(Level::Warning), 3u);
}

// The default matters only when the key is absent: a stored 2 or -1 reads as false even though the
// default is true.
TEST_F(GameDataManagerTest, BoolsAreTrueOnlyForOne) {
    struct Case {
        const char* name;
        int stored;  // INT32_MIN: absent
        bool def;
        bool expected;
    } cases[] = {
        {"one", 1, false, true},
        {"zero", 0, true, false},
        {"two", 2, true, false},
        {"minus one", -1, true, false},
        {"absent, default false", std::numeric_limits<int>::min(), false, false},
        {"absent, default true", std::numeric_limits<int>::min(), true, true},
    };
    for (const Case& c : cases) {
        // Removes the flag of the previous row; otherwise the absent rows would read the -1 stored
        // before them.
        store.DeleteAll();
        if (c.stored != std::numeric_limits<int>::min()) store.SetInt("flag", c.stored);
        EXPECT_EQ(data.GetBool("flag", c.def), c.expected) << c.name;
    }
    data.SetBool("flag", true);
    // The fallback -5 is neither 1 nor 0, so a flag that was not stored as an int cannot pass by
    // accident.
    EXPECT_EQ(store.GetInt("flag", -5), 1);
    data.SetBool("flag", false);
    EXPECT_EQ(store.GetInt("flag", -5), 0);
    // A flag written as text is not a flag.
    store.SetString("flag", "1");
    EXPECT_FALSE(data.GetBool("flag"));
}

TEST_F(GameDataManagerTest, DatesRoundTripToTheSecondPast2038) {
    const char* dates[] = {
        "2026-12-23T10:30:05", "1999-12-31T23:59:59", "2038-01-19T03:14:08",
        "2106-02-07T06:28:16",  // past unsigned 32-bit seconds too
        "2200-06-01T00:00:00", "9999-12-31T23:59:59", "1900-01-01T00:00:00",
    };
    // Most times of day are no finite fraction of a day: 10:30:05 is 37805/86400. The stored text
    // can only come close, so exact equality needs the read to round back to the precise moment.
    for (const char* iso : dates) {
        data.SetDate(UserData::OfflineDate.Name(), Iso(iso));
        EXPECT_EQ(LocalClock::FormatIso(data.GetDate(UserData::OfflineDate.Name(), 0)), iso);
        EXPECT_EQ(data.GetDate(UserData::OfflineDate.Name(), 0), Iso(iso)) << iso;
    }
    // Milliseconds survive; the text is the OLE date.
    data.SetDate(UserData::DateNow.Name(), Iso("2000-01-01T12:00:00") + 0.25);
    EXPECT_EQ(data.GetDate(UserData::DateNow.Name(), 0), Iso("2000-01-01T12:00:00") + 0.25);
    data.SetDate(UserData::DateNow.Name(), Iso("2000-01-01T12:00:00"));
    // OLE dates count days from 1899-12-30, which puts 2000-01-01 at 36526, and noon adds half a
    // day.
    EXPECT_EQ(data.GetString(UserData::DateNow.Name()), "36526.5");
}

TEST_F(GameDataManagerTest, DateTextsThatAreNotDatesReadAsTheDefault) {
    const double def = Iso("2026-01-01T00:00:00");
    // An absent key is a normal case and gives the default silently; the texts further down give
    // it with a warning.
    EXPECT_EQ(data.GetDate(UserData::CombatDataNow.Name(), def), def);
    EXPECT_EQ(log.Count(Level::Warning), 0u);

    store.SetString(UserData::CombatDataNow.Name(), "36526,5");
    EXPECT_EQ(data.GetDate(UserData::CombatDataNow.Name(), def), Iso("2000-01-01T12:00:00"));

    // Being a number is not enough. "1E+100" parses but lies far beyond year 9999, and -700000
    // days reaches back about 1916 years from 1899, before year 1.
    for (const char* bad : {"yesterday", "1E+100", "NaN", "-Infinity", "-700000"}) {
        log.Clear();
        store.SetString(UserData::CombatDataNow.Name(), bad);
        EXPECT_EQ(data.GetDate(UserData::CombatDataNow.Name(), def), def) << bad;
        EXPECT_TRUE(log.Contains(Level::Warning, "CombatDataNow")) << bad;
    }
}

TEST_F(GameDataManagerTest, DeleteAllRestoresEveryDefaultAtOnce) {
    // Each value written here differs from the default read back below, so a key that survived the
    // deletion would show.
    data.SetDouble(UserData::Money.Name(), 123456);
    data.SetDouble(UserData::MoneyLimit.Name(), 99);
    data.SetInt(UserData::PrestigeLevel.Name(), 7);
    data.SetInt(UserData::FireTaskCount.Name(), 30);
    data.SetBool(UserData::BeginnerGuidance.Name(), true);
    data.SetBool(UserData::PoliceGuide.Name(), true);
    data.SetBool(UserData::IsFirstCopperMan.Name(), false);
    data.SetInt("GuideID修车引导", 1);
    data.SetFloat(UserData::KEY_AUDIO_MANAGER_MUSIC_VOLUME.Name(), 0);

    data.DeleteAll();
    EXPECT_TRUE(store.Keys().empty());
    EXPECT_EQ(data.GetDouble(UserData::Money.Name(), 500), 500.0);
    EXPECT_EQ(data.GetDouble(UserData::MoneyLimit.Name(), 5000), 5000.0);
    EXPECT_EQ(data.GetInt(UserData::PrestigeLevel.Name(), 1), 1);
    EXPECT_EQ(data.GetInt(UserData::FireTaskCount.Name(), 1), 1);
    EXPECT_FALSE(data.GetBool(UserData::BeginnerGuidance.Name()));
    EXPECT_FALSE(data.GetBool(UserData::PoliceGuide.Name()));
    EXPECT_TRUE(data.GetBool(UserData::IsFirstCopperMan.Name(), true));
    EXPECT_EQ(data.GetInt("GuideID修车引导"), 0);
    EXPECT_EQ(data.GetFloat(UserData::KEY_AUDIO_MANAGER_MUSIC_VOLUME.Name(), 1), 1.0f);
}

TEST_F(GameDataManagerTest, DeleteKeyRemovesOneKeyAndIgnoresAbsentOnes) {
    data.SetInt(UserData::CurDay.Name(), 5);
    // Stays behind as a witness that deleting one key leaves the others alone.
    data.SetString(UserData::Money.Name(), "1");
    data.DeleteKey(UserData::CurDay.Name());
    data.DeleteKey("never written");
    EXPECT_FALSE(data.HasKey(UserData::CurDay.Name()));
    EXPECT_EQ(data.GetInt(UserData::CurDay.Name(), 1), 1);
    EXPECT_TRUE(data.HasKey(UserData::Money.Name()));
}
