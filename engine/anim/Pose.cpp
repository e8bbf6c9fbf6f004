/*
 * Builds a pose in three stages: the skeleton's setup values are copied, the clip's tracks are
 * laid over them, and the world transforms are then computed from parent to child. The tracks and
 * the public Sample functions share one key lookup, SampleKeys, which relies on the Blend overload
 * of each value type.
 */
#include "engine/anim/Pose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::anim {

// The right-hand translation passes through the left transform: with a = 2, b = 0 and tx = 5 here,
// an o.tx of 3 becomes 2 × 3 + 5 = 11.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d,        c * o.a + d * o.c,
            c * o.b + d * o.d, a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

namespace {

float Blend(float from, float to, float f) {
    return from + (to - from) * f;
}
Vec2 Blend(Vec2 from, Vec2 to, float f) {
    return {Blend(from.x, to.x, f), Blend(from.y, to.y, f)};
}
Rgba Blend(Rgba from, Rgba to, float f) {
    return {Blend(from.r, to.r, f), Blend(from.g, to.g, f), Blend(from.b, to.b, f),
            Blend(from.a, to.a, f)};
}
// Lets SampleKeys serve int keys, and holds the earlier key even when its curve is linear.
int Blend(int from, int, float) {
    return from;
}  // sprites switch, they never blend

// An empty list returns the fallback, which PoseAt uses to leave a value unchanged where a track
// has no keys.
template <typename V>
V SampleKeys(const std::vector<Key<V>>& keys, float time, V fallback) {
    if (keys.empty()) return fallback;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The last key at or before `time`: keys are in time order (the reader checks).
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Key<V>& k) { return t < k.time; });
    // The two end checks above guarantee a key on both sides of `time`, so `next - 1` and `next`
    // both exist. Where keys inside the list share a time, the last of them wins.
    const Key<V>& from = *(next - 1);
    if (from.curve == Curve::Stepped) return from.value;
    const float span = next->time - from.time;
    // Between keys at 1 s and 3 s, time 1.5 gives 0.5 / 2 = 0.25.
    const float f = span > 0.0f ? (time - from.time) / span : 1.0f;
    return Blend(from.value, next->value, f);
}

// Scales, then rotates (degrees), then moves. A rotation of 90 with scale (2, 1) takes the point
// (1, 0) to (0, 2) before the move.
Affine Local(const BonePose& p) {
    const float rad = p.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * p.scale.x, -sn * p.scale.y, sn * p.scale.x,
            cs * p.scale.y, p.position.x,    p.position.y};
}

// One forward pass is enough because a parent comes before its children in the list, which
// ParseSkeleton enforces.
void ComputeWorld(const Skeleton& skeleton, Pose& pose) {
    for (std::size_t i = 0; i < skeleton.bones.size(); ++i) {
        BonePose& bp = pose.bones[i];
        const int parent = skeleton.bones[i].parent;
        bp.world = parent >= 0 ? pose.bones[static_cast<std::size_t>(parent)].world * Local(bp)
                               : Local(bp);
    }
}

}  // namespace

float Sample(const std::vector<Key<float>>& keys, float time, float fallback) {
    return SampleKeys(keys, time, fallback);
}
Vec2 Sample(const std::vector<Key<Vec2>>& keys, float time, Vec2 fallback) {
    return SampleKeys(keys, time, fallback);
}
Rgba Sample(const std::vector<Key<Rgba>>& keys, float time, Rgba fallback) {
    return SampleKeys(keys, time, fallback);
}
int Sample(const std::vector<Key<int>>& keys, float time, int fallback) {
    return SampleKeys(keys, time, fallback);
}

Pose SetupPose(const Skeleton& skeleton) {
    return PoseAt(skeleton, nullptr, 0.0f);
}

Pose PoseAt(const Skeleton& skeleton, const Clip* clip, float time) {
    Pose pose;
    pose.bones.reserve(skeleton.bones.size());
    for (const Bone& b : skeleton.bones)
        pose.bones.push_back({b.position, b.rotation, b.scale, {}});
    pose.slots.reserve(skeleton.slots.size());
    for (const Slot& s : skeleton.slots) pose.slots.push_back({s.sprite, s.color});
    if (clip) {
        // The clamp needs a duration of at least 0; ParseSkeleton refuses a shorter one.
        const float t = std::clamp(time, 0.0f, clip->duration);
        for (const BoneTrack& track : clip->bones) {
            // Track indices are used unchecked, so the clip must belong to this skeleton.
            const Bone& setup = skeleton.bones[static_cast<std::size_t>(track.bone)];
            BonePose& bp = pose.bones[static_cast<std::size_t>(track.bone)];
            // Bone tracks are relative to the setup pose: moves and turns add, scales multiply. A
            // setup rotation of 30 with a key of 15 gives 45.
            const Vec2 move = SampleKeys(track.translate, t, Vec2{});
            bp.position = {setup.position.x + move.x, setup.position.y + move.y};
            bp.rotation = setup.rotation + SampleKeys(track.rotate, t, 0.0f);
            const Vec2 grow = SampleKeys(track.scale, t, Vec2{1.0f, 1.0f});
            bp.scale = {setup.scale.x * grow.x, setup.scale.y * grow.y};
        }
        for (const SlotTrack& track : clip->slots) {
            SlotPose& sp = pose.slots[static_cast<std::size_t>(track.slot)];
            // Slot tracks replace the setup value instead of adding to it.
            sp.sprite = SampleKeys(track.sprite, t, sp.sprite);
            sp.color = SampleKeys(track.color, t, sp.color);
            // Runs after the colour so that an alpha track overrides the colour track's alpha;
            // without alpha keys that alpha stays.
            sp.color.a = SampleKeys(track.alpha, t, sp.color.a);
        }
    }
    ComputeWorld(skeleton, pose);
    return pose;
}

}  // namespace engine::anim
