#pragma once
// The key/value preference store the whole save lives in: string keys, each holding a 32-bit
// integer, a 32-bit float or a string. Reads come from memory; `Flush` persists what changed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::prefs {

enum class Kind : std::uint8_t { Int = 0, Float = 1, String = 2 };

class Store;

// Keeps the current value of some keys in memory and writes it into the store only when the
// store flushes (a record set that the game changes many times a second is written once).
class PendingWriter {
  public:
    virtual ~PendingWriter() = default;
    // Writes into the store what changed since the last call.
    virtual void WritePending(Store& store) = 0;
    // The store is being destroyed: nothing more may be written to it.
    virtual void StoreClosed(Store& store) = 0;
};

class Store {
  public:
    // Tells every pending writer that the store is gone.
    virtual ~Store() {
        std::vector<PendingWriter*> writers;
        writers.swap(writers_);
        for (PendingWriter* w : writers) w->StoreClosed(*this);
    }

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

    // Persists every change since the last flush at once, the pending writers' first. The host
    // calls it at the end of every frame and on pause and quit; a back end without persistence
    // only takes the pending writers' values.
    virtual void Flush() = 0;

    // A writer asks once; it stays until it leaves or the store is destroyed.
    void AddPendingWriter(PendingWriter* writer) {
        if (std::find(writers_.begin(), writers_.end(), writer) == writers_.end())
            writers_.push_back(writer);
    }
    void RemovePendingWriter(PendingWriter* writer) { std::erase(writers_, writer); }
    // Every pending writer writes now (the first step of every Flush). By index: a writer may
    // add another while it writes.
    void WritePending() {
        for (std::size_t i = 0; i < writers_.size(); ++i) writers_[i]->WritePending(*this);
    }

  private:
    std::vector<PendingWriter*> writers_;
};

}  // namespace engine::prefs
