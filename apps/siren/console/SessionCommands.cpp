// The session's own commands: advance, state, log, quit.
#include <cmath>
#include <limits>

#include "apps/siren/console/Command.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/LocalClock.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/economy/DataManager.h"
#include "game/economy/InComeManager.h"
#include "game/host/GameHost.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIManager.h"

namespace siren::console {
namespace {

// The fixed step that Advance feeds to the host, so the same number of seconds gives the same
// number of frames whatever the speed of the machine.
constexpr double kFrame = 1.0 / 60.0;
// A week of frames: more in one line is almost certainly a typo.
constexpr double kMaxAdvanceSeconds = 7 * 24 * 3600.0;

Json Advance(const Json& request, Context& context) {
    double seconds = RequireNumber(request, "seconds");
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected as
    // well.
    if (!(seconds >= 0) || seconds > kMaxAdvanceSeconds)
        throw CommandError("\"seconds\" must be between 0 and 604800");
    // Rounds to the nearest whole frame: 0.5 s is 30 frames, 0.01 s is 0.6 and becomes 1, and
    // 0.005 s is 0.3 and runs none.
    auto frames = static_cast<long long>(std::llround(seconds / kFrame));
    // All frames run inside this call, so the reply's time and frame count are those after the
    // last one.
    for (long long i = 0; i < frames; ++i) context.host.RunFrame(kFrame);
    const engine::Clock& clock = context.host.Scene().GetClock();
    return {{"gameTime", clock.Time()}, {"frame", clock.FrameCount()}};
}

Json State(const Json&, Context& context) {
    const engine::Clock& clock = context.host.Scene().GetClock();
    game::GameDataManager& save = *game::GameEntry::GameData();
    Json popups = Json::array();
    // Without a UI manager the reply keeps this true and an empty popup list.
    bool cameraTouch = true;
    if (game::UIManager* ui = game::GameEntry::UI()) {
        cameraTouch = ui->cameraTouch;
        // Panels that are listed but no longer live are left out, and their names are not read.
        for (game::UIBase* p : ui->AllPopUI())
            if (ui->Kit().IsLive(p)) popups.push_back(p->PanelName());
    }
    return {
        {"money", game::UserData::Money.Get(save)},
        {"diamond", game::UserData::Diamond.Get(save)},
        {"prestige", game::GameEntry::Data()->PrestigeLevel()},
        {"income", game::InComeManager::GetAllIncome()},
        {"salary", game::InComeManager::GetAllSalary()},
        {"gameTime", clock.Time()},
        {"realTime", clock.RealTime()},
        {"frame", clock.FrameCount()},
        {"timeScale", clock.TimeScale()},
        {"now", engine::LocalClock::FormatIso(engine::DeviceClock().Now())},
        {"booted", context.host.Booted()},
        {"popups", popups},
        {"cameraTouch", cameraTouch},
    };
}

Json Log(const Json& request, Context& context) {
    std::uint64_t since = 0;
    if (HasArg(request, "since")) {
        // The lower bound of 0 matters for the cast: a negative number would turn into a huge
        // unsigned line number.
        since = static_cast<std::uint64_t>(
            RequireInteger(request, "since", 0, std::numeric_limits<std::int64_t>::max()));
    }
    // Info stays in force when no level is given; otherwise ParseLevel writes the chosen one here.
    engine::log::Level level = engine::log::Level::Info;
    if (HasArg(request, "level") &&
        !engine::log::ParseLevel(RequireString(request, "level"), level))
        throw CommandError("\"level\" must be info, warning or error");
    auto slice = context.ring.Since(since, level);
    Json lines = Json::array();
    for (const auto& e : slice.lines)
        lines.push_back({{"n", e.n}, {"level", engine::log::LevelName(e.level)}, {"text", e.text}});
    return {{"lines", lines}, {"next", slice.next}, {"dropped", slice.dropped}};
}

// RunConsole writes the reply before it checks for a quit request, and it calls Quit on the host
// once more after its loop, so a second call must do no harm.
Json Quit(const Json&, Context& context) {
    context.host.Quit();
    context.quit = true;
    return Json::object();
}

}  // namespace

void RegisterSessionCommands(CommandTable& table) {
    table["advance"] = Advance;
    table["state"] = State;
    table["log"] = Log;
    table["quit"] = Quit;
}

}  // namespace siren::console
