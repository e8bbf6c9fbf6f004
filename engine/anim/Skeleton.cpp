/*
 * Parses a skeleton from JSON and resolves the names in it to list indices. Sprites, bones, slots
 * and clips are read in that order, because each list may refer by name only to what has already
 * been stored. One SkeletonReader is passed through all the steps and remembers whether a fault
 * has occurred; the loops check it before each item, and ParseSkeleton discards the half-built
 * result if it is set.
 */
#include "engine/anim/Skeleton.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/ui/Color.h"

namespace engine::anim {

// A linear search for the exact name. Parsing refuses repeated names, so in a parsed skeleton the
// first match is the only one.
int Skeleton::FindBone(std::string_view n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}
int Skeleton::FindSlot(std::string_view n) const {
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}
int Skeleton::FindSprite(std::string_view n) const {
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (sprites[i].name == n) return static_cast<int>(i);
    return -1;
}
// The pointer leads into `clips`, so adding a clip or destroying the skeleton can leave it
// dangling.
const Clip* Skeleton::FindClip(std::string_view n) const {
    for (const Clip& c : clips)
        if (c.name == n) return &c;
    return nullptr;
}

namespace {

using Json = nlohmann::json;

// Reads one skeleton, stopping at the first fault; `where` names the member being read.
class SkeletonReader {
  public:
    explicit SkeletonReader(std::string* error) : error_(error) {}

    // Only the first fault is written, since later ones may merely follow from it. `error_` may be
    // null; the fault is still remembered.
    bool Fail(const std::string& where, const std::string& what) {
        if (ok_ && error_) *error_ = where + ": " + what;
        ok_ = false;
        return false;
    }
    bool Ok() const { return ok_; }

    float Number(const Json& obj, const char* key, float fallback, const std::string& where) {
        const auto it = obj.find(key);
        // A missing member and an explicit null both mean the fallback; another type is a fault.
        if (it == obj.end() || it->is_null()) return fallback;
        if (!it->is_number() || !std::isfinite(it->get<double>())) {
            Fail(where + "." + key, "expected a number");
            return fallback;
        }
        return it->get<float>();
    }

    Vec2 Pair(const Json& v, Vec2 fallback, const std::string& where) {
        if (v.is_null()) return fallback;
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(where, "expected [x, y]");
            return fallback;
        }
        return {v[0].get<float>(), v[1].get<float>()};
    }
    Vec2 Pair(const Json& obj, const char* key, Vec2 fallback, const std::string& where) {
        const auto it = obj.find(key);
        // A member that is present but null reaches the other overload, which returns the fallback
        // too.
        return it == obj.end() ? fallback : Pair(*it, fallback, where + "." + key);
    }

    // Unlike Pair, this accepts no null: a value that isn't a string, or that FromHex can't read,
    // is a fault. The default colour returned then is never used, because the parse fails.
    Rgba Colour(const Json& v, const std::string& where) {
        if (v.is_string()) {
            if (auto c = ui::Color::FromHex(v.get<std::string>())) return {c->r, c->g, c->b, c->a};
        }
        Fail(where, "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        return {};
    }

    std::string Name(const Json& obj, const std::string& where) {
        const auto it = obj.find("name");
        // Refusing empty names matters to the lookups: SpriteRef and ReadBones turn a reference
        // that isn't a string into "", which must match nothing.
        if (it == obj.end() || !it->is_string() || it->get<std::string>().empty()) {
            Fail(where + ".name", "expected a name");
            return {};
        }
        return it->get<std::string>();
    }

    // `read` turns a key's value into a V and receives the path to name in a fault.
    // `alwaysStepped` is for values with nothing in between, such as sprite indices.
    template <typename V, typename Read>
    std::vector<Key<V>> Keys(const Json& list, const std::string& where, Read read,
                             bool alwaysStepped = false) {
        std::vector<Key<V>> keys;
        if (!list.is_array()) {
            Fail(where, "expected a list of keys");
            return keys;
        }
        for (std::size_t i = 0; i < list.size() && ok_; ++i) {
            const Json& k = list[i];
            const std::string at = where + "[" + std::to_string(i) + "]";
            if (!k.is_object() || !k.contains("value")) {
                Fail(at, "expected {\"time\", \"value\"}");
                break;
            }
            Key<V> key;
            key.time = Number(k, "time", 0.0f, at);
            key.value = read(k["value"], at + ".value");
            const std::string curve = k.value("curve", std::string("linear"));
            // With `alwaysStepped` the curve's name isn't checked, so \"linear\" also becomes
            // stepped.
            if (curve == "stepped" || alwaysStepped) {
                key.curve = Curve::Stepped;
            } else if (curve != "linear") {
                Fail(at + ".curve", "expected \"linear\" or \"stepped\"");
            }
            // SampleKeys searches by halving and needs this order. Equal times are allowed and
            // make a jump: 0, 0.5, 0.5 passes, while 0, 0.5, 0.4 is a fault.
            if (key.time < 0.0f || (!keys.empty() && key.time < keys.back().time))
                Fail(at + ".time", "keys must be in time order from 0");
            keys.push_back(std::move(key));
        }
        return keys;
    }

  private:
    std::string* error_;
    bool ok_ = true;
};

template <typename V>
float LastTime(const std::vector<Key<V>>& keys) {
    // Keys are in time order, so the last one has the greatest time.
    return keys.empty() ? 0.0f : keys.back().time;
}

Sprite::Shape ShapeOf(const std::string& s, SkeletonReader& r, const std::string& where) {
    if (s == "rect") return Sprite::Shape::Rect;
    if (s == "ellipse") return Sprite::Shape::Ellipse;
    if (s == "round") return Sprite::Shape::Round;
    r.Fail(where, "expected \"rect\", \"ellipse\" or \"round\"");
    return Sprite::Shape::Rect;
}

void ReadSprites(const Json& list, Skeleton& sk, SkeletonReader& r) {
    for (std::size_t i = 0; i < list.size() && r.Ok(); ++i) {
        const Json& j = list[i];
        const std::string at = "sprites[" + std::to_string(i) + "]";
        Sprite s;
        s.name = r.Name(j, at);
        s.shape = ShapeOf(j.value("shape", std::string("rect")), r, at + ".shape");
        // Passing the sprite's own value as the fallback keeps the struct's default for a missing
        // member.
        s.size = r.Pair(j, "size", s.size, at);
        s.pivot = r.Pair(j, "pivot", s.pivot, at);
        s.offset = r.Pair(j, "offset", s.offset, at);
        if (j.contains("color")) s.color = r.Colour(j["color"], at + ".color");
        // Checked before the sprite is stored, or it would find itself.
        if (sk.FindSprite(s.name) >= 0) r.Fail(at + ".name", "\"" + s.name + "\" repeats");
        sk.sprites.push_back(std::move(s));
    }
}

void ReadBones(const Json& list, Skeleton& sk, SkeletonReader& r) {
    for (std::size_t i = 0; i < list.size() && r.Ok(); ++i) {
        const Json& j = list[i];
        const std::string at = "bones[" + std::to_string(i) + "]";
        Bone b;
        b.name = r.Name(j, at);
        if (j.contains("parent")) {
            const std::string parent =
                j["parent"].is_string() ? j["parent"].get<std::string>() : "";
            // Only bones already stored can be found, so a parent always has a lower index than
            // its child. That rules out cycles and a bone being its own parent, and it is what
            // lets ComputeWorld run in one pass. A null parent is a fault; a root leaves the
            // member out.
            b.parent = sk.FindBone(parent);
            if (b.parent < 0) r.Fail(at + ".parent", "no earlier bone \"" + parent + "\"");
        }
        b.position = {r.Number(j, "x", 0.0f, at), r.Number(j, "y", 0.0f, at)};
        b.rotation = r.Number(j, "rotation", 0.0f, at);
        b.scale = r.Pair(j, "scale", b.scale, at);
        if (sk.FindBone(b.name) >= 0) r.Fail(at + ".name", "\"" + b.name + "\" repeats");
        sk.bones.push_back(std::move(b));
    }
    // Also catches a missing list, which arrives here as an empty one.
    if (r.Ok() && sk.bones.empty()) r.Fail("bones", "a skeleton needs a bone");
}

// Null means no sprite and gives −1 without a fault; an unknown name gives −1 as well, but fails
// the parse.
int SpriteRef(const Json& v, const Skeleton& sk, SkeletonReader& r, const std::string& where) {
    if (v.is_null()) return -1;
    const std::string name = v.is_string() ? v.get<std::string>() : "";
    const int index = sk.FindSprite(name);
    if (index < 0) r.Fail(where, "no sprite \"" + name + "\"");
    return index;
}

void ReadSlots(const Json& list, Skeleton& sk, SkeletonReader& r) {
    for (std::size_t i = 0; i < list.size() && r.Ok(); ++i) {
        const Json& j = list[i];
        const std::string at = "slots[" + std::to_string(i) + "]";
        Slot s;
        s.name = r.Name(j, at);
        const std::string bone = j.value("bone", std::string());
        s.bone = sk.FindBone(bone);
        if (s.bone < 0) r.Fail(at + ".bone", "no bone \"" + bone + "\"");
        // A missing member becomes null here, so the slot starts with no sprite.
        s.sprite = SpriteRef(j.value("sprite", Json()), sk, r, at + ".sprite");
        if (j.contains("color")) s.color = r.Colour(j["color"], at + ".color");
        if (sk.FindSlot(s.name) >= 0) r.Fail(at + ".name", "\"" + s.name + "\" repeats");
        // The list order becomes the slot index, which poses treat as the draw order, so the slots
        // must not be sorted.
        sk.slots.push_back(std::move(s));
    }
}

void ReadClip(const Json& j, const std::string& at, Skeleton& sk, SkeletonReader& r) {
    Clip clip;
    clip.name = r.Name(j, at);
    // The time of the latest key in any track, which becomes the default duration.
    float last = 0.0f;
    // A key's value has no fallback, so null is a fault here, unlike in Number.
    const auto floats = [&](const Json& v, const std::string& w) {
        if (!v.is_number()) r.Fail(w, "expected a number");
        return v.is_number() ? v.get<float>() : 0.0f;
    };
    const auto pairs = [&](const Json& v, const std::string& w) { return r.Pair(v, {}, w); };
    const Json boneTracks = j.value("bones", Json::object());
    const Json slotTracks = j.value("slots", Json::object());
    if (!boneTracks.is_object() || !slotTracks.is_object()) {
        r.Fail(at, "\"bones\" and \"slots\" map names to tracks");
        return;
    }
    for (const auto& [name, tracks] : boneTracks.items()) {
        const std::string w = at + ".bones." + name;
        BoneTrack t;
        t.bone = sk.FindBone(name);
        // The −1 is still stored in the track, but the fault makes the parse fail, so PoseAt never
        // indexes with it.
        if (t.bone < 0) r.Fail(w, "no bone \"" + name + "\"");
        if (tracks.contains("translate"))
            t.translate = r.Keys<Vec2>(tracks["translate"], w + ".translate", pairs);
        if (tracks.contains("rotate"))
            t.rotate = r.Keys<float>(tracks["rotate"], w + ".rotate", floats);
        if (tracks.contains("scale")) t.scale = r.Keys<Vec2>(tracks["scale"], w + ".scale", pairs);
        // If the moves end at 0.8 and the turns at 1.2, `last` becomes 1.2.
        last = std::max({last, LastTime(t.translate), LastTime(t.rotate), LastTime(t.scale)});
        clip.bones.push_back(std::move(t));
    }
    for (const auto& [name, tracks] : slotTracks.items()) {
        const std::string w = at + ".slots." + name;
        SlotTrack t;
        t.slot = sk.FindSlot(name);
        if (t.slot < 0) r.Fail(w, "no slot \"" + name + "\"");
        const auto sprites = [&](const Json& v, const std::string& ww) {
            // Sprite keys hold indices into `sk.sprites`, resolved now so that sampling needs no
            // name lookup; a null value hides the slot's sprite from that key on.
            return SpriteRef(v, sk, r, ww);
        };
        const auto colours = [&](const Json& v, const std::string& ww) { return r.Colour(v, ww); };
        if (tracks.contains("sprite"))
            t.sprite = r.Keys<int>(tracks["sprite"], w + ".sprite", sprites, true);
        if (tracks.contains("color"))
            t.color = r.Keys<Rgba>(tracks["color"], w + ".color", colours);
        if (tracks.contains("alpha"))
            t.alpha = r.Keys<float>(tracks["alpha"], w + ".alpha", floats);
        last = std::max({last, LastTime(t.sprite), LastTime(t.color), LastTime(t.alpha)});
        clip.slots.push_back(std::move(t));
    }
    // A longer duration holds the final values: with the last key at 1.2 and a duration of 2, they
    // stay for 0.8 s.
    clip.duration = r.Number(j, "duration", last, at);
    // `last` is never below 0 in a valid clip, so this refuses negative durations too.
    if (clip.duration < last) r.Fail(at + ".duration", "shorter than its last key");
    if (sk.FindClip(clip.name)) r.Fail(at + ".name", "\"" + clip.name + "\" repeats");
    sk.clips.push_back(std::move(clip));
}

}  // namespace

std::optional<Skeleton> ParseSkeleton(std::string_view text, std::string* error) {
    // With exceptions turned off, a syntax error yields a discarded value, which is tested below.
    const Json doc = Json::parse(text, nullptr, false);
    SkeletonReader r(error);
    if (doc.is_discarded() || !doc.is_object()) {
        r.Fail("skeleton", "not a JSON object");
        return std::nullopt;
    }
    Skeleton sk;
    sk.name = doc.value("name", std::string());
    sk.size = r.Pair(doc, "size", {}, "skeleton");
    // A list that is present must be an array, so even null is a fault; leaving it out is allowed
    // here.
    for (const char* list : {"sprites", "bones", "slots", "clips"}) {
        if (doc.contains(list) && !doc[list].is_array()) r.Fail(list, "expected a list");
    }
    // Must outlive the references listOf returns.
    const Json none = Json::array();
    const auto listOf = [&](const char* k) -> const Json& {
        // `doc` is const, and its operator[] must not be used with a missing key, so contains is
        // asked first.
        return doc.contains(k) && doc[k].is_array() ? doc[k] : none;
    };
    // Slots look up bones and sprites, and clips look up bones, slots and sprites, so this order
    // can't change.
    if (r.Ok()) ReadSprites(listOf("sprites"), sk, r);
    if (r.Ok()) ReadBones(listOf("bones"), sk, r);
    if (r.Ok()) ReadSlots(listOf("slots"), sk, r);
    const Json& clips = listOf("clips");
    for (std::size_t i = 0; i < clips.size() && r.Ok(); ++i) {
        if (!clips[i].is_object()) {
            r.Fail("clips[" + std::to_string(i) + "]", "expected an object");
            break;
        }
        ReadClip(clips[i], "clips[" + std::to_string(i) + "]", sk, r);
    }
    if (!r.Ok()) return std::nullopt;
    return sk;
}

}  // namespace engine::anim
