/*
 * Loads the text table, indexes it by key and answers lookups in the current or a requested
 * language. OnInstanceInit must run before GetValue can find anything; it also replaces the device
 * language given to the constructor with the saved one, if there is one. The index lastRow_ holds
 * views into the strings of m_Language, so the two are always rebuilt together. ChangeLanguage
 * updates the current and the stored language, then tells listeners through the event bus.
 */
#include "game/framework/LocalizationManager.h"

#include <utility>

#include "engine/assets/AssetStore.h"
#include "engine/json/TableReader.h"
#include "engine/log/Log.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameEntry.h"
#include "game/core/UserData.h"
#include "game/framework/EventManager.h"

namespace game {
namespace {

// The column a language reads; nullptr: English.
const std::string* ColumnOf(const LocalizationData& row, SystemLanguage language) {
    // Every path returns the address of a column, which is why GetValue can dereference the result
    // unchecked. The default also takes Unknown and stored numbers that have no enumerator.
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return &row.Chinese;
        case SystemLanguage::ChineseTraditional:
            return &row.ChineseTraditional;
        case SystemLanguage::English:
            return &row.English;
        case SystemLanguage::French:
            return &row.French;
        case SystemLanguage::German:
            return &row.German;
        case SystemLanguage::Indonesian:
            return &row.Indonesian;
        case SystemLanguage::Italian:
            return &row.Italian;
        case SystemLanguage::Japanese:
            return &row.Japanese;
        case SystemLanguage::Korean:
            return &row.Korean;
        case SystemLanguage::Portuguese:
            return &row.Portuguese;
        case SystemLanguage::Russian:
            return &row.Russian;
        case SystemLanguage::Spanish:
            return &row.Spanish;
        case SystemLanguage::Thai:
            return &row.Thai;
        case SystemLanguage::Turkish:
            return &row.Turkish;
        case SystemLanguage::Vietnamese:
            return &row.Vietnamese;
        default:
            return &row.English;
    }
}

}  // namespace

// Lowers ASCII letters only, then cuts at the first separator: "en_GB.UTF-8" becomes "en_gb.utf-8"
// and is matched as "en". A code without a separator is matched whole.
SystemLanguage LanguageFromCode(std::string_view code) {
    std::string lower;
    for (char c : code) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    std::string_view lang = std::string_view(lower).substr(0, lower.find_first_of("-_.@"));
    if (lang == "zh") {
        std::string_view rest = std::string_view(lower).substr(lang.size());
        // Looks for the marker anywhere after "zh", so a script and a region both count:
        // "zh-Hant-TW" leaves "-hant-tw" and is Traditional, "zh-CN" leaves "-cn" and is
        // Simplified.
        for (std::string_view traditional : {"tw", "hk", "mo", "hant"})
            if (rest.find(traditional) != std::string_view::npos)
                return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    static constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
        {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},     {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},    {"es", SystemLanguage::Spanish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"vi", SystemLanguage::Vietnamese},
    };
    for (const auto& [name, id] : kCodes)
        if (lang == name) return id;
    return SystemLanguage::Unknown;
}

LocalizationManager::LocalizationManager(SystemLanguage deviceLanguage)
    : curLanguage_(deviceLanguage), deviceLanguage_(deviceLanguage) {}

void LocalizationManager::OnInstanceInit() {
    // The index goes first, because its keys point into the rows cleared next.
    lastRow_.clear();
    m_Language.clear();
    std::string path = engine::assets::AssetPath("JsonData", kTable);
    std::string text;
    std::string error;
    engine::assets::AssetStore* assets = GameEntry::Assets();
    if (!assets || !assets->ReadText(path, text, &error) ||
        !engine::json::ReadTable(text, path, m_Language, &error)) {
        engine::log::Error("配置表" + path + "加载失败:" + error);
        // Drops any rows read before the failure, so a partly read table is never indexed.
        m_Language.clear();
    }
    // A later row overwrites the index of an earlier one: a key in rows 3 and 7 ends at 7. The
    // map's keys view the Key strings inside m_Language, so the rows must not be changed, moved or
    // added to after this.
    for (std::size_t i = 0; i < m_Language.size(); ++i) lastRow_[m_Language[i].Key] = i;
    curLanguage_ = SavedLanguage();
}

// Reads the save on each call rather than curLanguage_, and falls back to the device language when
// there is no save or nothing stored in it.
SystemLanguage LocalizationManager::SavedLanguage() const {
    GameDataManager* save = GameEntry::GameData();
    if (!save) return deviceLanguage_;
    return static_cast<SystemLanguage>(
        UserData::Language.GetOr(*save, static_cast<std::int32_t>(deviceLanguage_)));
}

std::string LocalizationManager::GetValue(std::string_view key, SystemLanguage language) const {
    if (key.empty()) return {};
    if (language == SystemLanguage::Unknown) language = curLanguage_;
    auto it = lastRow_.find(key);
    if (it == lastRow_.end()) {
        std::string line = "不存在Key为<color=red>";
        line += key;
        line += "</color>的多语言字段";
        engine::log::Error(line);
        // Returning the key gives the caller something to show, and makes the missing text visible
        // on screen.
        return std::string(key);
    }
    const LocalizationData& row = m_Language[it->second];
    const std::string& text = *ColumnOf(row, language);
    // If the English column is empty too, the result is empty.
    return text.empty() ? row.English : text;
}

// The order matters: Send runs the listeners before it returns, and LocalizationText reads the
// language back through SavedLanguage, so the new value must be stored before the event goes out.
void LocalizationManager::ChangeLanguage(SystemLanguage language) {
    curLanguage_ = language;
    if (GameDataManager* save = GameEntry::GameData())
        UserData::Language.Set(*save, static_cast<std::int32_t>(language));
    if (EventManager* bus = GameEntry::Event()) bus->Send(EventID::LanguageChanged);
}

}  // namespace game
