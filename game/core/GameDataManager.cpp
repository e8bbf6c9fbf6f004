/*
 * Reads and writes typed values in the key/value store and turns unusable stored data into
 * defaults with a warning. Integers, floats and strings map directly to store kinds; booleans
 * travel as integers, and doubles and dates as text made by DoubleText and read by
 * ParseDoubleText. A getter that ends up with its default asks CheckKind whether a value of
 * another kind was the cause. Reports are remembered in warned_, which setters and deletes clear
 * for their key, so a later bad value is reported afresh.
 */
#include "game/core/GameDataManager.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/prefs/Store.h"
#include "engine/time/LocalClock.h"

namespace game {
namespace {

constexpr int kSignificantDigits = 15;
// OLE Automation dates cover the years 100 to 9999.
constexpr double kMinOleDate = -657435.0;
constexpr double kMaxOleDate = 2958466.0;

// What `value` reads back as once stored. Whole numbers below 1e15 have at most 15 digits and
// come back unchanged, which spares the usual defaults (0, 500, 5000) a format and a parse.
double RoundTrip(double value) {
    // Negative zero also ends here and loses its sign, as it does in DoubleText.
    if (value == 0.0) return 0.0;
    if (std::abs(value) < 1e15 && value == std::trunc(value)) return value;
    double out = 0.0;
    game::GameDataManager::ParseDoubleText(game::GameDataManager::DoubleText(value), out);
    return out;
}

// False both for an absent key and for a value of another kind; callers use CheckKind to tell the
// two apart.
bool IsStringKey(const engine::prefs::Store& store, std::string_view key) {
    engine::prefs::Kind kind{};
    return store.KindOf(key, kind) && kind == engine::prefs::Kind::String;
}

// The phrases complete the "which is not ..." part of the WarnOnce message.
const char* KindName(engine::prefs::Kind kind) {
    switch (kind) {
        case engine::prefs::Kind::Int:
            return "an integer";
        case engine::prefs::Kind::Float:
            return "a float";
        case engine::prefs::Kind::String:
            return "a string";
    }
    return "a value";
}

// The text of a stored value of any kind, for a warning.
std::string StoredText(const engine::prefs::Store& store, std::string_view key,
                       engine::prefs::Kind kind) {
    switch (kind) {
        case engine::prefs::Kind::Int:
            return std::to_string(store.GetInt(key));
        case engine::prefs::Kind::Float:
            return fmt::format("{}", store.GetFloat(key));
        case engine::prefs::Kind::String:
            return store.GetString(key);
    }
    return {};
}

}  // namespace

// The methods use the pointer without testing it, so it must not be null.
GameDataManager::GameDataManager(engine::prefs::Store* store) : store_(store) {}

// Lets the same bad text be reported again if it returns after a write or delete. The early return
// spares the usual write, with nothing reported, from building a string.
void GameDataManager::Forget(std::string_view key) {
    if (warned_.empty()) return;
    warned_.erase(std::string(key));
}

void GameDataManager::WarnOnce(std::string_view key, const std::string& text, std::string_view what,
                               const std::string& fallback) const {
    // try_emplace leaves an existing entry alone: a new key warns, a known key with the same text
    // stays silent, and a known key with different text is updated and warns again.
    auto [it, fresh] = warned_.try_emplace(std::string(key), text);
    if (!fresh && it->second == text) return;
    it->second = text;
    engine::log::Warning(
        fmt::format("GameDataManager: \"{}\" holds \"{}\", which is not {}; "
                    "reading the default {} instead",
                    key, text, what, fallback));
}

void GameDataManager::SetInt(std::string_view key, std::int32_t value) {
    Forget(key);
    store_->SetInt(key, value);
}
// A read that got the default may have met a value of another kind: that is a damaged or
// tampered save, worth a warning. (Only then is the kind looked up, so a normal read costs one
// lookup.)
void GameDataManager::CheckKind(std::string_view key, engine::prefs::Kind expected,
                                const std::string& fallback) const {
    // An absent key is the ordinary reason for a default and stays silent.
    engine::prefs::Kind kind{};
    if (!store_->KindOf(key, kind) || kind == expected) return;
    WarnOnce(key, StoredText(*store_, key, kind), KindName(expected), fallback);
}

std::int32_t GameDataManager::GetInt(std::string_view key, std::int32_t DefaultValue) const {
    std::int32_t value = store_->GetInt(key, DefaultValue);
    // A stored value that happens to equal the default also comes this way; CheckKind then finds
    // the expected kind and says nothing.
    if (value == DefaultValue) {
        CheckKind(key, engine::prefs::Kind::Int, std::to_string(DefaultValue));
        return value;
    }
    if (countCeiling_) return Ceiled(key, value);
    return value;
}

// A stored count above what the tables allow (more workers than places of work) would drive
// the economy off its scale; it reads as the maximum.
std::int32_t GameDataManager::Ceiled(std::string_view key, std::int32_t value) const {
    // With a maximum of 10, a stored 25 reads as 10. Only the result is lowered; the store keeps
    // 25 until something writes the key.
    const std::optional<int> max = countCeiling_(key);
    if (!max || value <= *max) return value;
    const std::string text = std::to_string(value);
    auto [it, fresh] = warned_.try_emplace(std::string(key), text);
    if (fresh || it->second != text) {
        it->second = text;
        engine::log::Warning(fmt::format(
            "GameDataManager: \"{}\" holds {}, above its maximum {}; reading {} instead", key,
            value, *max, *max));
    }
    return *max;
}

void GameDataManager::SetFloat(std::string_view key, float value) {
    Forget(key);
    store_->SetFloat(key, value);
}
float GameDataManager::GetFloat(std::string_view key, float DefaultValue) const {
    float value = store_->GetFloat(key, DefaultValue);
    // NaN equals nothing, itself included, so a NaN default would slip past the equality test
    // alone.
    if (value == DefaultValue || std::isnan(value))
        CheckKind(key, engine::prefs::Kind::Float, fmt::format("{}", DefaultValue));
    return value;
}

void GameDataManager::SetString(std::string_view key, std::string_view value) {
    Forget(key);
    store_->SetString(key, value);
}
std::string GameDataManager::GetString(std::string_view key, std::string_view DefaultValue) const {
    std::string value = store_->GetString(key, DefaultValue);
    if (value == DefaultValue)
        // Appended rather than "\"" + text: GCC 12 at -O3 sees a bogus overflow in the prepend.
        CheckKind(key, engine::prefs::Kind::String,
                  std::string("\"").append(DefaultValue).append("\""));
    return value;
}

void GameDataManager::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}
bool GameDataManager::GetBool(std::string_view key, bool DefaultValue) const {
    const std::int32_t def = DefaultValue ? 1 : 0;
    // Read straight from the store, so the count ceiling plays no part and the warning can name
    // the default as true or false. A stored 2 differs from both defaults and reads as false.
    const std::int32_t value = store_->GetInt(key, def);
    if (value == def) CheckKind(key, engine::prefs::Kind::Int, DefaultValue ? "true" : "false");
    return value == 1;
}

void GameDataManager::SetDouble(std::string_view key, double value) {
    SetString(key, DoubleText(value));
}

double GameDataManager::GetDouble(std::string_view key, double DefaultValue) const {
    double value = 0.0;
    // The kind is checked first because a text could hold any number, so comparing the result with
    // the default would not show whether the key was present.
    if (IsStringKey(*store_, key)) {
        std::string text = store_->GetString(key);
        // "NaN" or "Infinity" would poison every sum and test it takes part in, for good.
        if (ParseDoubleText(text, value) && std::isfinite(value)) return value;
        WarnOnce(key, text, "a finite number", DoubleText(DefaultValue));
        // The default takes the same rounding as a stored value, so reading it before and after
        // saving it gives the same number: 0.1 + 0.2 comes back as 0.3 either way.
        return RoundTrip(DefaultValue);
    }
    // Warns for an integer or float under this key and stays silent when the key is absent.
    CheckKind(key, engine::prefs::Kind::String, DoubleText(DefaultValue));
    return RoundTrip(DefaultValue);
}

void GameDataManager::SetDate(std::string_view key, double localSeconds) {
    // Going through SetDouble gives dates the same text format and clears any earlier report for
    // the key.
    SetDouble(key, engine::LocalClock::ToOleDate(localSeconds));
}

double GameDataManager::GetDate(std::string_view key, double DefaultValue) const {
    if (!IsStringKey(*store_, key)) {
        CheckKind(key, engine::prefs::Kind::String, engine::LocalClock::FormatIso(DefaultValue));
        // Unlike in GetDouble, the default is returned exactly as passed, without rounding.
        return DefaultValue;
    }
    std::string text = store_->GetString(key);
    double ole = 0.0;
    // The range test is written as a negation so that NaN, which ParseDoubleText accepts and which
    // fails every comparison, is rejected too. Both bounds are exclusive.
    if (!ParseDoubleText(text, ole) || !(ole > kMinOleDate && ole < kMaxOleDate)) {
        WarnOnce(key, text, "a date", engine::LocalClock::FormatIso(DefaultValue));
        return DefaultValue;
    }
    // Milliseconds, as OLE dates carry them: a date stored at a whole second reads back exactly.
    const std::int64_t ms = std::llround(engine::LocalClock::FromOleDate(ole) * 1000.0);
    // A day number near 45000 leaves ten decimals of the 15 digits, steps of about 9 microseconds,
    // so rounding to the millisecond removes the error of the text.
    return static_cast<double>(ms) / 1000.0;
}

void GameDataManager::DeleteKey(std::string_view key) {
    Forget(key);
    if (store_->HasKey(key)) store_->DeleteKey(key);
}

void GameDataManager::DeleteAll() {
    // The reports go together with the values they describe.
    warned_.clear();
    store_->DeleteAll();
}

bool GameDataManager::HasKey(std::string_view key) const {
    return store_->HasKey(key);
}

std::string GameDataManager::DoubleText(double value) {
    // Special values are handled first because the digit splitting below expects a mantissa and an
    // exponent, which they do not have.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0) return "0";

    // d.dddddddddddddde±x: 15 significant digits, correctly rounded, independent of the locale.
    char buf[40];
    // The precision counts digits after the point, hence one less than the significant digits. The
    // longest result, a sign, 15 digits, a point and a three-digit exponent with its mark and
    // sign, takes 22 characters, so the buffer cannot run out.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific,
                             kSignificantDigits - 1);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const std::size_t e = sci.find('e');
    std::string digits;
    // Collects the bare digits and then drops trailing zeros: 1234.5 arrives as
    // 1.23450000000000e+03 and leaves "12345" with exponent 3.
    for (char c : sci.substr(0, e))
        if (c != '.') digits.push_back(c);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    int exponent = 0;
    std::string_view expText = sci.substr(e + 1);
    const bool expNegative = expText.front() == '-';
    // Starts one character in to skip the sign, which to_chars writes for positive exponents too
    // and from_chars would refuse as a plus.
    std::from_chars(expText.data() + 1, expText.data() + expText.size(), exponent);
    if (expNegative) exponent = -exponent;

    std::string out = negative ? "-" : "";
    if (exponent >= -4 && exponent < kSignificantDigits) {
        if (exponent < 0) {
            out += "0.";
            // For 0.00015 the digits are "15" and the exponent is -4, so three zeros follow the
            // point.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            // Exponent 3 means four digits before the point, so "12345" becomes "1234.5". For 500
            // the single digit "5" is padded with two zeros.
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits;
                out.append(intDigits - digits.size(), '0');
            } else {
                out.append(digits, 0, intDigits);
                out += '.';
                out.append(digits, intDigits);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out;
}

// Writes the result only on success; on false the caller's variable keeps its value. "NaN" and
// "Infinity" count as numbers here, so callers that need a finite value test for it themselves.
bool GameDataManager::ParseDoubleText(std::string_view text, double& out) {
    // One separator at most, "." or ",": a "," is a decimal comma, never a thousands mark.
    if (text.empty()) return false;
    // The text is copied because commas must become points before parsing; up to 64 characters
    // this needs no heap memory.
    char small[64];
    std::string large;
    char* buf = small;
    if (text.size() > sizeof small) {
        large.resize(text.size());
        buf = large.data();
    }
    std::size_t separators = 0;
    std::size_t n = 0;
    for (char c : text) {
        // "1,5" reads as 1.5 and "1,234" as 1.234, while "1,234.5" has two separators and is
        // refused.
        if (c == ',' || c == '.') {
            ++separators;
            c = '.';
        }
        buf[n++] = c;
    }
    if (separators > 1) return false;
    const char* first = buf;
    const char* last = buf + n;
    if (*first == '+') {  // from_chars takes no plus sign
        ++first;
        // Without this test "+-5" would pass, since from_chars accepts the minus once the plus is
        // skipped.
        if (first == last || *first == '+' || *first == '-') return false;
    }

    double value = 0.0;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // Tested before the error code: it refuses trailing characters, as in "12abc", and text with
    // no number at all, where the pointer stays at the start. An out-of-range number is still
    // consumed whole and goes on to the next test.
    if (ptr != last) return false;
    // The error code does not tell too large from too small and leaves the value unset, so the
    // exponent's sign decides: "1E-400" gives 0 and "-1E+400" the largest negative double.
    if (ec == std::errc::result_out_of_range) {
        const bool negative = *first == '-';
        std::string_view rest(first, static_cast<std::size_t>(last - first));
        const std::size_t e = rest.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < rest.size() && rest[e + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::max();
        out = negative ? -value : value;
        return true;
    }
    if (ec != std::errc()) return false;
    out = value;
    return true;
}

}  // namespace game

namespace game {

// GetObject calls this for non-empty text that FromText refuses. A value of another kind does not
// get here: GetString has already reported it and returned the empty default.
void GameDataManager::WarnObject(std::string_view key, const std::string& error) const {
    engine::log::Warning(fmt::format(
        "GameDataManager: \"{}\" does not hold an object ({}); using the default", key, error));
}

}  // namespace game
