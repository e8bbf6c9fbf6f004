#include "engine/ui/PanelKit.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetPath.h"

namespace engine::ui {
namespace {

void Refuse(std::string_view name, std::string_view why) {
    log::Error(fmt::format("Panel \"{}\": {}", name, why));
}

}  // namespace

PanelKit::PanelKit(Canvas& canvas, const assets::AssetStore& assets)
    : canvas_(&canvas), assets_(&assets) {}

PanelKit::~PanelKit() {
    CloseAll();
}

void PanelKit::Register(std::string name, Creator creator) {
    creators_[std::move(name)] = std::move(creator);
}

bool PanelKit::IsRegistered(std::string_view name) const {
    return creators_.find(name) != creators_.end();
}

bool PanelKit::Alive(const Entry& e) const {
    // Through the root's id first: a panel destroyed elsewhere may already be freed.
    const SceneObject* root = canvas_->GetScene().FindObject(e.root);
    return root && root->GetComponent<Panel>() == e.panel;
}

void PanelKit::Prune() const {
    std::erase_if(open_, [this](const Entry& e) {
        if (Alive(e)) return false;
        // Destroyed behind the kit's back: no more hooks. A tree that lost only its panel
        // component goes as well, so no orphaned widgets stay on the level.
        if (SceneObject* root = canvas_->GetScene().FindObject(e.root))
            canvas_->GetScene().Destroy(root);
        return true;
    });
}

PanelKit::Entry* PanelKit::FindEntry(std::string_view name) {
    Prune();
    for (Entry& e : open_)
        if (e.name == name) return &e;
    return nullptr;
}

const PanelKit::Entry* PanelKit::FindEntry(std::string_view name) const {
    Prune();
    for (const Entry& e : open_)
        if (e.name == name) return &e;
    return nullptr;
}

Panel* PanelKit::Get(std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e ? e->panel : nullptr;
}

bool PanelKit::IsLive(const Panel* panel) const {
    if (!panel) return false;
    Prune();
    return std::any_of(open_.begin(), open_.end(),
                       [panel](const Entry& e) { return e.panel == panel; });
}

std::vector<Panel*> PanelKit::OpenPanels() const {
    Prune();
    std::vector<Panel*> out;
    for (const CanvasLevel& level : canvas_->Levels()) {
        const SceneObject* holder = canvas_->LevelObject(level.id);
        if (!holder) continue;
        for (const SceneObject* child : holder->Children())
            for (const Entry& e : open_)
                if (e.root == child->Id() && !child->IsDestroyed()) out.push_back(e.panel);
    }
    return out;
}

TapResult PanelKit::Target(std::string_view panel, std::string_view pathOrName,
                           SceneObject*& widget) {
    TapResult r;
    widget = nullptr;
    const Panel* p = Get(panel);
    if (!p) {
        r.error = fmt::format("panel \"{}\" is not open", panel);
        return r;
    }
    widget = WidgetPath::Resolve(p->Object(), pathOrName, &r.error);
    return r;
}

TapResult PanelKit::Tap(std::string_view panel, std::string_view pathOrName) {
    SceneObject* widget = nullptr;
    TapResult r = Target(panel, pathOrName, widget);
    return widget ? canvas_->Tap(*widget) : r;
}

TapResult PanelKit::Press(std::string_view panel, std::string_view pathOrName) {
    SceneObject* widget = nullptr;
    TapResult r = Target(panel, pathOrName, widget);
    return widget ? canvas_->Press(*widget) : r;
}

const PanelTemplate* PanelKit::GetTemplate(std::string_view name, std::string* error) {
    if (auto it = templates_.find(name); it != templates_.end()) return it->second.get();
    auto parsed = PanelTemplate::Load(*assets_, name, error);
    if (!parsed) return nullptr;
    auto owned = std::make_unique<PanelTemplate>(std::move(*parsed));
    const PanelTemplate* raw = owned.get();
    templates_.emplace(std::string(name), std::move(owned));
    return raw;
}

SceneObject* PanelKit::Instantiate(std::string_view templateName, SceneObject* parent,
                                   std::string* error) {
    const PanelTemplate* tmpl = GetTemplate(templateName, error);
    return tmpl ? tmpl->Instantiate(canvas_->GetScene(), parent) : nullptr;
}

Panel* PanelKit::Create(std::string_view name, int level, std::shared_ptr<PanelData> data) {
    auto creator = creators_.find(name);
    if (creator == creators_.end()) {
        Refuse(name, "no panel type is registered under this name");
        return nullptr;
    }
    std::string why;
    const PanelTemplate* tmpl = GetTemplate(name, &why);
    if (!tmpl) {
        Refuse(name, why);
        return nullptr;
    }
    std::unique_ptr<Panel> made = creator->second();
    if (!made) {
        Refuse(name, "its panel type made nothing");
        return nullptr;
    }
    SceneObject* root = tmpl->Instantiate(canvas_->GetScene(), canvas_->LevelObject(level), false);
    Panel* panel = static_cast<Panel*>(root->AddComponent(std::move(made)));
    panel->name_ = std::string(name);
    panel->level_ = level;
    panel->kit_ = this;
    panel->data_ = data;
    open_.push_back({panel->name_, root->Id(), panel});
    const ObjectId id = root->Id();
    // Active before OnInit so the panel can start routines and find its widgets awake.
    root->SetActive(true);
    auto still = [this, id] {
        Prune();
        return std::any_of(open_.begin(), open_.end(),
                           [id](const Entry& e) { return e.root == id; });
    };
    panel->OnInit(data);
    if (!still()) return nullptr;
    panel->OnOpen(data);
    if (!still()) return nullptr;
    panel->shown_ = true;
    panel->OnShow();
    return still() ? panel : nullptr;
}

Panel* PanelKit::Open(std::string_view name, int level, std::shared_ptr<PanelData> data) {
    if (!canvas_->LevelObject(level)) {
        Refuse(name, fmt::format("there is no level {}", level));
        return nullptr;
    }
    Entry* e = FindEntry(name);
    if (!e) return Create(name, level, std::move(data));
    Panel* panel = e->panel;
    SceneObject& root = panel->Object();
    SceneObject* holder = canvas_->LevelObject(level);
    if (root.Parent() != holder) root.SetParent(holder, false);
    root.SetAsLastSibling();
    panel->level_ = level;
    panel->data_ = data;
    const ObjectId id = root.Id();
    panel->OnOpen(data);
    if (!IsLive(panel) || root.Id() != id) return nullptr;
    if (!panel->shown_) root.SetActive(true);
    panel->shown_ = true;
    panel->OnShow();
    return IsLive(panel) ? panel : nullptr;
}

bool PanelKit::Hide(std::string_view name) {
    Entry* e = FindEntry(name);
    if (!e || !e->panel->shown_) return false;
    Panel* panel = e->panel;
    panel->shown_ = false;
    panel->Object().SetActive(false);
    panel->OnHide();
    return true;
}

bool PanelKit::Show(std::string_view name) {
    Entry* e = FindEntry(name);
    if (!e || e->panel->shown_) return false;
    Panel* panel = e->panel;
    panel->shown_ = true;
    panel->Object().SetActive(true);
    panel->OnShow();
    return true;
}

bool PanelKit::Close(std::string_view name) {
    Entry* e = FindEntry(name);
    return e ? Close(*e->panel) : false;
}

bool PanelKit::Close(Panel& panel) {
    if (!IsLive(&panel)) return false;
    std::erase_if(open_, [&panel](const Entry& e) { return e.panel == &panel; });
    panel.OnClose();
    panel.shown_ = false;
    panel.kit_ = nullptr;
    // The memory stays until the end of the frame, so the call below is safe.
    canvas_->GetScene().Destroy(&panel.Object());
    panel.ClearUIComponents();
    return true;
}

void PanelKit::CloseAll() {
    std::vector<Panel*> panels = OpenPanels();
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (IsLive(*it)) Close(**it);
    // Panels on levels that vanished are still listed; close them too.
    Prune();
    while (!open_.empty()) Close(*open_.back().panel);
}

}  // namespace engine::ui
