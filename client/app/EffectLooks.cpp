/*
 * Builds particle settings for named effects from JSON rules. Parse starts each rule from a preset
 * for its kind and lays the rule's own numbers over it; a rule it rejects fails the whole table.
 * Shipped keeps one table for the process, and For walks the rules in file order, so specific
 * names must stand before general ones.
 */
#include "client/app/EffectLooks.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetStore.h"
#include "engine/log/Log.h"

namespace client::app {

namespace {

using render::Color;
using render::ParticleSettings;

// The rate is zero, so the particles come from the burst count alone. The cap follows that count
// but never drops below 16: a burst of 60 gets 60, a burst of 5 gets 16.
ParticleSettings BurstLook(Color from, Color to, int burst) {
    ParticleSettings s;
    s.loop = false;
    s.rate = 0.0f;
    s.duration = 0.1f;
    s.burst = burst;
    s.maxParticles = std::max(burst, 16);
    s.lifetimeMin = 0.6f, s.lifetimeMax = 1.3f;
    s.speedMin = 3.0f, s.speedMax = 7.0f;
    s.spreadDegrees = 40.0f;
    s.shapeRadius = 1.5f;
    s.gravity = {0.0f, -5.0f, 0.0f};
    s.startSize = 0.9f, s.endSize = 0.2f;
    s.startColor = from, s.endColor = to;
    s.additive = true;
    return s;
}

// Speed and size each set a range: speed 2 gives 1.2 to 2, and size 0.8 grows to 1.44 over a
// particle's life.
ParticleSettings PlumeLook(Color from, Color to, float rate, float speed, float size) {
    ParticleSettings s;
    s.loop = true;
    s.rate = rate;
    s.maxParticles = 96;
    s.lifetimeMin = 0.6f, s.lifetimeMax = 1.2f;
    s.speedMin = speed * 0.6f, s.speedMax = speed;
    s.spreadDegrees = 20.0f;
    s.shapeRadius = 0.5f;
    s.gravity = {0.0f, 0.0f, 0.0f};
    s.startSize = size, s.endSize = size * 1.8f;
    s.startColor = from, s.endColor = to;
    s.additive = false;
    return s;
}

EffectLookRule GoldBurst() {
    EffectLookRule r;
    r.look = BurstLook({1.0f, 0.9f, 0.4f, 1.0f}, {1.0f, 0.5f, 0.1f, 0.0f}, 60);
    return r;
}

}  // namespace

std::optional<EffectLookTable> EffectLookTable::Parse(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<EffectLookTable> {
        if (error) *error = why;
        return std::nullopt;
    };
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("effects") || !j["effects"].is_array())
        return fail("not an object with an \"effects\" list");
    EffectLookTable table;
    table.fallback_ = GoldBurst();
    for (std::size_t i = 0; i < j["effects"].size(); ++i) {
        const nlohmann::json& e = j["effects"][i];
        const std::string at = "effects[" + std::to_string(i) + "]";
        if (!e.is_object()) return fail(at + ": not an object");
        // A missing key succeeds and leaves the colour unset, so the default applies below; a key
        // that is present but not a readable colour string fails the table.
        auto colour = [&](const char* key, std::optional<Color>& out) {
            if (!e.contains(key)) return true;
            out = e[key].is_string() ? Color::FromHex(e[key].get<std::string>()) : std::nullopt;
            return out.has_value();
        };
        // Unlike a colour, a number of the wrong type is no error: the fallback is used silently.
        auto number = [&](const char* key, float fallback) {
            return e.contains(key) && e[key].is_number() ? e[key].get<float>() : fallback;
        };
        EffectLookRule r;
        if (e.contains("match")) {
            if (!e["match"].is_array()) return fail(at + ".match: not a list");
            for (const auto& m : e["match"]) {
                if (!m.is_string()) return fail(at + ".match: not a list of names");
                r.match.push_back(m.get<std::string>());
            }
        }
        r.loops = e.value("loops", false);
        std::optional<Color> from, to;
        if (!colour("from", from) || !colour("to", to))
            return fail(at + ": a colour is not #RRGGBB[AA]");
        const Color a = from.value_or(Color{1.0f, 0.9f, 0.4f, 1.0f});
        const Color b = to.value_or(Color{1.0f, 0.5f, 0.1f, 0.0f});
        const std::string kind = e.value("kind", std::string("burst"));
        if (kind == "burst") {
            r.look = BurstLook(a, b, static_cast<int>(number("burst", 60)));
        } else if (kind == "sparks") {
            // A burst of zero emits nothing at once; the rate set below supplies the particles,
            // while speed, gravity and lifetime stay those of a burst.
            r.look = BurstLook(a, b, 0);
            r.look.loop = true;
            r.look.rate = number("rate", 30);
            r.look.maxParticles = 96;
        } else if (kind == "stream") {
            r.look = PlumeLook(a, b, number("rate", 14), number("speed", 2), number("size", 0.8f));
        } else {
            return fail(at + ".kind: \"" + kind + "\" is not burst, sparks or stream");
        }
        r.look.startSize = number("startSize", r.look.startSize);
        r.look.endSize = number("endSize", r.look.endSize);
        // A tight effect (a muzzle flash) keeps close to its object: its speed, life and source.
        r.look.speedMax = number("speedMax", r.look.speedMax);
        // Lowers the minimum with the maximum so the range never inverts: a burst with speedMax 2
        // has its preset minimum of 3 cut to 2.
        r.look.speedMin = std::min(r.look.speedMin, r.look.speedMax);
        r.look.lifetimeMax = number("lifetimeMax", r.look.lifetimeMax);
        r.look.lifetimeMin = std::min(r.look.lifetimeMin, r.look.lifetimeMax);
        r.look.shapeRadius = number("radius", r.look.shapeRadius);
        r.look.additive = e.value("additive", kind != "stream");
        table.rules_.push_back(std::move(r));
    }
    return table;
}

const EffectLookTable& EffectLookTable::Shipped() {
    static const EffectLookTable table = [] {
        engine::assets::AssetStore assets;
        std::string text, error;
        if (assets.ReadText(engine::assets::AssetPath("Looks", "EffectLooks"), text, &error))
            if (auto t = Parse(text, &error)) return *t;
        // A failed read and a failed parse both end up here; the table returned has no rules, so
        // For falls through to the gold burst.
        engine::log::Error("EffectLooks: " + error + "; every effect is a gold burst");
        EffectLookTable fallback;
        fallback.fallback_ = GoldBurst();
        return fallback;
    }();
    return table;
}

// Matching is a case-sensitive substring test, and a rule with an empty list ends the search, so
// rules after it are not reached. The reference points into this table and must not outlive it.
const EffectLookRule& EffectLookTable::For(std::string_view name) const {
    for (const EffectLookRule& r : rules_) {
        if (r.match.empty()) return r;
        for (const std::string& part : r.match)
            if (name.find(part) != std::string_view::npos) return r;
    }
    return fallback_;
}

}  // namespace client::app
