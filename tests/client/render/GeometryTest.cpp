// Primitive meshes, the camera's projection and the small parsers, without GL.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "client/render/Color.h"
#include "client/render/OrthoCamera.h"
#include "client/render/Primitives.h"
#include "client/render/Utf8.h"

namespace client::render {
namespace {

using engine::Vec3;

// One row of the shape table in the next test. The closed flag turns on the checks that only hold
// for a surface wrapped around the origin; the plane, a single open sheet, skips them.
struct Shape {
    const char* name;
    MeshData mesh;
    Vec3 extent;  // expected bounding box size
    bool closed;
};

TEST(Primitives, EachShapeFitsTheUnitBoxWithOutwardFlatNormals) {
    Shape shapes[] = {{"box", MakeBox(), {1, 1, 1}, true},
                      {"cylinder", MakeCylinder(16), {1, 1, 1}, true},
                      {"sphere", MakeSphere(), {1, 1, 1}, true},
                      {"capsule", MakeCapsule(2.0f), {1, 1, 1}, true},
                      {"plane", MakePlane(), {1, 0, 1}, false}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        ASSERT_GT(s.mesh.TriangleCount(), 0u);
        // Vertices are unindexed, three per triangle. The loop reads t + 1 and t + 2, so a stray
        // remainder must stop the test here.
        ASSERT_EQ(s.mesh.vertices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        Vec3 areaNormals{};
        for (std::size_t t = 0; t < s.mesh.vertices.size(); t += 3) {
            const MeshVertex &a = s.mesh.vertices[t], &b = s.mesh.vertices[t + 1],
                             &c = s.mesh.vertices[t + 2];
            // One normal per face: flat shading.
            EXPECT_EQ(a.normal, b.normal);
            EXPECT_EQ(a.normal, c.normal);
            EXPECT_NEAR(a.normal.Length(), 1.0f, 1e-4f);
            // The cross product points to the side the winding faces, and its length is twice the
            // triangle's area.
            Vec3 cross = (b.position - a.position).Cross(c.position - a.position);
            // The shapes are convex around the origin, so the centroid doubles as the outward
            // direction for the closed-shape check.
            Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
            // Winding agrees with the normal's side (the renderer culls by it)…
            EXPECT_GT(cross.Dot(a.normal), 0.0f);
            // …and the face looks away from the centre.
            if (s.closed) {
                EXPECT_GT(a.normal.Dot(centroid), 0.0f);
            }
            areaNormals += cross * 0.5f;
            for (const MeshVertex* v : {&a, &b, &c}) {
                lo = {std::min(lo.x, v->position.x), std::min(lo.y, v->position.y),
                      std::min(lo.z, v->position.z)};
                hi = {std::max(hi.x, v->position.x), std::max(hi.y, v->position.y),
                      std::max(hi.z, v->position.z)};
            }
        }
        // The tolerance leaves room for faceted round shapes, whose corners need not land exactly
        // on the curve's extremes.
        EXPECT_NEAR(hi.x - lo.x, s.extent.x, 0.02f);
        EXPECT_NEAR(hi.y - lo.y, s.extent.y, 0.02f);
        EXPECT_NEAR(hi.z - lo.z, s.extent.z, 0.02f);
        EXPECT_NEAR(lo.y + hi.y, 0.0f, 1e-4f);  // centred
        // A closed surface's area-weighted normals cancel out: no hole.
        if (s.closed) {
            EXPECT_LT(areaNormals.Length(), 1e-3f);
        }
    }
}

TEST(Primitives, CapsuleKeepsRoundEndsAndAStraightMiddle) {
    // Height 3 diameters: two half-diameter ends and a straight band of 2, which squeezed into
    // the unit box spans the middle two thirds.
    MeshData m = MakeCapsule(3.0f, 8, 12);
    int sideFaces = 0;
    for (std::size_t t = 0; t < m.vertices.size(); t += 3) {
        const MeshVertex& a = m.vertices[t];
        // Only the band's faces have a horizontal normal; faces on the round ends tilt up or down.
        bool straight = std::fabs(a.normal.y) < 1e-4f;
        if (straight) {
            ++sideFaces;
            // Each corner of a band face must lie on one of its two rims: a band of 2 in a height
            // of 3 runs from -1/3 to 1/3, with no ring in between.
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(std::fabs(m.vertices[t + k].position.y), 1.0f / 3.0f, 1e-4f);
        }
    }
    // Twelve segments, each a quad of two triangles, give 24.
    EXPECT_EQ(sideFaces, 12 * 2);
}

TEST(Primitives, WeldingSharesCornersAndKeepsEveryFace) {
    IndexedMesh box = Weld(MakeBox());
    // Corners merge by position even though the faces meeting there have different normals: 36
    // separate vertices become 8, while the 12 faces keep 3 indices and one normal apiece.
    EXPECT_EQ(box.positions.size(), 8u);
    EXPECT_EQ(box.indices.size(), 36u);
    EXPECT_EQ(box.faceNormals.size(), 12u);
    // A sphere of r rings and s segments has s corners per inner ring and two poles.
    IndexedMesh sphere = Weld(MakeSphere(4, 12));
    // Four rings leave three inner ones, so 3 * 12 + 2 = 38. A duplicate left at the seam or at a
    // pole would raise the count.
    EXPECT_EQ(sphere.positions.size(), 3u * 12u + 2u);
    // The indexed faces wind as their normals say.
    for (std::size_t t = 0; t < sphere.faceNormals.size(); ++t) {
        Vec3 a = sphere.positions[sphere.indices[t * 3]],
             b = sphere.positions[sphere.indices[t * 3 + 1]],
             c = sphere.positions[sphere.indices[t * 3 + 2]];
        EXPECT_GT((b - a).Cross(c - a).Dot(sphere.faceNormals[t]), 0.0f);
    }
}

TEST(Primitives, ShadowProxiesAreCoarserStandIns) {
    for (PrimitiveKind k :
         {PrimitiveKind::Cylinder, PrimitiveKind::Sphere, PrimitiveKind::Capsule}) {
        MeshData shape = k == PrimitiveKind::Cylinder ? MakeCylinder()
                         : k == PrimitiveKind::Sphere ? MakeSphere()
                                                      : MakeCapsule(2.0f);
        // The proxy gets the same height ratio as the capsule above, so the two triangle counts
        // compare like with like.
        MeshData proxy = MakeShadowProxy(k, 2.0f);
        EXPECT_LT(proxy.TriangleCount(), shape.TriangleCount()) << PrimitiveName(k);
        for (const MeshVertex& v : proxy.vertices) {
            EXPECT_LE(std::fabs(v.position.x), 0.5f + 1e-4f);
            EXPECT_LE(std::fabs(v.position.y), 0.5f + 1e-4f);
        }
    }
    // A box has nothing to coarsen, so its proxy keeps all the triangles.
    EXPECT_EQ(MakeShadowProxy(PrimitiveKind::Box).TriangleCount(), MakeBox().TriangleCount());
}

TEST(Primitives, NamesParseInAnyCase) {
    EXPECT_EQ(ParsePrimitive("Box"), PrimitiveKind::Box);
    EXPECT_EQ(ParsePrimitive("capsule"), PrimitiveKind::Capsule);
    EXPECT_EQ(ParsePrimitive("PLANE"), PrimitiveKind::Plane);
    EXPECT_FALSE(ParsePrimitive("Cone").has_value());
    EXPECT_FALSE(ParsePrimitive("").has_value());
    // Each printed name must parse back to its own kind.
    for (auto k : {PrimitiveKind::Box, PrimitiveKind::Cylinder, PrimitiveKind::Sphere,
                   PrimitiveKind::Capsule, PrimitiveKind::Plane})
        EXPECT_EQ(ParsePrimitive(PrimitiveName(k)), k);
}

TEST(OrthoCamera, SizeIsHalfTheViewHeightAndTheTargetIsCentred) {
    OrthoCamera cam = OrthoCamera::LookingAt({10, 0, 20}, 50.0f, 30.0f, 449.0f, 30.0f);
    Vec3 centre = cam.WorldToScreen({10, 0, 20}, 540, 960);
    // Screen coordinates are pixels from the top left, so the target lands at 540 / 2 and 960 / 2.
    EXPECT_NEAR(centre.x, 270.0f, 0.01f);
    EXPECT_NEAR(centre.y, 480.0f, 0.01f);
    // `size` world units along the camera's up reach the top edge; the width follows the aspect.
    Vec3 top = cam.WorldToScreen(Vec3{10, 0, 20} + cam.Up() * 30.0f, 540, 960);
    EXPECT_NEAR(top.y, 0.0f, 0.01f);
    // Half the view width is 30 * 540 / 960 = 16.875 world units.
    Vec3 right = cam.WorldToScreen(Vec3{10, 0, 20} + cam.Right() * (30.0f * 540 / 960), 540, 960);
    EXPECT_NEAR(right.x, 540.0f, 0.01f);
    // Nearer points have smaller depth.
    Vec3 nearer = cam.WorldToScreen(Vec3{10, 0, 20} - cam.Forward() * 10.0f, 540, 960);
    EXPECT_LT(nearer.z, centre.z);
    // Depth strictly between 0 and 1 puts the target between the near and far planes.
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);
}

TEST(OrthoCamera, PitchedDownTheCameraSeesNearerGroundLower) {
    OrthoCamera cam = OrthoCamera::LookingAt({0, 0, 0}, 50.0f, 0.0f, 100.0f, 15.0f);
    EXPECT_LT(cam.Forward().y, 0.0f);
    Vec3 nearSide = cam.WorldToScreen({0, 0, -5}, 540, 960);
    Vec3 farSide = cam.WorldToScreen({0, 0, 5}, 540, 960);
    // Screen y grows downwards, so the larger value is the lower point.
    EXPECT_GT(nearSide.y, farSide.y);
    Vec3 right = cam.WorldToScreen({5, 0, 0}, 540, 960);
    // World +x must appear on the right; a mirrored view would fail here.
    EXPECT_GT(right.x, 270.0f);
}

TEST(OrthoCamera, ScreenRaysHitWhatProjectsThere) {
    OrthoCamera cam = OrthoCamera::LookingAt({3, 0, -2}, 55.0f, -20.0f, 449.0f, 20.0f);
    Vec3 world{7, 1.5f, 4};
    Vec3 s = cam.WorldToScreen(world, 540, 960);
    // The ray gets only the pixel, not the depth, so the point can be anywhere along it.
    Ray ray = cam.ScreenToRay(s.x, s.y, 540, 960);
    Vec3 toPoint = world - ray.origin;
    float along = toPoint.Dot(ray.direction);
    EXPECT_GT(along, 0.0f);
    // Stepping along the ray by the dot product reaches the point nearest to the target, which
    // holds only for a unit-length direction. What remains is the sideways miss.
    EXPECT_LT((ray.origin + ray.direction * along - world).Length(), 1e-2f);
}

TEST(Color, HexForms) {
    // Six digits leave alpha at 1; the next case shows that the hash is optional and that a fourth
    // pair sets alpha.
    EXPECT_EQ(Color::FromHex("#FF8000"), (Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(Color::FromHex("00ff0080")->a, 128 / 255.0f);
    EXPECT_FALSE(Color::FromHex("#FF80").has_value());
    EXPECT_FALSE(Color::FromHex("#GG0000").has_value());
    // Out-of-range channels are clamped before conversion, so 2.0 gives 255 instead of wrapping.
    EXPECT_EQ(Color{2.0f}.R8(), 255);
    EXPECT_EQ(Color{-1.0f}.R8(), 0);
}

TEST(Color, EightBitChannelsRoundToTheNearestAndNaNIsZero) {
    EXPECT_EQ(Color::To8(1 / 255.0f), 1);
    EXPECT_EQ(Color::To8(0.5f), 128);  // 127.5: halves go up
    EXPECT_EQ(Color::To8(1.0f), 255);
    // The float just below 0.5 / 255: 0.49999997 after the scale, which adding 0.5 in floats
    // would round up to 1.
    const float justBelowHalf = std::bit_cast<float>(0x3b008080u);
    // Confirms that the constant really scales to below a half; otherwise the next check would
    // prove nothing.
    ASSERT_LT(justBelowHalf * 255.0f, 0.5f);
    EXPECT_EQ(Color::To8(justBelowHalf), 0);
    // NaN fails every ordered comparison, so it can slip through a plain clamp, and converting it
    // to an integer is undefined.
    EXPECT_EQ(Color::To8(std::nanf("")), 0);
    EXPECT_EQ(Color::To8(std::numeric_limits<float>::infinity()), 255);
    EXPECT_EQ(Color::To8(-std::numeric_limits<float>::infinity()), 0);
}

TEST(Utf8, DecodesAllWidthsAndReplacesBrokenBytes) {
    EXPECT_EQ(DecodeUtf8("Siren 警察局"), U"Siren 警察局");
    // Two, three and four bytes in turn.
    EXPECT_EQ(DecodeUtf8("é€😀"), U"é€😀");
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    // Decoding must pick up again right after the bad byte.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              U"a\uFFFDb");
    // Broken input yields one replacement per byte, not one per sequence.
    EXPECT_EQ(DecodeUtf8("\xE8\xAD"), U"\uFFFD\uFFFD");            // cut short
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");            // overlong '/'
    EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
}

}  // namespace
}  // namespace client::render
