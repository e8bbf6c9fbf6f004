#pragma once
// Texts in the player's language (registry member Localization), from the table
// "JsonData/Localization.json": one row per text key, one column per language.
//
// The language is the stored "Language" id, or the device's language when none is stored; it
// changes only through ChangeLanguage.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/UserData.h"
#include "game/framework/LocalizationData.h"

namespace game {

// Language ids: the device's system-language numbers. Any other number is some other language
// (its texts are English).
enum class SystemLanguage : std::int32_t {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Thai = 36,
    Turkish = 37,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The host's language code as a language id: "en" English, "zh" ChineseSimplified ("zh-TW",
// "zh-HK", "zh-Hant…" ChineseTraditional), "fr", "de", "id", "it", "ja", "ko", "pt", "ru",
// "es", "th", "tr", "vi"; a region suffix ("en_GB.UTF-8") is ignored; anything else Unknown.
SystemLanguage LanguageFromCode(std::string_view code);

class LocalizationManager : public engine::Component {
  public:
    static constexpr const char* kClassName = "LocalizationManager";
    static constexpr FixedKey<SaveKind::Int> kLanguageKey = UserData::Language;
    static constexpr const char* kTable = "Localization";

    explicit LocalizationManager(SystemLanguage deviceLanguage = SystemLanguage::English);

    // Reads the table (a failure is logged and leaves it empty) and the stored language.
    void OnInstanceInit();

    // The text of `key` in `language` (Unknown: the current language):
    // - an empty key is the empty text, silently;
    // - a key in no row logs "不存在Key为<color=red>KEY</color>的多语言字段" and is its own text;
    // - a key in several rows takes the last one;
    // - Chinese and ChineseSimplified read the Chinese column, the other listed languages
    //   their own, any other language English; an empty text falls back to English.
    std::string GetValue(std::string_view key,
                         SystemLanguage language = SystemLanguage::Unknown) const;

    // Makes `language` current, stores it in "Language" and sends LanguageChanged.
    void ChangeLanguage(SystemLanguage language);

    SystemLanguage CurLanguage() const { return curLanguage_; }
    SystemLanguage DeviceLanguage() const { return deviceLanguage_; }
    // The stored "Language", or the device's language: what text widgets refresh with.
    SystemLanguage SavedLanguage() const;
    // The table rows in file order.
    const std::vector<LocalizationData>& Rows() const { return m_Language; }

  private:
    std::vector<LocalizationData> m_Language;
    // Key -> the last row holding it.
    std::unordered_map<std::string_view, std::size_t> lastRow_;
    SystemLanguage curLanguage_;
    SystemLanguage deviceLanguage_;
};

}  // namespace game
