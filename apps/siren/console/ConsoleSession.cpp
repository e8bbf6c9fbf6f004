#include "apps/siren/console/ConsoleSession.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "apps/siren/console/Command.h"
#include "engine/log/Log.h"
#include "engine/prefs/Store.h"
#include "game/core/GameEntry.h"
#include "game/framework/Util.h"
#include "game/host/GameHost.h"

namespace siren {

using console::Json;

struct ConsoleSession::Impl {
    // context refers to the ring inside this same object, so an Impl must not be copied or moved;
    // the session holds it by pointer.
    explicit Impl(game::GameHost& host) : context{host, ring} {}
    engine::log::Ring ring{10000};
    console::Context context;
    console::CommandTable commands;
    std::string bootError;
};

ConsoleSession::ConsoleSession(game::GameHost& host) : impl_(std::make_unique<Impl>(host)) {
    console::RegisterSessionCommands(impl_->commands);
    console::RegisterPrefCommands(impl_->commands);
    console::RegisterTableCommands(impl_->commands);
    console::RegisterFormatCommand(impl_->commands);
    console::RegisterEconomyCommands(impl_->commands);
    console::RegisterUiCommands(impl_->commands);
    console::RegisterSimCommands(impl_->commands);
    console::RegisterStationCommands(impl_->commands);
    console::RegisterPrestigeCommands(impl_->commands);
    console::RegisterReportCommands(impl_->commands);
    console::RegisterTaskCommands(impl_->commands);
    console::RegisterOrderCommands(impl_->commands);
    console::RegisterDrillCommands(impl_->commands);
    console::RegisterBonusCommands(impl_->commands);
    console::RegisterRewardCommands(impl_->commands);
    console::RegisterGuideCommands(impl_->commands);
    console::RegisterDeveloperCommands(impl_->commands);
}

// Defined here because unique_ptr needs the full Impl to delete it, and the header only declares
// it.
ConsoleSession::~ConsoleSession() = default;

void ConsoleSession::SetBootError(std::string error) {
    impl_->bootError = std::move(error);
}

bool ConsoleSession::QuitRequested() const {
    // The game's own quit too (the developer panel's wipe, tapped with ui.click).
    const game::Util* util = game::GameEntry::Util();
    return impl_->context.quit || (util && util->QuitRequested());
}

namespace {

// At most the first `limit` bytes of text, cut on a UTF-8 boundary.
std::string Clip(std::string_view text, std::size_t limit = kQuoteLimit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "…";
}

// A command's error may name what it was given (a key, a room); however long that was, the
// answer stays short: the reason and at most about kQuoteLimit characters of the line.
std::string Failure(const std::string& error) {
    return Json{{"ok", false}, {"error", Clip(error, kQuoteLimit + 100)}}.dump(
        -1, ' ', false, Json::error_handler_t::replace);
}

// Bounds on what one line may build: an object with very many keys costs time quadratic in
// them (keys keep their order), and no command takes more than a handful.
constexpr std::size_t kMaxKeys = 256;
constexpr int kMaxDepth = 64;

struct TooBig : std::runtime_error {
    using std::runtime_error::runtime_error;
};

Json ParseLine(std::string_view line) {
    std::vector<std::size_t> keys;  // per open object
    auto check = [&keys](int depth, Json::parse_event_t event, Json&) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                if (depth >= kMaxDepth)
                    throw TooBig(fmt::format("nested deeper than {} levels", kMaxDepth));
                if (event == Json::parse_event_t::object_start) keys.push_back(0);
                break;
            case Json::parse_event_t::key:
                if (!keys.empty() && ++keys.back() > kMaxKeys)
                    throw TooBig(fmt::format("an object with more than {} keys", kMaxKeys));
                break;
            case Json::parse_event_t::object_end:
                if (!keys.empty()) keys.pop_back();
                break;
            default:
                break;
        }
        return true;
    };
    return Json::parse(line.begin(), line.end(), check);
}

std::string RunCommand(const console::CommandFn& command, const Json& request,
                       const std::string& name, console::Context& context) {
    try {
        Json answer = command(request, context);
        Json out = Json::object();
        out["ok"] = true;
        if (answer.is_object())
            for (auto& [k, v] : answer.items()) out[k] = v;
        return out.dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const console::CommandError& e) {
        return Failure(e.what());
    } catch (const Json::exception& e) {
        return Failure(std::string("bad arguments: ") + e.what());
    } catch (const std::exception& e) {
        engine::log::Error(std::string("console: ") + name + " failed: " + e.what());
        return Failure(name + " failed: " + e.what());
    }
}

}  // namespace

std::string ConsoleSession::Handle(std::string_view line) {
    if (line.size() > kMaxLineBytes)
        return Failure(fmt::format("the line is {} bytes long; a line may hold at most {} bytes",
                                   line.size(), kMaxLineBytes));
    Json request;
    try {
        request = ParseLine(line);
    } catch (const TooBig& e) {
        return Failure(std::string("bad JSON: ") + e.what());
    } catch (const Json::exception& e) {
        // Also a number beyond the range of a double (1e400), which the parser reports as
        // out of range rather than as a syntax error.
        return Failure("bad JSON: " + Clip(e.what()));
    }
    if (!request.is_object()) return Failure("a line must be a JSON object");
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string()) return Failure("missing \"cmd\" (a string)");
    const std::string& name = cmd->get_ref<const std::string&>();
    auto it = impl_->commands.find(name);
    if (it == impl_->commands.end()) return Failure("unknown command: " + Clip(name));
    if (!impl_->bootError.empty() && name != "quit") return Failure(impl_->bootError);
    std::string answer = RunCommand(it->second, request, name, impl_->context);
    // An answer follows the write it reports: whatever the line changed is in the save before
    // the answer leaves, so a kill right after it loses nothing. (Nothing to write: no cost.)
    impl_->context.host.Store().Flush();
    return answer;
}

namespace console {

// Returns a reference into request, so the request must outlive it. A key holding null counts as
// present; the typed readers below refuse it.
const Json& Require(const Json& request, const char* name) {
    auto it = request.find(name);
    if (it == request.end()) throw CommandError(std::string("missing \"") + name + "\"");
    return *it;
}

const std::string& RequireString(const Json& request, const char* name) {
    const Json& v = Require(request, name);
    if (!v.is_string()) throw CommandError(std::string("\"") + name + "\" must be a string");
    return v.get_ref<const std::string&>();
}

double RequireNumber(const Json& request, const char* name) {
    const Json& v = Require(request, name);
    if (!v.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
    return v.get<double>();
}

bool HasArg(const Json& request, const char* name) {
    return request.contains(name);
}

std::int64_t IntegerValue(const Json& v, const char* name, std::int64_t min, std::int64_t max) {
    auto fail = [&] {
        return CommandError(
            fmt::format("\"{}\" must be a whole number from {} to {}", name, min, max));
    };
    // Unsigned first: 18446744073709551615 read as a signed number would be -1.
    if (v.is_number_unsigned()) {
        const std::uint64_t n = v.get<std::uint64_t>();
        if (max < 0 || n > static_cast<std::uint64_t>(max) || static_cast<std::int64_t>(n) < min)
            throw fail();
        return static_cast<std::int64_t>(n);
    }
    if (v.is_number_float()) {
        // A whole number written with a fraction or an exponent ("5.0", "1e3"); 1e308 is not
        // one of ours, and converting it would be undefined.
        const double d = v.get<double>();
        constexpr double kTwo63 = 9223372036854775808.0;
        if (!(d >= -kTwo63 && d < kTwo63) || d != std::floor(d)) throw fail();
        const auto n = static_cast<std::int64_t>(d);
        if (n < min || n > max) throw fail();
        return n;
    }
    if (!v.is_number_integer()) throw fail();
    const std::int64_t n = v.get<std::int64_t>();
    if (n < min || n > max) throw fail();
    return n;
}

std::int64_t RequireInteger(const Json& request, const char* name, std::int64_t min,
                            std::int64_t max) {
    return IntegerValue(Require(request, name), name, min, max);
}

float FloatValue(const Json& v, const char* name) {
    if (!v.is_number()) throw CommandError(std::string("\"") + name + "\" must be a number");
    const double d = v.get<double>();
    // Beyond the float range the conversion is undefined, not infinity.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        throw CommandError(fmt::format("\"{}\" must be a number a float holds (at most {:g})", name,
                                       std::numeric_limits<float>::max()));
    return static_cast<float>(d);
}

float RequireFloat(const Json& request, const char* name) {
    return FloatValue(Require(request, name), name);
}

}  // namespace console
}  // namespace siren
