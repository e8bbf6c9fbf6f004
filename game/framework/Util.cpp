/*
 * Turns amounts and durations into short display text, and holds the device facts, quality preset,
 * network state and vibration hook. The constructor reads the facts and the network state from the
 * host once; setters can replace them later, and the tier and network tests look only at the
 * stored copies. ModifySettingsBasedOnPerformance rates the device and applies the preset of the
 * same number. The vibration setting lives in the game data instead, so GameEntry::GameData() must
 * be available before it is read, set or used by Vibrate.
 */
#include "game/framework/Util.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"

namespace game {
namespace {

// C#'s "##": no leading zeros, and zero as the empty text.
std::string Hashes(int v) {
    return v == 0 ? std::string() : std::to_string(v);
}

// "{0:00}": at least two digits, the sign in front.
std::string TwoDigits(int v) {
    char buf[16];
    if (v < 0)
        std::snprintf(buf, sizeof buf, "-%02d", -v);
    else
        std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

}  // namespace

const char* DevicePerformanceLevelName(DevicePerformanceLevel level) {
    switch (level) {
        case DevicePerformanceLevel::Low:
            return "Low";
        case DevicePerformanceLevel::Mid:
            return "Mid";
        case DevicePerformanceLevel::High:
            return "High";
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return "Low";
}

DeviceFacts ReadHostDeviceFacts() {
    DeviceFacts f;
    long cpus = sysconf(_SC_NPROCESSORS_ONLN);
    // sysconf gives -1 on failure; one processor is then assumed, which the tier test rates Low.
    f.processorCount = cpus > 0 ? static_cast<int>(cpus) : 1;
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line)) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        // Names are padded before the colon, so "model name\t: X" must be trimmed to give the key
        // "model name"; the value starts two characters after the colon, past the space.
        std::string key = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
        // The file repeats its block for each processor. Only the first name and the first
        // non-zero clock rate are kept; if the keys are absent, the defaults stay.
        if (key == "model name" && f.processorType.empty()) f.processorType = value;
        if (key == "cpu MHz" && f.processorFrequency == 0)
            f.processorFrequency = static_cast<int>(std::atof(value.c_str()));
    }
    std::ifstream meminfo("/proc/meminfo");
    while (std::getline(meminfo, line)) {
        if (line.rfind("MemTotal:", 0) == 0) {
            // Skips the 9 characters of "MemTotal:"; the stream then skips the padding. The figure
            // is in kB, so 16384000 becomes 16000 MB.
            std::istringstream in(line.substr(9));
            long kb = 0;
            in >> kb;
            f.systemMemorySize = static_cast<int>(kb / 1024);
        }
    }
    return f;
}

NetworkReachability ReadHostReachability() {
    ifaddrs* list = nullptr;
    // A failed query counts as no network. This reader never reports a carrier network; that state
    // can only come through SetReachability.
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability result = NetworkReachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // ifa_addr may be null for an interface without an address, and such an entry does not
        // count.
        if (a->ifa_addr && (a->ifa_flags & IFF_UP) && !(a->ifa_flags & IFF_LOOPBACK)) {
            result = NetworkReachability::ViaLocalAreaNetwork;
            break;
        }
    }
    // The break above leaves only the loop, so the list is freed whether or not an interface was
    // found.
    freeifaddrs(list);
    return result;
}

Util::Util() : facts_(ReadHostDeviceFacts()), reachability_(ReadHostReachability()) {}

namespace {

// Two decimals cut toward minus infinity, trailing zeros and a bare point dropped ("0.##").
std::string TwoDecimalsCut(double num) {
    // floor, not a cast, so negatives move away from zero: 1.239 gives 1.23, but -1.231 gives
    // -1.24.
    num = std::floor(num * 100) / 100;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", num);
    std::string text = buf;
    // Zeros are dropped only after a point, and the loop stops at it: "10.00" becomes "10." and
    // then "10", keeping the zero of the ten.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // Only a negative zero gets here as "-0"; a small negative such as -0.001 is cut to -0.01.
    if (text == "-0") text = "0";
    return text;
}

// Beyond this the plain form runs to dozens of digits: "1.5e17" instead.
constexpr double kPlainLimit = 1e6;

// The mantissa cut as above, then "e" and the exponent: 1.234e20 is "1.23e20". The decimal
// exponent comes from the 15-digit text, so 1e299 held as 9.99…e298 still reads "1e299".
std::string ExponentForm(double num) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", num);
    // Num2String has already turned away nan and infinity, so the text is sure to contain an 'e'.
    char* e = std::strchr(buf, 'e');
    const int exponent = std::atoi(e + 1);
    *e = '\0';
    // The text is now cut at the 'e'. For 1.234e20 it reads "1.23400000000000", the exponent is
    // 20, and the result is "1.23e20".
    return TwoDecimalsCut(std::strtod(buf, nullptr)) + "e" + std::to_string(exponent);
}

}  // namespace

std::string Util::Num2String(double num) {
    // A damaged amount must not show as "nan" or "inf" on the HUD.
    if (!std::isfinite(num)) return "0";
    const char* suffix = "";
    // Each later step divides only if the one before left 1000 or more: 1234567 becomes 1234.567,
    // then 1.234567, shown as "1.23M". Cutting keeps 999999 at "999.99K" instead of reaching
    // "1000K".
    if (num >= 1000) {
        num /= 1000;
        suffix = "K";
    }
    if (num >= 1000) {
        num /= 1000;
        suffix = "M";
    }
    if (num >= 1000) {
        num /= 1000;
        suffix = "B";
    }
    // Too large for the B form (or, below zero, for the plain one): short text with an exponent.
    if (std::abs(num) >= (suffix[0] == 'B' ? kPlainLimit : 1e15)) return ExponentForm(num) + suffix;
    // Only a B amount can still be 1000 or more with a suffix, so the longest such text is like
    // "999999.99B".
    return TwoDecimalsCut(num) + suffix;
}

std::string Util::Second2Times(int second) {
    second = std::max(second, 0);  // a negative duration shows as none
    int h = second / 3600;
    // Whole hours are taken out of the minutes: 3903 seconds is 65 minutes, less 60, which leaves
    // 5 and gives "1h5m3s". A duration of 0 gives an empty string.
    int m = second / 60 - h * 60;
    int s = second % 60;
    return Hashes(h) + (second >= 3600 ? "h" : "") + Hashes(m) + (m > 0 ? "m" : "") + Hashes(s) +
           (s > 0 ? "s" : "");
}

std::string Util::Second2Times_1(int second) {
    second = std::max(second, 0);  // a negative duration shows as none
    int h = second / 3600;
    // The hours are worked out only to keep the minutes within 0 to 59: 3909 seconds shows as
    // "05:09".
    int m = second / 60 - h * 60;
    int s = second % 60;
    return TwoDigits(m) + ":" + TwoDigits(s);
}

std::string Util::Second2Times_2(int second) {
    second = std::max(second, 0);  // a negative duration shows as none
    int h = second / 3600;
    int m = second / 60 - h * 60;
    int s = second % 60;
    // Two digits is a minimum, so long waits widen the hours: 360000 seconds is "100:00:00".
    return TwoDigits(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s);
}

std::string Util::Second2TimesFull(int second) {
    second = std::max(second, 0);  // a negative duration shows as none
    int h = second / 3600;
    int m = second / 60 - h * 60;
    int s = second % 60;
    return TwoDigits(h) + "h" + TwoDigits(m) + "m" + TwoDigits(s) + "s";
}

int Util::Second2Diamond(int second) {
    // The division must be in floating point, or the fraction would be lost before ceil: 60
    // seconds cost 1, 61 cost 2, and 0 costs nothing.
    return static_cast<int>(std::ceil(static_cast<float>(second) / 60.0f));
}

DevicePerformanceLevel Util::GetDevicePerformanceLevel() const {
    using engine::log::Info;
    const DeviceFacts& f = facts_;
    Info("显卡ID:" + std::to_string(f.graphicsDeviceVendorId));
    Info("显卡名称:" + f.graphicsDeviceName);
    Info("显卡类型:" + f.graphicsDeviceType);
    Info("支持渲染多少目标纹理:" + std::to_string(f.supportedRenderTargetCount));
    Info(std::string("是否支持2D数组纹理:") + TrueFalse(f.supports2DArrayTextures));
    Info(std::string("是否支持3D（体积）纹理:") + TrueFalse(f.supports3DTextures));
    Info(std::string("是否支持计算着色器:") + TrueFalse(f.supportsComputeShaders));
    Info(std::string("是否支持阴影深度:") + TrueFalse(f.supportsRawShadowDepthSampling));
    Info(std::string("是否支持实例化GPU的Draw Call:") + TrueFalse(f.supportsInstancing));
    Info(std::string("是否支持内置阴影:") + TrueFalse(f.supportsShadows));
    Info(std::string("是否支持稀疏纹理:") + TrueFalse(f.supportsSparseTextures));
    // This vendor is rated Low whatever the other facts say, and the processor and memory lines
    // are then not logged.
    if (f.graphicsDeviceVendorId == 32902) return DevicePerformanceLevel::Low;
    Info("CPU核心数:" + std::to_string(f.processorCount));
    Info("CPU主频:" + std::to_string(f.processorFrequency));
    Info("CPU名称:" + f.processorType);
    if (f.processorCount <= 4) return DevicePerformanceLevel::Low;
    Info("显存:" + std::to_string(f.graphicsMemorySize));
    Info("内存:" + std::to_string(f.systemMemorySize));
    int g = f.graphicsMemorySize;
    int m = f.systemMemorySize;
    // Graphics memory is tested first. Host-read facts leave it at 0, so without SetDeviceFacts
    // the answer is Low. With 3000 MB of graphics memory and 8192 MB of system memory, High fails
    // on the first figure and the result is Mid.
    if (g < 2048) return DevicePerformanceLevel::Low;
    if (g > 4095 && m > 8191) return DevicePerformanceLevel::High;
    if (m > 4095) return DevicePerformanceLevel::Mid;
    return DevicePerformanceLevel::Low;
}

void Util::ModifySettingsBasedOnPerformance() {
    DevicePerformanceLevel tier = GetDevicePerformanceLevel();
    engine::log::Info(std::string("最终设备评级:") + DevicePerformanceLevelName(tier));
    // The cast relies on both enumerations using the same numbers for Low, Mid and High; change
    // them together.
    SetQualitySettings(static_cast<QualityLevel>(tier));
}

void Util::SetQualitySettings(QualityLevel level) {
    using S = QualitySettings;
    quality_.level = level;
    // A field that a case leaves alone keeps its last value, so earlier calls matter: from the
    // defaults, Low and then High ends with vSyncCount 0.
    switch (level) {
        case QualityLevel::High:
            quality_.pixelLightCount = 4;
            quality_.antiAliasing = 8;
            quality_.shadows = S::Shadows::All;
            quality_.shadowResolution = S::ShadowResolution::VeryHigh;
            break;  // vertical sync unchanged
        case QualityLevel::Mid:
            quality_.pixelLightCount = 2;
            quality_.antiAliasing = 2;
            quality_.shadows = S::Shadows::HardOnly;
            quality_.shadowResolution = S::ShadowResolution::Medium;
            quality_.vSyncCount = 0;
            break;
        case QualityLevel::Low:
            quality_.pixelLightCount = 2;
            quality_.antiAliasing = 0;
            quality_.shadows = S::Shadows::Disable;
            quality_.vSyncCount = 0;  // shadow resolution unchanged
            break;
    }
}

bool Util::IsNetworkReachability() const {
    switch (reachability_) {
        case NetworkReachability::ViaCarrierDataNetwork:
            engine::log::Info("当前网络环境:移动数据");
            return true;
        case NetworkReachability::ViaLocalAreaNetwork:
            engine::log::Info("当前网络环境:WIFI");
            return true;
        case NetworkReachability::NotReachable:
            break;
    }
    engine::log::Info("当前网络环境:无网络");
    return false;
}

bool Util::IsEnableVibrate() const {
    return UserData::Vibrate.Get(*GameEntry::GameData());
}

void Util::SetIsEnableVibrate(bool value) {
    UserData::Vibrate.Set(*GameEntry::GameData(), value);
}

void Util::Vibrate(VibrateType type) const {
    if (!IsEnableVibrate()) return;
    // The enumeration value is itself the length, so Tap passes 10. Without a hook from the host
    // nothing happens.
    if (vibrator_) vibrator_(static_cast<std::int64_t>(type));
}

namespace UtilExtension {
std::string double2String(double value) {
    return Util::Num2String(value);
}
std::string float2String(float value) {
    return Util::Num2String(static_cast<double>(value));
}
std::string int2String(int value) {
    // A double holds every int exactly, so nothing is lost before the cut: 1500 gives "1.5K".
    return Util::Num2String(static_cast<double>(value));
}
}  // namespace UtilExtension

namespace TimeTool {
double NowTime2Double() {
    return engine::DeviceClock().Now();
}
double Sub2DateTime(double time) {
    // The argument must be on the same local clock; a UTC time would be off by the zone's offset.
    return NowTime2Double() - time;
}
}  // namespace TimeTool

}  // namespace game
