/*
 * Sends pooled pieces on a two-leg flight through chained timers and tweens. My_DoRewardAnim
 * starts a timer per piece, Launch takes the piece from the pool and scatters it, FlyToTarget
 * carries it to the target, and Recycle hands it back. The steps share one Flight through a
 * shared_ptr held by their closures. Between steps they pass object ids and look the object up
 * again, since it may be destroyed while a timer or tween runs. Piece 0 alone carries the credit.
 */
#include "game/ui/RewardFlyIn.h"

#include <memory>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/ui/Widget.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"
#include "game/framework/PoolManager.h"
#include "game/framework/PoolObj.h"
#include "game/ui/UIManager.h"

namespace game {
namespace {

struct Flight {
    std::string assetName;
    engine::ObjectId target;
    std::function<void()> callback;
    std::function<void()> callback_1;
};

// The callback runs before the event is sent, so listeners that refresh on it read what the
// callback has changed.
void Credit(const std::shared_ptr<Flight>& flight) {
    if (flight->callback) flight->callback();
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::RefreshDataUI);
}

// A piece that is already destroyed, or has no PoolObj, is left alone.
void Recycle(const std::shared_ptr<Flight>& flight, engine::ObjectId pieceId) {
    engine::Scene* scene = GameEntry::Scene();
    engine::SceneObject* piece = scene ? scene->FindObject(pieceId) : nullptr;
    PoolManager* pools = GameEntry::Pool();
    if (piece && pools)
        if (auto* obj = piece->GetComponent<PoolObj>()) pools->Recycle(flight->assetName, obj);
}

void FlyToTarget(const std::shared_ptr<Flight>& flight, int i, engine::SceneObject& piece) {
    engine::Scene& scene = piece.GetScene();
    engine::SceneObject* target = scene.FindObject(flight->target);
    // With no target to fly to, piece 0 credits at once and the piece goes straight back to the
    // pool; callback_1 is not started on this path.
    if (!target || !target->Parent()) {
        if (i == 0) Credit(flight);
        Recycle(flight, piece.Id());
        return;
    }
    // Under the target's parent both share one local space, so the target's LocalPosition can
    // serve as the end point of the move.
    engine::ui::Widget::Ensure(piece).SetParent(&engine::ui::Widget::Ensure(*target->Parent()));
    const engine::ObjectId pieceId = piece.Id();
    engine::Sequence s = scene.GetTweens().NewSequence(pieceId);
    // Staggers the pieces a little more: piece 9 waits 0.09 s, while piece 0 waits 0 s and so
    // lands just as its 1.4 s credit timer ends.
    s.SetDelay(i * 0.01);
    s.Append(
        engine::TransformTweens::LocalScale(piece, 0.9f, 1.4).SetEase(engine::Ease::InOutFlash));
    // Join runs the move alongside the scaling, so both fill the same 1.4 s.
    s.Join(engine::TransformTweens::LocalMove(piece, target->GetTransform().LocalPosition(), 1.4)
               .SetEase(engine::Ease::InOutFlash));
    s.SetUpdate(true);
    s.OnComplete([flight, pieceId] { Recycle(flight, pieceId); });
    // The credit keeps its own clock: a piece that goes with its target's panel still lands.
    if (i == 0)
        scene.GetTimers().Start(
            {}, 1.4, [flight] { Credit(flight); }, {}, false, /*realTime=*/true);
    if (flight->callback_1) scene.GetTimers().Start({}, 1.0, flight->callback_1);
}

void Launch(const std::shared_ptr<Flight>& flight, int i) {
    UIManager* ui = GameEntry::UI();
    PoolManager* pools = GameEntry::Pool();
    if (!ui || !pools) return;
    PoolObj* obj = pools->CreateObj(flight->assetName, ui->GetUIRoot());
    if (!obj) {
        // No piece to show: the landing of piece 0 still counts.
        if (i == 0) Credit(flight);
        return;
    }
    engine::SceneObject& piece = obj->Object();
    engine::ui::Widget::Ensure(piece);
    piece.GetTransform().SetLocalScale({1.35f, 1.35f, 1.35f});
    piece.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // A random point in a 240 by 240 square around the centre where the piece starts.
    const engine::Vec3 spread{engine::Rng().Range(-120.0f, 120.0f),
                              engine::Rng().Range(-120.0f, 120.0f), 0.0f};
    const engine::ObjectId pieceId = piece.Id();
    engine::TransformTweens::LocalMove(piece, spread, 0.5)
        .SetEase(engine::Ease::OutCirc)
        .SetUpdate(true)
        .OnComplete([flight, i, pieceId] {
            engine::Scene* scene = GameEntry::Scene();
            if (engine::SceneObject* p = scene ? scene->FindObject(pieceId) : nullptr)
                FlyToTarget(flight, i, *p);
        });
}

}  // namespace

void RewardFlyIn::My_DoRewardAnim(const std::string& assetName, engine::SceneObject& target,
                                  std::function<void()> callback, std::function<void()> callback_1,
                                  int objNum) {
    auto flight = std::make_shared<Flight>(
        Flight{assetName, target.Id(), std::move(callback), std::move(callback_1)});
    engine::Scene& scene = target.GetScene();
    // Piece i starts at i * 0.04 s, so the last of the default 10 starts at 0.36 s. An objNum of 0
    // or less starts nothing, and neither callback runs.
    for (int i = 0; i < objNum; ++i)
        scene.GetTimers().Start({}, i * 0.04, [flight, i] { Launch(flight, i); });
}

}  // namespace game
