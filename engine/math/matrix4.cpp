/*
 * Builds and combines 4x4 transforms for column vectors, applies them to points and directions,
 * and inverts them. The builders start from the identity that a new Matrix4 holds and overwrite
 * the entries that differ. Storage is indexed m[column][row] while operator() takes (row, column),
 * so the two styles have swapped indices. In a product the right-hand matrix acts first.
 * Determinant and inverse calculate in doubles and narrow to float at the end.
 */
#include "engine/math/matrix4.h"

#include <cmath>

namespace engine {

Matrix4 Matrix4::zero() {
    Matrix4 r;
    // A new matrix is the identity, so the diagonal has to be cleared as well.
    for (auto& c : r.m)
        for (float& v : c) v = 0.0f;
    return r;
}

Matrix4 Matrix4::Translate(const Vector3& t) {
    Matrix4 r;
    // The offset fills the fourth column, where it is multiplied by the w of the vector: points (w
    // = 1) move and directions (w = 0) do not.
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Matrix4 Matrix4::Rotate(const Quaternion& q) {
    Matrix4 r;
    // The columns of a rotation matrix are the rotated x, y and z axes. q should have unit length,
    // as the vector product does not normalise it.
    Vector3 cx = q * Vector3(1, 0, 0);
    Vector3 cy = q * Vector3(0, 1, 0);
    Vector3 cz = q * Vector3(0, 0, 1);
    r.m[0][0] = cx.x;
    r.m[0][1] = cx.y;
    r.m[0][2] = cx.z;
    r.m[1][0] = cy.x;
    r.m[1][1] = cy.y;
    r.m[1][2] = cy.z;
    r.m[2][0] = cz.x;
    r.m[2][1] = cz.y;
    r.m[2][2] = cz.z;
    return r;
}

Matrix4 Matrix4::Scale(const Vector3& s) {
    Matrix4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
    Matrix4 r = Rotate(q);
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so
    // scale acts first, in local axes, without a full product.
    for (int row = 0; row < 3; ++row) {
        r.m[0][row] *= s.x;
        r.m[1][row] *= s.y;
        r.m[2][row] *= s.z;
    }
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

// Maps the box to -1..1 on each axis, looking down -z: z = -zNear goes to -1 and z = -zFar to 1.
// With left 0 and right 800, x = 400 gives 400 * 0.0025 - 1 = 0. The two limits of each pair must
// differ, or the divisions are by zero.
Matrix4 Matrix4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = -2.0f / (zFar - zNear);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
    float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // Affine matrices give w = 1 and skip the division. A point with w = 0 lies at infinity and is
    // returned undivided.
    if (w != 0.0f && w != 1.0f) return {x / w, y / w, z / w};
    return {x, y, z};
}

Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
            m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
            m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Uses the upper 3x3 part only, so scale still changes the length. Surface normals under uneven
// scale need the inverse transpose instead.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4 Matrix4::transpose() const {
    Matrix4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    return r;
}

float Matrix4::determinant() const {
    // Laplace expansion in doubles.
    const Matrix4& a = *this;
    double d = 0.0;
    // Expands along row 0: each entry times the determinant of the 3x3 block left without its row
    // and column. Scale(2, 3, 4) has one non-zero term, 2 * (3 * 4 * 1) = 24.
    for (int c = 0; c < 4; ++c) {
        double minor[3][3];
        for (int r = 1; r < 4; ++r) {
            // mc counts the columns kept, closing the gap left by the skipped column c.
            int mc = 0;
            for (int cc = 0; cc < 4; ++cc) {
                if (cc == c) continue;
                minor[r - 1][mc++] = a(r, cc);
            }
        }
        double det3 = minor[0][0] * (minor[1][1] * minor[2][2] - minor[1][2] * minor[2][1]) -
                      minor[0][1] * (minor[1][0] * minor[2][2] - minor[1][2] * minor[2][0]) +
                      minor[0][2] * (minor[1][0] * minor[2][1] - minor[1][1] * minor[2][0]);
        // The signs alternate +, -, +, - along the row.
        d += ((c % 2 == 0) ? 1.0 : -1.0) * a(0, c) * det3;
    }
    return static_cast<float>(d);
}

Matrix4 Matrix4::inverse() const {
    // Gauss-Jordan with partial pivoting, in doubles.
    double a[4][8];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            a[r][c] = (*this)(r, c);
            // The right half starts as the identity. Row steps that turn the left half into the
            // identity turn this half into the inverse.
            a[r][c + 4] = r == c ? 1.0 : 0.0;
        }
    }
    for (int col = 0; col < 4; ++col) {
        // Taking the largest entry left in the column as pivot keeps rounding errors small and
        // avoids a zero divisor when a row swap can help.
        int pivot = col;
        for (int r = col + 1; r < 4; ++r)
            if (std::abs(a[r][col]) > std::abs(a[pivot][col])) pivot = r;
        // The limit is absolute, so a matrix with extremely small scale also counts as singular.
        // Callers can recognise this case by the zero matrix.
        if (std::abs(a[pivot][col]) < 1e-12) return zero();
        if (pivot != col)
            for (int c = 0; c < 8; ++c) std::swap(a[pivot][c], a[col][c]);
        // Copied first, because the loop overwrites a[col][col] with 1 while the rest of the row
        // still needs the old value.
        double p = a[col][col];
        for (int c = 0; c < 8; ++c) a[col][c] /= p;
        // Clears the column above and below the pivot, so no back substitution is needed
        // afterwards.
        for (int r = 0; r < 4; ++r) {
            if (r == col) continue;
            double f = a[r][col];
            if (f == 0.0) continue;
            for (int c = 0; c < 8; ++c) a[r][c] -= f * a[col][c];
        }
    }
    Matrix4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = static_cast<float>(a[r][c + 4]);
    return out;
}

// Each entry is row of a times column of b, so (a * b) * v equals a * (b * v) apart from rounding.
// Swapping the operands generally changes the result.
Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
    Matrix4 r = Matrix4::zero();
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

// Keeps w as calculated; unlike MultiplyPoint there is no division.
Vector4 operator*(const Matrix4& a, const Vector4& v) {
    Vector4 r;
    for (int row = 0; row < 4; ++row)
        r[row] = a(row, 0) * v.x + a(row, 1) * v.y + a(row, 2) * v.z + a(row, 3) * v.w;
    return r;
}

// Matrices reached by different calculations may differ in the last bits and compare unequal, and
// a NaN entry makes a matrix unequal to itself.
bool operator==(const Matrix4& a, const Matrix4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (a.m[c][r] != b.m[c][r]) return false;
    return true;
}

}  // namespace engine
