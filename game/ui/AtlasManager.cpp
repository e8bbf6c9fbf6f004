/*
 * Loads the sprite name lists of the three atlases and turns an atlas and a name into a SpriteRef.
 * OnInstanceInit must run before LoadSprite, which searches the entries it stores.
 */
#include "game/ui/AtlasManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"

namespace game {

// The name is also the file name of the list: IconAtlas is read from "Atlases/IconAtlas.json".
const char* AtlasTypeName(AtlasType type) {
    switch (type) {
        case AtlasType::UIAtlas:
            return "UIAtlas";
        case AtlasType::IconAtlas:
            return "IconAtlas";
        case AtlasType::IconAtlas_1:
            return "IconAtlas_1";
    }
    return "";
}

void AtlasManager::OnInstanceInit() {
    // A repeated call keeps the lists already loaded.
    if (!AtlasDatas.empty()) return;
    for (AtlasType type : {AtlasType::UIAtlas, AtlasType::IconAtlas, AtlasType::IconAtlas_1}) {
        AtlasData data;
        data.Type = type;
        data.Atlas.name = AtlasTypeName(type);
        std::string path = "Atlases/";
        path += data.Atlas.name;
        path += ".json";
        std::string text;
        const engine::assets::AssetStore* assets = GameEntry::Assets();
        if (assets && assets->Exists(path) && assets->ReadText(path, text)) {
            // With exceptions off, malformed text gives a value that is not an array and so ends
            // in the error below.
            auto json = nlohmann::json::parse(text, nullptr, false);
            if (json.is_array()) {
                data.Atlas.listed = true;
                for (const auto& n : json)
                    if (n.is_string()) data.Atlas.sprites.insert(n.get<std::string>());
            } else {
                engine::log::Error(path + ": not a list of sprite names");
            }
        }
        // Stored even without a list, so LoadSprite still finds the atlas.
        AtlasDatas.push_back(std::move(data));
    }
}

std::optional<SpriteRef> AtlasManager::LoadSprite(AtlasType atlas, std::string_view name) const {
    for (const AtlasData& d : AtlasDatas) {
        if (d.Type != atlas) continue;
        SpriteRef ref{atlas, {}};
        // Without a list the name cannot be checked and is passed on as given. A listed atlas that
        // lacks it returns a reference with an empty name; nullopt is kept for an atlas with no
        // entry.
        if (!d.Atlas.listed || d.Atlas.sprites.count(name)) ref.name.assign(name);
        return ref;
    }
    std::string line = "找不到图集:";
    line += AtlasTypeName(atlas);
    line += "或者名为:";
    line += name;
    line += "的图片";
    engine::log::Error(line);
    return std::nullopt;
}

}  // namespace game
