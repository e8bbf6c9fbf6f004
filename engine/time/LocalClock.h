#pragma once
// The device's local wall clock: calendar time in the device's time zone, as the phone shows it.
// Times are "local seconds": seconds from 1970-01-01 00:00 to the instant, both read on the local
// clock (no time-zone conversion), with the fraction, held in 64 bits (no 2038 overflow).
// In system mode it reads the real clock; in manual mode (console, tests) it starts at a set
// time and moves only when advanced, so that a run is reproducible.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    double fraction = 0.0;  // of the second, in [0, 1)
};

class LocalClock {
  public:
    double Now() const;
    void UseSystem();
    void SetManual(double localSeconds);
    // Moves a manual clock on; a system clock ignores it.
    void Advance(double seconds);
    bool IsManual() const { return manual_; }

    static LocalDateTime ToCivil(double localSeconds);
    static double FromCivil(const LocalDateTime& t);
    // Days from 1970-01-01 for a proleptic Gregorian date.
    static std::int64_t DaysFromCivil(int year, int month, int day);
    // "YYYY-MM-DDTHH:MM:SS"; false for anything else or an impossible date.
    static bool ParseIso(std::string_view text, double& localSeconds);
    static std::string FormatIso(double localSeconds);
    // OLE Automation dates: days since 1899-12-30 00:00, time of day as the fraction.
    static double ToOleDate(double localSeconds);
    static double FromOleDate(double oleDate);
    // The system's local time right now, whatever the mode.
    static double SystemNow();

  private:
    bool manual_ = false;
    double manualNow_ = 0.0;
};

// The process's device clock.
LocalClock& DeviceClock();

}  // namespace engine
