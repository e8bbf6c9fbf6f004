#pragma once
// A 2D skeleton and its clips, as read from a skeleton file (docs/skeleton-format.md).
//
// Bones form a hierarchy (a parent always comes before its children); each has a setup pose —
// position, rotation in degrees (counter-clockwise), scale. Slots hang a sprite on a bone; their
// order is the draw order, first drawn first. A clip keys bone tracks (translate and rotate add
// to the setup pose, scale multiplies it) and slot tracks (sprite, colour, alpha replace the
// setup value); each key eases to the next linearly or holds until it (stepped).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::anim {

struct Rgba {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Rgba&) const = default;
};

struct Vec2 {
    float x = 0.0f, y = 0.0f;
    bool operator==(const Vec2&) const = default;
};

// A picture a slot can show: a shape of our own sprite sheet, drawn centred on its pivot.
struct Sprite {
    enum class Shape { Rect, Ellipse, Round };
    std::string name;
    Shape shape = Shape::Rect;
    Vec2 size{10.0f, 10.0f};
    Vec2 pivot{0.5f, 0.5f};  // in the sprite's own size: (0, 0) its lower left
    Vec2 offset;             // from the bone, in the bone's space
    Rgba color;
};

struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone; -1 for a root
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
};

struct Slot {
    std::string name;
    int bone = 0;
    int sprite = -1;  // -1 shows nothing
    Rgba color;
};

enum class Curve { Linear, Stepped };

template <typename V>
struct Key {
    float time = 0.0f;
    V value{};
    Curve curve = Curve::Linear;  // how it moves to the next key
};

struct BoneTrack {
    int bone = 0;
    std::vector<Key<Vec2>> translate;
    std::vector<Key<float>> rotate;
    std::vector<Key<Vec2>> scale;
};

struct SlotTrack {
    int slot = 0;
    std::vector<Key<int>> sprite;  // sprite index, -1 hides; always stepped
    std::vector<Key<Rgba>> color;
    std::vector<Key<float>> alpha;
};

struct Clip {
    std::string name;
    float duration = 0.0f;  // at least the last key's time
    std::vector<BoneTrack> bones;
    std::vector<SlotTrack> slots;
};

struct Skeleton {
    std::string name;
    Vec2 size;  // the box the figure fills in its own units, origin at the root
    std::vector<Sprite> sprites;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    std::vector<Clip> clips;

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindSprite(std::string_view name) const;
    const Clip* FindClip(std::string_view name) const;
};

// Reads a skeleton file. nullopt with a message naming the faulty member in *error for text
// that is not a skeleton: unknown bone, slot or sprite names, a parent after its child, keys
// out of time order, a negative duration.
std::optional<Skeleton> ParseSkeleton(std::string_view text, std::string* error);

}  // namespace engine::anim
