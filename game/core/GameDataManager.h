#pragma once
// The save facade: every persistent value of the game goes through here to the key/value store.
// It reads the store on every get and writes on every set; there is no cache and no save step
// (the host flushes the store once per frame).
//
// Encodings, shared with code that calls the store directly:
// - bool: the integer 1 or 0; reads true only when the integer is exactly 1.
// - double: decimal text, see `DoubleText`. Always written with "." and read with "." or ",",
//   so a change of the device's number format cannot make a stored amount unreadable.
// - date: the double text of an OLE Automation date (days since 1899-12-30 00:00, time of day
//   as the fraction) on the device's local clock.
//
// A damaged or tampered save never stops the game and never goes unnoticed: a value of another
// kind than the read asks for reads as the default, a double that is not a finite number (also
// "NaN", "Infinity") reads as the default, and a stored count above its table's maximum
// (SaveLimits.h) reads as the maximum; each with a warning, once per key and stored text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/json/ObjectText.h"

namespace engine::prefs {
class Store;
enum class Kind : std::uint8_t;
}  // namespace engine::prefs

namespace game {

class GameDataManager {
  public:
    // `store` is not owned and must outlive the manager.
    explicit GameDataManager(engine::prefs::Store* store);

    // Nothing to set up: the store is ready when the manager is made.
    void OnInstanceInit() {}

    void SetInt(std::string_view key, std::int32_t value);
    std::int32_t GetInt(std::string_view key, std::int32_t DefaultValue = 0) const;

    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float DefaultValue = 0.0f) const;

    void SetString(std::string_view key, std::string_view value);
    // The stored text as it is (for a double or date key too); the default when absent.
    std::string GetString(std::string_view key, std::string_view DefaultValue = "") const;

    void SetBool(std::string_view key, bool value);
    // True only when the key holds the integer 1; when absent, the default.
    bool GetBool(std::string_view key, bool DefaultValue = false) const;

    void SetDouble(std::string_view key, double value);
    // The stored text parsed; when absent, the default's text parsed, so the default comes back
    // through the same 15-digit rounding (GetDouble("Money", 500) is 500). A text that is not a
    // number reads as the default, with a warning (once per key and text).
    double GetDouble(std::string_view key, double DefaultValue = 0.0) const;

    // `localSeconds`: seconds since 1970-01-01 00:00 on the local clock (engine::LocalClock).
    void SetDate(std::string_view key, double localSeconds);
    // The stored date to the millisecond; `DefaultValue` when absent, and, with a warning, when
    // the text is not a date.
    double GetDate(std::string_view key, double DefaultValue) const;

    // Whole objects as the engine JSON utility's object text (fields by name, enums as ints).
    template <engine::json::Record T>
    void SetObject(std::string_view key, const T& value) {
        SetString(key, engine::json::ToText(value));
    }
    // The stored object; `DefaultValue` when the key is absent or empty, and, with a warning,
    // when the text is not an object (a damaged save must not stop the game).
    template <engine::json::Record T>
    T GetObject(std::string_view key, T DefaultValue) const {
        std::string text = GetString(key, "");
        if (text.empty()) return DefaultValue;
        T value{};
        std::string error;
        if (!engine::json::FromText(text, value, &error)) {
            WarnObject(key, error);
            return DefaultValue;
        }
        return value;
    }

    // Removes the key if present.
    void DeleteKey(std::string_view key);
    // Removes every key of the store.
    void DeleteAll();
    bool HasKey(std::string_view key) const;

    // The store underneath, for tools such as the console that look at kinds and raw values.
    engine::prefs::Store* RawStore() const { return store_; }

    // The text a double is stored as: at most 15 significant digits, rounded, trailing zeros
    // dropped; plain decimal for magnitudes from 0.0001 up to below 1e15 ("0.3", "500"),
    // otherwise mantissa, "E", sign and at least two exponent digits ("1E+15", "1.5E-05").
    // NaN and infinities are "NaN", "Infinity", "-Infinity".
    static std::string DoubleText(double value);
    // Parses a double text, taking "," as the decimal separator too. A text beyond the double
    // range (the 15-digit text of the largest double is one) reads as the largest double of its
    // sign, one below the smallest as 0. False for anything that is not a number.
    static bool ParseDoubleText(std::string_view text, double& out);

    // The most a stored count may read as, from the tables above the save (SaveLimits.h; the
    // tables install it when they are made); nullopt for a key that is no count. Until one is
    // installed, counts read as stored.
    using CountCeiling = std::optional<int> (*)(std::string_view key);
    static void InstallCountCeiling(CountCeiling ceiling) { countCeiling_ = ceiling; }

  private:
    void WarnObject(std::string_view key, const std::string& error) const;
    void CheckKind(std::string_view key, engine::prefs::Kind expected,
                   const std::string& fallback) const;
    std::int32_t Ceiled(std::string_view key, std::int32_t value) const;
    void Forget(std::string_view key);
    void WarnOnce(std::string_view key, const std::string& text, std::string_view what,
                  const std::string& fallback) const;

    engine::prefs::Store* store_;
    // Keys already reported as unreadable, with the text reported, so that a manager reading an
    // amount every frame does not flood the log.
    mutable std::unordered_map<std::string, std::string> warned_;
    static inline CountCeiling countCeiling_ = nullptr;
};

}  // namespace game
