/*
 * Keeps a widget's text in step with its key and the saved language: a key change, the start and
 * each LanguageChanged event lead to Refresh, which looks the text up and passes it to the sink.
 */
#include "game/framework/LocalizationText.h"

#include <utility>

#include "engine/core/SceneTemplate.h"
#include "game/core/GameEntry.h"
#include "game/framework/EventManager.h"

namespace game {

void LocalizationText::ChangeKey(std::string key) {
    Key = std::move(key);
    Refresh();
}

void LocalizationText::Refresh() {
    LocalizationManager* loc = GameEntry::Localization();
    if (!loc) return;
    Language = loc->SavedLanguage();
    text_ = loc->GetValue(Key, Language);
    if (sink_) sink_(text_);
}

void LocalizationText::SetTextSink(TextSink sink) {
    sink_ = std::move(sink);
    // Hands over the current text at once, so a sink set after Start does not wait for the next
    // refresh.
    if (sink_) sink_(text_);
}

void LocalizationText::Configure(const engine::TemplateSettings& settings) {
    Key = settings.GetString("key", Key);
}

void LocalizationText::Start() {
    if (!GameEntry::Localization()) return;
    Refresh();
    EventManager* bus = GameEntry::Event();
    if (!bus) return;
    bus->Register(EventID::LanguageChanged, this, [this](int, const EventArgs&) {
        if (!IsDestroyed()) Refresh();
    });
    // Tells OnDestroy that there is a handler to remove; it stays false when Start returned early.
    m_isRegister = true;
}

void LocalizationText::OnDestroy() {
    if (!m_isRegister) return;
    if (EventManager* bus = GameEntry::Event()) bus->UnRegister(EventID::LanguageChanged, this);
    m_isRegister = false;
}

}  // namespace game
