/*
 * Turns the last drawn frame into counts and writes them out as JSON. CollectDrawnStats passes the
 * screen boxes recorded by the world drawer through CountsAsSeen, with a cover test against the
 * game's canvas, and tallies the survivors by kind. Registered hooks then get the filled result
 * and may add to it. WriteDrawnStats is a separate last step that needs only the finished struct,
 * not the app.
 */
#include "client/app/DrawnStats.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "client/app/ClientApp.h"
#include "client/app/UiDrawer.h"
#include "client/app/WorldDrawer.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameEntry.h"
#include "game/ui/UIManager.h"

namespace client::app {

namespace {

constexpr float kMinSeenHeightPx = 16.0f;

// A function-local static is built on first use, so a hook can be added even while another file's
// globals are still being initialised.
std::vector<DrawnStatsHook>& DrawnHooks() {
    static std::vector<DrawnStatsHook> hooks;
    return hooks;
}

int SumCounts(const std::map<std::string, int>& m) {
    int n = 0;
    for (const auto& [kind, count] : m) n += count;
    return n;
}

}  // namespace

int DrawnStats::FigureCount() const {
    return SumCounts(figures);
}
int DrawnStats::VehicleCount() const {
    return SumCounts(vehicles);
}

nlohmann::json DrawnStats::ToJson() const {
    // Hook fields go in first, so a built-in field of the same name replaces them; an extra that
    // is not an object is dropped.
    nlohmann::json j = extra.is_object() ? extra : nlohmann::json::object();
    j["figures"] = figures;
    j["vehicles"] = vehicles;
    j["primitives"] = primitives;
    j["texts"] = texts;
    j["background"] = background;
    return j;
}

bool IsVehicleKind(std::string_view kind) {
    return kind == "patrolWagon" || kind == "fireTruck" || kind == "escortVehicle" ||
           kind == "vehicle";
}

bool CountsAsSeen(float minX, float minY, float maxX, float maxY, int width, int height,
                  const std::function<bool(float, float)>& underUi) {
    if (maxY - minY < kMinSeenHeightPx || maxX <= minX) return false;
    const float x0 = std::max(minX, 0.0f), x1 = std::min(maxX, static_cast<float>(width));
    const float y0 = std::max(minY, 0.0f), y1 = std::min(maxY, static_cast<float>(height));
    if (x1 <= x0 || y1 <= y0) return false;
    // Both areas are positive after the checks above. A box from x = -60 to 40, fully inside
    // vertically, has 40% in view and is not counted; from -50 to 50 it has exactly half and
    // passes.
    const float inside = (x1 - x0) * (y1 - y0), whole = (maxX - minX) * (maxY - minY);
    if (inside < 0.5f * whole) return false;
    return !(underUi && underUi((x0 + x1) * 0.5f, (y0 + y1) * 0.5f));
}

void AddDrawnStatsHook(DrawnStatsHook hook) {
    DrawnHooks().push_back(std::move(hook));
}

DrawnStats CollectDrawnStats(ClientApp& app) {
    DrawnStats s;
    WorldDrawer& world = app.World();
    const render::OrthoCamera view = app.View();
    const int width = world.LastTargetWidth(), height = world.LastTargetHeight();
    game::UIManager* ui = game::GameEntry::UI();
    auto underUi = [&](float x, float y) {
        if (!ui || !app.UiVisible()) return false;
        // The canvas counts pixels from the bottom.
        return ui->GetCanvas().IsOverUI({x, static_cast<float>(height) - y});
    };
    for (const auto& [object, e] : world.DrawnEntities()) {
        if (e.kind.empty() || !CountsAsSeen(e.minX, e.minY, e.maxX, e.maxY, width, height, underUi))
            continue;
        ++(IsVehicleKind(e.kind) ? s.vehicles : s.figures)[e.kind];
    }
    s.primitives = world.LastStats().primitives;
    s.texts = app.Ui().LastStats().texts;
    s.background = world.BackgroundShare(view, width, height);
    // A hook must not add another hook: growing the vector would invalidate this loop.
    for (const DrawnStatsHook& hook : DrawnHooks()) hook(app, s);
    return s;
}

bool WriteDrawnStats(const std::string& path, const DrawnStats& stats, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    out << stats.ToJson().dump(1) << "\n";
    if (!out.good()) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace client::app
