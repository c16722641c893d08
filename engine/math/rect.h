#pragma once
// An axis-aligned rectangle by position (its minimum corner) and size. Sizes
// may be negative (a rectangle built from max to min): the min/max accessors
// always follow the stored corner (xMin is x, xMax is x + width), so an
// inverted rectangle contains nothing unless Contains or Overlaps is asked to
// accept the inverted form.

#include <string>

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Moves one edge and keeps the opposite one in place.
    void SetXMin(float value);
    void SetYMin(float value);
    void SetXMax(float value);
    void SetYMax(float value);

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }

    // Minimum edges inclusive, maximum edges exclusive.
    bool Contains(Vector2 point) const;
    // With allowInverse, a rectangle of negative size is treated as its
    // normalised form.
    bool Contains(Vector2 point, bool allowInverse) const;
    // True when the interiors share some area (touching edges do not count).
    bool Overlaps(const Rect& other) const;
    bool Overlaps(const Rect& other, bool allowInverse) const;

    // The same area with non-negative width and height.
    Rect Normalized() const;

    std::string ToString() const;  // "(x:0.00, y:0.00, width:1.00, height:1.00)"

    bool operator==(const Rect&) const = default;
};

}  // namespace engine
