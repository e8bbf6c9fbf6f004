#pragma once
// The base of every panel. On init it listens to every event id of the bus (forwarded to
// DoEvent only while the panel is active, so a hidden panel gets none), takes its resource
// loader and, on the pop-up level, lowers camera touch; on close it lets go of both and raises
// camera touch again when no pop-up is listed and no tutorial runs, whatever its own level.
// m_HandleAble guards button actions: true while shown, false when hidden or closing.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Panel.h"
#include "game/framework/EventArgs.h"
#include "game/framework/EventID.h"
#include "game/ui/PanelWidgets.h"

namespace game {

// The panel's own loader of sprites, materials and objects by asset name. Pixels come with the
// client; here it keeps the names asked for.
class PanelResLoader {
  public:
    void Load(std::string name) { loaded_.push_back(std::move(name)); }
    const std::vector<std::string>& Loaded() const { return loaded_; }

  private:
    std::vector<std::string> loaded_;
};

class UIBase : public engine::ui::Panel {
  public:
    ~UIBase() override;

    bool m_HandleAble = false;
    bool m_IsInit = false;
    std::unique_ptr<PanelResLoader> m_ResLoader;
    std::array<EventID, kAllEventIDs.size()> _events{};

    // The bus handler: forwards to the virtual DoEvent while the panel's object is active.
    void DoEvent(int key, const EventArgs& args);
    // "YX_button" through the audio service.
    static void PlayButtonSound();
    // The close guard of a button: false (ignore the click) when actions are not accepted;
    // otherwise stops accepting them and returns true.
    bool TakeHandle();
    // Closes this panel through the panel manager (the listed pop-up entry goes first).
    void CloseSelf();
    // The pop-up close: "Mask" and "Bg" play their hide, then the panel closes; a panel without
    // them closes at once.
    void HideWithMaskThenClose();

  protected:
    // The panel's widgets by path or unique name (PanelWidgets.h): a missing one logs
    // "Panel <name>: no widget <widget>" and the setters then do nothing.
    // A widget found once is remembered by name while it is still in the panel, so that the
    // refreshes that run many times a second do not search the tree each time.
    engine::SceneObject* Need(std::string_view name) const;
    template <class T>
    T* Need(std::string_view name) const {
        engine::SceneObject* o = Need(name);
        if (!o) return nullptr;
        T* c = o->GetComponent<T>();
        if (!c) widgets::MissingKind(*o, Owner());
        return c;
    }
    void Show(std::string_view name, bool on) const { widgets::SetActive(Need(name), on); }
    void Write(std::string_view name, std::string text) const {
        widgets::SetText(Need(name), std::move(text));
    }
    void Fill(std::string_view name, float fill) const { widgets::SetFill(Need(name), fill); }
    // A button's click, or a long-press MyButton's repeating action.
    void Bind(std::string_view name, std::function<void()> fn, bool longPress = false) const;
    std::string Owner() const;

    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override;
    void OnShow() override;
    void OnHide() override;
    void OnClose() override;
    virtual void DoEvent(EventID eventID, const EventArgs& args);

  private:
    void Unsubscribe();
    bool subscribed_ = false;
    mutable std::map<std::string, engine::ObjectId, std::less<>> found_;
};

// A panel with its data class: mData is the stored data object, made empty on first use; data
// of another class given to an open is replaced by an empty one of TData.
template <class TData>
class UIPanel : public UIBase {
  public:
    TData& mData() {
        if (!data_) SetmData(std::make_shared<TData>());
        return *data_;
    }
    // Read-only: an empty object before the first open.
    const TData& mData() const {
        static const TData empty;
        return data_ ? *data_ : empty;
    }
    void SetmData(std::shared_ptr<TData> data) {
        data_ = std::move(data);
        SetData(data_);
    }

  protected:
    void OnInit(const std::shared_ptr<engine::ui::PanelData>& data) override {
        UIBase::OnInit(data);
        Adopt(data);
    }
    void OnOpen(const std::shared_ptr<engine::ui::PanelData>& data) override {
        UIBase::OnOpen(data);
        Adopt(data);
    }
    void ClearUIComponents() override { data_.reset(); }

  private:
    void Adopt(const std::shared_ptr<engine::ui::PanelData>& data) {
        auto typed = std::dynamic_pointer_cast<TData>(data);
        SetmData(typed ? typed : std::make_shared<TData>());
    }
    std::shared_ptr<TData> data_;
};

}  // namespace game
