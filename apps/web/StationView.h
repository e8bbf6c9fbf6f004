#pragma once
// The web page's picture of the station until the full client runs here: the diorama drawn by
// the renderer core from a fixed portrait view of the whole station.
#include <memory>
#include <string>

namespace engine {
class Scene;
}
namespace client::render {
class Renderer;
}

namespace siren::web {

class StationView {
  public:
    // Needs the page's WebGL 2 context current. nullptr, with the reason, when a shader fails.
    static std::unique_ptr<StationView> Create(std::string& error);
    ~StationView();

    // Draws the scene into the default framebuffer of that size.
    void Draw(const engine::Scene& scene, int width, int height);

  private:
    StationView() = default;
    std::unique_ptr<client::render::Renderer> renderer_;
};

}  // namespace siren::web
