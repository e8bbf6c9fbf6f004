#pragma once
// One text of the localisation table (table "Localization"; a plain record without an ID):
// the text key and one column per language.
#include <string>

#include "engine/json/FieldVisitor.h"

namespace game {

struct LocalizationData {
    std::string Key;
    std::string English;
    std::string Chinese;
    std::string ChineseTraditional;
    std::string German;
    std::string Spanish;
    std::string French;
    std::string Indonesian;
    std::string Italian;
    std::string Japanese;
    std::string Korean;
    std::string Portuguese;
    std::string Russian;
    std::string Thai;
    std::string Turkish;
    std::string Vietnamese;

    void Fields(engine::json::FieldVisitor& v) {
        v("Key", Key);
        v("English", English);
        v("Chinese", Chinese);
        v("ChineseTraditional", ChineseTraditional);
        v("German", German);
        v("Spanish", Spanish);
        v("French", French);
        v("Indonesian", Indonesian);
        v("Italian", Italian);
        v("Japanese", Japanese);
        v("Korean", Korean);
        v("Portuguese", Portuguese);
        v("Russian", Russian);
        v("Thai", Thai);
        v("Turkish", Turkish);
        v("Vietnamese", Vietnamese);
    }
};

}  // namespace game
