#pragma once
// Shared by the console's command files only (it brings in the JSON library).
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace engine::log {
class Ring;
}
namespace game {
class GameHost;
}

namespace siren::console {

// Ordered, so answers keep "ok" first and rows keep their declaration order.
using Json = nlohmann::ordered_json;

// Thrown by a command for bad or missing arguments; becomes {"ok":false,"error":what}.
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Context {
    game::GameHost& host;
    engine::log::Ring& ring;
    bool quit = false;
};

// A command answers the fields of a success; "ok":true is added by the session.
using CommandFn = std::function<Json(const Json& request, Context& context)>;
using CommandTable = std::map<std::string, CommandFn, std::less<>>;

void RegisterSessionCommands(CommandTable& table);
void RegisterPrefCommands(CommandTable& table);
void RegisterTableCommands(CommandTable& table);
void RegisterFormatCommand(CommandTable& table);
void RegisterEconomyCommands(CommandTable& table);
void RegisterUiCommands(CommandTable& table);
void RegisterSimCommands(CommandTable& table);
void RegisterStationCommands(CommandTable& table);
void RegisterPrestigeCommands(CommandTable& table);
void RegisterReportCommands(CommandTable& table);
void RegisterTaskCommands(CommandTable& table);
void RegisterOrderCommands(CommandTable& table);
void RegisterBonusCommands(CommandTable& table);
void RegisterRewardCommands(CommandTable& table);
void RegisterDrillCommands(CommandTable& table);
void RegisterGuideCommands(CommandTable& table);
void RegisterDeveloperCommands(CommandTable& table);

// Argument readers: a missing or mistyped argument throws CommandError naming it.
const std::string& RequireString(const Json& request, const char* name);
double RequireNumber(const Json& request, const char* name);
const Json& Require(const Json& request, const char* name);
bool HasArg(const Json& request, const char* name);
// A whole JSON number from `min` to `max`; anything else (a fraction, a number outside the
// range, however large) throws CommandError naming the field and the range.
std::int64_t IntegerValue(const Json& value, const char* name, std::int64_t min, std::int64_t max);
std::int64_t RequireInteger(const Json& request, const char* name, std::int64_t min,
                            std::int64_t max);
// A number that a 32-bit float holds as a finite value.
float FloatValue(const Json& value, const char* name);
float RequireFloat(const Json& request, const char* name);

}  // namespace siren::console
