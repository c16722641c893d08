/*
 * Stateless helpers for wrapping indices, clamping, resizing boxes in proportion, and finding
 * world points at the screen's border. The wrapping functions come in two forms: with only an
 * upper limit the result stays below it, while with a lower and an upper limit both ends are valid
 * results. The screen function projects a position through the main camera, picks two border
 * points in pixels, and casts them back onto the plane z = 0.
 */
#include "framework_data/util/game_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/math/bounds.h"
#include "engine/render/camera.h"

namespace VyrGame {

namespace {

// The world point on the plane z = 0 under a screen point of the camera
// (the camera's forward axis when the ray runs parallel to the plane).
engine::Vector2 ScreenToPlane(const engine::Camera& camera, const engine::Vector2& screen) {
    const engine::Ray ray = camera.ScreenToRay(engine::Vector3(screen.x, screen.y, 0.0f));
    // Guards the division below, as a nearly parallel ray would give a huge or infinite t.
    if (std::fabs(ray.direction.z) < 1e-6f) return engine::Vector2(ray.origin.x, ray.origin.y);
    // Solves origin.z + t * direction.z = 0: from z = -10 with direction.z = 0.5, t is 20.
    const float t = -ray.origin.z / ray.direction.z;
    const engine::Vector3 p = ray.GetPoint(t);
    return engine::Vector2(p.x, p.y);
}

}  // namespace

int GameUtils::LoopIndex(int i, int max) {
    if (max <= 0) return 0;
    std::int64_t r = static_cast<std::int64_t>(i) % max;
    // In C++ the remainder takes the sign of i, so -1 with max 5 gives -1 here and becomes 4.
    if (r < 0) r += max;
    return static_cast<int>(r);
}

float GameUtils::LoopIndex(float i, float max) {
    // Written as a negation so that a NaN limit also gives 0.
    if (!(max > 0.0f)) return 0.0f;
    float r = std::fmod(i, max);
    if (r < 0.0f) r += max;
    return r;
}

int GameUtils::LoopIndex(int i, int min, int max) {
    if (max <= min) return min;
    const std::int64_t range = static_cast<std::int64_t>(max) - min;
    std::int64_t v = i;
    // Rounds the distance up to whole ranges: with 0 to 3, -1 moves up by 3 to 2, and 7 moves down
    // by 6 to 1. A value equal to max stays max. The 64-bit type keeps the differences from
    // overflowing.
    if (v < min) v += ((min - v + range - 1) / range) * range;
    if (v > max) v -= ((v - max + range - 1) / range) * range;
    return static_cast<int>(v);
}

float GameUtils::LoopIndex(float i, float min, float max) {
    if (!(max > min)) return min;
    const float range = max - min;
    if (i < min) i += std::ceil((min - i) / range) * range;
    if (i > max) i -= std::ceil((i - max) / range) * range;
    return i;
}

engine::Vector3 GameUtils::Clamp(const engine::Vector3& value, const engine::Vector3& min,
                                 const engine::Vector3& max) {
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    return engine::Vector3(clamp(value.x, min.x, max.x), clamp(value.y, min.y, max.y), clamp(value.z, min.z, max.z));
}

float GameUtils::Remap(float inPut, float a, float b, float c, float d) {
    return (inPut - a) * (d - c) / b + c;
}

float GameUtils::ZeroToOneExtendValue(float value, int maxLine, float pageLine) {
    // Stretches around 0.5, which stays fixed: with maxLine 10 and pageLine 4, 0 becomes -0.2 and
    // 1 becomes 1.2.
    return (value - 0.5f) * pageLine / static_cast<float>(maxLine) + value;
}

void GameUtils::ChangeBoxSizeByXSize(int size, int& x, int& y) {
    // y must be computed before x is overwritten, since the ratio needs the old x, which must not
    // be zero.
    y = static_cast<int>(static_cast<float>(y) / static_cast<float>(x) * static_cast<float>(size));
    x = size;
}

void GameUtils::ChangeBoxSizeByXSize(float size, float& x, float& y) {
    y = y / x * size;
    x = size;
}

void GameUtils::ChangeBoxSizeByYSize(int height, int& sizeX, int& sizeY) {
    sizeX = static_cast<int>(static_cast<float>(sizeX) / static_cast<float>(sizeY) * static_cast<float>(height));
    sizeY = height;
}

void GameUtils::ChangeBoxSizeByYSize(float height, float& sizeX, float& sizeY) {
    // This result is cut to a whole number even for floats: 3 by 2 at height 5 gives 7, not 7.5.
    sizeX = std::trunc(sizeX / sizeY * height);
    sizeY = height;
}

std::vector<engine::Vector2> GameUtils::GetOutsideScreenPoint(const engine::Vector3& pos,
                                                              const engine::Camera* camera) {
    const engine::Camera* main = engine::Camera::main();
    if (main == nullptr) {
        engine::Log::Error("GameUtils.GetOutsideScreenPoint: no main camera");
        return {};
    }
    const engine::Vector3 s3 = main->WorldToScreen(engine::Vector3(pos.x, pos.y, 0.0f));
    const engine::Vector2 s(s3.x, s3.y);
    const float width = camera != nullptr ? static_cast<float>(camera->pixelWidth()) : 1920.0f;
    const float height = camera != nullptr ? static_cast<float>(camera->pixelHeight()) : 1080.0f;
    // The point's projections onto the bottom, top, left and right border lines, in that order; on
    // equal distance the earlier one wins.
    const engine::Vector2 edges[4] = {{s.x, 0.0f}, {s.x, height}, {0.0f, s.y}, {width, s.y}};
    const engine::Vector2* nearest = &edges[0];
    for (const engine::Vector2& e : edges)
        if ((e - s).sqrMagnitude() < (*nearest - s).sqrMagnitude()) nearest = &e;
    // Takes the corner diagonally opposite the point's quadrant: at (100, 540) on 1920 by 1080 the
    // nearest border point is (0, 540) and the corner (1920, 0).
    const engine::Vector2 corner(s.x < width / 2.0f ? width : 0.0f, s.y < height / 2.0f ? height : 0.0f);
    return {ScreenToPlane(*main, *nearest), ScreenToPlane(*main, corner)};
}

}  // namespace VyrGame
