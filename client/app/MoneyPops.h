#pragma once
// Numbers that pop over the station when money moves, so a player sees what a tap cost and what
// the station earns: a purchase's price falls from the bought item as "−N"; each half-minute
// credit rises as "+N" from every room that earns, its share of the credit. Drawn over the 3D
// pass and under the interface (a panel covers them), each for a second and a half.
#include <cstdint>
#include <string>
#include <vector>

#include "client/render/Color.h"
#include "client/render/RenderSettings.h"
#include "engine/core/Vec3.h"

namespace game {
class EventManager;
}
namespace client::render {
class FontAtlas;
class OrthoCamera;
class UiBatcher;
}  // namespace client::render

namespace client::app {

class MoneyPops {
  public:
    struct Pop {
        std::string text;  // "−83", "+41"
        engine::Vec3 world;
        bool spent = false;  // falls (a price) or rises (income)
        bool diamond = false;
        float age = 0.0f;
    };
    // What the last Draw showed: pops inside the view.
    struct Stats {
        int spent = 0;
        int earned = 0;
    };
    static constexpr float kLife = 1.6f;
    // At most this many at once (a burst of purchases keeps the latest).
    static constexpr std::size_t kMaxLive = 16;

    MoneyPops() = default;
    ~MoneyPops();
    MoneyPops(const MoneyPops&) = delete;
    MoneyPops& operator=(const MoneyPops&) = delete;

    // Follows the running game (its event bus, its wallet, its credits) and ages the pops by
    // `dt` seconds of game time; call once a frame after the game's frame.
    void Update(float dt);
    // Draws the live pops into the target through the camera.
    void Draw(render::UiBatcher& batcher, render::FontAtlas& font,
              const render::OrthoCamera& camera, const render::FrameTarget& target);
    // Stops listening (before the game goes).
    void Detach();

    void Add(Pop pop);
    const std::vector<Pop>& Live() const { return pops_; }
    const Stats& LastStats() const { return stats_; }

  private:
    void Attach(game::EventManager& bus);
    void OnPurchase(int equipment);
    void OnCredit();

    game::EventManager* bus_ = nullptr;
    int creditsSeen_ = -1;
    double money_ = 0.0;
    double diamond_ = 0.0;
    std::vector<Pop> pops_;
    Stats stats_;
};

// "−1.2K"-style amounts as the HUD writes money, with a true minus sign for prices.
std::string SpentText(double amount);
std::string EarnedText(double amount);

}  // namespace client::app
