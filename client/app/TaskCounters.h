#pragma once
// The waiting-job counters over the dispatch area and the two lounges (game::UITaskNumber): the
// game keeps each count as a string; the client writes it in white on the counter's dark board,
// at the board's place on the screen and the size the board has there. Drawn over the 3D pass,
// under the interface.
#include <string>
#include <vector>

#include "client/render/RenderSettings.h"
#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
}
namespace client::render {
class FontAtlas;
class OrthoCamera;
class UiBatcher;
}  // namespace client::render

namespace client::app {

class TaskCounters {
  public:
    // The board the generator hangs under each counter is this tall, in world units.
    static constexpr float kBoardHeight = 2.0f;

    void Draw(const engine::Scene& scene, render::UiBatcher& batcher, render::FontAtlas& font,
              const render::OrthoCamera& camera, const render::FrameTarget& target);
    // The counts the last frame wrote (those inside the view), in scene order.
    const std::vector<std::string>& LastDrawn() const { return drawn_; }

  private:
    std::vector<engine::ObjectId> counters_;
    int sinceScan_ = -1;
    std::vector<std::string> drawn_;
};

}  // namespace client::app
