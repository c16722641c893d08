/*
 * Edits and tests rectangles stored as a corner plus a size. The plain tests use the stored corner
 * as it is, while the overloads with allowInverse work on normalised copies, so the rectangle
 * itself is not changed.
 */
#include "engine/math/rect.h"

#include "engine/json/number_text.h"

namespace engine {

void Rect::SetXMin(float value) {
    // Read before x moves, as the far edge is derived from x. With x 0 and width 10, a value of 4
    // leaves width 6; a value past the old edge makes the width negative.
    const float oldMax = x + width;
    x = value;
    width = oldMax - x;
}

void Rect::SetYMin(float value) {
    const float oldMax = y + height;
    y = value;
    height = oldMax - y;
}

void Rect::SetXMax(float value) { width = value - x; }
void Rect::SetYMax(float value) { height = value - y; }

bool Rect::Contains(Vector2 point) const {
    // The half-open test gives a point on a shared edge to just one of two adjoining rectangles.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector2 point, bool allowInverse) const {
    return allowInverse ? Normalized().Contains(point) : Contains(point);
}

bool Rect::Overlaps(const Rect& other) const {
    return other.x + other.width > x && other.x < x + width && other.y + other.height > y &&
           other.y < y + height;
}

bool Rect::Overlaps(const Rect& other, bool allowInverse) const {
    if (!allowInverse) return Overlaps(other);
    return Normalized().Overlaps(other.Normalized());
}

Rect Rect::Normalized() const {
    Rect r = *this;
    if (r.width < 0) {
        // The corner moves while the width is still negative: 40 + -30 = 10, then the width
        // becomes 30.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

std::string Rect::ToString() const {
    return "(x:" + json::FloatToFixedText(x, 2) + ", y:" + json::FloatToFixedText(y, 2) +
           ", width:" + json::FloatToFixedText(width, 2) + ", height:" + json::FloatToFixedText(height, 2) +
           ")";
}

}  // namespace engine

