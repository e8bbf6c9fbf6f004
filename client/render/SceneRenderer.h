#pragma once
// Draws a scene tree: every enabled MeshRenderer on an object active in the hierarchy.
#include <cstddef>

#include "client/render/OrthoCamera.h"
#include "client/render/RenderSettings.h"

namespace engine {
class Scene;
}

namespace client::render {

class Renderer;

// Submits the scene's renderers to `renderer` (after what is already submitted); returns how
// many it added.
std::size_t SubmitScene(const engine::Scene& scene, Renderer& renderer);
// One 3D frame of the scene: clears the renderer's items, submits the scene and renders.
void DrawScene(const engine::Scene& scene, Renderer& renderer, const OrthoCamera& camera,
               const FrameTarget& target);

}  // namespace client::render
