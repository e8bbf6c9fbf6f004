#pragma once
// A store that lives only in memory: for tests and `--memory` runs. Nothing survives the object.
#include "engine/prefs/Store.h"
#include "engine/prefs/ValueTable.h"

namespace engine::prefs {

class MemoryStore final : public Store {
  public:
    void SetInt(std::string_view key, std::int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    std::int32_t GetInt(std::string_view key, std::int32_t def = 0) const override;
    float GetFloat(std::string_view key, float def = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view def = {}) const override;

    bool HasKey(std::string_view key) const override;
    bool KindOf(std::string_view key, Kind& out) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    // Nothing to persist; the pending writers write.
    void Flush() override { WritePending(); }

  private:
    ValueTable table_;
};

}  // namespace engine::prefs
