#pragma once
// A panel: the component the panel kit puts on the root of a panel's widget tree. The game
// derives its screens from it and overrides the hooks, which the kit calls in this order:
//   OnInit(data)  — once, when the kit has built the panel from its template (active, on its
//                   level, before it is shown);
//   OnOpen(data)  — on that first open and on every later open of the panel while it is open;
//   OnShow()      — at the end of every open, and by Show after a Hide;
//   OnHide()      — by Hide, after the panel went inactive (it then gets no pointer events);
//   OnClose()     — by Close, while the widgets still exist;
//   ClearUIComponents() — right after Close destroyed the widget tree: drop widget pointers.
// Hooks must not assume the panel survives a call into other code: a handler may close it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

class PanelKit;

// The base of the companion data objects panels are opened with.
class PanelData {
  public:
    virtual ~PanelData() = default;
};

class Panel : public Component {
  public:
    ~Panel() override;

    // The name it was opened under (its template's name).
    const std::string& PanelName() const { return name_; }
    // The level it is on.
    int Level() const { return level_; }
    // Open and not hidden.
    bool IsShown() const { return shown_; }
    // Between the kit's creation and Close.
    bool IsOpen() const { return kit_ != nullptr; }
    PanelKit* Kit() const { return kit_; }

    // The data object of the latest open (the kit's generic slot).
    const std::shared_ptr<PanelData>& Data() const { return data_; }
    void SetData(std::shared_ptr<PanelData> data) { data_ = std::move(data); }

    // A widget of this panel by path or unique name (WidgetPath::Resolve), or nullptr.
    SceneObject* FindWidget(std::string_view pathOrName, std::string* error = nullptr) const;
    // The first component of type T on that widget, or nullptr.
    template <class T>
    T* FindWidget(std::string_view pathOrName) const {
        SceneObject* o = FindWidget(pathOrName);
        return o ? o->GetComponent<T>() : nullptr;
    }

  protected:
    Panel() = default;

    virtual void OnInit(const std::shared_ptr<PanelData>& data) { (void)data; }
    virtual void OnOpen(const std::shared_ptr<PanelData>& data) { (void)data; }
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnClose() {}
    virtual void ClearUIComponents() {}

  private:
    friend class PanelKit;

    std::string name_;
    int level_ = 0;
    bool shown_ = false;
    PanelKit* kit_ = nullptr;
    std::shared_ptr<PanelData> data_;
};

}  // namespace engine::ui
