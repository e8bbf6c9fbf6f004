/*
 * Converts between local seconds, calendar fields, ISO text and OLE day numbers, and supplies the
 * current local time. Parsed text and system time first become a LocalDateTime, which FromCivil
 * reduces to seconds through DaysFromCivil; FormatIso goes the other way through ToCivil. The
 * conversions are static and share no state. Now picks between SystemNow and a stored manual time,
 * and Advance moves that stored time alone.
 */
#include "engine/time/LocalClock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
constexpr double kSecondsPerDay = 86400.0;
// 1899-12-30 is 25569 days before 1970-01-01.
constexpr double kOleEpochOffsetDays = 25569.0;

// Takes a month in 1..12, since it indexes the table directly. 2000 is a leap year by the 400
// rule, 1900 is not.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

std::int64_t LocalClock::DaysFromCivil(int year, int month, int day) {
    // Howard Hinnant's days_from_civil.
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    // Shifting negative years by 399 makes the truncating division round down, so yoe stays in
    // 0..399.
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    // Counts months from March (March 0, February 11), which puts the leap day last in the year,
    // where it shifts no other month.
    std::int64_t mp = (month + 9) % 12;
    std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

LocalDateTime LocalClock::ToCivil(double localSeconds) {
    // floor rather than truncation keeps the fraction in [0, 1) before 1970: -0.25 gives whole -1
    // and fraction 0.75, then day -1 and 23:59:59 below.
    double whole = std::floor(localSeconds);
    LocalDateTime t;
    t.fraction = localSeconds - whole;
    auto secs = static_cast<std::int64_t>(whole);
    std::int64_t days = secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400);
    std::int64_t rem = secs - days * 86400;
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    // civil_from_days
    std::int64_t z = days + 719468;
    std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    std::int64_t doe = z - era * 146097;
    std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    std::int64_t y = yoe + era * 400;
    std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    std::int64_t mp = (5 * doy + 2) / 153;
    std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted as months 10 and 11 of the previous March-based year.
    t.year = static_cast<int>(y + (m <= 2 ? 1 : 0));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(d);
    return t;
}

double LocalClock::FromCivil(const LocalDateTime& t) {
    return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) * kSecondsPerDay +
           t.hour * 3600.0 + t.minute * 60.0 + t.second + t.fraction;
}

bool LocalClock::ParseIso(std::string_view text, double& localSeconds) {
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    auto num = [&](std::size_t at, std::size_t len, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    LocalDateTime t;
    if (!num(0, 4, t.year) || !num(5, 2, t.month) || !num(8, 2, t.day) || !num(11, 2, t.hour) ||
        !num(14, 2, t.minute) || !num(17, 2, t.second))
        return false;
    // The month is tested before DaysInMonth uses it as an index. The time fields need no lower
    // bound because num accepts digits alone, so no value is negative.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return false;
    localSeconds = FromCivil(t);
    return true;
}

std::string LocalClock::FormatIso(double localSeconds) {
    LocalDateTime t = ToCivil(localSeconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

double LocalClock::ToOleDate(double localSeconds) {
    return localSeconds / kSecondsPerDay + kOleEpochOffsetDays;
}

double LocalClock::FromOleDate(double oleDate) {
    return (oleDate - kOleEpochOffsetDays) * kSecondsPerDay;
}

double LocalClock::SystemNow() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &tm);
    LocalDateTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    // A leap second reported as 60 is held at 59, within the range ParseIso accepts.
    t.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    t.fraction = static_cast<double>(ts.tv_nsec) / 1e9;
    return FromCivil(t);
}

double LocalClock::Now() const {
    return manual_ ? manualNow_ : SystemNow();
}

void LocalClock::UseSystem() {
    manual_ = false;
}

void LocalClock::SetManual(double localSeconds) {
    manual_ = true;
    manualNow_ = localSeconds;
}

void LocalClock::Advance(double seconds) {
    if (manual_) manualNow_ += seconds;
}

LocalClock& DeviceClock() {
    // Built on the first call, in system mode.
    static LocalClock clock;
    return clock;
}

}  // namespace engine
