/*
 * Loads a skeleton once in Awake and drives a player from it on each Update. Configure has to run
 * before Awake, which reads the stored settings to build the file name and start the first clip.
 * While player_ is null, the playback methods do nothing and CurrentClip returns an empty string.
 */
#include "game/ui/SkeletonGraphic.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneTemplate.h"
#include "engine/log/Log.h"
#include "game/core/GameEntry.h"

namespace game {

void SkeletonGraphic::Configure(const engine::TemplateSettings& settings) {
    skeleton_ = settings.GetString("skeleton");
    firstClip_ = settings.GetString("clip");
    loop_ = settings.GetBool("loop", true);
    unscaled_ = settings.GetBool("unscaled", false);
}

void SkeletonGraphic::Awake() {
    engine::assets::AssetStore* assets = GameEntry::Assets();
    // A missing skeleton name leaves the component without a player and logs nothing.
    if (skeleton_.empty() || !assets) return;
    std::string text, error;
    const std::string file = "Skeletons/" + skeleton_ + ".json";
    if (!assets->ReadText(file, text, &error)) {
        engine::log::Warning(Object().Name() + ": no skeleton " + file + " (" + error + ")");
        return;
    }
    auto parsed = engine::anim::ParseSkeleton(text, &error);
    if (!parsed) {
        engine::log::Warning(file + ": " + error);
        return;
    }
    player_ = std::make_unique<engine::anim::SkeletonPlayer>(
        std::make_shared<const engine::anim::Skeleton>(std::move(*parsed)));
    player_->SetUnscaledTime(unscaled_);
    // An unknown first clip only logs a warning; the player is kept and can still be given other
    // clips.
    if (!firstClip_.empty() && !player_->Play(firstClip_, loop_))
        engine::log::Warning(file + ": no clip \"" + firstClip_ + "\"");
}

void SkeletonGraphic::Update(float) {
    if (player_) player_->Tick(GetScene().GetClock());
}

void SkeletonGraphic::PlayOnceThenLoop(const std::string& clip, const std::string& then) {
    if (!player_) return;
    // Play comes first so that the looping clip queues behind the single run.
    player_->Play(clip, false);
    player_->Queue(then, true);
}

std::string SkeletonGraphic::CurrentClip() const {
    return player_ ? player_->Current() : std::string();
}

}  // namespace game
