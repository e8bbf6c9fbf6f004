#pragma once
// What a frame drew, for the screenshot's companion file (`siren play --screenshot FILE` also
// writes FILE.json): the figures and vehicles a player can make out, by kind; the primitives and
// texts drawn; and `background`, the share of the 3D view where nothing but the ground, the
// backdrop or the clear colour shows.
//
// A figure or vehicle counts when its screen box is at least 16 px tall, at least half of it
// lies inside the view, and the centre of its visible part is not under a widget of the
// interface. Other parts of the client add their own fields through a hook (`AddDrawnStatsHook`):
// they are written as they are, beside these.
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace client::app {

class ClientApp;

struct DrawnStats {
    std::map<std::string, int> figures;   // "officer", "firefighter", "operator", …
    std::map<std::string, int> vehicles;  // "patrolWagon", "fireTruck", "escortVehicle"
    int primitives = 0;
    int texts = 0;
    double background = 1.0;
    nlohmann::json extra = nlohmann::json::object();  // fields the hooks add

    int FigureCount() const;
    int VehicleCount() const;
    nlohmann::json ToJson() const;
};

// The counting rule above for one screen box (pixels, origin top left) in a view of that size;
// `underUi` tells whether a point of the view (same pixels) is covered by the interface.
bool CountsAsSeen(float minX, float minY, float maxX, float maxY, int width, int height,
                  const std::function<bool(float x, float y)>& underUi);
bool IsVehicleKind(std::string_view kind);

// Hooks run by CollectDrawnStats after its own fields, in the order added.
using DrawnStatsHook = std::function<void(ClientApp&, DrawnStats&)>;
void AddDrawnStatsHook(DrawnStatsHook hook);

// The stats of the app's last frame, which must have been drawn with collecting on
// (`WorldDrawer::SetCollectDrawn`); draws once more offscreen to measure the background.
DrawnStats CollectDrawnStats(ClientApp& app);
// Writes the stats as JSON; false and the reason when the file cannot be written.
bool WriteDrawnStats(const std::string& path, const DrawnStats& stats,
                     std::string* error = nullptr);

}  // namespace client::app
