#include "client/render/Primitives.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <numbers>

namespace client::render {

using engine::Vec3;

namespace {

// Adds a triangle facing away from the shape's centre (the shapes are convex around the
// origin), so callers need not care about winding.
void Tri(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = (b - a).Cross(c - a);
    if (n.Length() < 1e-9f) return;  // degenerate (a pole's sliver)
    Vec3 centroid = (a + b + c) / 3.0f;
    if (n.Dot(centroid) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    n = n.Normalized();
    m.vertices.push_back({a, n});
    m.vertices.push_back({b, n});
    m.vertices.push_back({c, n});
}

void Quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    Tri(m, a, b, c);
    Tri(m, a, c, d);
}

// A point on a circle of radius r at height y, segment i of n.
Vec3 Ring(float r, float y, int i, int n) {
    float t = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    return {r * std::cos(t), y, r * std::sin(t)};
}

// Latitude rings of a sphere of radius 0.5 whose upper half is lifted by `lift` and lower half
// lowered by it, joined by a straight band (a capsule; lift 0 is a sphere).
MeshData RoundShape(float lift, int rings, int segments) {
    MeshData m;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    if (rings % 2) ++rings;  // an equator row to split the halves at
    auto point = [&](int ring, int seg, float offset) {
        float phi =
            std::numbers::pi_v<float> * static_cast<float>(ring) / static_cast<float>(rings);
        return Ring(0.5f * std::sin(phi), 0.5f * std::cos(phi) + offset, seg, segments);
    };
    for (int ring = 0; ring < rings; ++ring) {
        float off = ring < rings / 2 ? lift : -lift;
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(ring, s, off), b = point(ring, s + 1, off);
            Vec3 c = point(ring + 1, s + 1, off), d = point(ring + 1, s, off);
            if (ring == 0)
                Tri(m, a, c, d);
            else if (ring == rings - 1)
                Tri(m, a, b, c);
            else
                Quad(m, a, b, c, d);
        }
    }
    if (lift > 0.0f)
        for (int s = 0; s < segments; ++s)
            Quad(m, point(rings / 2, s, lift), point(rings / 2, s + 1, lift),
                 point(rings / 2, s + 1, -lift), point(rings / 2, s, -lift));
    return m;
}

}  // namespace

const char* PrimitiveName(PrimitiveKind kind) {
    switch (kind) {
        case PrimitiveKind::Box:
            return "Box";
        case PrimitiveKind::Cylinder:
            return "Cylinder";
        case PrimitiveKind::Sphere:
            return "Sphere";
        case PrimitiveKind::Capsule:
            return "Capsule";
        case PrimitiveKind::Plane:
            return "Plane";
    }
    return "Box";
}

std::optional<PrimitiveKind> ParsePrimitive(std::string_view name) {
    for (PrimitiveKind k : {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Sphere,
                            PrimitiveKind::Capsule, PrimitiveKind::Plane}) {
        std::string_view want = PrimitiveName(k);
        if (want.size() == name.size() &&
            std::equal(want.begin(), want.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return k;
    }
    return std::nullopt;
}

IndexedMesh Weld(const MeshData& mesh, float tolerance) {
    IndexedMesh out;
    std::map<std::array<long, 3>, std::uint16_t> seen;
    const float inv = 1.0f / tolerance;
    for (const MeshVertex& v : mesh.vertices) {
        std::array<long, 3> key = {std::lround(v.position.x * inv), std::lround(v.position.y * inv),
                                   std::lround(v.position.z * inv)};
        auto [it, added] = seen.emplace(key, static_cast<std::uint16_t>(out.positions.size()));
        if (added) out.positions.push_back(v.position);
        out.indices.push_back(it->second);
    }
    for (std::size_t t = 0; t < mesh.vertices.size(); t += 3)
        out.faceNormals.push_back(mesh.vertices[t].normal);
    return out;
}

MeshData MakeBox() {
    MeshData m;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    Quad(m, p[0], p[1], p[2], p[3]);  // -z
    Quad(m, p[5], p[4], p[7], p[6]);  // +z
    Quad(m, p[4], p[0], p[3], p[7]);  // -x
    Quad(m, p[1], p[5], p[6], p[2]);  // +x
    Quad(m, p[3], p[2], p[6], p[7]);  // +y
    Quad(m, p[4], p[5], p[1], p[0]);  // -y
    return m;
}

MeshData MakePlane() {
    MeshData m;
    const Vec3 up{0, 1, 0};
    Vec3 a{-0.5f, 0, -0.5f}, b{0.5f, 0, -0.5f}, c{0.5f, 0, 0.5f}, d{-0.5f, 0, 0.5f};
    // Flat: the centroid test cannot orient it, so the winding is set by hand (normal +y).
    for (Vec3 v : {a, c, b, a, d, c}) m.vertices.push_back({v, up});
    return m;
}

MeshData MakeCylinder(int segments) {
    MeshData m;
    segments = std::max(segments, 3);
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int s = 0; s < segments; ++s) {
        Vec3 a = Ring(0.5f, -0.5f, s, segments), b = Ring(0.5f, -0.5f, s + 1, segments);
        Vec3 c = Ring(0.5f, 0.5f, s + 1, segments), d = Ring(0.5f, 0.5f, s, segments);
        Quad(m, a, b, c, d);
        Tri(m, top, d, c);
        Tri(m, bottom, a, b);
    }
    return m;
}

MeshData MakeSphere(int rings, int segments) {
    return RoundShape(0.0f, rings, segments);
}

MeshData MakeCapsule(float height, int rings, int segments) {
    // The shape is built at its true proportions (diameter 1), then squeezed into the unit box,
    // so that a renderer's size still gives its extent.
    height = std::max(height, 1.0f);
    MeshData m = RoundShape((height - 1.0f) * 0.5f, rings, segments);
    for (MeshVertex& v : m.vertices) {
        v.position.y /= height;
        // Normals of a y-squeezed shape stretch the other way.
        v.normal = Vec3{v.normal.x, v.normal.y * height, v.normal.z}.Normalized();
    }
    return m;
}

MeshData MakeShadowProxy(PrimitiveKind kind, float capsuleHeight) {
    switch (kind) {
        case PrimitiveKind::Box:
            return MakeBox();
        case PrimitiveKind::Plane:
            return MakePlane();
        case PrimitiveKind::Cylinder:
            return MakeCylinder(6);
        case PrimitiveKind::Sphere:
            return MakeSphere(4, 6);
        case PrimitiveKind::Capsule:
            return MakeCapsule(capsuleHeight, 4, 6);
    }
    return MakeBox();
}

}  // namespace client::render
