/*
 * Turns each visible model view of a scene into a texture. Render walks the objects below a view,
 * submits their primitive meshes to one shared renderer in the view's own space, draws them into
 * an offscreen target and copies the pixels into the texture that PictureOf hands out. Targets,
 * textures and lid timings are kept between frames by object id, while the lists of views and
 * drawn models are rebuilt on each call, so Render has to run before they are asked about a frame.
 */
#include "client/app/PanelModels.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "client/gl/Image.h"
#include "client/gl/RenderTarget.h"
#include "client/gl/Texture2D.h"
#include "client/render/Color.h"
#include "client/render/OrthoCamera.h"
#include "client/render/Renderer.h"
#include "engine/core/Mat4.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Widget.h"
#include "game/station/Animator.h"
#include "game/station/StationComponents.h"
#include "game/ui/UIModelView.h"

namespace client::app {
namespace {

using render::Color;

// Whether `o` has an active animator in "baoxian" at or above it, below the view.
const game::Animator* AnimatorAbove(const engine::SceneObject& o, const engine::SceneObject& view) {
    // The nearest animator wins, starting at the object itself. The view's own animator is not
    // looked at, and the state is left for the caller to test.
    for (const engine::SceneObject* p = &o; p && p != &view; p = p->Parent())
        if (const auto* a = p->GetComponent<game::Animator>()) return a;
    return nullptr;
}

}  // namespace

std::unique_ptr<PanelModels> PanelModels::Create(std::string* error) {
    std::unique_ptr<PanelModels> m(new PanelModels());
    m->renderer_ = render::Renderer::Create(error);
    if (!m->renderer_) return nullptr;
    m->renderer_->SetQuality(render::RenderQuality::Low());
    return m;
}

PanelModels::~PanelModels() = default;

void PanelModels::Render(const engine::Scene& scene) {
    views_.clear();
    drawn_.clear();
    const double now = scene.GetClock().Time();
    for (const game::UIModelView* view : scene.FindComponents<game::UIModelView>()) {
        const engine::SceneObject& vo = view->Object();
        const engine::ui::Widget* w = engine::ui::Widget::Of(vo);
        if (!w || !w->IsVisible() || engine::ui::CanvasGroup::AlphaAt(vo) <= 0.002f) continue;
        const engine::ui::Rect r = w->ScreenRect();
        const int pw = static_cast<int>(std::lround(r.width));
        const int ph = static_cast<int>(std::lround(r.height));
        if (pw < 2 || ph < 2) continue;
        // Listed before the target exists, so a view whose target can't be created still counts in
        // Views() but gets no entry in LastDrawn().
        views_.push_back(&vo);

        // The model in the view's own space; the lid turned open about its hinge.
        const engine::Mat4 toView = vo.GetTransform().LocalToWorld().Inverse();
        render::Renderer& rr = *renderer_;
        rr.Clear();
        Drawn d;
        d.width = pw, d.height = ph;
        if (!vo.Children().empty()) d.model = vo.Children().front()->Name();
        std::function<void(const engine::SceneObject&, const engine::Mat4&)> walk =
            [&](const engine::SceneObject& o, const engine::Mat4& turn) {
                // Returning here skips the children too, so an inactive object hides its whole
                // subtree.
                if (!o.ActiveSelf() || o.IsDestroyed()) return;
                engine::Mat4 here = turn;
                if (o.Name() == "Lid") {
                    float open = 0.0f;
                    if (const game::Animator* a = AnimatorAbove(o, vo);
                        a && a->CurrentState() == "baoxian") {
                        Opening& lid = lids_[o.Id()];
                        // A changed play count means the animation was started again, so the lid's
                        // clock restarts. On that frame open is 0 and the lid still counts as
                        // shut; 0.15 s later it is 0.5, a turn of 37.5 degrees.
                        if (lid.plays != a->PlayCount()) lid = {a->PlayCount(), now};
                        open = std::clamp(static_cast<float>(now - lid.since) / kLidSeconds, 0.0f,
                                          1.0f);
                    }
                    if (open > 0.0f) {
                        d.lidOpen = true;
                        // Going into the lid's space, turning there and coming back makes the
                        // lid's origin the fixed point. The result is handed down through `here`,
                        // so parts below the lid swing with it.
                        const engine::Mat4 hinge = toView * o.GetTransform().LocalToWorld();
                        here = here * hinge *
                               engine::Mat4::TRS(
                                   {}, engine::Quat::FromEuler({-kLidOpenDegrees * open, 0, 0}),
                                   {1, 1, 1}) *
                               hinge.Inverse();
                    }
                }
                if (const auto* mesh = o.GetComponent<game::station::PrimitiveMeshData>();
                    mesh && mesh->Enabled()) {
                    render::DrawItem item;
                    item.kind =
                        render::ParsePrimitive(mesh->shape).value_or(render::PrimitiveKind::Box);
                    // Read from the right: scale the primitive to its size, place it in the world,
                    // bring it into the view's space, then apply the lid's turn. The size stays
                    // out of what the children receive.
                    item.model = here * toView * o.GetTransform().LocalToWorld() *
                                 engine::Mat4::TRS({}, engine::Quat::Identity(), mesh->size);
                    const game::station::MeshMaterial& mat = mesh->material;
                    // The material's colour goes before the mesh's own; text that doesn't parse
                    // gives white.
                    item.color = Color::FromHex(mat.color.empty() ? mesh->color : mat.color)
                                     .value_or(Color::White());
                    item.brightness = mat.brightness;
                    item.castShadows = false;
                    rr.Submit(item);
                    ++d.primitives;
                }
                for (const engine::SceneObject* child : o.Children()) walk(*child, here);
            };
        for (const engine::SceneObject* child : vo.Children()) walk(*child, engine::Mat4{});

        Picture& pic = pictures_[vo.Id()];
        // A resized view needs a new target, and the texture is dropped with it because Update
        // below writes into a texture of the old size.
        if (!pic.target || pic.target->Width() != pw || pic.target->Height() != ph) {
            pic.target = gl::RenderTarget::Create(pw, ph);
            pic.texture.reset();
        }
        if (!pic.target) continue;
        render::OrthoCamera camera =
            render::OrthoCamera::LookingAt(view->lookAt, view->pitch, view->yaw, 20.0f, view->size);
        // Zero alpha leaves the picture clear around the model, so the panel can show behind it.
        camera.background = {0.0f, 0.0f, 0.0f, 0.0f};
        rr.Render(camera, {pic.target->Framebuffer(), pw, ph});
        const gl::Image image = pic.target->Read();
        if (!pic.texture)
            pic.texture = gl::Texture2D::FromImage(image);
        else
            pic.texture->Update(0, 0, pw, ph, image.pixels.data());
        drawn_.push_back(d);
    }
    // Forget the pictures and lids of views that are gone.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = scene.FindObject(it->first) ? std::next(it) : pictures_.erase(it);
    for (auto it = lids_.begin(); it != lids_.end();)
        it = scene.FindObject(it->first) ? std::next(it) : lids_.erase(it);
}

const gl::Texture2D* PanelModels::PictureOf(const engine::SceneObject& view) const {
    // A view skipped by the last Render may still have an old picture in the cache; this test
    // keeps it from being shown.
    if (std::find(views_.begin(), views_.end(), &view) == views_.end()) return nullptr;
    auto it = pictures_.find(view.Id());
    return it == pictures_.end() ? nullptr : it->second.texture.get();
}

}  // namespace client::app
