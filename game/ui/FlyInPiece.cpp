/*
 * Dresses a pooled piece once in Awake: a 64 by 64 widget whose image, added if the object has
 * none, shows the configured sprite. Configure must come first, since a sprite or atlas name set
 * after Awake never reaches the image.
 */
#include "game/ui/FlyInPiece.h"

#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Widget.h"

namespace game {

void FlyInPiece::Configure(const engine::TemplateSettings& settings) {
    PoolObj::Configure(settings);
    sprite = settings.GetString("sprite", sprite);
    atlas = settings.GetString("atlas", atlas);
}

void FlyInPiece::Awake() {
    PoolObj::Awake();
    engine::ui::Widget::Ensure(Object()).SetSizeDelta({64.0f, 64.0f});
    auto* image = Object().GetComponent<engine::ui::Image>();
    if (!image) image = Object().AddComponent<engine::ui::Image>();
    image->SetSprite(atlas, sprite);
    // A piece never stops a tap.
    image->SetRaycastTarget(false);
}

}  // namespace game
