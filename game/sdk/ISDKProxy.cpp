/*
 * Converts an event parameter to text, choosing the format by the type it holds.
 */
#include "game/sdk/ISDKProxy.h"

#include <charconv>
#include <cmath>

namespace game {

std::string SDKValue::Text() const {
    struct Visitor {
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(double v) const {
            // These cases are settled first so that their spelling is fixed here rather than by
            // to_chars.
            if (std::isnan(v)) return "NaN";
            if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
            char buf[32];
            // Gives the shortest text that reads back as the same number, so 0.5 is "0.5" and 3.0
            // is "3", just like the integer 3.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
            return ec == std::errc() ? std::string(buf, end) : std::string();
        }
    };
    return std::visit(Visitor{}, v_);
}

}  // namespace game
