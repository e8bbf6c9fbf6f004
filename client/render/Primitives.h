#pragma once
// The primitive meshes every model is built from, generated in code. Triangles are listed
// vertex by vertex (no index buffer) so that each carries its face's normal: flat shading with
// no smoothing, the low-poly look. Each shape fits the unit box centred on the origin, so a
// renderer's size is its world extent on each axis.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Vec3.h"

namespace client::render {

enum class PrimitiveKind { Box, Cylinder, Sphere, Capsule, Plane };

// "Box", "Cylinder", "Sphere", "Capsule", "Plane".
const char* PrimitiveName(PrimitiveKind kind);
// Those names, any letter case; nullopt otherwise.
std::optional<PrimitiveKind> ParsePrimitive(std::string_view name);

struct MeshVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;  // three per triangle, outward normals
    std::size_t TriangleCount() const { return vertices.size() / 3; }
};

// The same surface with each distinct corner stored once and triangles as indices: what the GPU
// draws. The renderer finds the flat face normal per pixel, so corners need not be split per
// face, which keeps the vertex work (the dear part on a software rasteriser) small.
struct IndexedMesh {
    std::vector<engine::Vec3> positions;
    std::vector<std::uint16_t> indices;     // three per triangle, same winding as the soup
    std::vector<engine::Vec3> faceNormals;  // one per triangle
};
// Merges corners closer than `tolerance`.
IndexedMesh Weld(const MeshData& mesh, float tolerance = 1e-4f);

// Cube from -0.5 to 0.5.
MeshData MakeBox();
// Square of side 1 in the x/z plane at y = 0, facing up.
MeshData MakePlane();
// Diameter 1, height 1, axis along y.
MeshData MakeCylinder(int segments = 12);
// Diameter 1.
MeshData MakeSphere(int rings = 4, int segments = 12);
// Diameter 1, total height `height` (at least 1) including the two round ends, axis along y.
MeshData MakeCapsule(float height = 2.0f, int rings = 4, int segments = 12);

// The coarser version of a shape that stands in for it in the shadow pass (a blurred shadow
// shows no facets; the triangles saved are most of the pass's cost on a software rasteriser).
MeshData MakeShadowProxy(PrimitiveKind kind, float capsuleHeight = 2.0f);

}  // namespace client::render
