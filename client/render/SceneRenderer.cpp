/*
 * Turns the enabled mesh components of a scene tree into draw items for the renderer, either added
 * to its list or drawn as a whole frame.
 */
#include "client/render/SceneRenderer.h"

#include "client/render/MeshRenderer.h"
#include "client/render/Renderer.h"
#include "engine/core/Scene.h"

namespace client::render {

std::size_t SubmitScene(const engine::Scene& scene, Renderer& renderer) {
    std::size_t added = 0;
    for (MeshRenderer* mr : scene.FindComponents<MeshRenderer>()) {
        if (!mr->Enabled()) continue;
        renderer.Submit(mr->MakeDrawItem());
        ++added;
    }
    return added;
}

void DrawScene(const engine::Scene& scene, Renderer& renderer, const OrthoCamera& camera,
               const FrameTarget& target) {
    // Render keeps its items, so without this the last frame's would be drawn again.
    renderer.Clear();
    SubmitScene(scene, renderer);
    renderer.Render(camera, target);
}

}  // namespace client::render
