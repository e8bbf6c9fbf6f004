/*
 * Gives each path status its text and adds up the straight distances along a path.
 */
#include "engine/nav/NavPath.h"

namespace engine::nav {

std::string_view PathStatusName(PathStatus status) {
    switch (status) {
        case PathStatus::Ok:
            return "ok";
        case PathStatus::NoGraph:
            return "no graph";
        case PathStatus::EmptyGraph:
            return "empty graph";
        case PathStatus::Unreachable:
            return "unreachable";
        case PathStatus::BadInput:
            return "bad input";
    }
    return "unknown";
}

float NavPath::Length() const {
    float sum = 0.0f;
    // Starting at 1 gives a path with no points or one point a length of 0.
    for (std::size_t i = 1; i < points.size(); ++i) sum += Vec3::Distance(points[i - 1], points[i]);
    return sum;
}

}  // namespace engine::nav
