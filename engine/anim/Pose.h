#pragma once
// Posing a skeleton: a pure function of the skeleton, a clip and a time, so a pose can be
// computed anywhere (the console, tests, the drawing) and always comes out the same.
#include <vector>

#include "engine/anim/Skeleton.h"

namespace engine::anim {

// A 2D affine transform: x' = a·x + b·y + tx, y' = c·x + d·y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
};

struct BonePose {
    Vec2 position;
    float rotation = 0.0f;
    Vec2 scale{1.0f, 1.0f};
    Affine world;  // in the skeleton's space
};

struct SlotPose {
    int sprite = -1;
    Rgba color;
};

struct Pose {
    std::vector<BonePose> bones;  // by bone index
    std::vector<SlotPose> slots;  // by slot index, i.e. in draw order
};

// The setup pose, with no clip applied.
Pose SetupPose(const Skeleton& skeleton);
// The pose `time` seconds into `clip` (clamped to [0, duration]; loop the time before calling
// for a looping clip). A null clip gives the setup pose.
Pose PoseAt(const Skeleton& skeleton, const Clip* clip, float time);

// The value of a key list at `time`: before the first key its value, after the last the last's.
float Sample(const std::vector<Key<float>>& keys, float time, float fallback);
Vec2 Sample(const std::vector<Key<Vec2>>& keys, float time, Vec2 fallback);
Rgba Sample(const std::vector<Key<Rgba>>& keys, float time, Rgba fallback);
int Sample(const std::vector<Key<int>>& keys, float time, int fallback);

}  // namespace engine::anim
