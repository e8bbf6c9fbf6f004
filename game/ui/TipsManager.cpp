/*
 * Shows one short message bubble at a time on the canvas's Top level and logs each tip. ShowTips
 * gets the bubble from EnsureBubble, then restarts the same two objects with new text for later
 * tips. Only their ids are kept, so a destroyed bubble is simply not found and the next tip builds
 * another. Instance creates the manager on demand and keeps it in a registry slot that OnDestroy
 * clears.
 */
#include "game/ui/TipsManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformTweens.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"
#include "game/core/GameEntry.h"
#include "game/core/PanelLevel.h"
#include "game/core/SingleInstance.h"
#include "game/framework/AsLocalization.h"
#include "game/ui/UIManager.h"

namespace game {

TipsManager* TipsManager::Instance() {
    Registry& r = GameEntry::Slots();
    if (!r.Tips) r.Tips = CreateManager<TipsManager>(*GameEntry::Scene());
    return r.Tips;
}

void TipsManager::ShowTips(std::string_view key) {
    // The bubble will show the key's text in the player's language (LocalizationManager); the
    // key is what is known here.
    lastKey_.assign(key);
    ++shown_;
    std::string line = "提示: ";
    line += key;
    engine::log::Info(line);
    // The key and the count are already recorded by now, so they change even when there is no
    // canvas to show the bubble on.
    if (!EnsureBubble()) return;
    engine::Scene& scene = GetScene();
    engine::SceneObject* bg = scene.FindObject(_transBg);
    if (auto* text = scene.FindObject(_txtMsg)->GetComponent<engine::ui::Text>())
        text->SetText(UtilExtension::AsLocalization(key));
    // A new tip replaces a running one at once.
    scene.GetTweens().KillByTarget(bg->Id());
    // An earlier tip leaves the bubble faded and raised, so alpha, position and scale are reset
    // before the new tweens start.
    bg->GetComponent<engine::ui::CanvasGroup>()->SetAlpha(1.0f);
    bg->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    bg->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine::TransformTweens::LocalScale(*bg, 1.0f, 0.25).SetEase(engine::Ease::OutBack);
    // Axis 1 is y. The bubble pops up in 0.25 s, holds until 0.75 s, then rises by 100 and fades
    // together, ending at 1.25 s.
    engine::TransformTweens::LocalMoveAxis(*bg, 1, 100.0f, 0.5)
        .SetDelay(0.75)
        .SetEase(engine::Ease::Linear);
    engine::ui::WidgetTweens::Fade(*bg, 0.0f, 0.5).SetDelay(0.75).SetEase(engine::Ease::Linear);
}

bool TipsManager::EnsureBubble() {
    engine::Scene& scene = GetScene();
    if (scene.FindObject(_transBg)) return true;
    UIManager* ui = GameEntry::UI();
    engine::SceneObject* top =
        ui ? ui->GetCanvas().LevelObject(static_cast<int>(PanelLevel::Top)) : nullptr;
    if (!top) return false;
    engine::SceneObject* bg = scene.CreateObject("TipsBg", top);
    engine::ui::Widget& w = engine::ui::Widget::Ensure(*bg);
    w.SetSizeDelta({800.0f, 120.0f});
    engine::ui::Image* image = bg->AddComponent<engine::ui::Image>();
    // Keeps the bubble's image from catching taps meant for what lies under it.
    image->SetRaycastTarget(false);
    // Faded out until the first tip.
    bg->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
    engine::SceneObject* msg = scene.CreateObject("txtMsg", bg);
    engine::ui::Widget& mw = engine::ui::Widget::Ensure(*msg);
    // Anchors at opposite corners with a zero size delta make the text fill the bubble whatever
    // its size.
    mw.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    mw.SetSizeDelta({0.0f, 0.0f});
    msg->AddComponent<engine::ui::Text>();
    _transBg = bg->Id();
    _txtMsg = msg->Id();
    return true;
}

engine::SceneObject* TipsManager::Bubble() const {
    return GetScene().FindObject(_transBg);
}

std::string TipsManager::BubbleText() const {
    engine::SceneObject* msg = GetScene().FindObject(_txtMsg);
    auto* text = msg ? msg->GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->GetText() : std::string();
}

void TipsManager::ShowUnMoney() {
    ++unMoney_;
    GameEntry::UI()->OpenUI("UIGovtSubsidies");
}

void TipsManager::OnDestroy() {
    // Clears the slot only if it still holds this instance, so a late destruction cannot drop a
    // newer manager.
    if (GameEntry::Tips() == this) GameEntry::Slots().Tips = nullptr;
}

}  // namespace game
