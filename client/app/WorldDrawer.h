#pragma once
// The station's 3D frame from what the scene holds: every primitive of the diorama (the
// client's MeshRenderer components and the diorama's own primitive data, on objects active in
// the hierarchy), a soft ground plane under it, and the particle effects: a ParticleFx plays
// while its flag is up (Play … Stop) on an object active in the hierarchy; an effect object
// ("TX_…") without one plays when it is switched on and stops when it goes off — bare effect
// objects already on when the map appears do not fire then. Either bursts once or, for the
// looping kinds, runs until stopped; its look comes from the nearest "TX_…" name at or above it.
// Figures (objects with an Animator) are drawn in the pose of their animation state (FigurePoses).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "client/render/ParticleSystem.h"
#include "client/render/Renderer.h"
#include "engine/core/ObjectId.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
namespace game::station {
class PrimitiveMeshData;
}

namespace client::render {
class ParticleRenderer;
}

namespace client::app {

// The look of an effect by its object's name.
render::ParticleSettings EffectLook(std::string_view name);
// Effects that run for as long as their object is on, rather than bursting once.
bool EffectLoops(std::string_view name);

class WorldDrawer {
  public:
    struct Stats {
        int primitives = 0;
        int posedFigures = 0;
        int effectsRunning = 0;
        int burstsRunning = 0;  // one-shot effects in the world (unlocks, rank-ups) still alive
        int particles = 0;
    };

    // Needs a current GL context; nullptr and the reason when a shader fails.
    static std::unique_ptr<WorldDrawer> Create(std::string* error = nullptr);
    ~WorldDrawer();

    render::Renderer& GetRenderer() { return *renderer_; }

    // Follows the scene's effect objects by `dt` seconds of game time. A step longer than
    // kLongStep (the game ran undrawn) is simulated in small steps, at most kSettleSeconds of it:
    // the bursts that fired meanwhile are over, plumes run as they would have.
    static constexpr float kLongStep = 0.25f;
    static constexpr float kSettleSeconds = 3.0f;
    void UpdateEffects(engine::Scene& scene, float dt);
    // Draws the scene and the live particles into the target.
    void Draw(engine::Scene& scene, const render::OrthoCamera& camera,
              const render::FrameTarget& target);
    const Stats& LastStats() const { return stats_; }
    // Objects whose primitives belong to another picture (a panel's model): everything below
    // them is left out of the station's pass.
    void SetLeftOut(std::vector<const engine::SceneObject*> roots) { leftOut_ = std::move(roots); }

    // What the last frame drew, kept only while collecting is on (a screenshot's stats): each
    // figure's and vehicle's screen box (pixels, origin top left) by its root object.
    struct DrawnEntity {
        std::string kind;  // "officer", "firefighter", …, "patrolWagon", "fireTruck", …
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    };
    void SetCollectDrawn(bool on) { collectDrawn_ = on; }
    // The size of the target the last frame was drawn into.
    int LastTargetWidth() const { return lastWidth_; }
    int LastTargetHeight() const { return lastHeight_; }
    const std::unordered_map<const engine::SceneObject*, DrawnEntity>& DrawnEntities() const {
        return drawnByEntity_;
    }
    // The share of the view where the last frame drew nothing but the ground (or the clear
    // colour), by drawing what it drew again without the ground. 1 without a collected frame.
    float BackgroundShare(const render::OrthoCamera& camera, int width, int height);
    // The colour of the plane under the diorama.
    static constexpr render::Color kGroundColour{0.55f, 0.74f, 0.45f, 1.0f};
    // The radius the wheels roll with.
    static constexpr float kWheelRadius = 0.5f;
    // Whether the effect of that object has particles to show (playing or dying out).
    bool EffectRunning(engine::ObjectId object) const;
    // The live effects inside a canvas (the HUD's bursts): positions in canvas units, drawn by
    // the UI pass over the interface (UiDrawer::DrawParticles).
    std::vector<const render::ParticleSystem*> UiEffects() const;
    // World units of an effect's look to canvas units, for effects inside a canvas.
    static constexpr float kUiEffectScale = 60.0f;

  private:
    WorldDrawer() = default;
    // Each vehicle's wheels turned by the distance it rolled, its light bar flashing while on a
    // mission: `set` receives the correction of each such part.
    void VehicleParts(
        engine::Scene& scene, double now,
        const std::function<void(const engine::SceneObject&, const engine::Mat4&, float)>& set);
    struct Rolling {
        engine::Vec3 last;
        float angle = 0.0f;
        bool seen = false;
    };
    std::unordered_map<engine::ObjectId, Rolling> rolling_;
    bool collectDrawn_ = false;
    std::vector<const engine::SceneObject*> leftOut_;
    int lastWidth_ = 0, lastHeight_ = 0;
    std::vector<render::DrawItem> drawn_;
    std::vector<bool> drawnGround_;
    std::unordered_map<const engine::SceneObject*, DrawnEntity> drawnByEntity_;
    struct Effect {
        std::unique_ptr<render::ParticleSystem> system;
        bool wasActive = false;
        bool ui = false;  // inside a canvas: simulated in canvas units, drawn over the UI
        std::uint64_t seenFrame = 0;
    };
    std::unique_ptr<render::Renderer> renderer_;
    std::unique_ptr<render::ParticleRenderer> particles_;
    std::unordered_map<engine::ObjectId, Effect> effects_;
    // The effect objects the last look through the scene found (UpdateEffects).
    struct Candidate {
        engine::ObjectId object;
        bool flagged;      // has a ParticleFx
        std::string look;  // the name its look comes from
    };
    std::vector<Candidate> candidates_;
    std::size_t scannedObjects_ = static_cast<std::size_t>(-1);
    int framesSinceScan_ = 0;
    static constexpr int kEffectRescanFrames = 30;
    // When each figure entered the state it is in (game time), to time its pose.
    struct Posed {
        std::string state;
        int plays = -1;
        double since = 0.0;
    };
    std::unordered_map<engine::ObjectId, Posed> posed_;
    std::size_t posedObjects_ = static_cast<std::size_t>(-1);  // object count posed_ was pruned at

    // A correction of the world matrices of an object and what is below it (Draw).
    struct Correction {
        engine::Mat4 world;
        float brightness = 1.0f;
    };
    // Object → the correction in effect there, for one frame: open addressing over a table
    // that is kept between frames, so filling it allocates nothing once it has grown.
    class CorrectionTable {
      public:
        void Clear();
        void Set(const engine::SceneObject* object, const Correction& c);
        const Correction* Find(const engine::SceneObject* object) const;

      private:
        struct Slot {
            const engine::SceneObject* key = nullptr;
            std::uint32_t generation = 0;
            std::uint32_t value = 0;
        };
        std::size_t Home(const engine::SceneObject* object) const;
        void Grow();
        std::vector<Slot> slots_;
        std::vector<Correction> values_;
        std::uint32_t generation_ = 1;
    };
    CorrectionTable corrections_;
    // The diorama's primitives and what each wears, kept while the scene's components stay.
    struct MeshLook {
        const game::station::PrimitiveMeshData* mesh = nullptr;
        bool known = false, colourKnown = false;
        std::string shape;
        engine::Vec3 size;
        render::PrimitiveKind kind = render::PrimitiveKind::Box;
        float capsuleHeight = 2.0f;
        bool blobShadow = false;
        std::string colourName;
        render::Color colour;
    };
    std::vector<MeshLook> meshes_;
    std::uint64_t meshesVersion_ = ~std::uint64_t{0};
    std::vector<MeshLook*> liveMeshes_;  // those enabled on active objects
    std::uint64_t liveMeshesVersion_ = ~std::uint64_t{0};
    bool baseline_ = false;
    std::uint64_t frame_ = 0;
    Stats stats_;
};

}  // namespace client::app
