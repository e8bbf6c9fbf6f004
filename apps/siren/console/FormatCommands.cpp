// {"cmd":"format","fn":NAME,"value":V}: the game's number and time formats, as a panel shows them.
#include "apps/siren/console/Command.h"
#include "game/framework/Util.h"

namespace siren::console {
namespace {

// Any number is accepted for Num2String; the other formats go through the seconds check, which
// runs only once such a format has been chosen.
Json Format(const Json& request, Context&) {
    const std::string& fn = RequireString(request, "fn");
    double value = RequireNumber(request, "value");
    auto seconds = [&]() {
        // The limits are those of int and are tested first, because converting a double too large
        // for long long is undefined. The last test finds fractions: 90.5 is cut to 90, differs,
        // and is refused, while 90.0 passes as 90.
        if (value < -2147483648.0 || value > 2147483647.0 ||
            value != static_cast<double>(static_cast<long long>(value)))
            throw CommandError("\"value\" must be a whole number of seconds for " + fn);
        return static_cast<int>(value);
    };
    using game::Util;
    if (fn == "Num2String") return {{"value", Util::Num2String(value)}};
    if (fn == "Second2Times") return {{"value", Util::Second2Times(seconds())}};
    if (fn == "Second2Times_1") return {{"value", Util::Second2Times_1(seconds())}};
    if (fn == "Second2Times_2") return {{"value", Util::Second2Times_2(seconds())}};
    if (fn == "Second2TimesFull") return {{"value", Util::Second2TimesFull(seconds())}};
    if (fn == "Second2Diamond") return {{"value", Util::Second2Diamond(seconds())}};
    throw CommandError("unknown format \"" + fn +
                       "\" (Num2String, Second2Times, Second2Times_1, Second2Times_2, "
                       "Second2TimesFull, Second2Diamond)");
}

}  // namespace

void RegisterFormatCommand(CommandTable& table) {
    table["format"] = Format;
}

}  // namespace siren::console
