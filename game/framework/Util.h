#pragma once
// Shared helpers every screen uses alike: the short money format, the clock formats, the
// diamond price of a wait, the device tier and quality presets, the network test, vibration.
#include <cstdint>
#include <functional>
#include <string>

namespace game {

enum class DevicePerformanceLevel : std::int32_t { Low = 0, Mid = 1, High = 2 };
enum class QualityLevel : std::int32_t { Low = 0, Mid = 1, High = 2 };
// The value is the vibration length in milliseconds.
enum class VibrateType : std::int32_t { Tap = 10, PEEK = 30, POP = 50 };

const char* DevicePerformanceLevelName(DevicePerformanceLevel level);

// What the host knows about the device. A headless host fills what it can read from the
// machine and leaves a stand-in for the graphics facts; the client fills those from GL.
struct DeviceFacts {
    int graphicsDeviceVendorId = 0;
    std::string graphicsDeviceName = "headless";
    std::string graphicsDeviceType = "Null";
    int supportedRenderTargetCount = 1;
    bool supports2DArrayTextures = false;
    bool supports3DTextures = false;
    bool supportsComputeShaders = false;
    bool supportsRawShadowDepthSampling = false;
    bool supportsInstancing = false;
    bool supportsShadows = false;
    bool supportsSparseTextures = false;
    int processorCount = 1;
    int processorFrequency = 0;  // MHz
    std::string processorType;
    int graphicsMemorySize = 0;  // MB
    int systemMemorySize = 0;    // MB
};

// This machine's processor and memory facts (from /proc on Linux), graphics as a stand-in.
DeviceFacts ReadHostDeviceFacts();

// The quality preset the renderer reads.
struct QualitySettings {
    enum class Shadows : std::int32_t { Disable = 0, HardOnly = 1, All = 2 };
    enum class ShadowResolution : std::int32_t { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
    QualityLevel level = QualityLevel::High;
    int pixelLightCount = 4;
    int antiAliasing = 8;  // samples; 0 is off
    Shadows shadows = Shadows::All;
    ShadowResolution shadowResolution = ShadowResolution::VeryHigh;
    int vSyncCount = 1;
};

enum class NetworkReachability : std::int32_t {
    NotReachable = 0,
    ViaCarrierDataNetwork = 1,
    ViaLocalAreaNetwork = 2
};

// Whether this machine has a network interface up (other than loopback).
NetworkReachability ReadHostReachability();

class Util {
  public:
    Util();

    // Money, diamonds and incomes: K, M, B with two decimals cut toward minus infinity, never
    // rounded up ("1.23K"); below 1000 (negatives included) no suffix. Extremes stay short: from
    // a million B on, and below -1e15, the mantissa and an exponent ("1e296B", "-1e308"); a
    // non-finite amount shows 0.
    static std::string Num2String(double num);
    // The four duration formats show a negative duration as 0 s.
    // 1h5m3s — zero parts left out.
    static std::string Second2Times(int second);
    // 05:09 — minutes and seconds, hours dropped.
    static std::string Second2Times_1(int second);
    // 02:05:09
    static std::string Second2Times_2(int second);
    // 02h05m09s
    static std::string Second2TimesFull(int second);
    // One diamond per started minute.
    static int Second2Diamond(int second);

    DevicePerformanceLevel GetDevicePerformanceLevel() const;
    void ModifySettingsBasedOnPerformance();
    void SetQualitySettings(QualityLevel level);
    const QualitySettings& Quality() const { return quality_; }

    bool IsNetworkReachability() const;

    // The stored vibration setting ("Vibrate", on when absent).
    bool IsEnableVibrate() const;
    void SetIsEnableVibrate(bool value);
    void Vibrate(VibrateType type) const;

    // The application's quit: the game asks, the host ends the process after the frame (the
    // developer panel's wipe).
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Host hooks: the device facts, the network state and the vibration service.
    void SetDeviceFacts(DeviceFacts facts) { facts_ = std::move(facts); }
    const DeviceFacts& Facts() const { return facts_; }
    void SetReachability(NetworkReachability r) { reachability_ = r; }
    void SetVibrator(std::function<void(std::int64_t ms)> vibrator) {
        vibrator_ = std::move(vibrator);
    }

  private:
    DeviceFacts facts_;
    QualitySettings quality_;
    NetworkReachability reachability_;
    std::function<void(std::int64_t)> vibrator_;
    bool quitRequested_ = false;
};

// Static helper groups.
namespace UtilExtension {
// Config key -> enumeration value is game::string2Enum<T> (ConfigEnums.h): exact, case-sensitive,
// empty with an error line for a key that names no value.
// All three widen to double and use Num2String.
std::string double2String(double value);
std::string float2String(float value);
std::string int2String(int value);
}  // namespace UtilExtension

namespace TimeTool {
// Seconds from 1970-01-01 00:00 to now, both on the device's local clock, with the fraction.
double NowTime2Double();
// Seconds from (1970-01-01 00:00 + time seconds, local) to now; negative for a future instant.
double Sub2DateTime(double time);
}  // namespace TimeTool

}  // namespace game
