#pragma once
// What the SDK facade needs of an analytics back end, and the parameters of an event.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

// One parameter value of an analytics event: a whole number, a number, a flag or a text.
class SDKValue {
  public:
    using Value = std::variant<std::int64_t, double, bool, std::string>;

    SDKValue(int v) : v_(std::int64_t{v}) {}
    SDKValue(std::int64_t v) : v_(v) {}
    SDKValue(double v) : v_(v) {}
    SDKValue(bool v) : v_(v) {}
    SDKValue(const char* v) : v_(std::string(v)) {}
    SDKValue(std::string v) : v_(std::move(v)) {}
    SDKValue(std::string_view v) : v_(std::string(v)) {}

    const Value& value() const { return v_; }
    // The text the logs and marker keys use: 3, 0.5, True/False, the text itself.
    std::string Text() const;

  private:
    Value v_;
};

// Parameters in the order given; a later entry with the same key wins where keys must be unique.
using SDKParams = std::vector<std::pair<std::string, SDKValue>>;

class ISDKProxy {
  public:
    using InitCallback = std::function<void(bool ok)>;

    virtual ~ISDKProxy() = default;
    // Calls back (maybe at once) with whether the back end is ready; the callback may be empty.
    virtual void Init(InitCallback callback) = 0;
    virtual void ClearUserData() = 0;
    virtual void SendEvent(std::string_view name) = 0;
    virtual void SendEvent(std::string_view name, const SDKParams& parameters) = 0;
};

}  // namespace game
