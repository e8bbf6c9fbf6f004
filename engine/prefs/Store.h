#pragma once
// The key/value preference store the whole save lives in: string keys, each holding a 32-bit
// integer, a 32-bit float or a string. Reads come from memory; `Flush` persists what changed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

enum class Kind : std::uint8_t { Int = 0, Float = 1, String = 2 };

class Store {
  public:
    virtual ~Store() = default;

    virtual void SetInt(std::string_view key, std::int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // The stored value; the default when the key is absent or holds another kind.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const = 0;
    virtual float GetFloat(std::string_view key, float def = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view def = {}) const = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    // The kind stored under the key; false when absent.
    virtual bool KindOf(std::string_view key, Kind& out) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual std::vector<std::string> Keys() const = 0;

    // Persists every change since the last flush at once. The host calls it at the end of every
    // frame and on pause and quit; a back end without persistence does nothing.
    virtual void Flush() = 0;
};

}  // namespace engine::prefs
