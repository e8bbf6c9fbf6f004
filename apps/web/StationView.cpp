#include "apps/web/StationView.h"

#include "client/render/OrthoCamera.h"
#include "client/render/Renderer.h"
#include "client/render/SceneRenderer.h"

namespace siren::web {

std::unique_ptr<StationView> StationView::Create(std::string& error) {
    std::unique_ptr<StationView> view(new StationView());
    view->renderer_ = client::render::Renderer::Create(&error);
    if (!view->renderer_) return nullptr;
    // Phones and software GL both prefer the cheap shadows.
    view->renderer_->SetQuality(client::render::RenderQuality::Mid());
    return view;
}

StationView::~StationView() = default;

void StationView::Draw(const engine::Scene& scene, int width, int height) {
    // The camera rig's height and the zoom of a whole-station view, looking down at the centre.
    auto camera = client::render::OrthoCamera::LookingAt({0, 0, 0}, 50.0f, 0.0f, 449.0f, 70.0f);
    client::render::DrawScene(scene, *renderer_, camera, {0, width, height});
}

}  // namespace siren::web
