// UiDrawer::DrawRoomSigns: the rooms' signs, pictogram and name, where the map places them.
#include <algorithm>
#include <cmath>

#include "client/app/UiDrawer.h"
#include "client/render/OrthoCamera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameEntry.h"
#include "game/economy/BuildingData.h"
#include "game/economy/DataManager.h"
#include "game/framework/AsLocalization.h"

namespace client::app {

namespace {
constexpr std::string_view kSignPrefix = "Sign_";
// The map's signs are found again now and then (a reloaded map brings new ones).
constexpr int kSignRescanFrames = 60;
const render::Color kPlate{0.98f, 0.96f, 0.91f, 0.94f};
const render::Color kSignInk{0.17f, 0.19f, 0.25f, 1.0f};
}  // namespace

// Finds the sign objects, projects each one's position to the screen and draws a plate, icon and
// localized name there. signs_ ends up holding just the plates drawn in this call.
void UiDrawer::DrawRoomSigns(const engine::Scene& scene, const render::OrthoCamera& camera,
                             const render::FrameTarget& target) {
    signs_.clear();
    // A negative count forces a scan on the next call; after that one comes every 60 calls.
    if (sinceSignScan_ < 0 || sinceSignScan_ >= kSignRescanFrames) {
        signObjects_.clear();
        for (engine::SceneObject* root : scene.Roots())
            root->VisitPreOrder([&](engine::SceneObject& o) {
                // Ids are stored rather than pointers, since an object can go away between two
                // scans; FindObject below then skips it.
                if (o.Name().rfind(kSignPrefix, 0) == 0) signObjects_.push_back(o.Id());
            });
        sinceSignScan_ = 0;
    }
    ++sinceSignScan_;
    const game::DataManager* data = game::GameEntry::Data();
    if (signObjects_.empty() || !data || target.width <= 0 || target.height <= 0) return;
    const float k = target.height / 960.0f;
    // The camera's size is half the height it sees, so twice the size spans the target.
    const float pxPerUnit = target.height / (2.0f * camera.size);
    // The text follows the zoom within limits that scale with the target: at a height of 1920, k
    // is 2 and the text stays between 24 and 60 pixels.
    const int px = static_cast<int>(
        std::lround(std::clamp(kSignTextHeight * pxPerUnit, 12.0f * k, 30.0f * k)));
    bool begun = false;
    for (engine::ObjectId id : signObjects_) {
        const engine::SceneObject* o = scene.FindObject(id);
        if (!o || !o->ActiveInHierarchy()) continue;
        const std::string room = o->Name().substr(kSignPrefix.size());
        const game::BuildingData* row = data->GetBuildingData(std::string_view(room));
        if (!row) continue;
        const std::string name = game::UtilExtension::AsLocalization(row->Name);
        const engine::Vec3 s =
            camera.WorldToScreen(o->GetTransform().Position(), target.width, target.height);
        // [pictogram] name, on a plate with a margin of a third of the text height.
        const render::FontAtlas::TextSize box = font_->Measure(name, px);
        const float icon = px * 1.3f, gap = px * 0.35f, pad = px * 0.4f;
        // With px 20 the icon is 26, the gap 7 and the padding 8, so a name 100 wide and under 26
        // high gives a plate of 149 by 34.
        const float w = icon + gap + box.width + 2 * pad, h = std::max(icon, box.height) + pad;
        // Sideways the sign's own point decides, so a room off the screen doesn't leave its plate
        // stuck to the edge.
        if (s.x < 0 || s.x > target.width || s.y + h < 0 || s.y - h > target.height) continue;
        // A sign whose room shows keeps its whole plate on the screen (a narrow phone cut it).
        const float left =
            std::clamp(s.x - w * 0.5f, 2.0f, std::max(2.0f, target.width - w - 2.0f));
        // The upper limit for left is held at 2 or more because std::clamp needs its bounds in
        // order; a plate wider than the target starts at 2.
        const render::UiRect plate{std::round(left), std::round(s.y - h * 0.5f), w, h};
        // The batch opens with the first sign that gets this far, and End is called only if it
        // did.
        if (!begun) batcher_->Begin(target), begun = true;
        SpriteLook back;
        back.color = kPlate;
        DrawLook(back, plate, render::Color::White(), px / 36.0f);
        const render::UiRect iconRect{plate.x + pad, plate.y + (h - icon) * 0.5f, icon, icon};
        DrawLook(sprites_.Look("IconAtlas", row->Icon), iconRect, render::Color::White(),
                 px / 36.0f);
        batcher_->DrawText(*font_, name, std::round(iconRect.x + icon + gap),
                           std::round(plate.y + (h - box.height) * 0.5f), px, kSignInk);
        signs_.push_back({room, name, plate});
    }
    if (begun) batcher_->End();
}

}  // namespace client::app
