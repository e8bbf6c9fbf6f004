#pragma once
// The panel kit: opens, finds, hides, shows and closes panels by name on a canvas level. A panel
// is built on first open from its template "Panels/<Name>.json" with the Panel component its
// registered type makes, and reused by every later open until it is closed; closing destroys
// its widget tree. Hook order and the meaning of each hook: Panel.h. One instance per name is
// open at a time. Failures (no registered type, no or a broken template, an unknown level) log
// an error naming the panel and open nothing.
//
// The kit must not outlive the scene of its canvas; it closes what is still open when it goes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PanelTemplate.h"

namespace engine {
class SceneObject;
namespace assets {
class AssetStore;
}
}  // namespace engine

namespace engine::ui {

class PanelKit {
  public:
    using Creator = std::function<std::unique_ptr<Panel>()>;

    PanelKit(Canvas& canvas, const assets::AssetStore& assets);
    ~PanelKit();
    PanelKit(const PanelKit&) = delete;
    PanelKit& operator=(const PanelKit&) = delete;

    Canvas& GetCanvas() const { return *canvas_; }

    // The panel type opened under `name` (replaces an earlier registration).
    void Register(std::string name, Creator creator);
    // T has a static `Name` and a default constructor.
    template <class T>
    void Register() {
        Register(std::string(T::Name), [] { return std::make_unique<T>(); });
    }
    bool IsRegistered(std::string_view name) const;

    // Opens the panel on `level` with `data` (stored in its data slot, also when empty): builds
    // it the first time (OnInit, OnOpen, OnShow); an open one moves to `level` if it differs,
    // comes to the front of its level, and gets OnOpen and OnShow (shown again if it was
    // hidden). nullptr on failure.
    Panel* Open(std::string_view name, int level, std::shared_ptr<PanelData> data = {});
    template <class T>
    T* Open(int level, std::shared_ptr<PanelData> data = {}) {
        if (!IsRegistered(T::Name)) Register<T>();
        return dynamic_cast<T*>(Open(T::Name, level, std::move(data)));
    }

    // The open panel of that name (hidden ones included), or nullptr.
    Panel* Get(std::string_view name) const;
    template <class T>
    T* Get() const {
        return dynamic_cast<T*>(Get(T::Name));
    }
    bool IsOpen(std::string_view name) const { return Get(name) != nullptr; }
    // Whether `panel` is a live panel of this kit (for holders of old pointers).
    bool IsLive(const Panel* panel) const;
    // Open panels in draw order (levels ascending, then front-most last).
    std::vector<Panel*> OpenPanels() const;

    // Deactivates and calls OnHide; false when not open or already hidden.
    bool Hide(std::string_view name);
    // Activates and calls OnShow; false when not open or not hidden.
    bool Show(std::string_view name);
    // OnClose, destruction of the widgets, ClearUIComponents; false when not open.
    bool Close(std::string_view name);
    bool Close(Panel& panel);
    // Every open panel, front-most first.
    void CloseAll();

    // A tap (or the down half of one) on a widget of an open panel, by path or unique name,
    // through the canvas exactly as a finger would (Canvas::Tap). Refused, with the reason in
    // `error`, when the panel is not open or the widget is not found, not visible or takes no
    // taps.
    TapResult Tap(std::string_view panel, std::string_view pathOrName);
    TapResult Press(std::string_view panel, std::string_view pathOrName);

    // A template by name ("Panels/<name>.json"), parsed once and kept; nullptr with the reason
    // in *error. Failures are not kept, so a fixed file loads on the next try.
    const PanelTemplate* GetTemplate(std::string_view name, std::string* error = nullptr);
    // A copy of a template (a pooled row, an effect) under `parent`; nullptr with the reason
    // in *error.
    SceneObject* Instantiate(std::string_view templateName, SceneObject* parent,
                             std::string* error = nullptr);
    void ForgetTemplates() { templates_.clear(); }

  private:
    struct Entry {
        std::string name;
        ObjectId root;
        Panel* panel = nullptr;
    };

    Entry* FindEntry(std::string_view name);
    const Entry* FindEntry(std::string_view name) const;
    // Drops entries whose widgets were destroyed behind the kit's back.
    void Prune() const;
    bool Alive(const Entry& e) const;
    Panel* Create(std::string_view name, int level, std::shared_ptr<PanelData> data);
    TapResult Target(std::string_view panel, std::string_view pathOrName, SceneObject*& widget);

    Canvas* canvas_;
    const assets::AssetStore* assets_;
    std::map<std::string, Creator, std::less<>> creators_;
    std::map<std::string, std::unique_ptr<PanelTemplate>, std::less<>> templates_;
    mutable std::vector<Entry> open_;
};

}  // namespace engine::ui
