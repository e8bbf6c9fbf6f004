/*
 * Writes the counters' number strings as white text centred on each object's screen position. Draw
 * scans the scene for counters on the first call and again every 60 calls, keeping their ids and
 * looking the objects up afresh each frame. It clears the drawn list first, so a frame that
 * returns early leaves it empty.
 */
#include "client/app/TaskCounters.h"

#include <algorithm>
#include <cmath>

#include "client/render/FontAtlas.h"
#include "client/render/OrthoCamera.h"
#include "client/render/UiBatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/ui/UITaskNumber.h"

namespace client::app {

namespace {
// The counters are part of the map: looking for them again now and then is enough (a reloaded
// map brings new ones).
constexpr int kRescanFrames = 60;
}  // namespace

void TaskCounters::Draw(const engine::Scene& scene, render::UiBatcher& batcher,
                        render::FontAtlas& font, const render::OrthoCamera& camera,
                        const render::FrameTarget& target) {
    drawn_.clear();
    if (sinceScan_ < 0 || sinceScan_ >= kRescanFrames) {
        counters_.clear();
        for (const game::UITaskNumber* c : scene.FindComponents<game::UITaskNumber>())
            counters_.push_back(c->Object().Id());
        sinceScan_ = 0;
    }
    ++sinceScan_;
    if (counters_.empty() || target.width <= 0 || target.height <= 0) return;
    const float pxPerUnit = target.height / (2.0f * camera.size);
    // The text takes three quarters of the board's height: a target 1080 pixels high at camera
    // size 20 has 27 pixels per unit, so 2 × 0.75 × 27 = 40.5 rounds to 41.
    const int size = static_cast<int>(std::lround(kBoardHeight * 0.75f * pxPerUnit));
    if (size < 6) return;  // too far out to read: the board alone
    bool begun = false;
    for (engine::ObjectId id : counters_) {
        // An object may vanish between scans, so its stored id can lead nowhere.
        const engine::SceneObject* o = scene.FindObject(id);
        if (!o || !o->ActiveInHierarchy()) continue;
        const auto* counter = o->GetComponent<game::UITaskNumber>();
        if (!counter || counter->texNumber().empty()) continue;
        const engine::Vec3 s =
            camera.WorldToScreen(o->GetTransform().Position(), target.width, target.height);
        const std::string& text = counter->texNumber();
        const render::FontAtlas::TextSize box = font.Measure(text, size);
        const float x = s.x - box.width * 0.5f, y = s.y - box.height * 0.5f;
        if (x + box.width < 0 || x > target.width || y + box.height < 0 || y > target.height)
            continue;
        // Begun at the first text in view; End below runs only if this did.
        if (!begun) batcher.Begin(target), begun = true;
        batcher.DrawText(font, text, std::round(x), std::round(y), size, {1, 1, 1, 1});
        drawn_.push_back(text);
    }
    if (begun) batcher.End();
}

}  // namespace client::app
