#pragma once
// A text widget's localisation: it shows the text of `Key` and refreshes itself when the
// language changes. It listens to LanguageChanged alone (not to every event), from its start
// until it is destroyed, and only if the localisation manager existed when it started.
// Until the widget tree draws texts, the text goes to the sink the widget sets.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "game/framework/LocalizationManager.h"

namespace game {

class LocalizationText : public engine::Component {
  public:
    static constexpr const char* kClassName = "LocalizationText";
    using TextSink = std::function<void(const std::string& text)>;

    // Sets the key and refreshes.
    void ChangeKey(std::string key);
    // Language <- the stored "Language" (or the device's); the text <- the key's text in it.
    void Refresh();

    // The text shown now.
    const std::string& Text() const { return text_; }
    // Receives every new text (at once with the current one).
    void SetTextSink(TextSink sink);

    // Template settings: "key".
    void Configure(const engine::TemplateSettings& settings) override;

    std::string Key;
    SystemLanguage Language = SystemLanguage::English;
    bool m_isRegister = false;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    std::string text_;
    TextSink sink_;
};

}  // namespace game
