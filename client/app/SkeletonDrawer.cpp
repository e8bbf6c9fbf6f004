/*
 * Draws a skeleton's current pose as tinted quads through the shared UI batcher. Each slot's
 * sprite rectangle is carried by its bone into skeleton space, then scaled and flipped into the
 * widget's pixels. The running counts add up over calls until they are reset.
 */
#include "client/app/SkeletonDrawer.h"

#include <algorithm>

#include "engine/anim/Pose.h"
#include "engine/core/SceneObject.h"
#include "game/ui/SkeletonGraphic.h"

namespace client::app {

int SkeletonDrawer::Draw(const engine::SceneObject& object, const render::UiRect& rect,
                         float alpha) {
    const auto* graphic = object.GetComponent<game::SkeletonGraphic>();
    const engine::anim::SkeletonPlayer* player = graphic ? graphic->Player() : nullptr;
    if (!player || rect.w <= 0 || rect.h <= 0) return 0;
    const engine::anim::Skeleton& sk = player->Data();
    const engine::anim::Pose pose = player->CurrentPose();
    // A missing size falls back to the widget's, and the smaller ratio keeps the proportions. A
    // 200 by 100 figure in a 100 by 100 widget gets s = 0.5 and its root 75 pixels down, which
    // centres the 50-pixel box vertically.
    const float w = sk.size.x > 0 ? sk.size.x : rect.w, h = sk.size.y > 0 ? sk.size.y : rect.h;
    const float s = std::min(rect.w / w, rect.h / h);
    // The root sits at the bottom centre of the fitted box; the skeleton's y points up.
    const float ox = rect.x + rect.w * 0.5f;
    const float oy = rect.y + (rect.h + h * s) * 0.5f;
    int drawn = 0;
    for (std::size_t i = 0; i < sk.slots.size(); ++i) {
        const engine::anim::SlotPose& slot = pose.slots[i];
        if (slot.sprite < 0) continue;
        const engine::anim::Sprite& sp = sk.sprites[static_cast<std::size_t>(slot.sprite)];
        const engine::anim::Affine& bone =
            pose.bones[static_cast<std::size_t>(sk.slots[i].bone)].world;
        // The pivot is a fraction of the size: width 10, pivot 0.5 and no offset run from -5 to 5.
        const float x0 = sp.offset.x - sp.pivot.x * sp.size.x, x1 = x0 + sp.size.x;
        const float y0 = sp.offset.y - sp.pivot.y * sp.size.y, y1 = y0 + sp.size.y;
        // Top left first, then clockwise as seen on the screen, since y1 is the upper edge until
        // the flip below.
        const engine::anim::Vec2 local[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
        render::UiBatcher::Corners c{};
        for (int k = 0; k < 4; ++k) {
            const engine::anim::Vec2 p = bone.Apply(local[k]);
            c.x[k] = ox + p.x * s;
            c.y[k] = oy - p.y * s;
        }
        const render::Color tint{sp.color.r * slot.color.r, sp.color.g * slot.color.g,
                                 sp.color.b * slot.color.b, sp.color.a * slot.color.a * alpha};
        if (tint.a <= 0.002f) continue;
        // No texture means a plain rectangle filled with the tint.
        const gl::Texture2D* tex = sp.shape == engine::anim::Sprite::Shape::Ellipse ? &circle_
                                   : sp.shape == engine::anim::Sprite::Shape::Round ? &rounded_
                                                                                    : nullptr;
        batcher_.DrawQuad(tex, c, tint);
        ++drawn;
    }
    // Counted even when every slot was empty or faded out.
    ++skeletons_;
    slots_ += drawn;
    return drawn;
}

}  // namespace client::app
