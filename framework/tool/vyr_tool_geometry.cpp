// VyrTool: angles, directions, rotations and plane geometry.
#include <cmath>
#include <limits>

#include "engine/physics/collider2d.h"
#include "framework/tool/vyr_tool.h"

namespace VyrGame {

namespace {

constexpr float kPi = 3.1415927f;

// The path holding the point nearest to pos in world (x, y), the first such
// path on a tie; that point's world (x, y) goes to nearestPoint. Null (and
// nearestPoint untouched) when the collider has no point.
const std::vector<engine::Vector2>* NearestPath(engine::Vector2 pos, const engine::PolygonShape2D& collider,
                                                engine::Vector2& nearestPoint) {
    // Starting from infinity lets the first point with a finite distance win. A NaN distance fails
    // the comparison below, so such a point is passed over.
    float best = std::numeric_limits<float>::infinity();
    const std::vector<engine::Vector2>* result = nullptr;
    const engine::Transform& t = collider.transform();
    for (const std::vector<engine::Vector2>& path : collider.paths()) {
        for (const engine::Vector2& p : path) {
            // Path points are in the collider's local space, while pos is in world space, so each
            // point is transformed before the distance is taken.
            const engine::Vector3 w = t.TransformPoint(engine::Vector3(p.x, p.y, 0.0f));
            const float d = engine::Vector2::Distance({w.x, w.y}, pos);
            if (d < best) {
                best = d;
                result = &path;
                nearestPoint = {w.x, w.y};
            }
        }
    }
    return result;
}

}  // namespace

// Angle in degrees of the direction between the two points, counted counterclockwise from left:
// left gives 0, down 90, right 180 and up 270. The arc cosine covers just 0 to 180, so directions
// with a positive y are mirrored to 360 - a. Equal points skip the division and give 0.
float VyrTool::PointToAnger(engine::Vector2 fromPoint, engine::Vector2 toPoint) {
    const engine::Vector2 v = toPoint - fromPoint;
    const engine::Vector2 left(-1.0f, 0.0f);
    const float root = std::sqrt(v.sqrMagnitude() * left.sqrMagnitude());
    float a = 0.0f;
    if (root >= 1e-15f) {
        // Rounding can push the quotient slightly past 1 or -1, where acos would return NaN.
        const float c = std::clamp(engine::Vector2::Dot(v, left) / root, -1.0f, 1.0f);
        a = std::acos(c) * 180.0f / kPi;
    }
    return v.y > 0.0f ? 360.0f - a : a;
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and the next
// step lifts it to 270.
float VyrTool::RotationBetween360(float rot) {
    float r = std::fmod(rot, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // A tiny negative remainder can round up to 360 itself.
    return r >= 360.0f ? 0.0f : r;
}

float VyrTool::Rotation2Radian(float rotation) { return rotation * kPi / 180.0f; }

float VyrTool::Radian2Rotation(float radian) { return radian * 180.0f / kPi; }

// Rotates the point counterclockwise about the origin by degrees: (1, 0) turned by 90 gives about
// (0, 1).
engine::Vector2 VyrTool::Rotation2Point(engine::Vector2 point, float rotation) {
    const float r = Rotation2Radian(rotation);
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {point.x * c - point.y * s, point.y * c + point.x * s};
}

engine::Vector3 VyrTool::Vector3FromAngle(float degrees, float magnitude) {
    const float r = Rotation2Radian(degrees);
    return {std::cos(r) * magnitude, std::sin(r) * magnitude, 0.0f};
}

// The z angle that turns the up axis onto the direction. atan alone can't tell opposite directions
// apart, so a negative y takes off another 180: (1, 1) gives -45, while (1, -1) gives 45 - 180 =
// -135.
float VyrTool::GetZAngleByDirection(engine::Vector2 direction) {
    const float q = direction.x / direction.y;
    // A zero direction divides 0 by 0, which is NaN, and yields 0.
    if (std::isnan(q)) return 0.0f;
    float z = -std::atan(q) * 180.0f / kPi;
    if (direction.y < 0.0f) z -= 180.0f;
    return z;
}

void VyrTool::LookAtDirection(engine::Transform& transform, engine::Vector2 direction) {
    LookAtDirection(transform, direction, 0.0f);
}

// Replaces just the z angle and keeps x and y. A zero direction keeps the current z, but the
// offset is still added to it.
void VyrTool::LookAtDirection(engine::Transform& transform, engine::Vector2 direction, float zAngleOffset) {
    const engine::Vector3 euler = transform.eulerAngles();
    float z = GetZAngleByDirection(direction);
    // Horizontal directions are set by hand because the quotient is then infinite with a sign that
    // depends on the sign of the zero: (1, -0) would come out as 90 instead of -90.
    if (direction.y == 0.0f) {
        if (direction.x > 0.0f)
            z = -90.0f;
        else if (direction.x < 0.0f)
            z = 90.0f;
        else
            z = euler.z;
    }
    transform.SetEulerAngles({euler.x, euler.y, z + zAngleOffset});
}

// Builds two equal forms of the goal, a in (0, 360] and b in (-360, 0], and returns the one closer
// to currentAngle, or b on a tie. With current 350 and goal 0, a is 360 and b is 0, so the result
// is 360.
float VyrTool::GetNearestRotation(float currentAngle, float goalAngle) {
    const float g = std::fmod(goalAngle, 360.0f);
    const float a = g > 0.0f ? g : g + 360.0f;
    const float b = g > 0.0f ? g - 360.0f : g;
    return std::fabs(a - currentAngle) < std::fabs(b - currentAngle) ? a : b;
}

engine::Vector3 VyrTool::GetNearestRotation(const engine::Vector3& currentAngle, const engine::Vector3& goalAngle) {
    return {GetNearestRotation(currentAngle.x, goalAngle.x), GetNearestRotation(currentAngle.y, goalAngle.y),
            GetNearestRotation(currentAngle.z, goalAngle.z)};
}

// Turns the up axis onto the normal, shifted by a full turn so that the result runs from about 180
// to 540: up gives 360, right 270, left 450.
float VyrTool::GetRotationZ(engine::Vector2 normal) {
    return -std::atan2(normal.x, normal.y) * 180.0f / kPi + 360.0f;
}

// Computes the weights a, b and c of the three corners; the point is inside when each lies in [0,
// 1], so edges count. Dividing by the signed d makes the corner order irrelevant. For (0,0),
// (4,0), (0,4) and point (1,1), d is 16, b is 0.25, a is 0.5 and c is 0.25.
bool VyrTool::PointInTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float x, float y) {
    const float d = (x1 - x3) * (y2 - y3) + (x3 - x2) * (y1 - y3);
    const float b = ((y3 - y1) * (x - x3) + (x1 - x3) * (y - y3)) / d;
    // Written as a negated range test so that NaN also fails: corners on one line make d zero, and
    // 0 / 0 must not pass as inside.
    if (!(b >= 0.0f && b <= 1.0f)) return false;
    const float a = ((y2 - y3) * (x - x3) + (x3 - x2) * (y - y3)) / d;
    if (!(a >= 0.0f && a <= 1.0f)) return false;
    const float c = 1.0f - a - b;
    return c >= 0.0f && c <= 1.0f;
}

bool VyrTool::IsPointInTriangle(const engine::Vector3& point, const engine::Vector3& v0, const engine::Vector3& v1,
                                const engine::Vector3& v2) {
    return PointInTriangle(v0.x, v0.y, v1.x, v1.y, v2.x, v2.y, point.x, point.y);
}

// Even-odd test: counts the edges crossed by a ray going from the point towards larger x. j trails
// i and starts at the last point, which closes the outline.
bool VyrTool::IsPositionInPoly(const std::vector<engine::Vector2>& overlaps, engine::Vector2 point) {
    bool inside = false;
    if (overlaps.empty()) return false;
    std::size_t j = overlaps.size() - 1;
    for (std::size_t i = 0; i < overlaps.size(); j = i++) {
        const engine::Vector2& vi = overlaps[i];
        const engine::Vector2& vj = overlaps[j];
        // The strict comparison on both ends counts a corner shared by two edges once. It also
        // rules out horizontal edges, so the division never sees a zero height.
        if ((point.y < vj.y) != (point.y < vi.y) && point.x < vi.x + (point.y - vi.y) * (vj.x - vi.x) / (vj.y - vi.y))
            inside = !inside;
    }
    return inside;
}

bool VyrTool::IsPointInArea(engine::Vector2 point, engine::Vector2 center, engine::Vector2 size) {
    return IsPointInArea(engine::Vector3(point.x, point.y, 0.0f), engine::Vector3(center.x, center.y, 0.0f),
                         engine::Vector3(size.x, size.y, 0.0f), 0.0f);
}

bool VyrTool::IsPointInArea(const engine::Vector3& point, const engine::Vector3& center, const engine::Vector3& size,
                            float threshold) {
    for (int axis = 0; axis < 3; ++axis) {
        const float lo = center[axis] - size[axis] / 2.0f - threshold;
        const float hi = center[axis] + size[axis] / 2.0f + threshold;
        if (!(point[axis] >= lo && point[axis] <= hi)) return false;
    }
    return true;
}

std::optional<std::vector<engine::Vector2>> VyrTool::GetNearestPaths(engine::Vector2 pos,
                                                                    const engine::PolygonShape2D& collider) {
    engine::Vector2 nearestPoint;
    const std::vector<engine::Vector2>* path = NearestPath(pos, collider, nearestPoint);
    if (path == nullptr) return std::nullopt;
    return *path;
}

// Unlike the optional overload, this one throws when there is no point to report. Both return a
// copy of the path.
std::vector<engine::Vector2> VyrTool::GetNearestPaths(engine::Vector2 pos, const engine::PolygonShape2D& collider,
                                                      engine::Vector2& nearestPoint) {
    const std::vector<engine::Vector2>* path = NearestPath(pos, collider, nearestPoint);
    if (path == nullptr) throw engine::ProgrammingError("GetNearestPaths: the collider has no point");
    return *path;
}

// Treats the input as the control points of one Bezier curve and samples it evenly. The result
// starts at the first point and ends at the last, but generally just bends towards those between.
// Three points with smoothness 2 give 6 samples, at t = 0, 0.2 and so on up to 1.
std::vector<engine::Vector3> VyrTool::ExchangeSmoothCurve(const std::vector<engine::Vector3>& arrayToCurve,
                                                          float smoothness) {
    if (arrayToCurve.empty()) return {};
    const std::size_t n = arrayToCurve.size();
    const auto k = static_cast<std::size_t>(std::nearbyint(std::max(smoothness, 1.0f)));
    const std::size_t total = n * k;
    std::vector<engine::Vector3> out;
    out.reserve(total);
    std::vector<engine::Vector3> work;
    for (std::size_t i = 0; i < total; ++i) {
        // A single sample would divide 0 by 0, so it takes t = 0.
        const float t = total == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(total - 1);
        work = arrayToCurve;
        // Each pass blends neighbours and leaves one point fewer, until work[0] is the curve
        // point. The blend overwrites work, which is why it is refilled for each sample. The cost
        // per sample grows with the square of n.
        for (std::size_t j = n - 1; j >= 1; --j)
            for (std::size_t m = 0; m < j; ++m) work[m] = work[m] * (1.0f - t) + work[m + 1] * t;
        out.push_back(work[0]);
    }
    return out;
}

}  // namespace VyrGame
