/*
 * Pins the text and decisions derived from plain numbers: shortened amounts, durations, diamond
 * prices, device tiers with their quality settings, network messages and clock differences.
 * Several tests walk a local table of inputs and expected results and stream the input into the
 * failure message. The device tests feed made-up facts to a Util, then read its tier or let it
 * apply the matching quality settings. Log checks open their Capture before the calls that write
 * the messages. The device clock is shared by the whole process, so the test that sets it by hand
 * returns it to system time.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/framework/Util.h"

using game::DeviceFacts;
using game::DevicePerformanceLevel;
using game::Util;

// Decimals are cut, not rounded, so 1999.999 gives 1.99K and 999999 stays 999.99K instead of
// becoming 1000K. Trailing zeros go, as in 1K. B is the largest unit, hence 1500B for 1.5e12, and
// negative amounts get no unit at all.
TEST(Util, Num2StringCutsTwoDecimalsAndAbbreviates) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {999, "999"},        {1000, "1K"},
        {1234.5, "1.23K"},   {999999, "999.99K"},
        {1000000, "1M"},     {2500000000, "2.5B"},
        {1.5e12, "1500B"},   {0.456, "0.45"},
        {-1234, "-1234"},    {0, "0"},
        {1999.999, "1.99K"}, {12.5, "12.5"},
        {1234567, "1.23M"},
    };
    for (const Case& c : cases) EXPECT_EQ(Util::Num2String(c.in), c.out) << c.in;
    // Widening the float nearest 1.15 (just below it) shows 1.14.
    EXPECT_EQ(game::UtilExtension::float2String(1.15f), "1.14");
    EXPECT_EQ(game::UtilExtension::int2String(1500), "1.5K");
}

// NaN and both infinities read as 0. Positive amounts keep plain digits up to 999999B and switch
// to an exponent at 1e15, which is 1e6 billions. Negative ones keep 15 digits and switch at -1e15.
TEST(Util, ExtremeAmountsAndDurationsGiveShortFiniteText) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
        {-std::numeric_limits<double>::infinity(), "0"},
        {999999e9, "999999B"},
        {1e15, "1e6B"},
        {1.5e17, "1.5e8B"},
        {1e305, "1e296B"},
        {1e308, "1e299B"},
        {std::numeric_limits<double>::max(), "1.79e299B"},
        {-1e15, "-1e15"},
        {-1e308, "-1e308"},
        {-999999999999999.0, "-999999999999999"},
    };
    for (const Case& c : cases) {
        const std::string text = Util::Num2String(c.in);
        EXPECT_EQ(text, c.out) << c.in;
        // The longest expected text, a minus sign with fifteen nines, has 16 characters, so the
        // bound of 17 holds for the whole table.
        EXPECT_LE(text.size(), 17u) << c.in;
    }
    // Negative durations must read like zero. The smallest int is included because it has no
    // positive counterpart, so negating it would overflow.
    for (int s : {-1, -3600, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(Util::Second2Times(s), Util::Second2Times(0)) << s;
        EXPECT_EQ(Util::Second2Times_1(s), "00:00") << s;
        EXPECT_EQ(Util::Second2Times_2(s), "00:00:00") << s;
        EXPECT_EQ(Util::Second2TimesFull(s), "00h00m00s") << s;
    }
}

// The four formats treat empty parts differently. Second2Times leaves them out, so 3600 is 1h and
// 0 is an empty string. Second2Times_1 drops whole hours, so 3605 shows 00:05. The other two pad
// hours to two digits but let them grow, as 360000 s gives 100.
TEST(Util, DurationFormats) {
    struct Case {
        int s;
        const char *times, *times1, *times2, *full;
    } cases[] = {
        {0, "", "00:00", "00:00:00", "00h00m00s"},
        {59, "59s", "00:59", "00:00:59", "00h00m59s"},
        {60, "1m", "01:00", "00:01:00", "00h01m00s"},
        {3600, "1h", "00:00", "01:00:00", "01h00m00s"},
        {3605, "1h5s", "00:05", "01:00:05", "01h00m05s"},
        {3661, "1h1m1s", "01:01", "01:01:01", "01h01m01s"},
        {360000, "100h", "00:00", "100:00:00", "100h00m00s"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Util::Second2Times(c.s), c.times) << c.s;
        EXPECT_EQ(Util::Second2Times_1(c.s), c.times1) << c.s;
        EXPECT_EQ(Util::Second2Times_2(c.s), c.times2) << c.s;
        EXPECT_EQ(Util::Second2TimesFull(c.s), c.full) << c.s;
    }
}

// The price is the number of minutes rounded up: 60 s costs 1, 61 s already costs 2, and 0 s costs
// nothing.
TEST(Util, Second2DiamondChargesEveryStartedMinute) {
    EXPECT_EQ(Util::Second2Diamond(0), 0);
    EXPECT_EQ(Util::Second2Diamond(1), 1);
    EXPECT_EQ(Util::Second2Diamond(60), 1);
    EXPECT_EQ(Util::Second2Diamond(61), 2);
    EXPECT_EQ(Util::Second2Diamond(3600), 60);
}

// High needs both memory sizes above their limits; missing either one by a single megabyte gives
// Mid. Mid in turn is lost at 2047 MB of graphics or 4095 MB of system memory. Four processors, or
// vendor id 0x8086, give Low however much memory there is.
TEST(Util, DeviceTierUsesStrictThresholds) {
    auto facts = [](int vendor, int cpus, int gpuMb, int ramMb) {
        DeviceFacts f;
        f.graphicsDeviceVendorId = vendor;
        f.processorCount = cpus;
        f.graphicsMemorySize = gpuMb;
        f.systemMemorySize = ramMb;
        return f;
    };
    struct Case {
        DeviceFacts f;
        DevicePerformanceLevel tier;
    } cases[] = {
        // The thresholds are strict: more than 4095 MB of graphics and 8191 MB of system memory.
        {facts(0, 8, 4096, 8192), DevicePerformanceLevel::High},
        {facts(0, 8, 4095, 8192), DevicePerformanceLevel::Mid},
        {facts(0, 8, 4096, 8191), DevicePerformanceLevel::Mid},
        {facts(0, 8, 2048, 6144), DevicePerformanceLevel::Mid},
        {facts(0, 8, 2047, 16384), DevicePerformanceLevel::Low},
        {facts(0, 8, 3000, 4096), DevicePerformanceLevel::Mid},
        {facts(0, 8, 3000, 4095), DevicePerformanceLevel::Low},
        {facts(0, 4, 8192, 16384), DevicePerformanceLevel::Low},
        {facts(0x8086, 16, 8192, 16384), DevicePerformanceLevel::Low},
    };
    // One Util serves all rows, so new facts must replace the tier worked out for the row before.
    Util util;
    for (const Case& c : cases) {
        util.SetDeviceFacts(c.f);
        EXPECT_EQ(util.GetDevicePerformanceLevel(), c.tier)
            << c.f.processorCount << " " << c.f.graphicsMemorySize << " " << c.f.systemMemorySize;
    }
}

TEST(Util, QualityFollowsTheTierAndIsLogged) {
    Util util;
    DeviceFacts f;
    f.processorCount = 8;
    f.graphicsMemorySize = 8192;
    f.systemMemorySize = 16384;
    util.SetDeviceFacts(f);
    engine::log::Capture cap;
    util.ModifySettingsBasedOnPerformance();
    EXPECT_TRUE(cap.Has(engine::log::Level::Info, "最终设备评级:High"));
    EXPECT_TRUE(cap.Has(engine::log::Level::Info, "CPU核心数:8"));
    EXPECT_EQ(util.Quality().antiAliasing, 8);
    EXPECT_EQ(util.Quality().pixelLightCount, 4);
    // Low has to come before High here: it sets vSyncCount to 0, and the last check relies on High
    // leaving that 0 in place.
    util.SetQualitySettings(game::QualityLevel::Low);
    EXPECT_EQ(util.Quality().shadows, game::QualitySettings::Shadows::Disable);
    EXPECT_EQ(util.Quality().antiAliasing, 0);
    EXPECT_EQ(util.Quality().vSyncCount, 0);
    // High leaves vertical sync as it was.
    util.SetQualitySettings(game::QualityLevel::High);
    EXPECT_EQ(util.Quality().vSyncCount, 0);
}

// The values depend on the computer running the test, so only lower bounds can be checked.
TEST(Util, HostFactsAreReadFromThisMachine) {
    DeviceFacts f = game::ReadHostDeviceFacts();
    EXPECT_GE(f.processorCount, 1);
    EXPECT_GT(f.systemMemorySize, 0);
}

TEST(Util, NetworkReachabilityLogsTheKind) {
    Util util;
    engine::log::Capture cap;
    util.SetReachability(game::NetworkReachability::NotReachable);
    EXPECT_FALSE(util.IsNetworkReachability());
    util.SetReachability(game::NetworkReachability::ViaCarrierDataNetwork);
    EXPECT_TRUE(util.IsNetworkReachability());
    util.SetReachability(game::NetworkReachability::ViaLocalAreaNetwork);
    EXPECT_TRUE(util.IsNetworkReachability());
    EXPECT_TRUE(cap.Has(engine::log::Level::Info, "当前网络环境:无网络"));
    EXPECT_TRUE(cap.Has(engine::log::Level::Info, "当前网络环境:移动数据"));
    EXPECT_TRUE(cap.Has(engine::log::Level::Info, "当前网络环境:WIFI"));
}

TEST(TimeTool, ReadsTheDeviceClock) {
    auto& clock = engine::DeviceClock();
    // The clock is fixed at 1000.25, so Sub2DateTime(400.0) gives 1000.25 - 400 = 600.25, and a
    // moment still to come gives a negative result.
    clock.SetManual(1000.25);
    EXPECT_DOUBLE_EQ(game::TimeTool::NowTime2Double(), 1000.25);
    EXPECT_DOUBLE_EQ(game::TimeTool::Sub2DateTime(400.0), 600.25);
    EXPECT_DOUBLE_EQ(game::TimeTool::Sub2DateTime(2000.0), -999.75);
    clock.UseSystem();
}
