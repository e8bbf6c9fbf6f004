#pragma once
// The localisation helper of the UtilExtension group (next to the formatters in Util.h).
#include <string>
#include <string_view>

namespace game::UtilExtension {

// The key's text in the current language (LocalizationManager::GetValue). Before the
// localisation manager exists, the key itself.
std::string AsLocalization(std::string_view key);

}  // namespace game::UtilExtension
