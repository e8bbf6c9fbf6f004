#pragma once
// Draws the 2D skeletons of the interface (the bonus character, the tutorial's hand): the pose
// a widget's SkeletonGraphic has reached, its slots in draw order, each sprite a shape of our
// own sprite sheet (rectangle, ellipse, rounded box) moved, turned and scaled by its bone. The
// figure's box (the skeleton's size, root at its bottom centre) is fitted into the widget.
#include "client/render/Color.h"
#include "client/render/UiBatcher.h"

namespace engine {
class SceneObject;
}
namespace client::gl {
class Texture2D;
}

namespace client::app {

class SkeletonDrawer {
  public:
    // The shapes: a filled circle and a rounded box, as the UI drawer makes them.
    SkeletonDrawer(render::UiBatcher& batcher, const gl::Texture2D& circle,
                   const gl::Texture2D& rounded)
        : batcher_(batcher), circle_(circle), rounded_(rounded) {}

    // Draws the skeleton of `object` when it carries one that has loaded; the slots drawn.
    // `rect` is the widget on the target (pixels, y down), `alpha` the fade above it.
    int Draw(const engine::SceneObject& object, const render::UiRect& rect, float alpha);

    // Skeletons and slots drawn since the last reset (what a screenshot shows).
    int Skeletons() const { return skeletons_; }
    int Slots() const { return slots_; }
    void ResetCounts() { skeletons_ = slots_ = 0; }

  private:
    render::UiBatcher& batcher_;
    const gl::Texture2D& circle_;
    const gl::Texture2D& rounded_;
    int skeletons_ = 0;
    int slots_ = 0;
};

}  // namespace client::app
