/*
 * Builds, composes, blends and converts rotations held as quaternions, with degrees at the
 * interface and radians inside. In a product the right-hand factor acts first, and Euler and
 * eulerAngles share one order: z, then x, then y. Rotating vectors and comparing expect unit
 * length, which the builders keep by construction or by normalising. As q and -q are the same
 * rotation, comparing and blending ignore or flip the sign of the dot product. Inputs without a
 * direction give the identity.
 */
#include "engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/json/number_text.h"

namespace engine {

namespace {
constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Degrees into [0, 360).
float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -90 stays -90 and needs the extra turn to become 270.
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative value can round to exactly 360, which is outside the range.
    if (r >= 360.0f) r -= 360.0f;
    // Values a rounding step below zero would print as 360.
    if (r > 359.9999f) r = 0.0f;
    return r;
}
}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Quaternions hold the sine and cosine of half the angle: 90 degrees about y gives about (0,
    // 0.7071, 0, 0.7071).
    float hx = xDeg * kDeg2Rad * 0.5f;
    float hy = yDeg * kDeg2Rad * 0.5f;
    float hz = zDeg * kDeg2Rad * 0.5f;
    Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // This order must match the matrix that eulerAngles takes apart, or converting there and back
    // would change the rotation.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix R = Ry * Rx * Rz of the normalised quaternion:
    // m12 = -sin(x), m02 / m22 = tan(y), m10 / m11 = tan(z).
    Quaternion q = Normalize(*this);
    double qx = q.x, qy = q.y, qz = q.z, qw = q.w;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m20 = 2.0 * (qx * qz - qw * qy);
    // Rounding can push the value slightly past 1, where asin would return NaN.
    double sx = std::clamp(-m12, -1.0, 1.0);
    double ax, ay, az;
    // Near x = 90 or -90 degrees, within about 0.06, m02, m22, m10 and m11 all approach zero, so
    // the usual atan2 calls would return noise.
    if (std::abs(sx) > 0.9999995) {
        // Gimbal lock: z folds into y.
        ax = std::asin(sx);
        // With z set to 0 the first matrix column is (cos y, 0, -sin y), which gives y from m20
        // and m00.
        ay = std::atan2(-m20, m00);
        az = 0.0;
    } else {
        ax = std::asin(sx);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    }
    // The angles may differ from those passed to Euler while meaning the same rotation; an x of
    // -90 comes back as 270.
    return {Wrap360(static_cast<float>(ax) * kRad2Deg), Wrap360(static_cast<float>(ay) * kRad2Deg),
            Wrap360(static_cast<float>(az) * kRad2Deg)};
}

// The axis may have any length, and one that normalises to zero gives the identity. Scaling the
// unit axis by sin(h) keeps the result at unit length.
Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) return identity();
    float h = angleDeg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // The right axis is perpendicular to both vectors, so upwards is only a hint and need not be
    // perpendicular to forward.
    Vector3 r = Vector3::Cross(upwards, f).normalized();
    if (r.sqrMagnitude() == 0.0f) {
        // Forward parallel to up: any perpendicular right works.
        r = Vector3::Cross(std::abs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
    }
    // f and r are perpendicular unit vectors, so u has unit length without normalising.
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w^2 - 1. The branches below pick a component that is large enough to
    // divide by, since s is four times that component and a small s would magnify rounding errors.
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        // No rotation has trace 3, so s = 4 and w = 1.
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q.w = 0.25f * s;
        q.x = (m21 - m12) / s;
        q.y = (m02 - m20) / s;
        q.z = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q.w = (m21 - m12) / s;
        q.x = 0.25f * s;
        q.y = (m01 + m10) / s;
        q.z = (m02 + m20) / s;
    } else if (m11 > m22) {
        // A half turn about y has diagonal (-1, 1, -1) and trace -1, so it comes here: s = 4, y =
        // 1 and w = 0.
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q.w = (m02 - m20) / s;
        q.x = (m01 + m10) / s;
        q.y = 0.25f * s;
        q.z = (m12 + m21) / s;
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q.w = (m10 - m01) / s;
        q.x = (m02 + m20) / s;
        q.y = (m12 + m21) / s;
        q.z = 0.25f * s;
    }
    return Normalize(q);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have no unique axis and the formula below would shrink to nearly zero, so
    // turn 180 degrees about an axis perpendicular to a.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        // The first cross product vanishes when a lies along the x axis; up is then perpendicular
        // to it.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + d are sin and 1 + cos of the full angle, which normalise to sin and
    // cos of half of it. Right to up gives (0, 0, 1, 1), or 90 degrees about z.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0.0f) return identity();
    // Dividing by the squared length makes this a true inverse for quaternions of other lengths
    // too, not just the conjugate.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value measures the shorter way round, and the upper limit keeps rounding from
    // taking acos out of its domain.
    float d = std::min(std::abs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degrees count as 0, because acos is imprecise near 1.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
    Quaternion b = b0;
    float d = Dot(a, b);
    // Negating b keeps its rotation but makes the blend follow the shorter arc.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // sin(theta) is close to zero here and the weights below would lose precision; over so small
    // an arc a straight blend is nearly the same.
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                     a.w + (b.w - a.w) * t};
        return Normalize(r);
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    // These weights turn at constant speed and keep unit length. For rotations 90 degrees apart,
    // theta is 45 degrees and t = 0.5 gives both a weight of about 0.541.
    float wa = std::sin((1.0f - t) * theta) / s;
    float wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Blends in a straight line and normalises, which avoids the trigonometry of Slerp but does not
// turn at constant speed.
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    Quaternion b = Dot(a, b0) < 0.0f ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
    return Normalize(
        {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below from being by zero.
    if (angle == 0.0f) return to;
    // The step becomes a fraction of the whole angle: 30 of 90 degrees is t = 1/3. The cap at 1
    // stops at the target, while a negative maxDegrees turns away from it.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    // Too short to hold a direction; dividing would blow up rounding errors or give NaN.
    if (m < 1e-12f) return identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

std::string Quaternion::ToString() const {
    // Appended piece by piece, as Vector2::ToString (-Wrestrict at -O3).
    std::string out = "(";
    for (const float v : {x, y, z}) {
        out += json::FloatToFixedText(v, 5);
        out += ", ";
    }
    out += json::FloatToFixedText(w, 5);
    out += ")";
    return out;
}

// Applies b first and then a. The order matters, as rotations about different axes generally do
// not commute.
Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals q * v * inverse(q) for unit q, written out as a 3x3 matrix times v. The length of q is
// not checked, so another length distorts the result.
Vector3 operator*(const Quaternion& q, const Vector3& v) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q equal. The test assumes unit quaternions: two equal ones
    // of length 0.5 have a dot product of 0.25 and would compare as different.
    return std::abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}

}  // namespace engine
