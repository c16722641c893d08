#pragma once
// VyrMath: small single-precision helpers for UI work: index clamping and
// wrapping, angle wrapping, hexadecimal and colour packing, pixel rectangles,
// spring smoothing, distances to a screen quadrilateral, DPI adjustment,
// moving points between cameras and pivot conversion. Stateless.
//
// Rounding is to the nearest integer with halves to even wherever a rule
// rounds. Rectangles are x, y, width, height (edges xMin = x, xMax = x + width).
#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace VyrGame {

// Which point of a block sits at its origin.
enum class VyrPivot {
    TopLeft = 0,
    Top = 1,
    TopRight = 2,
    Left = 3,
    Center = 4,
    Right = 5,
    BottomLeft = 6,
    Bottom = 7,
    BottomRight = 8,
};

class VyrMath {
  public:
    // Indices, angles and interpolation.
    static float Lerp(float from, float to, float factor);  // factor not clamped
    static int ClampIndex(int val, int max);
    static int RepeatIndex(int val, int max);
    static float WrapAngle(float angle);  // into [-180, 180]
    static float Wrap01(float val);       // into [0, 1)
    static float RotateTowards(float from, float to, float maxAngle);

    // Hexadecimal, bit strings and colour.
    static int HexToDecimal(char ch);
    static char DecimalToHexChar(int num);
    static std::string DecimalToHex8(int num);
    static std::string DecimalToHex24(int num);
    static std::string DecimalToHex32(int num);
    // RGBA bytes packed red-high; channels are not clamped.
    static int ColorToInt(const engine::Color& c);
    static engine::Color IntToColor(int val);
    static engine::Color HexToColor(std::uint32_t val);
    static std::string IntToBinary(int val, int bits);

    // Pixel rectangles (pixels measured from the top, texture coordinates from
    // the bottom).
    static engine::Rect ConvertToTexCoords(engine::Rect rect, int width, int height);
    static engine::Rect ConvertToPixels(engine::Rect rect, int width, int height, bool round);
    static engine::Rect MakePixelPerfect(engine::Rect rect);
    static engine::Rect MakePixelPerfect(engine::Rect rect, int width, int height);
    // The offset that moves [minRect, maxRect] into [minArea, maxArea].
    static engine::Vector2 ConstrainRect(engine::Vector2 minRect, engine::Vector2 maxRect, engine::Vector2 minArea,
                                         engine::Vector2 maxArea);

    // Springs: strength in 1/1000 per millisecond, deltaTime in seconds, one
    // step per millisecond and at most one second's worth.
    static float SpringLerp(float strength, float deltaTime);
    static float SpringLerp(float from, float to, float strength, float deltaTime);
    static engine::Vector2 SpringLerp(engine::Vector2 from, engine::Vector2 to, float strength, float deltaTime);
    static engine::Vector3 SpringLerp(const engine::Vector3& from, const engine::Vector3& to, float strength,
                                      float deltaTime);
    static engine::Quaternion SpringLerp(const engine::Quaternion& from, const engine::Quaternion& to, float strength,
                                         float deltaTime);
    // Distance the decaying velocity covers in deltaTime; decays `velocity`
    // in place. Strength must lie strictly between 0 and 1000.
    static engine::Vector3 SpringDampen(engine::Vector3& velocity, float strength, float deltaTime);
    static engine::Vector2 SpringDampen(engine::Vector2& velocity, float strength, float deltaTime);

    // Distances, cameras and pivots.
    static float DistanceToRectangle(const engine::Vector2 (&screenPoints)[4], engine::Vector2 mousePos);
    static float DistanceToRectangle(const engine::Vector3 (&worldPoints)[4], engine::Vector2 mousePos,
                                     const engine::Camera& cam);
    static int AdjustByDPI(float height);
    static engine::Vector3 WorldToLocalPoint(const engine::Vector3& worldPos, const engine::Camera& worldCam,
                                             const engine::Camera& uiCam, const engine::Transform* relativeTo);
    static void OverlayPosition(engine::Transform& trans, const engine::Vector3& worldPos,
                                const engine::Camera& worldCam, const engine::Camera& myCam);
    static engine::Vector2 GetPivotOffset(VyrPivot pv);
    static VyrPivot GetPivot(engine::Vector2 offset);

  private:
    static float DistancePointToLineSegment(engine::Vector2 point, engine::Vector2 a, engine::Vector2 b);
    static int SpringSteps(float deltaTime);
};

}  // namespace VyrGame
