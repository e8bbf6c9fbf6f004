/*
 * Runs the shared life of a panel: init subscribes it to the event bus and lets it accept button
 * actions, show and hide switch that acceptance, and close releases the loader and the
 * subscriptions. Bus events pass through the int overload of DoEvent, which filters them, to the
 * virtual one that panels override. Widget access goes through Need, which also backs click
 * binding and the masked close.
 */
#include "game/ui/UIBase.h"

#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"
#include "game/core/GameEntry.h"
#include "game/core/GuideState.h"
#include "game/framework/AudioManager.h"
#include "game/framework/EventManager.h"
#include "game/ui/PanelAnimations.h"
#include "game/ui/UIManager.h"

namespace game {

UIBase::~UIBase() {
    // The bus handlers capture this, so they must be gone before the object is, even if OnClose
    // never ran; after a normal close this call does nothing.
    Unsubscribe();
}

void UIBase::OnInit(const std::shared_ptr<engine::ui::PanelData>& data) {
    Panel::OnInit(data);
    m_HandleAble = true;
    m_ResLoader = std::make_unique<PanelResLoader>();
    _events = kAllEventIDs;
    if (EventManager* bus = GameEntry::Event()) {
        for (EventID id : _events)
            bus->Register(id, this, [this](int key, const EventArgs& args) { DoEvent(key, args); });
        subscribed_ = true;
    }
    m_IsInit = true;
    widgets::ConnectLabels(Object());
    if (Level() == static_cast<int>(PanelLevel::Popup))
        if (UIManager* ui = GameEntry::UI()) ui->cameraTouch = false;
}

void UIBase::OnShow() {
    Panel::OnShow();
    m_HandleAble = true;
}

void UIBase::OnHide() {
    Panel::OnHide();
    m_HandleAble = false;
}

void UIBase::OnClose() {
    m_HandleAble = false;
    if (!m_IsInit) return;
    m_ResLoader.reset();
    Unsubscribe();
    UIManager* ui = GameEntry::UI();
    if (!ui || ui->TearingDown()) return;
    GuideState* guide = GameEntry::Guide();
    // Another listed pop-up or a running tutorial leaves camera touch as it is; without a guide
    // service only the pop-up count decides.
    if (ui->GetAllPopUICount() == 0 && !(guide && guide->IsInGuide())) ui->cameraTouch = true;
}

void UIBase::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (EventManager* bus = GameEntry::Event())
        for (EventID id : _events) bus->UnRegister(id, this);
}

void UIBase::DoEvent(int key, const EventArgs& args) {
    if (IsDestroyed() || !Object().ActiveInHierarchy()) return;
    DoEvent(static_cast<EventID>(key), args);
}

void UIBase::DoEvent(EventID, const EventArgs&) {}

void UIBase::PlayButtonSound() {
    if (AudioManager* audio = GameEntry::Audio()) audio->PlaySound("YX_button");
}

void UIBase::CloseSelf() {
    if (UIManager* ui = GameEntry::UI()) ui->CloseUI(this);
}

void UIBase::HideWithMaskThenClose() {
    engine::SceneObject* mask = Need("Mask");
    engine::SceneObject* bg = Need("Bg");
    if (mask && bg)
        PanelAnimations::DoHideWithMask(*mask, *bg, [this] { CloseSelf(); });
    else
        CloseSelf();
}

engine::SceneObject* UIBase::Need(std::string_view name) const {
    if (name.empty()) return &Object();
    // The cache holds ids, not pointers, so a widget destroyed meanwhile is looked up again rather
    // than dereferenced. An entry whose object is gone or has left this panel is erased and the
    // tree searched afresh; failed searches are not cached.
    if (auto it = found_.find(name); it != found_.end()) {
        engine::SceneObject* o = GetScene().FindObject(it->second);
        if (o && o->IsChildOf(Object())) return o;
        found_.erase(it);
    }
    engine::SceneObject* o = widgets::Find(Object(), name, Owner());
    if (o) found_.emplace(std::string(name), o->Id());
    return o;
}

void UIBase::Bind(std::string_view name, std::function<void()> fn, bool longPress) const {
    engine::SceneObject* o = Need(name);
    if (o && !widgets::OnClick(o, std::move(fn), longPress)) widgets::MissingKind(*o, Owner());
}

std::string UIBase::Owner() const {
    std::string owner = "Panel ";
    owner += PanelName();
    return owner;
}

bool UIBase::TakeHandle() {
    if (!m_HandleAble) return false;
    m_HandleAble = false;
    return true;
}

}  // namespace game
