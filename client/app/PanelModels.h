#pragma once
// The 3D models inside panels (game::UIModelView: the reveal's chest): each visible view's model
// is drawn by a camera of its own into a picture the size of the view's rectangle, which the UI
// pass puts in at the view's place in the draw order (so the panel's texts and cards draw over
// it). The station's 3D pass leaves these models out.
//
// The lid: a model object named "Lid" turns open about its own origin (the hinge) while its
// animator plays "baoxian", over kLidSeconds, and stays open.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace client::gl {
class RenderTarget;
class Texture2D;
}  // namespace client::gl
namespace client::render {
class Renderer;
}

namespace client::app {

class PanelModels {
  public:
    static constexpr float kLidSeconds = 0.3f;
    static constexpr float kLidOpenDegrees = 75.0f;

    struct Drawn {
        std::string model;  // the model's root (the view's first child)
        int primitives = 0;
        bool lidOpen = false;
        int width = 0, height = 0;  // the picture, in pixels
    };

    // Needs a current GL context; nullptr and the reason when a shader fails.
    static std::unique_ptr<PanelModels> Create(std::string* error = nullptr);
    ~PanelModels();

    // Draws every visible model view's model into its picture.
    void Render(const engine::Scene& scene);
    // The picture of a view object after Render, or nullptr.
    const gl::Texture2D* PictureOf(const engine::SceneObject& view) const;
    // The view objects the last Render drew: the 3D pass leaves everything below them out.
    const std::vector<const engine::SceneObject*>& Views() const { return views_; }
    const std::vector<Drawn>& LastDrawn() const { return drawn_; }

  private:
    PanelModels() = default;
    struct Picture {
        std::unique_ptr<gl::RenderTarget> target;
        std::unique_ptr<gl::Texture2D> texture;
    };
    struct Opening {
        int plays = -1;
        double since = 0.0;
    };
    std::unique_ptr<render::Renderer> renderer_;
    std::unordered_map<engine::ObjectId, Picture> pictures_;
    std::unordered_map<engine::ObjectId, Opening> lids_;
    std::vector<const engine::SceneObject*> views_;
    std::vector<Drawn> drawn_;
};

}  // namespace client::app
