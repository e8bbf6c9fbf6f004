#pragma once
// Sprites by name in the game's three atlases. The pixels come with the client; an atlas here
// is its sprite names, read from "Atlases/<AtlasName>.json" (a list of names) when the assets
// have it, otherwise open (every name resolves, as when the client supplies the art).
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/EventAwareBase.h"

namespace game {

enum class AtlasType {
    UIAtlas = 0,
    IconAtlas = 1,
    IconAtlas_1 = 2,
};
const char* AtlasTypeName(AtlasType type);

struct SpriteAtlas {
    std::string name;
    bool listed = false;  // false: no name list, every sprite name resolves
    std::set<std::string, std::less<>> sprites;
};

// A resolved sprite; `name` empty when the atlas has no such sprite.
struct SpriteRef {
    AtlasType atlas = AtlasType::UIAtlas;
    std::string name;
};

struct AtlasData {
    AtlasType Type = AtlasType::UIAtlas;
    SpriteAtlas Atlas;
};

class AtlasManager : public EventAwareBase {
  public:
    static constexpr const char* kClassName = "AtlasManager";
    // Loads the three atlases in type order.
    void OnInstanceInit();

    std::vector<AtlasData> AtlasDatas;

    // The sprite `name` of the first loaded atlas of that type; none (and the error
    // "找不到图集:" + type + "或者名为:" + name + "的图片") when no atlas of that type is loaded.
    std::optional<SpriteRef> LoadSprite(AtlasType atlas, std::string_view name) const;
};

}  // namespace game
