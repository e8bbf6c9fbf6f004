#include "game/simulation/GarageCar.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "game/boot/DataManager.h"
#include "game/boot/GameEntry.h"
#include "game/simulation/PointManager.h"
#include "game/simulation/PointNode.h"

namespace game {

int GarageCar::StallLevel() const {
    DataManager* data = GameEntry::Data();
    const EquipmentData* e = data ? data->GetEquipmentData(e_ID) : nullptr;
    return e ? std::max(1, e->CurLevel()) : 1;
}

int GarageCar::ShownBodyModel() const {
    return BodyTier(StallLevel()) + (IsNeedFix ? BrokenOffset() : 0);
}

int GarageCar::ShownPartModel() const {
    return StallLevel() - 1;
}

void GarageCar::FindModels() {
    if (modelsFound_) return;
    modelsFound_ = true;
    if (engine::SceneObject* body = Object().FindChild("车"))
        for (std::size_t i = 0; i < body->ChildCount() && static_cast<int>(i) < BodyModelCount();
             ++i)
            modles.push_back(body->Child(i));
    if (engine::SceneObject* p = Object().FindChild("部件"))
        for (std::size_t i = 0; i < p->ChildCount() && i < 20; ++i) parts.push_back(p->Child(i));
}

void GarageCar::RefreshModle() {
    FindModels();
    int body = ShownBodyModel();
    int part = ShownPartModel();
    for (std::size_t i = 0; i < modles.size(); ++i)
        modles[i]->SetActive(static_cast<int>(i) == body);
    for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetActive(static_cast<int>(i) == part);
}

void GarageCar::DoUpgrade() {
    RefreshModle();
    engine::TransformTweens::KillTweens(Object());
    GetTransform().SetLocalScale(engine::Vec3{1.0f, 0.8f, 1.0f});
    engine::TransformTweens::LocalScaleAxis(Object(), 1, 1.0f, 0.5);
}

bool GarageCar::Judgment2Destination() {
    if (curArea != CarArea::RepairPoint) {
        engine::log::Error(JudgmentError());
        return false;
    }
    PointManager* points = GameEntry::Point();
    PointNode* node =
        points ? points->FindNode("修车点" + std::to_string(BuildIndex + 1)) : nullptr;
    if (!node) return false;
    return engine::Vec3::Distance(GetTransform().Position(), node->Position()) > 4.0f;
}

}  // namespace game
