/*
 * Stateless helpers for indices, angles, colours, rectangles, springs, distances and points seen
 * by two cameras. The springs count time in whole milliseconds through SpringSteps, so equal time
 * gives equal movement however it is cut into frames of whole milliseconds. Rectangle conversions
 * flip the vertical axis, and packed colours hold red in the top byte and alpha in the lowest.
 * Results are returned, except that SpringDampen also updates the velocity passed in and
 * OverlayPosition moves a transform.
 */
#include "framework/tool/vyr_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/transform.h"
#include "engine/math/math_util.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"

namespace VyrGame {

namespace {

// In the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give
// 2.
float RoundEven(float v) { return std::nearbyint(v); }

// Fills the text from the right, four bits per digit. Short values keep their leading zeros, so 10
// in two digits is "0A".
std::string Hex(std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i) {
        out[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
        value >>= 4;
    }
    return out;
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

// The factor is not clamped: 1.5 between 0 and 10 gives 15.
float VyrMath::Lerp(float from, float to, float factor) { return to * factor + (1.0f - factor) * from; }

// Needs a max of at least 1 to give a valid index. With max 5, 7 gives 4 and -2 gives 0.
int VyrMath::ClampIndex(int val, int max) {
    if (val < 0) return 0;
    if (val < max) return val;
    return max - 1;
}

int VyrMath::RepeatIndex(int val, int max) {
    if (max <= 0) return 0;
    int r = val % max;
    // The remainder takes the sign of `val`: -1 with max 5 leaves -1, which becomes 4.
    if (r < 0) r += max;
    return r;
}

// Both ends of the range are kept: 270 becomes -90, while 180 and -180 stay as they are.
float VyrMath::WrapAngle(float angle) {
    // Taking 360 from infinity changes nothing, so the loops below would never end.
    if (!std::isfinite(angle)) return angle;
    // Far-off values are first brought near the range so the loops stay short.
    if (std::fabs(angle) > 3600.0f) angle = std::fmod(angle, 360.0f);
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

// Floor rounds down, so negative values wrap too: -0.25 gives 0.75.
float VyrMath::Wrap01(float val) { return val - std::floor(val); }

float VyrMath::RotateTowards(float from, float to, float maxAngle) {
    // Wrapping the difference picks the short way round: 350 to 10 is +20, not -340. The result
    // itself is not wrapped, so it can be 370.
    float delta = WrapAngle(to - from);
    if (std::fabs(delta) > maxAngle) delta = delta < 0.0f ? -maxAngle : maxAngle;
    return from + delta;
}

int VyrMath::HexToDecimal(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'E') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'e') return ch - 'a' + 10;
    // Covers 'F' and 'f' as well as characters that are not hex digits.
    return 15;
}

char VyrMath::DecimalToHexChar(int num) {
    if (num > 15) return 'F';
    if (num > 9) return static_cast<char>('A' + num - 10);
    return static_cast<char>('0' + num);
}

// The mask keeps the low byte, so 300 gives "2C" and -1 gives "FF".
std::string VyrMath::DecimalToHex8(int num) { return Hex(static_cast<std::uint32_t>(num) & 0xFFu, 2); }
std::string VyrMath::DecimalToHex24(int num) { return Hex(static_cast<std::uint32_t>(num) & 0xFFFFFFu, 6); }
std::string VyrMath::DecimalToHex32(int num) { return Hex(static_cast<std::uint32_t>(num), 8); }

// Expects channels from 0 to 1, since a larger value would spill into the neighbouring byte.
// Opaque red packs to FF0000FF, which is negative as an int.
int VyrMath::ColorToInt(const engine::Color& c) {
    auto channel = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(RoundEven(v * 255.0f))); };
    std::uint32_t packed = (channel(c.r) << 24) | (channel(c.g) << 16) | (channel(c.b) << 8) | channel(c.a);
    return static_cast<int>(packed);
}

engine::Color VyrMath::IntToColor(int val) {
    // This is 1/255, which brings a byte back to the range 0 to 1.
    const float inv = 0.003921569f;
    auto u = static_cast<std::uint32_t>(val);
    return {static_cast<float>((u >> 24) & 0xFFu) * inv, static_cast<float>((u >> 16) & 0xFFu) * inv,
            static_cast<float>((u >> 8) & 0xFFu) * inv, static_cast<float>(u & 0xFFu) * inv};
}

engine::Color VyrMath::HexToColor(std::uint32_t val) { return IntToColor(static_cast<int>(val)); }

std::string VyrMath::IntToBinary(int val, int bits) {
    std::string out;
    auto u = static_cast<std::uint32_t>(val);
    for (int left = bits; left > 0; --left) {
        // Separates the low bytes: 5 over 10 bits gives "00 00000101".
        if (left == 24 || left == 16 || left == 8) out += ' ';
        // Shifting by 32 or more is undefined for this type, so positions past bit 31 wrap round
        // to bit 0.
        const int shift = (left - 1) & 31;
        out += ((u >> shift) & 1u) != 0 ? '1' : '0';
    }
    return out;
}

// Turns pixels counted from the top into fractions counted from the bottom, so the new yMin comes
// from the old yMax. At height 100, rows 10 to 30 become 0.7 to 0.9. An empty texture size returns
// the input and avoids a division by zero.
engine::Rect VyrMath::ConvertToTexCoords(engine::Rect rect, int width, int height) {
    if (width == 0 || height == 0) return rect;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    return engine::Rect::MinMaxRect(rect.xMin() / w, 1.0f - rect.yMax() / h, rect.xMax() / w, 1.0f - rect.yMin() / h);
}

engine::Rect VyrMath::ConvertToPixels(engine::Rect rect, int width, int height, bool round) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    float xMin = rect.xMin() * w;
    float xMax = rect.xMax() * w;
    float yMin = (1.0f - rect.yMax()) * h;
    float yMax = (1.0f - rect.yMin()) * h;
    if (round) {
        xMin = RoundEven(xMin);
        xMax = RoundEven(xMax);
        yMin = RoundEven(yMin);
        yMax = RoundEven(yMax);
    }
    return engine::Rect::MinMaxRect(xMin, yMin, xMax, yMax);
}

engine::Rect VyrMath::MakePixelPerfect(engine::Rect rect) {
    return engine::Rect::MinMaxRect(RoundEven(rect.xMin()), RoundEven(rect.yMin()), RoundEven(rect.xMax()),
                                    RoundEven(rect.yMax()));
}

// Snaps in pixel space and converts back, because rounding fractions directly would push them to
// whole numbers.
engine::Rect VyrMath::MakePixelPerfect(engine::Rect rect, int width, int height) {
    return ConvertToTexCoords(MakePixelPerfect(ConvertToPixels(rect, width, height, true)), width, height);
}

// Returns the move that brings the rectangle into the area, axis by axis: 90 to 120 in an area of
// 0 to 100 gives -20.
engine::Vector2 VyrMath::ConstrainRect(engine::Vector2 minRect, engine::Vector2 maxRect, engine::Vector2 minArea,
                                       engine::Vector2 maxArea) {
    engine::Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float rectSize = maxRect[axis] - minRect[axis];
        const float areaSize = maxArea[axis] - minArea[axis];
        float lo = minArea[axis];
        float hi = maxArea[axis];
        // A rectangle too large to fit only has to cover the area, so the limits widen by the
        // excess. For size 150 in 0 to 100 they become -50 and 150, and a rectangle from 10 to 160
        // moves by -10.
        if (rectSize > areaSize) {
            const float diff = rectSize - areaSize;
            lo -= diff;
            hi += diff;
        }
        float offset = 0.0f;
        if (minRect[axis] < lo) offset += lo - minRect[axis];
        if (maxRect[axis] > hi) offset -= maxRect[axis] - hi;
        result[axis] = offset;
    }
    return result;
}

// Caps the time at one second, so the spring loops run at most 1000 times. Times under half a
// millisecond, and negative ones, give no steps.
int VyrMath::SpringSteps(float deltaTime) {
    const float ms = RoundEven(std::min(deltaTime, 1.0f) * 1000.0f);
    return ms > 0.0f ? static_cast<int>(ms) : 0;
}

float VyrMath::SpringLerp(float strength, float deltaTime) {
    const int ms = SpringSteps(deltaTime);
    const float k = Clamp01(strength * 0.001f);
    float v = 0.0f;
    // Each millisecond closes the same share of the remaining gap: strength 10 gives 0.01 after
    // one step and 0.0199 after two.
    for (int i = 0; i < ms; ++i) v = v + (1.0f - v) * k;
    return v;
}

float VyrMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    const int ms = SpringSteps(deltaTime);
    const float k = Clamp01(strength * 0.001f);
    for (int i = 0; i < ms; ++i) from = from + (to - from) * k;
    return from;
}

engine::Vector2 VyrMath::SpringLerp(engine::Vector2 from, engine::Vector2 to, float strength, float deltaTime) {
    return from + (to - from) * Clamp01(SpringLerp(strength, deltaTime));
}

engine::Vector3 VyrMath::SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength,
                                    float deltaTime) {
    return from + (to - from) * Clamp01(SpringLerp(strength, deltaTime));
}

engine::Quaternion VyrMath::SpringLerp(const engine::Quaternion& from, const engine::Quaternion& to, float strength,
                                       float deltaTime) {
    return engine::Quaternion::Slerp(from, to, Clamp01(SpringLerp(strength, deltaTime)));
}

engine::Vector3 VyrMath::SpringDampen(engine::Vector3& velocity, float strength, float deltaTime) {
    // The share of velocity kept per millisecond. Strength must lie above 0 and below 1000, so
    // that the logarithm below is defined and not zero.
    const float f = 1.0f - strength * 0.001f;
    const float d = std::pow(f, static_cast<float>(SpringSteps(deltaTime)));
    // Velocity decays as f to the power t, and its integral over the steps is (d - 1) / ln f. This
    // uses the velocity from before the decay, so it must precede the update.
    const engine::Vector3 covered = velocity * ((d - 1.0f) / std::log(f)) * 0.06f;
    velocity = velocity * d;
    return covered;
}

engine::Vector2 VyrMath::SpringDampen(engine::Vector2& velocity, float strength, float deltaTime) {
    engine::Vector3 v(velocity.x, velocity.y, 0.0f);
    const engine::Vector3 covered = SpringDampen(v, strength, deltaTime);
    velocity = {v.x, v.y};
    return {covered.x, covered.y};
}

float VyrMath::DistancePointToLineSegment(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b) {
    const engine::Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Both ends coincide, and the division below would be by zero.
    if (len2 == 0.0f) return (point - a).magnitude();
    // Position of the nearest point along the line, 0 at a and 1 at b; outside that range the
    // nearer end counts.
    const float t = engine::Vector2::Dot(point - a, ab) / len2;
    if (t < 0.0f) return (point - a).magnitude();
    if (t > 1.0f) return (point - b).magnitude();
    return (point - (a + ab * t)).magnitude();
}

// The corners must follow each other around the outline. Each edge crossed on the way towards
// larger x flips `inside`, so an odd count means the point is within and the distance is 0.
float VyrMath::DistanceToRectangle(const engine::Vector2 (&p)[4], engine::Vector2 mousePos) {
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        // This half is true only when the two heights differ, which also keeps the division from
        // being by zero.
        if ((p[j].y > mousePos.y) != (p[i].y > mousePos.y) &&
            mousePos.x < (p[j].x - p[i].x) * (mousePos.y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            inside = !inside;
    }
    if (inside) return 0.0f;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < 4; ++i) best = std::min(best, DistancePointToLineSegment(mousePos, p[i], p[(i + 1) % 4]));
    return best;
}

float VyrMath::DistanceToRectangle(const engine::Vector3 (&worldPoints)[4], engine::Vector2 mousePos,
                                   const engine::Camera& cam) {
    engine::Vector2 screen[4];
    for (int i = 0; i < 4; ++i) {
        const engine::Vector3 s = cam.WorldToScreen(worldPoints[i]);
        screen[i] = {s.x, s.y};
    }
    return DistanceToRectangle(screen, mousePos);
}

int VyrMath::AdjustByDPI(float height) {
    float dpi = engine::Screen::dpi();
    if (dpi == 0.0f) dpi = engine::Application::IsMobile() ? 160.0f : 96.0f;
    const int r = static_cast<int>(RoundEven(96.0f / dpi * height));
    // Odd sizes go up to the next even one: at 96 dpi a height of 33 becomes 34.
    return (r % 2 != 0) ? r + 1 : r;
}

engine::Vector3 VyrMath::WorldToLocalPoint(const engine::Vector3& worldPos, const engine::Camera& worldCam,
                                           const engine::Camera& uiCam, const engine::Transform* relativeTo) {
    // Goes through viewport coordinates, so the point appears at the same relative place in the
    // second camera's view.
    engine::Vector3 p = uiCam.ViewportToWorld(worldCam.WorldToViewport(worldPos));
    // A local position is measured from the parent, so without one the world position is the
    // answer.
    if (relativeTo != nullptr && relativeTo->parent() != nullptr) p = relativeTo->parent()->InverseTransformPoint(p);
    return p;
}

void VyrMath::OverlayPosition(engine::Transform& trans, const engine::Vector3& worldPos,
                              const engine::Camera& worldCam, const engine::Camera& myCam) {
    const engine::Vector3 p = myCam.ViewportToWorld(worldCam.WorldToViewport(worldPos));
    trans.SetLocalPosition(trans.parent() != nullptr ? trans.parent()->InverseTransformPoint(p) : p);
}

engine::Vector2 VyrMath::GetPivotOffset(VyrPivot pv) {
    switch (pv) {
        case VyrPivot::TopLeft: return {0.0f, 1.0f};
        case VyrPivot::Top: return {0.5f, 1.0f};
        case VyrPivot::TopRight: return {1.0f, 1.0f};
        case VyrPivot::Left: return {0.0f, 0.5f};
        case VyrPivot::Center: return {0.5f, 0.5f};
        case VyrPivot::Right: return {1.0f, 0.5f};
        case VyrPivot::BottomLeft: return {0.0f, 0.0f};
        case VyrPivot::Bottom: return {0.5f, 0.0f};
        case VyrPivot::BottomRight: return {1.0f, 0.0f};
    }
    return {0.0f, 0.0f};
}

// Only exact 0 and 1 count as edges; other values mean the middle. The cast needs VyrPivot
// numbered row by row from the top left: (1, 0.5) gives row 1, column 2, so 5, which is Right.
VyrPivot VyrMath::GetPivot(engine::Vector2 offset) {
    const int column = offset.x == 0.0f ? 0 : (offset.x == 1.0f ? 2 : 1);
    const int row = offset.y == 1.0f ? 0 : (offset.y == 0.0f ? 2 : 1);  // top row first
    return static_cast<VyrPivot>(row * 3 + column);
}

}  // namespace VyrGame
