#include "apps/siren/console/ConsoleSession.h"

#include "apps/siren/console/Command.h"
#include "engine/log/Log.h"

namespace siren {

using console::Json;

struct ConsoleSession::Impl {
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
}

ConsoleSession::~ConsoleSession() = default;

void ConsoleSession::SetBootError(std::string error) { impl_->bootError = std::move(error); }

bool ConsoleSession::QuitRequested() const { return impl_->context.quit; }

namespace {
std::string Failure(const std::string& error) {
    return Json{{"ok", false}, {"error", error}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}
}  // namespace

std::string ConsoleSession::Handle(std::string_view line) {
    Json request;
    try {
        request = Json::parse(line.begin(), line.end());
    } catch (const Json::parse_error& e) {
        return Failure(std::string("bad JSON: ") + e.what());
    }
    if (!request.is_object()) return Failure("a line must be a JSON object");
    auto cmd = request.find("cmd");
    if (cmd == request.end() || !cmd->is_string()) return Failure("missing \"cmd\" (a string)");
    const std::string& name = cmd->get_ref<const std::string&>();
    auto it = impl_->commands.find(name);
    if (it == impl_->commands.end()) return Failure("unknown command: " + name);
    if (!impl_->bootError.empty() && name != "quit") return Failure(impl_->bootError);
    try {
        Json answer = it->second(request, impl_->context);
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

namespace console {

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

bool HasArg(const Json& request, const char* name) { return request.contains(name); }

}  // namespace console
}  // namespace siren
