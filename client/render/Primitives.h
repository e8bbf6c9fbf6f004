#pragma once
// The primitive meshes every model is built from, generated in code. Triangles are listed
// vertex by vertex (no index buffer) so that each carries its face's normal: flat shading with
// no smoothing, the low-poly look. Each shape fits the unit box centred on the origin, so a
// renderer's size is its world extent on each axis.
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

// Cube from -0.5 to 0.5.
MeshData MakeBox();
// Square of side 1 in the x/z plane at y = 0, facing up.
MeshData MakePlane();
// Diameter 1, height 1, axis along y.
MeshData MakeCylinder(int segments = 16);
// Diameter 1.
MeshData MakeSphere(int rings = 8, int segments = 16);
// Diameter 1, total height `height` (at least 1) including the two round ends, axis along y.
MeshData MakeCapsule(float height = 2.0f, int rings = 8, int segments = 16);

}  // namespace client::render
